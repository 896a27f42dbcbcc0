// Building a document of rectangles by job script, saving it, opening it, and one register-mark
// click on it; and --once, one build, save and open for a profiler to count.
#include <cstdio>

#include "Bench.h"
#include "CutPlugin.h"
#include "kerbix/ToolPanel.h"

namespace kerbix_bench {
namespace {

using namespace kerbix_host;

constexpr int kClicks = 50;  // register-mark clicks timed together, below the art across the page

// One build, save and open of a document of n rectangles, each as measure gives it (the save as
// saving gives it).
struct Round {
  double build, save, open;
};

Round BuildSaveOpen(Host& host, const std::string& script, const std::string& file, const Measure& measure,
                    const Measure& saving) {
  Round round{};
  round.build = measure(nullptr, [&] { Run(host, script); });
  _AIDocument* doc = host.Docs().Current();
  std::string error;
  round.save = saving(nullptr, [&] {
    if (!host.Docs().SaveAs(doc, file, &error)) Fail(error);
  });
  host.Docs().Close(doc);
  round.open = measure(nullptr, [&] {
    if (!host.Docs().Open(file, &error)) Fail(error);
  });
  return round;
}

// The instructions of building and opening, whose growth is judged on them: one and two seconds
// at the largest size, one and two minutes counted. The save is not judged and not counted.
void Count(const Context& context, Counts& counts) {
  const std::vector<int>& sizes = context.documents;
  const Measure uncounted = [](const std::function<void()>&, const std::function<void()>& work) {
    work();
    return 0.0;
  };
  for (size_t k = 0; k < sizes.size(); ++k) {
    Host host;
    Start(host);
    const Round round =
        BuildSaveOpen(host, Rectangles(sizes[k]),
                      (context.folder / ("count-" + std::to_string(sizes[k]) + ".sdoc")).string(), Counted, uncounted);
    counts.Add("build by job script", k, round.build);
    counts.Add("open", k, round.open);
    host.Shutdown();
  }
}

// The sizes take turns, run after run, so that a machine that is slower for a while slows every
// size alike and not the largest alone.
void Documents(const Context& context, Results& results) {
  const std::vector<int>& sizes = context.documents;
  std::vector<std::string> scripts;
  for (int n : sizes) scripts.push_back(Rectangles(n));
  Samples b(sizes.size()), s(sizes.size()), o(sizes.size()), c(sizes.size());
  for (int run = 0; run < kRuns; ++run)
    for (size_t k = 0; k < sizes.size(); ++k) {
      Host host;
      Start(host);
      const Round round = BuildSaveOpen(
          host, scripts[k], (context.folder / ("bench-" + std::to_string(sizes[k]) + ".sdoc")).string(), Timed, Timed);
      b.Add(k, round.build);
      s.Add(k, round.save);
      o.Add(k, round.open);
      std::string error;
      if (!host.Tools().Choose(CutPlugin::kCrossToolName, &error)) Fail(error);
      // The first click makes the mark layer; the ones timed add to it, each at a place of its
      // own below the art. One click takes microseconds, too short to time alone.
      if (!host.Tools().Click(AIRealPoint{20, 20}, &error)) Fail(error);
      c.Add(k, CpuSeconds([&] {
              for (int i = 0; i < kClicks; ++i)
                if (!host.Tools().Click(AIRealPoint{static_cast<AIReal>(40 + 10 * i), 20}, &error)) Fail(error);
            }) / kClicks);
      host.Shutdown();
    }
  const Row build = results.Add({"build by job script", sizes, "rectangle"}, b);
  results.Add({"save", sizes, "rectangle"}, s);
  const Row open = results.Add({"open", sizes, "rectangle"}, o);
  const Row click = results.Add({"register-mark click", sizes, "call"}, c);
  results.Target("register-mark click, largest against 1,000", click.Growth(0, sizes.size() - 1), 2);
  const Counts counts = CountInstructions(context, "documents");
  for (const Row* row : {&build, &open}) results.LargestGrowth(context, *row, counts, 12);
}

}  // namespace

void Once(const std::filesystem::path& folder, int n) {
  Host host;
  Start(host);
  const Round round =
      BuildSaveOpen(host, Rectangles(n), (folder / ("once-" + std::to_string(n) + ".sdoc")).string(), Timed, Timed);
  host.Shutdown();
  std::printf("%d rectangles: build %.3f s, save %.3f s, open %.3f s of CPU\n", n, round.build, round.save, round.open);
}

KERBIX_BENCH_CASE("documents", Documents, Count);

}  // namespace kerbix_bench
