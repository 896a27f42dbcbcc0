/*
 * Times work on the process's CPU clock, runs the plug-in either in a host within this process or
 * in a child kerbix-host, and writes the job scripts for both. A case gathers each run's seconds
 * in Samples, and Results::Add copies them into a Row. The Row keeps the raw runs, so medians and
 * paired ratios are worked out when a goal is set or the table is printed. Counts carries
 * instruction counts through a text file from the process that counted them to the one that judges
 * them, where they take the place of CPU time in a growth goal. Errors found here end the process
 * through Fail, so callers get no error code to check.
 */
#include "Bench.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "kerbix/ArtTree.h"
#include "kerbix/DocumentRecords.h"
#include "kerbix/JobScript.h"

// The plug-in's entry point, linked into the bench: Start hands it to the host, so the plug-in
// runs in this process and its work is on the clock that CpuSeconds reads.
extern "C" SPErr PluginMain(const char* caller, const char* selector, void* message);

namespace kerbix_bench {

using namespace kerbix_host;

namespace {

double ProcessCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Turns the two times of a child's rusage into seconds, for Process to add up.
double Seconds(const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6; }

}  // namespace

double CpuSeconds(const std::function<void()>& work) {
  const double start = ProcessCpuSeconds();
  work();
  return ProcessCpuSeconds() - start;
}

// The work runs at least once, however long it takes. Work of 0.02 s runs three times: 0.04 s is
// still under kSampleSeconds, 0.06 s ends the loop, and the figure is 0.06 / 3 = 0.02 s.
double CpuSecondsEach(const std::function<void()>& setUp, const std::function<void()>& work) {
  double spent = 0;
  int times = 0;
  do {
    // Runs before the first repetition too, outside the timed part. Its time does not count
    // towards kSampleSeconds, so a slow set-up lengthens the sample without changing its figure.
    setUp();
    spent += CpuSeconds(work);
    ++times;
  } while (spent < kSampleSeconds);
  return spent / times;
}

// An empty setUp is how a case says that its work cannot be repeated; the work then runs once,
// however short it is.
double Timed(const std::function<void()>& setUp, const std::function<void()>& work) {
  return setUp ? CpuSecondsEach(setUp, work) : CpuSeconds(work);
}

// Takes its own copy to sort, so the caller's runs keep their order, which PairedRatio depends on.
// Of {3, 1, 2, 10} it gives (2 + 3) / 2 = 2.5.
double Median(std::vector<double> values) {
  if (values.empty()) Fail("a figure with no runs");
  std::sort(values.begin(), values.end());
  const size_t half = values.size() / 2;
  return values.size() % 2 ? values[half] : (values[half - 1] + values[half]) / 2;
}

// Runs are matched by index, so both lists must be in the order they ran. With a = {2, 4, 9} and b
// = {1, 4} the ratios are 2 and 1 and the result 1.5; the third run of a has no partner and is
// left out. If either list is empty, Median ends the bench.
double PairedRatio(const std::vector<double>& a, const std::vector<double>& b) {
  std::vector<double> ratios;
  for (size_t i = 0; i < a.size() && i < b.size(); ++i) ratios.push_back(a[i] / b[i]);
  return Median(ratios);
}

void Fail(const std::string& what) {
  std::fprintf(stderr, "kerbix-bench: %s\n", what.c_str());
  // std::exit does not unwind the stack: destructors of the callers' local objects do not run.
  std::exit(1);
}

std::string BuildPath(const std::string& name) { return std::string(KERBIX_BUILD_DIR) + "/" + name; }

void Start(Host& host) {
  host.Attach(PluginMain, BuildPath("KerbixAI30.plugin"));
  if (host.Startup() != 0) Fail("the plug-in did not start");
}

// What the script prints is gathered in out and dropped; a script that fails ends the bench with
// the host's error.
void Run(Host& host, const std::string& script) {
  std::istringstream in(script);
  std::ostringstream out;
  std::string error;
  if (!RunScript(host, in, out, error)) Fail(error);
}

void WriteTextFile(const std::filesystem::path& file, const std::string& text) {
  std::FILE* out = std::fopen(file.c_str(), "w");
  if (!out) Fail("cannot write " + file.string());
  const bool written = std::fputs(text.c_str(), out) >= 0;
  // Text may still sit in the stream's buffer after fputs, so a full disk may show only when
  // fclose writes it out. fclose comes first in the condition so that the file is closed even when
  // fputs failed.
  if (std::fclose(out) != 0 || !written) Fail("cannot write " + file.string());
}

// args must not be empty, and args[0] must be a path, since posix_spawn does not search PATH. The
// pointers in argv and envp point into the caller's strings, which outlive the call.
ProcessUse Process(const std::vector<std::string>& args, const std::vector<std::string>& environment) {
  std::vector<char*> argv, envp;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  for (char** e = environ; *e; ++e) envp.push_back(*e);
  for (const std::string& e : environment) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Standard output and error go to /dev/null, which keeps the child's text out of the bench's
  // table; standard input stays the bench's own.
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  // posix_spawn returns its error number instead of setting errno. With no child started there is
  // nothing to wait for.
  if (spawned != 0) Fail("cannot run " + args[0]);
  int status = 0;
  rusage usage{};
  // wait4 gives the use of this one child, where getrusage would add up all children so far. A
  // child ended by a signal or with a non-zero status stops the bench, so a broken run never
  // becomes a figure.
  if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    Fail(args[0] + " did not end well");
  return {Seconds(usage.ru_utime) + Seconds(usage.ru_stime), usage.ru_maxrss};
}

std::vector<std::string> HostJob(const std::string& job) {
  return {BuildPath("kerbix-host"), "--bundle", BuildPath("KerbixAI30.plugin"), job};
}

// The grid's side is the square root of n rounded up, so the last rows may be partly empty. For n
// = 1000 the side is 32, the cell 600 / 32 = 18.75 and the rectangle 12.5; i = 33 is column 1, row
// 1, at (118.75, 118.75). n must be positive.
Square RectangleAt(int n, int i) {
  const int side = static_cast<int>(std::ceil(std::sqrt(n)));
  const double cell = 600.0 / side;
  return {100 + (i % side) * cell, 100 + (i / side) * cell, cell * 2 / 3};
}

std::string Rectangles(int n, const char* name, int artboards) {
  std::string script = "new 800 800\n";
  char line[160];
  for (int i = 1; i < artboards; ++i) {
    // Four columns by four rows of 150 points cover the 600 points of art. i = 1 gives (100, 100)
    // and i = 5 gives (100, 250); from i = 17 on, the cells are used again and artboards lie on
    // top of earlier ones.
    const double x = 100 + ((i - 1) % 4) * 150, y = 100 + ((i - 1) / 4 % 4) * 150;
    std::snprintf(line, sizeof line, "artboard %.0f %.0f %.0f %.0f\n", x, y + 150, x + 150, y);
    script += line;
  }
  for (int i = 0; i < n; ++i) {
    const Square r = RectangleAt(n, i);
    // Without a name each rectangle gets its own: r0, r1 and so on.
    const std::string label = name ? name : "r" + std::to_string(i);
    // The script takes left, top, right, bottom with y growing upwards, so the top is y + size.
    std::snprintf(line, sizeof line, "rect %s %.4f %.4f %.4f %.4f\n", label.c_str(), r.x, r.y + r.size, r.x + r.size,
                  r.y);
    script += line;
  }
  return script;
}

const char* const kAutomaticMarks =
    "menu \"Add Kerbix Register Marks...\"\n"
    "ui-press front \"Auto Marks\"\n"
    "ui-press front OK\n";

const char* const kShowExportPalette = "panel \"Export Production Files\" show\n";

// Each folder's answer stands before the press that asks for it. The text ends with a line break,
// so that another piece of script can follow it directly.
std::string ChooseExportFolders(const std::filesystem::path& print, const std::filesystem::path& cut) {
  return "answer folder " + print.string() +
         "\nui-press \"Export Production Files\" picture-button#1\nanswer folder " + cut.string() +
         "\nui-press \"Export Production Files\" picture-button#2\n";
}

// Here the preset is answered after the press and before the ticks, unlike the folders, which are
// answered before their press.
const char* const kExportRuns =
    "ui-press \"Export Production Files\" Export#1\nanswer preset \"[High Quality Print]\"\ntick 2\n"
    "ui-press \"Export Production Files\" Export#2\nanswer preset \"Orbane Pelvo PDF Cut File\"\ntick 2\n";

// The style is written straight into the art's record, not through the host's calls; fields not
// set here keep what NewArt gave them.
_AIArt* NewStrokedPath(_AIDocument* doc, double strokeWidth, const char* what) {
  _AIArt* art = nullptr;
  if (kerbix_host::NewArt(doc, kPathArt, kPlaceInsideOnTop, doc->currentLayer->group, &art) != kSPNoError)
    Fail(std::string("the host refused ") + what);
  art->style.strokePaint = true;
  art->style.stroke.color.kind = kGrayColor;
  art->style.stroke.color.c.g.gray = 1;
  art->style.stroke.width = strokeWidth;
  return art;
}

// Adds up all layers with that title and gives 0 when there is none. Only direct children count,
// so a group is one mark whatever it holds.
size_t RegmarkCount(const _AIDocument* doc) {
  size_t marks = 0;
  for (const _AILayer* layer : doc->layers)
    if (layer->title == "Regmark") marks += layer->group->children.size();
  return marks;
}

// The table keeps a copy: changing the returned row later does not change what is printed.
Row Results::Add(Row row, const Samples& runs, const Samples* floor) {
  row.runs = runs.Runs();
  if (floor) row.floors = floor->Runs();
  rows_.push_back(row);
  return row;
}

void Results::LargestGrowth(const Context& context, const Row& row, const Counts& counts, double limit) {
  const std::vector<double> instructions = counts.Of(row.operation);
  // An operation that was not counted, or not at every size, falls back to CPU time, so counts and
  // seconds are never mixed in one growth.
  if (instructions.size() != row.sizes.size()) return LargestGrowth(context, row, limit);
  Row counted{row.operation + " (instructions)", row.sizes, row.unit};
  // Each count is stored as a single run, which lets Row's functions work unchanged: the median of
  // one value is that value, and counts of 1e8 and 1e9 give a growth of 10.
  for (double count : instructions) counted.runs.push_back({count});
  counted_.push_back(counted);
  LargestGrowth(context, counted, limit);
}

// size is the index into the row's sizes, not a number of paths. Adding the same operation and
// size again replaces the count.
void Counts::Add(const std::string& operation, size_t size, double instructions) {
  counts_[operation][size] = instructions;
}

// The inner map is ordered by size index, so the counts come out in the order of Row::sizes.
std::vector<double> Counts::Of(const std::string& operation) const {
  std::vector<double> bySize;
  const auto found = counts_.find(operation);
  if (found != counts_.end())
    for (const auto& [size, count] : found->second) bySize.push_back(count);
  return bySize;
}

// One line per count: the size's index, the count, the operation.
void Counts::Write(const std::filesystem::path& file) const {
  std::string text;
  for (const auto& [operation, bySize] : counts_)
    for (const auto& [size, count] : bySize) {
      char line[64];
      std::snprintf(line, sizeof line, "%zu %.0f ", size, count);
      text += line + operation + "\n";
    }
  WriteTextFile(file, text);
}

// The operation comes last on the line because it may contain spaces: "1 123456 select all" gives
// index 1, count 123456 and the name "select all". A file that cannot be opened gives empty
// counts, and the goals then use CPU time.
Counts Counts::Read(const std::filesystem::path& file) {
  Counts counts;
  std::ifstream in(file);
  size_t size = 0;
  double count = 0;
  std::string operation;
  while (in >> size >> count && std::getline(in >> std::ws, operation)) counts.Add(operation, size, count);
  return counts;
}

void Results::Target(const std::string& what, double value, double limit, const char* unit) {
  goals_.push_back({what, value, limit, unit});
}

// Compares the last two documents, so context needs at least two sizes and the row one entry for
// each, in the same order. The sizes in the label are fixed text chosen by quick, not read from
// context.
void Results::LargestGrowth(const Context& context, const Row& row, double limit) {
  const size_t last = context.documents.size() - 1;
  const std::string largest = context.quick ? "10,000 against 1,000" : "100,000 against 10,000";
  Target(row.operation + ", growth " + largest, row.Growth(last - 1, last), limit);
}

void Results::Print(bool runs) const {
  std::printf("%-34s %8s %12s %14s %8s %12s %7s\n", "operation", "size", "CPU (ms)", "per unit (us)", "growth",
              "floor (ms)", "ratio");
  for (const Row& row : rows_) {
    for (size_t i = 0; i < row.sizes.size(); ++i) {
      char growth[16] = "", floor[16] = "", ratio[16] = "";
      if (i > 0) std::snprintf(growth, sizeof growth, "%.2fx", row.Growth(i - 1, i));
      if (!row.floors.empty()) {
        std::snprintf(floor, sizeof floor, "%.3f", row.Floor(i) * 1e3);
        std::snprintf(ratio, sizeof ratio, "%.2fx", row.AgainstFloor(i));
      }
      // The time per unit divides by the size unless the size is just a label: 0.5 s at 10,000
      // paths prints as 500 ms and 50 us per path.
      std::printf("%-34s %8d %12.3f %14.3f %8s %12s %7s\n", row.operation.c_str(), row.sizes[i], row.Seconds(i) * 1e3,
                  row.Seconds(i) / (row.unit == "call" ? 1 : row.sizes[i]) * 1e6, growth, floor, ratio);
    }
    if (!row.floorName.empty()) std::printf("%-34s floor: %s\n", "", row.floorName.c_str());
    for (size_t i = 0; runs && i < row.sizes.size(); ++i) {
      std::printf("%-34s runs at %d (ms):", "", row.sizes[i]);
      for (double seconds : row.runs[i]) std::printf(" %.3f", seconds * 1e3);
      if (!row.floors.empty()) {
        std::printf("; floor:");
        for (double seconds : row.floors[i]) std::printf(" %.3f", seconds * 1e3);
      }
      std::printf("\n");
    }
    std::printf("\n");
  }
  if (!counted_.empty()) {
    std::printf("%-48s %8s %14s %14s %8s\n", "instructions (callgrind)", "size", "millions", "per unit", "growth");
    for (const Row& row : counted_) {
      for (size_t i = 0; i < row.sizes.size(); ++i) {
        char growth[16] = "";
        if (i > 0) std::snprintf(growth, sizeof growth, "%.2fx", row.Growth(i - 1, i));
        // In counted_ rows Seconds gives instructions, so the factor 1e-6 makes millions of them.
        std::printf("%-48s %8d %14.3f %14.0f %8s\n", row.operation.c_str(), row.sizes[i], row.Seconds(i) * 1e-6,
                    row.Seconds(i) / (row.unit == "call" ? 1 : row.sizes[i]), growth);
      }
      std::printf("\n");
    }
  }
  std::printf("targets\n");
  for (const Goal& goal : goals_)
    std::printf("  %-62s %9.2f%s (at most %g%s)%s\n", goal.what.c_str(), goal.value, goal.unit.c_str(), goal.limit,
                goal.unit.c_str(), goal.value <= goal.limit ? "" : "  MISSED");
}

// Written as "not at most" rather than "greater than" so that a value that is not a number counts
// as missed, as it does in Print.
int Results::Missed() const {
  return static_cast<int>(
      std::count_if(goals_.begin(), goals_.end(), [](const Goal& goal) { return !(goal.value <= goal.limit); }));
}

// Registrations are static objects in several source files, whose order of construction the
// language leaves open. A static local is made at its first use, so the list exists whichever file
// registers first.
std::vector<Case>& Cases() {
  static std::vector<Case> cases;
  return cases;
}

}  // namespace kerbix_bench
