// What the user does in the line types palette with every path selected: select all, give the
// selection a line type, move it to the line type layers; each against building the document.
#include "Bench.h"

namespace kerbix_bench {
namespace {

using namespace kerbix_host;

size_t LayerArtCount(const _AIDocument* doc, const std::string& title) {
  for (const _AILayer* layer : doc->layers)
    if (layer->title == title) return layer->group->children.size();
  return 0;
}

// Each takes milliseconds at 10,000 paths, so as many runs as the light parts have.
void LineTypes(const Context& context, Results& results) {
  const std::vector<int>& sizes = context.documents;
  Samples b(sizes.size()), s(sizes.size()), t(sizes.size()), m(sizes.size());
  std::vector<std::string> scripts;
  for (int n : sizes) scripts.push_back(Rectangles(n, "p"));
  const std::string palette = "\"Create Line Type Layers\"";
  for (int run = 0; run < kRuns; ++run)
    for (size_t k = 0; k < sizes.size(); ++k) {
      Host host;
      Start(host);
      b.Add(k, CpuSeconds([&] { Run(host, scripts[k]); }));
      // The line type's layer made first, with nothing selected.
      Run(host, "menu " + palette + "\nui-choose " + palette + " list#1 \"Through Cut\"\nui-press " + palette +
                    " \"Create Line Type Layer\"\n");
      // Selecting and styling again after a step back (not timed) is the same work as the first time.
      s.Add(k, CpuSecondsEach([&] { Run(host, "select-none\n"); }, [&] { Run(host, "select p\n"); }));
      t.Add(k, CpuSecondsEach([&] { Run(host, "ui-choose " + palette + " list#1 Crease\n"); },
                              [&] { Run(host, "ui-choose " + palette + " list#1 \"Through Cut\"\n"); }));
      Run(host, "panel " + palette + " hide\npanel " + palette + " show\n");
      m.Add(k, CpuSeconds([&] { Run(host, "ui-press " + palette + " \"Move Selection to Line Type Layers\"\n"); }));
      if (LayerArtCount(host.Docs().Current(), "Through Cut") != static_cast<size_t>(sizes[k]))
        Fail("the selection did not go to the line type layer at " + std::to_string(sizes[k]) + " paths");
      host.Shutdown();
    }
  const size_t last = sizes.size() - 1;
  for (auto [operation, samples] : {std::pair<const char*, const Samples*>{"select all", &s},
                                    {"style the selection", &t},
                                    {"move selection to line type layers", &m}}) {
    const Row row = results.Add({operation, sizes, "rectangle", "building the same document by job script"},
                                *samples, &b);
    results.LargestGrowth(context, row, 12);
    results.Target(row.operation + ", largest, seconds", row.Seconds(last), 1, " s");
    results.Target(row.operation + " against building, largest", row.AgainstFloor(last), 2);
  }
}

}  // namespace

KERBIX_BENCH_CASE("line-types", LineTypes);

}  // namespace kerbix_bench
