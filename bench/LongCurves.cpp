// Automatic marks through the options dialog on 6,000 rectangles crossed by two stroked curves of
// 1,260 anchors, against the same drawing with those curves as 4-anchor paths.
#include <cmath>

#include "Bench.h"
#include "kerbix/ArtTree.h"
#include "kerbix/DocumentRecords.h"
#include "kerbix/Documents.h"

namespace kerbix_bench {
namespace {

using namespace kerbix_host;

// A stroked wave across the art at height base, of that many smooth anchors, its handles along it.
void AddCurve(_AIDocument* doc, int anchors, double base) {
  _AIArt* art = NewStrokedPath(doc, 2, "a curve");
  const double step = 600.0 / (anchors - 1);
  for (int i = 0; i < anchors; ++i) {
    const double x = 100 + i * step, phase = x / 40;
    const double y = base + 20 * std::sin(phase), slope = 20 * std::cos(phase) / 40;
    const AIRealPoint p{static_cast<AIReal>(x), static_cast<AIReal>(y)};
    const AIRealPoint in{static_cast<AIReal>(x - step / 3), static_cast<AIReal>(y - slope * step / 3)};
    const AIRealPoint out{static_cast<AIReal>(x + step / 3), static_cast<AIReal>(y + slope * step / 3)};
    art->segments.push_back({p, in, out, false});
  }
  Touch(art);
}

void LongCurves(const Context&, Results& results) {
  Samples longs(1), shorts(1);
  for (int run = 0; run < kHeavyRuns; ++run)
    for (int anchors : {1260, 4}) {
      Host host;
      Start(host);
      Run(host, Rectangles(6000));
      for (double base : {300.0, 500.0}) AddCurve(host.Docs().Current(), anchors, base);
      (anchors == 4 ? shorts : longs).Add(0, CpuSeconds([&] { Run(host, kAutomaticMarks); }));
      if (RegmarkCount(host.Docs().Current()) == 0) Fail("no marks were placed around the curves");
      host.Shutdown();
    }
  const Row marks = results.Add(
      {"automatic marks, 6,000 paths", {1260}, "call", "the same drawing with the two curves as 4-anchor paths"}, longs,
      &shorts);
  results.Target("automatic marks, long curves against short", marks.AgainstFloor(0), 3);
}

}  // namespace

KERBIX_BENCH_CASE("curves", LongCurves);

}  // namespace kerbix_bench
