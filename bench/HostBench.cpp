// Times the plug-in's hot paths over the stand-in host, the product linked in and started by the
// host with the built bundle's resources: building documents of rectangles by job script, saving,
// opening, one register-mark click, single hit tests and automatic placement around the art, both
// the product's own and as the user asks for it in the options dialog.
// Prints the median of a few runs of each, and how each grows from the smallest size to the largest.
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "CutAlgorithms.h"
#include "CutPlugin.h"
#include "kerbix/Document.h"
#include "kerbix/Host.h"
#include "kerbix/JobScript.h"
#include "kerbix/ToolPanel.h"

extern "C" SPErr PluginMain(const char* caller, const char* selector, void* message);

namespace {

using namespace kerbix_host;
using Clock = std::chrono::steady_clock;

constexpr int kRuns = 5;
constexpr int kClicks = 50;  // register-mark clicks timed together, below the art across the page

double Seconds(const std::function<void()>& work) {
  const auto start = Clock::now();
  work();
  return std::chrono::duration<double>(Clock::now() - start).count();
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "kerbix-bench: %s\n", what.c_str());
  std::exit(1);
}

void Run(Host& host, const std::string& script) {
  std::istringstream in(script);
  std::ostringstream out;
  std::string error;
  if (!RunScript(host, in, out, error)) Fail(error);
}

// A square grid of n rectangles over the same 600 points from (100, 100) whatever n, on a page of
// 800: placement then probes the same grid of cells and only the hit tests see more paths.
std::string Rectangles(int n) {
  const int side = static_cast<int>(std::ceil(std::sqrt(n)));
  const double cell = 600.0 / side, size = cell * 2 / 3;
  std::string script = "new 800 800\n";
  char line[160];
  for (int i = 0; i < n; ++i) {
    const double x = 100 + (i % side) * cell, y = 100 + (i / side) * cell;
    std::snprintf(line, sizeof line, "rect r%d %.4f %.4f %.4f %.4f\n", i, x, y + size, x + size, y);
    script += line;
  }
  return script;
}

const char* kAutomaticMarks =
    "menu \"Add Kerbix Register Marks...\"\n"
    "ui-press front \"Auto Marks\"\n"
    "ui-press front OK\n";

// The marks on the document's "Regmark" layer.
size_t RegmarkCount(const _AIDocument* doc) {
  size_t marks = 0;
  for (const _AILayer* layer : doc->layers)
    if (layer->title == "Regmark") marks += layer->group->children.size();
  return marks;
}

struct Row {
  std::string operation;
  std::vector<int> sizes;
  std::vector<double> seconds;  // median per size
  std::string unit;
};

void Print(const std::vector<Row>& rows) {
  std::printf("%-28s %10s %14s %16s\n", "operation", "size", "median (ms)", "per unit (us)");
  for (const Row& row : rows) {
    for (size_t i = 0; i < row.sizes.size(); ++i)
      std::printf("%-28s %10d %14.3f %16.3f\n", row.operation.c_str(), row.sizes[i], row.seconds[i] * 1e3,
                  row.seconds[i] / (row.unit == "call" ? 1 : row.sizes[i]) * 1e6);
    const double first = row.seconds.front() / (row.unit == "call" ? 1 : row.sizes.front());
    const double last = row.seconds.back() / (row.unit == "call" ? 1 : row.sizes.back());
    std::printf("%-28s growth per %s, %d to %d: %.2fx\n\n", row.operation.c_str(), row.unit.c_str(),
                row.sizes.front(), row.sizes.back(), last / first);
  }
}

class Bench {
 public:
  explicit Bench(const std::filesystem::path& folder) : folder_(folder) {}

  // Build, save, open and one click at each size. The sizes take turns, run after run, so that a
  // machine that is slower for a while slows every size alike and not the largest alone.
  void Documents(const std::vector<int>& sizes, std::vector<Row>& rows) {
    Row build{"build by job script", sizes, {}, "rectangle"}, save{"save", sizes, {}, "rectangle"},
        open{"open", sizes, {}, "rectangle"}, click{"register-mark click", sizes, {}, "call"};
    std::vector<std::string> scripts;
    for (int n : sizes) scripts.push_back(Rectangles(n));
    std::vector<std::vector<double>> b(sizes.size()), s(sizes.size()), o(sizes.size()), c(sizes.size());
    for (int run = 0; run < kRuns; ++run)
      for (size_t k = 0; k < sizes.size(); ++k) {
        const std::string file = (folder_ / ("bench-" + std::to_string(sizes[k]) + ".sdoc")).string();
        Host host;
        Start(host);
        b[k].push_back(Seconds([&] { Run(host, scripts[k]); }));
        _AIDocument* doc = host.Docs().Current();
        std::string error;
        s[k].push_back(Seconds([&] {
          if (!host.Docs().SaveAs(doc, file, &error)) Fail(error);
        }));
        host.Docs().Close(doc);
        o[k].push_back(Seconds([&] {
          if (!host.Docs().Open(file, &error)) Fail(error);
        }));
        if (!host.Tools().Choose(CutPlugin::kCrossToolName, &error)) Fail(error);
        // The first click makes the mark layer; the ones timed add to it, each at a place of its
        // own below the art. One click takes microseconds, too short to time alone.
        if (!host.Tools().Click(AIRealPoint{20, 20}, &error)) Fail(error);
        c[k].push_back(Seconds([&] {
                         for (int i = 0; i < kClicks; ++i)
                           if (!host.Tools().Click(AIRealPoint{static_cast<AIReal>(40 + 10 * i), 20}, &error))
                             Fail(error);
                       }) /
                       kClicks);
        host.Shutdown();
      }
    for (size_t k = 0; k < sizes.size(); ++k) {
      build.seconds.push_back(Median(b[k]));
      save.seconds.push_back(Median(s[k]));
      open.seconds.push_back(Median(o[k]));
      click.seconds.push_back(Median(c[k]));
    }
    rows.insert(rows.end(), {build, save, open, click});
  }

  // Single hit tests and one automatic placement around n rectangles, straight and through the
  // options dialog, the sizes taking turns.
  void Placement(const std::vector<int>& sizes, std::vector<Row>& rows) {
    Row hit{"one hit test", sizes, {}, "call"}, place{"automatic placement", sizes, {}, "call"},
        dialog{"placement by options dialog", sizes, {}, "call"};
    std::vector<std::vector<double>> hits(sizes.size()), places(sizes.size()), dialogs(sizes.size());
    for (int run = 0; run < kRuns; ++run)
      for (size_t k = 0; k < sizes.size(); ++k) {
        const int n = sizes[k];
        std::vector<double>& h = hits[k];
        std::vector<double>& p = places[k];
        Host host;
        Start(host);
        Run(host, Rectangles(n));
        _AIDocument* doc = host.Docs().Current();
        const AIRealRect art = ArtBounds(doc->layers.front()->group, nullptr, kNoHiddenArt);
        const AIDoubleRect artwork{art.left, art.top, art.right, art.bottom};
        const AIDoubleRect page{0, doc->height, doc->width, 0};
        CutAlgorithms::HostHitTester tester;
        const int probes = 2000;
        h.push_back(Seconds([&] {
                      for (int i = 0; i < probes; ++i) {
                        const double t = static_cast<double>(i) / probes;
                        tester.Hit(AIRealPoint{static_cast<AIReal>(art.left + t * (art.right - art.left)),
                                               static_cast<AIReal>(art.bottom + (1 - t) * (art.top - art.bottom))});
                      }
                    }) /
                    probes);
        std::vector<AIRealPoint> marks;
        p.push_back(Seconds([&] { CutAlgorithms::PlaceManyMarks(20, 8, 1, page, artwork, page, tester, marks); }));
        if (marks.empty()) Fail("the placement found no place around " + std::to_string(n) + " paths");
        // The same as the user asks for it: the menu item, automatic marks in the options dialog, OK.
        dialogs[k].push_back(Seconds([&] { Run(host, kAutomaticMarks); }));
        if (RegmarkCount(host.Docs().Current()) == 0)
          Fail("the options dialog placed no marks around " + std::to_string(n) + " paths");
        host.Shutdown();
      }
    for (size_t k = 0; k < sizes.size(); ++k) {
      hit.seconds.push_back(Median(hits[k]));
      place.seconds.push_back(Median(places[k]));
      dialog.seconds.push_back(Median(dialogs[k]));
    }
    rows.insert(rows.end(), {hit, place, dialog});
  }

 private:
  void Start(Host& host) {
    host.Attach(PluginMain, std::string(KERBIX_BUILD_DIR) + "/KerbixAI30.plugin");
    if (host.Startup() != 0) Fail("the plug-in did not start");
  }

  std::filesystem::path folder_;
};

double Ratio(const Row& row, size_t a, size_t b) { return row.seconds[a] / row.seconds[b]; }

// One build of n rectangles, its save and one open, for a profiler to count (--once n).
void Once(const std::filesystem::path& folder, int n) {
  const std::string file = (folder / ("once-" + std::to_string(n) + ".sdoc")).string();
  std::string error;
  Host host;
  host.Attach(PluginMain, std::string(KERBIX_BUILD_DIR) + "/KerbixAI30.plugin");
  if (host.Startup() != 0) Fail("the plug-in did not start");
  const double b = Seconds([&] { Run(host, Rectangles(n)); });
  _AIDocument* doc = host.Docs().Current();
  if (!host.Docs().SaveAs(doc, file, &error)) Fail(error);
  host.Docs().Close(doc);
  const double o = Seconds([&] {
    if (!host.Docs().Open(file, &error)) Fail(error);
  });
  host.Shutdown();
  std::printf("%d rectangles: build %.3f s, open %.3f s\n", n, b, o);
}

}  // namespace

int main(int argc, char** argv) {
  const bool quick = argc > 1 && std::string(argv[1]) == "--quick";
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "kerbix-bench";
  std::filesystem::create_directories(folder);
  // The plug-in's preferences and shared data stay out of the user's own folders.
  setenv("HOME", folder.c_str(), 1);
  setenv("XDG_CONFIG_HOME", (folder / "config").c_str(), 1);
  setenv("XDG_DATA_HOME", (folder / "data").c_str(), 1);
  unsetenv("KERBIX_SHARED_FOLDER");

  if (argc > 2 && std::string(argv[1]) == "--once") {
    Once(folder, std::atoi(argv[2]));
    std::filesystem::remove_all(folder);
    return 0;
  }

  Bench bench(folder);
  std::vector<Row> rows;
  const std::vector<int> documents = quick ? std::vector<int>{1000, 10000} : std::vector<int>{1000, 10000, 100000};
  bench.Documents(documents, rows);
  bench.Placement({16, 256, 1000}, rows);
  Print(rows);

  const Row &build = rows[0], &open = rows[2], &click = rows[3], &hit = rows[4], &place = rows[5], &dialog = rows[6];
  const size_t last = documents.size() - 1;
  std::printf("targets\n");
  std::printf("  one hit test, 1,000 paths against 16:        %6.2fx (at most 2)\n", Ratio(hit, 2, 0));
  std::printf("  one placement, 1,000 paths against 16:       %6.2fx (under 10)\n", Ratio(place, 2, 0));
  std::printf("  the same by the options dialog:              %6.2fx (under 10)\n", Ratio(dialog, 2, 0));
  std::printf("  register-mark click, largest against 1,000:  %6.2fx (at most 2)\n", Ratio(click, last, 0));
  std::printf("  building, largest against 10,000:            %6.2fx (at most 12)\n", Ratio(build, last, 1));
  std::printf("  opening, largest against 10,000:             %6.2fx (at most 12)\n", Ratio(open, last, 1));
  std::filesystem::remove_all(folder);
  return 0;
}
