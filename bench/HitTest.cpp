// Single hit tests of the plug-in's tester over n rectangles, the outlines kept after the first.
#include "Bench.h"
#include "CutAlgorithms.h"
#include "kerbix/ArtBounds.h"
#include "kerbix/DocumentRecords.h"
#include "kerbix/Documents.h"

namespace kerbix_bench {
namespace {

using namespace kerbix_host;

void HitTests(const Context&, Results& results) {
  const std::vector<int> sizes = {16, 256, 1000};
  Samples hits(sizes.size());
  for (int run = 0; run < kRuns; ++run)
    for (size_t k = 0; k < sizes.size(); ++k) {
      Host host;
      Start(host);
      Run(host, Rectangles(sizes[k]));
      const _AIDocument* doc = host.Docs().Current();
      const AIRealRect art = ArtBounds(doc->layers.front()->group, nullptr, kNoHiddenArt);
      CutAlgorithms::HostHitTester tester;
      // A hit with its outline kept costs a fraction of a microsecond: enough of them to time.
      const int probes = 100000;
      hits.Add(k, CpuSeconds([&] {
                 for (int i = 0; i < probes; ++i) {
                   const double t = static_cast<double>(i) / probes;
                   tester.Hit(AIRealPoint{static_cast<AIReal>(art.left + t * (art.right - art.left)),
                                          static_cast<AIReal>(art.bottom + (1 - t) * (art.top - art.bottom))});
                 }
               }) / probes);
      host.Shutdown();
    }
  const Row hit = results.Add({"one hit test", sizes, "call"}, hits);
  results.Target("one hit test, 1,000 paths against 16", hit.Growth(0, 2), 2);
}

}  // namespace

KERBIX_BENCH_CASE("hit-test", HitTests);

}  // namespace kerbix_bench
