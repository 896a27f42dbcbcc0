// What every measured operation of the bench shares: the CPU clock it is judged on, the documents
// it is timed over, the host it runs in, the table it reports to and the targets it is held to.
// Each operation is a file of its own that registers a Case (KERBIX_BENCH_CASE); main.cpp runs
// them in turn, prints the table and judges the targets.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "kerbix/Document.h"
#include "kerbix/Host.h"

namespace kerbix_bench {

// How many times each operation runs; its figure is the least CPU time of them. The work is the
// same every run: another program on the machine only ever adds to its CPU time (through caches
// and the cores' shared parts), so the least of enough runs is the figure least moved by load.
constexpr int kRuns = 7;
constexpr int kHeavyRuns = 5;   // the whole-job operations, each up to seconds at the largest size
constexpr int kStartRuns = 15;  // start-ups, each a tenth of a second

// The CPU time, user and system, the process spent on the work, in seconds: every thread of it,
// and none of the time it waited for a core another program held.
double CpuSeconds(const std::function<void()>& work);
// The figure a set of runs of the same work is judged on (see kRuns).
double Least(const std::vector<double>& seconds);

[[noreturn]] void Fail(const std::string& what);

// The build's programs and bundle (the build folder this bench was built in).
std::string BuildPath(const std::string& name);
// The host with the plug-in of the built bundle started in it.
void Start(kerbix_host::Host& host);
void Run(kerbix_host::Host& host, const std::string& script);
void WriteTextFile(const std::filesystem::path& file, const std::string& text);

// A program run to its end, its output thrown away: its CPU time and peak resident memory.
struct ProcessUse {
  double cpuSeconds;
  long peakKiB;
};
ProcessUse Process(const std::vector<std::string>& args);
// kerbix-host with the built bundle running the job script.
std::vector<std::string> HostJob(const std::string& job);

// A square grid of n rectangles over the same 600 points from (100, 100) whatever n, on a page of
// 800: placement then probes the same grid of cells and only the hit tests see more paths. With a
// name, every rectangle has it (so "select NAME" selects them all); artboards past the page's own
// tile the art in cells of 150 points.
std::string Rectangles(int n, const char* name = nullptr, int artboards = 1);
// Rectangle i of Rectangles(n): its left, bottom and side.
struct Square {
  double x, y, size;
};
Square RectangleAt(int n, int i);

// The menu item, automatic marks in the options dialog, OK: automatic marks as the user asks.
extern const char* const kAutomaticMarks;
// The production files palette shown; its print and cut folders chosen; both its export runs, print
// then cut, each with its preset and the time it takes to finish.
extern const char* const kShowExportPalette;
std::string ChooseExportFolders(const std::filesystem::path& print, const std::filesystem::path& cut);
extern const char* const kExportRuns;

// The marks on the document's "Regmark" layer.
size_t RegmarkCount(const _AIDocument* doc);

// One operation's figures at each size; with a floor, what the same work costs without the
// plug-in and the host's bookkeeping, timed in the same run.
struct Row {
  std::string operation;
  std::vector<int> sizes;
  std::string unit;                  // what a size counts ("call": the size is a label)
  std::string floorName = {};        // what the floor is, when the row has one
  std::vector<double> seconds = {};  // per size
  std::vector<double> floor = {};    // per size, when the row has one

  double Growth(size_t from, size_t to) const { return seconds[to] / seconds[from]; }
  double AgainstFloor(size_t at) const { return seconds[at] / floor[at]; }
};

// The runs of one operation at each size, to be reduced to a row's figures.
class Samples {
 public:
  explicit Samples(size_t sizes) : runs_(sizes) {}
  void Add(size_t size, double seconds) { runs_[size].push_back(seconds); }
  std::vector<double> Figures() const;

 private:
  std::vector<std::vector<double>> runs_;
};

struct Context {
  std::filesystem::path folder;  // the bench's own scratch folder
  std::vector<int> documents;    // the document sizes, 1,000 to the largest
  bool quick;                    // the largest document left out
};

// The table and the targets every case adds to.
class Results {
 public:
  void Add(const Row& row) { rows_.push_back(row); }
  // The row with the figures of its runs (and of its floor's) added; what it added.
  Row Add(Row row, const Samples& runs, const Samples* floor = nullptr);
  // A target: the value must be at most limit.
  void Target(const std::string& what, double value, double limit, const char* unit = "x");
  // Each row's growth from the next-to-largest document to the largest must be at most limit.
  void LargestGrowth(const Context& context, const Row& row, double limit);

  void Print() const;
  int Missed() const;

 private:
  struct Goal {
    std::string what;
    double value, limit;
    std::string unit;
  };
  std::vector<Row> rows_;
  std::vector<Goal> goals_;
};

// One build, save and open of a document of n rectangles, for a profiler to count (--once N).
void Once(const std::filesystem::path& folder, int n);

// One measured operation: its name for --only and what it runs, adding its rows and targets.
struct Case {
  const char* name;
  std::function<void(const Context&, Results&)> run;
};
std::vector<Case>& Cases();
struct Registration {
  explicit Registration(Case c) { Cases().push_back(std::move(c)); }
};

}  // namespace kerbix_bench

#define KERBIX_BENCH_CONCAT2(a, b) a##b
#define KERBIX_BENCH_CONCAT(a, b) KERBIX_BENCH_CONCAT2(a, b)
// Registers a case: KERBIX_BENCH_CASE("name", [](const Context&, Results&) { ... });
#define KERBIX_BENCH_CASE(name, ...) \
  static const ::kerbix_bench::Registration KERBIX_BENCH_CONCAT(kerbixBenchCase, __LINE__)({name, __VA_ARGS__})
