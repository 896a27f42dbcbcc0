// Automatic mark placement around n rectangles on a drawing of its own: the plug-in's placement
// called straight, and the same as the user asks for it in the options dialog.
#include "Bench.h"
#include "CutAlgorithms.h"
#include "kerbix/ArtBounds.h"
#include "kerbix/DocumentRecords.h"
#include "kerbix/Documents.h"

namespace kerbix_bench {
namespace {

using namespace kerbix_host;

void Placement(const Context&, Results& results) {
  const std::vector<int> sizes = {16, 256, 1000};
  Samples places(sizes.size()), dialogs(sizes.size());
  // Each on a host and drawing of its own, the outlines not yet kept, as a user's first placement
  // finds them.
  auto drawing = [](Host& host, int n) {
    Start(host);
    Run(host, Rectangles(n));
    return host.Docs().Current();
  };
  for (int run = 0; run < kRuns; ++run)
    for (size_t k = 0; k < sizes.size(); ++k) {
      const int n = sizes[k];
      {
        Host host;
        const _AIDocument* doc = drawing(host, n);
        const AIRealRect art = ArtBounds(doc->layers.front()->group, nullptr, kNoHiddenArt);
        const AIDoubleRect artwork{art.left, art.top, art.right, art.bottom};
        const AIDoubleRect page{0, doc->height, doc->width, 0};
        CutAlgorithms::HostHitTester tester;
        std::vector<AIRealPoint> marks;
        places.Add(k, CpuSeconds([&] { CutAlgorithms::PlaceManyMarks(20, 8, 1, page, artwork, page, tester, marks); }));
        if (marks.empty()) Fail("the placement found no place around " + std::to_string(n) + " paths");
        host.Shutdown();
      }
      Host host;
      drawing(host, n);
      dialogs.Add(k, CpuSeconds([&] { Run(host, kAutomaticMarks); }));
      if (RegmarkCount(host.Docs().Current()) == 0)
        Fail("the options dialog placed no marks around " + std::to_string(n) + " paths");
      host.Shutdown();
    }
  const Row place = results.Add({"automatic placement", sizes, "call"}, places);
  const Row dialog = results.Add({"placement by options dialog", sizes, "call"}, dialogs);
  results.Target("one placement, 1,000 paths against 16", place.Growth(0, 2), 10);
  results.Target("the same by the options dialog", dialog.Growth(0, 2), 10);
}

}  // namespace

KERBIX_BENCH_CASE("placement", Placement);

}  // namespace kerbix_bench
