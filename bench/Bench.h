// What every measured operation of the bench shares: the CPU clock it is judged on (and, for the
// cheapest, the instruction counts: Instructions.cpp), the documents it is timed over, the host it
// runs in, the table it reports to and the targets it is held to. Each operation is a file of its
// own that registers a Case (KERBIX_BENCH_CASE); main.cpp runs them in turn, prints the table and
// judges the targets.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "kerbix/Host.h"

struct _AIArt;
struct _AIDocument;

namespace kerbix_bench {

// How many times each operation runs at each size. The machine this runs on is shared: what other
// programs do there does not only add to the bench's CPU time now and then, it slows the same work
// for seconds at a time, by half or more, through the caches, the memory and the hypervisor's
// cores that the virtual ones run on. The least of a few runs then catches a quiet moment for a
// short operation and none for a long one, and a growth or ratio read from the least figures
// moves with the load. So every figure is the median of its runs, the sizes (or the operation and
// its floor) take turns run after run, seconds apart, and a growth or ratio is the median of the
// runs' own ratios: each run's two times taken under the same load. Even so the CPU time of a
// large document's work, its memory beyond the caches, grows faster than its instructions and
// more so when the memory is shared with other work (select all from 10,000 paths to 100,000:
// 11.5x to 12x of CPU time at the quietest, 10x of instructions), so the growth of the operations
// cheap enough to run under callgrind is judged on their instructions (Instructions.cpp).
constexpr int kRuns = 9;
constexpr int kHeavyRuns = 5;   // the whole-job operations, each up to seconds at the largest size
constexpr int kStartRuns = 15;  // start-ups, each a tenth of a second
// An operation that takes less is repeated within a sample until the sample has at least this much
// CPU time, its figure the time per repetition: one of microseconds is too short to time alone, and
// a sample as long as the large size's sees the same passing load.
constexpr double kSampleSeconds = 0.05;

// The CPU time, user and system, the process spent on the work, in seconds: every thread of it,
// and none of the time it waited for a core another program held.
double CpuSeconds(const std::function<void()>& work);
// The CPU time of one work, repeated until kSampleSeconds are spent on it: set-up (not timed) makes
// each repetition start from the same state.
double CpuSecondsEach(const std::function<void()>& setUp, const std::function<void()>& work);
// One operation measured as a case asks: set-up, when it is there, brings the host back to where the
// work starts (not measured), so that the work can be measured again. What it gives is CPU seconds
// (Timed) or instructions (Counted).
using Measure = std::function<double(const std::function<void()>& setUp, const std::function<void()>& work)>;
// CpuSecondsEach when the work can be repeated, else CpuSeconds.
double Timed(const std::function<void()>& setUp, const std::function<void()>& work);
// The instructions the work executes, counted by callgrind: only in the bench's counting run
// (--count), which runs under it.
double Counted(const std::function<void()>& setUp, const std::function<void()>& work);
// The figure a set of runs of the same work is judged on (see kRuns).
double Median(std::vector<double> values);
// The median of a[i] / b[i]: the ratio of two works timed in the same runs, run by run. When one
// ran fewer times, in the first of the runs, the ratio is of those runs.
double PairedRatio(const std::vector<double>& a, const std::vector<double>& b);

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
// The program's environment is the bench's, with the entries of environment ("NAME=value") added.
ProcessUse Process(const std::vector<std::string>& args, const std::vector<std::string>& environment = {});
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

// A new path on top of the document's current layer, stroked in white at that width; what names it
// when the host refuses it.
_AIArt* NewStrokedPath(_AIDocument* doc, double strokeWidth, const char* what);

// One operation's runs at each size; with a floor, what the same work costs without the plug-in and
// the host's bookkeeping, timed in the same runs, in the same order.
struct Row {
  std::string operation;
  std::vector<int> sizes;
  std::string unit;                              // what a size counts ("call": the size is a label)
  std::string floorName = {};                    // what the floor is, when the row has one
  std::vector<std::vector<double>> runs = {};    // per size, each run's CPU seconds
  std::vector<std::vector<double>> floors = {};  // per size, when the row has one

  double Seconds(size_t at) const { return Median(runs[at]); }
  double Floor(size_t at) const { return Median(floors[at]); }
  double Growth(size_t from, size_t to) const { return PairedRatio(runs[to], runs[from]); }
  double AgainstFloor(size_t at) const { return PairedRatio(runs[at], floors[at]); }
};

// The runs of one operation at each size, in the order they ran.
class Samples {
 public:
  explicit Samples(size_t sizes) : runs_(sizes) {}
  void Add(size_t size, double seconds) { runs_[size].push_back(seconds); }
  const std::vector<std::vector<double>>& Runs() const { return runs_; }

 private:
  std::vector<std::vector<double>> runs_;
};

struct Context {
  std::filesystem::path folder;  // the bench's own scratch folder
  std::vector<int> documents;    // the document sizes, 1,000 to the largest
  bool quick;                    // the largest document left out
};

// Instructions executed by operations, each at every size: what a case's count gives.
class Counts {
 public:
  void Add(const std::string& operation, size_t size, double instructions);
  // The operation's counts by size; empty when it was not counted.
  std::vector<double> Of(const std::string& operation) const;
  void Write(const std::filesystem::path& file) const;
  static Counts Read(const std::filesystem::path& file);

 private:
  std::map<std::string, std::map<size_t, double>> counts_;
};
// Runs the case's count (--count) in a kerbix-bench of its own under callgrind. Nothing is counted
// where valgrind or its headers are not installed: the targets are then judged on CPU time.
Counts CountInstructions(const Context& context, const std::string& caseName);
// The instructions a whole program executes, counted by callgrind; 0 where valgrind or its headers
// are not installed.
double ProcessInstructions(const Context& context, const std::vector<std::string>& args, const std::string& name);

// The table and the targets every case adds to.
class Results {
 public:
  void Add(const Row& row) { rows_.push_back(row); }
  // The row with its runs (and its floor's) added; what it added.
  Row Add(Row row, const Samples& runs, const Samples* floor = nullptr);
  // A target: the value must be at most limit.
  void Target(const std::string& what, double value, double limit, const char* unit = "x");
  // Each row's growth from the next-to-largest document to the largest must be at most limit.
  void LargestGrowth(const Context& context, const Row& row, double limit);
  // The same judged on the row's instructions where counts has them (a row of them, one per size,
  // then printed in a table of its own), else on its CPU time.
  void LargestGrowth(const Context& context, const Row& row, const Counts& counts, double limit);

  // With runs, each run's figures below the row's.
  void Print(bool runs) const;
  int Missed() const;

 private:
  struct Goal {
    std::string what;
    double value, limit;
    std::string unit;
  };
  std::vector<Row> rows_, counted_;
  std::vector<Goal> goals_;
};

// One build, save and open of a document of n rectangles, for a profiler to count (--once N).
void Once(const std::filesystem::path& folder, int n);

// One measured operation: its name for --only and what it runs, adding its rows and targets; and,
// for a case whose work is cheap enough to run under callgrind, what it counts.
struct Case {
  const char* name;
  std::function<void(const Context&, Results&)> run;
  std::function<void(const Context&, Counts&)> count = {};
};
std::vector<Case>& Cases();
struct Registration {
  explicit Registration(Case c) { Cases().push_back(std::move(c)); }
};

}  // namespace kerbix_bench

#define KERBIX_BENCH_CONCAT2(a, b) a##b
#define KERBIX_BENCH_CONCAT(a, b) KERBIX_BENCH_CONCAT2(a, b)
// Registers a case: KERBIX_BENCH_CASE("name", run) or KERBIX_BENCH_CASE("name", run, count).
#define KERBIX_BENCH_CASE(name, ...) \
  static const ::kerbix_bench::Registration KERBIX_BENCH_CONCAT(kerbixBenchCase, __LINE__)({name, __VA_ARGS__})
