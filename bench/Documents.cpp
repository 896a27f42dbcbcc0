// Building a document of rectangles by job script, saving it, opening it, and one register-mark
// click on it; the save and the open each against its floor (DocumentFloors.cpp); and --once, one
// build, save and open for a profiler to count.
#include <cstdio>

#include "Bench.h"
#include "CutPlugin.h"
#include "DocumentFloors.h"
#include "kerbix/DocumentRecords.h"
#include "kerbix/Documents.h"
#include "kerbix/ToolPanel.h"

namespace kerbix_bench {
namespace {

using namespace kerbix_host;

constexpr int kClicks = 50;  // register-mark clicks in a row, below the art across the page
constexpr int kRows = 60;    // rows a point apart, all below the art; further rows start over

// One build, save and open of a document of n rectangles, each as measure gives it, and the
// floors of the save and the open after them.
struct Round {
  double build, save, open, saveFloor, openFloor;
};

Round BuildSaveOpen(Host& host, const std::string& script, const std::string& file, const Measure& measure,
                    bool floors = true) {
  Round round{};
  round.build = measure(nullptr, [&] { Run(host, script); });
  _AIDocument* doc = host.Docs().Current();
  std::string error;
  round.save = measure(nullptr, [&] {
    if (!host.Docs().SaveAs(doc, file, &error)) Fail(error);
  });
  if (floors) {
    const std::string prelude = SavedPrelude(file);
    std::string text;
    round.saveFloor = measure(nullptr, [&] { SaveFloor(*doc, prelude, file + ".floor", text); });
    // The floor writes the same text but for digits std::to_chars spares.
    if (text.size() > std::filesystem::file_size(file) || text.size() < std::filesystem::file_size(file) * 99 / 100)
      Fail("the save's floor wrote " + std::to_string(text.size()) + " bytes, not as many as the save");
  }
  const size_t paths = doc->layers.front()->group->children.size();
  host.Docs().Close(doc);
  round.open = measure(nullptr, [&] {
    if (!host.Docs().Open(file, &error)) Fail(error);
  });
  if (floors) {
    size_t records = 0;
    round.openFloor = measure(nullptr, [&] { records = OpenFloor(file); });
    if (records != paths) Fail("the open's floor made " + std::to_string(records) + " records");
  }
  return round;
}

// The instructions of building, saving and opening, whose growth and floors are judged on them,
// and of the floors: some seconds at the largest size, some minutes counted.
void Count(const Context& context, Counts& counts) {
  const std::vector<int>& sizes = context.documents;
  for (size_t k = 0; k < sizes.size(); ++k) {
    Host host;
    Start(host);
    const Round round = BuildSaveOpen(
        host, Rectangles(sizes[k]), (context.folder / ("count-" + std::to_string(sizes[k]) + ".sdoc")).string(), Counted);
    counts.Add("build by job script", k, round.build);
    counts.Add("save", k, round.save);
    counts.Add("save floor", k, round.saveFloor);
    counts.Add("open", k, round.open);
    counts.Add("open floor", k, round.openFloor);
    host.Shutdown();
  }
}

// The ratio of an operation to its floor at the largest size: on their instructions where they
// were counted, else on the runs' CPU times.
double AgainstFloor(const Counts& counts, const Row& row, const std::string& floor) {
  const std::vector<double> work = counts.Of(row.operation), least = counts.Of(floor);
  if (work.size() == row.sizes.size() && least.size() == row.sizes.size()) return work.back() / least.back();
  return row.AgainstFloor(row.sizes.size() - 1);
}

// The sizes take turns, run after run, so that a machine that is slower for a while slows every
// size alike and not the largest alone.
void Documents(const Context& context, Results& results) {
  const std::vector<int>& sizes = context.documents;
  std::vector<std::string> scripts;
  for (int n : sizes) scripts.push_back(Rectangles(n));
  Samples b(sizes.size()), s(sizes.size()), o(sizes.size()), c(sizes.size()), sf(sizes.size()), of(sizes.size());
  for (int run = 0; run < kRuns; ++run)
    for (size_t k = 0; k < sizes.size(); ++k) {
      Host host;
      Start(host);
      const Round round = BuildSaveOpen(
          host, scripts[k], (context.folder / ("bench-" + std::to_string(sizes[k]) + ".sdoc")).string(), Timed);
      b.Add(k, round.build);
      s.Add(k, round.save);
      o.Add(k, round.open);
      sf.Add(k, round.saveFloor);
      of.Add(k, round.openFloor);
      std::string error;
      if (!host.Tools().Choose(CutPlugin::kCrossToolName, &error)) Fail(error);
      // The first click makes the mark layer; the ones timed add to it, fifty to a row below the
      // art, each row a point above the last. One click takes microseconds and a row a
      // millisecond, in which a single release of memory to the system weighs as much as the
      // clicks (the first after the open of 100,000 paths takes 0.3 to 0.9 ms): rows are timed
      // until the sample is long enough (Timed), as every operation this short is.
      if (!host.Tools().Click(AIRealPoint{20, 20}, &error)) Fail(error);
      int row = 0;
      const auto clickRow = [&] {
        const auto y = static_cast<AIReal>(20 + row++ % kRows);
        for (int i = 0; i < kClicks; ++i)
          if (!host.Tools().Click(AIRealPoint{static_cast<AIReal>(40 + 10 * i), y}, &error)) Fail(error);
      };
      c.Add(k, Timed([] {}, clickRow) / kClicks);
      host.Shutdown();
    }
  const Row build = results.Add({"build by job script", sizes, "rectangle"}, b);
  const Row save = results.Add(
      {"save", sizes, "rectangle", "the same text written with one buffer and std::to_chars"}, s, &sf);
  const Row open = results.Add(
      {"open", sizes, "rectangle", "simdjson's own parse of the file building a record per path"}, o, &of);
  const Row click = results.Add({"register-mark click", sizes, "call"}, c);
  results.Target("register-mark click, largest against 1,000", click.Growth(0, sizes.size() - 1), 2);
  const Counts counts = CountInstructions(context, "documents");
  for (const Row* row : {&build, &open}) results.LargestGrowth(context, *row, counts, 12);
  // Both judged on instructions where they were counted (AgainstFloor).
  results.Target("save against its floor, largest", AgainstFloor(counts, save, "save floor"), 1.5);
  results.Target("open against its floor, largest", AgainstFloor(counts, open, "open floor"), 2);
  const std::vector<double> opened = counts.Of("open");
  if (!context.quick && opened.size() == sizes.size())
    results.Target("open of 100,000 paths, billions of instructions", opened.back() / 1e9, 3, "");
}

}  // namespace

void Once(const std::filesystem::path& folder, int n) {
  Host host;
  Start(host);
  const Round round =
      BuildSaveOpen(host, Rectangles(n), (folder / ("once-" + std::to_string(n) + ".sdoc")).string(), Timed, false);
  host.Shutdown();
  std::printf("%d rectangles: build %.3f s, save %.3f s, open %.3f s of CPU\n", n, round.build, round.save, round.open);
}

KERBIX_BENCH_CASE("documents", Documents, Count);

}  // namespace kerbix_bench
