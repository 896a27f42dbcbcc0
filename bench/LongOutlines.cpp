// Automatic marks through the options dialog on a drawing of 1,000 long outlines (closed, filled and
// stroked, of hundreds of straight segments each, like a map's borders) against the same drawing with
// each outline as a 4-anchor path through four of its anchors.
#include <cmath>
#include <vector>

#include "Bench.h"
#include "kerbix/ArtTree.h"
#include "kerbix/DocumentRecords.h"
#include "kerbix/Documents.h"

namespace kerbix_bench {
namespace {

using namespace kerbix_host;

constexpr int kOutlines = 1000;
constexpr int kAnchors = 400;  // of each long outline

// Outline k of the drawing: a wobbly closed shape in cell k of a 32 by 32 grid of 60 points from
// (100, 100), the wobble of its own phase, with room for marks between the shapes and in their
// bays, as between a map's islands. All anchors, or every quarter of them as the 4-anchor path.
std::vector<AIRealPoint> Shape(int k, int anchors, bool four) {
  const int side = 32;
  const double cell = 60, radius = 24;
  const double cx = 100 + (k % side + 0.5) * cell, cy = 100 + (k / side + 0.5) * cell, phase = k * 0.7;
  std::vector<AIRealPoint> out;
  for (int i = 0; i < anchors; i += four ? anchors / 4 : 1) {
    const double a = 2 * M_PI * i / anchors;
    const double r = radius * (1 + 0.4 * std::sin(3 * a + phase) + 0.07 * std::sin(17 * a + 2 * phase) +
                               0.03 * std::sin(61 * a + 3 * phase));
    out.push_back(AIRealPoint{static_cast<AIReal>(cx + r * std::cos(a)), static_cast<AIReal>(cy + r * std::sin(a))});
  }
  return out;
}

// A closed outline through the points, of straight segments (each handle on its anchor).
void AddOutline(_AIDocument* doc, const std::vector<AIRealPoint>& points) {
  _AIArt* art = NewStrokedPath(doc, 1, "an outline");
  for (const AIRealPoint& p : points) art->segments.push_back({p, p, p, true});
  art->closed = true;
  art->style.fillPaint = true;
  art->style.fill.color.kind = kGrayColor;
  art->style.fill.color.c.g.gray = 0.2;
  Touch(art);
}

// The two drawings taken in turn, long then short each run, so that load on the machine falls on
// both alike.
void LongOutlines(const Context&, Results& results) {
  Samples longs(1), shorts(1);
  for (int run = 0; run < kHeavyRuns; ++run)
    for (bool four : {false, true}) {
      Host host;
      Start(host);
      Run(host, "new 2200 2200\n");
      _AIDocument* doc = host.Docs().Current();
      for (int k = 0; k < kOutlines; ++k) AddOutline(doc, Shape(k, kAnchors, four));
      (four ? shorts : longs).Add(0, CpuSeconds([&] { Run(host, kAutomaticMarks); }));
      if (RegmarkCount(doc) == 0) Fail("no marks were placed around the outlines");
      host.Shutdown();
    }
  const Row marks = results.Add(
      {"automatic marks, 1,000 outlines", {kAnchors}, "call", "the same drawing with the outlines as 4-anchor paths"},
      longs, &shorts);
  results.Target("automatic marks, long outlines against 4-anchor paths", marks.AgainstFloor(0), 2);
}

}  // namespace

KERBIX_BENCH_CASE("long-outlines", LongOutlines);

}  // namespace kerbix_bench
