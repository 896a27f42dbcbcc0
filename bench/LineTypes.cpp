// What the user does in the line types palette with every path selected: select all, give the
// selection a line type, move it to the line type layers; each against building the document.
// Their growth with the document is judged on the instructions they execute (Instructions.cpp),
// where valgrind is installed, else on their CPU time.
#include "Bench.h"
#include "kerbix/DocumentRecords.h"
#include "kerbix/Documents.h"

namespace kerbix_bench {
namespace {

using namespace kerbix_host;

size_t LayerArtCount(const _AIDocument* doc, const std::string& title) {
  for (const _AILayer* layer : doc->layers)
    if (layer->title == title) return layer->group->children.size();
  return 0;
}

const char* const kOperations[] = {"select all", "style the selection", "move selection to line type layers"};

// One host with a document of n paths named p: its build's CPU time, then each of kOperations as
// measure gives it.
struct Session {
  double build;
  double operations[3];
};

Session Use(const std::string& script, int n, const Measure& measure) {
  const std::string palette = "\"Create Line Type Layers\"";
  Host host;
  Start(host);
  Session session{};
  session.build = CpuSeconds([&] { Run(host, script); });
  // The line type's layer made first, with nothing selected.
  Run(host, "menu " + palette + "\nui-choose " + palette + " list#1 \"Through Cut\"\nui-press " + palette +
                " \"Create Line Type Layer\"\n");
  // Selecting and styling again after a step back (not measured) is the same work as the first time.
  session.operations[0] = measure([&] { Run(host, "select-none\n"); }, [&] { Run(host, "select p\n"); });
  session.operations[1] = measure([&] { Run(host, "ui-choose " + palette + " list#1 Crease\n"); },
                                  [&] { Run(host, "ui-choose " + palette + " list#1 \"Through Cut\"\n"); });
  Run(host, "panel " + palette + " hide\npanel " + palette + " show\n");
  session.operations[2] =
      measure(nullptr, [&] { Run(host, "ui-press " + palette + " \"Move Selection to Line Type Layers\"\n"); });
  if (LayerArtCount(host.Docs().Current(), "Through Cut") != static_cast<size_t>(n))
    Fail("the selection did not go to the line type layer at " + std::to_string(n) + " paths");
  host.Shutdown();
  return session;
}

void Count(const Context& context, Counts& counts) {
  const std::vector<int>& sizes = context.documents;
  for (size_t k = 0; k < sizes.size(); ++k) {
    const Session session = Use(Rectangles(sizes[k], "p"), sizes[k], Counted);
    for (size_t o = 0; o < 3; ++o) counts.Add(kOperations[o], k, session.operations[o]);
  }
}

// Each takes milliseconds at 10,000 paths, so as many runs as the light parts have.
void LineTypes(const Context& context, Results& results) {
  const std::vector<int>& sizes = context.documents;
  Samples b(sizes.size()), s(sizes.size()), t(sizes.size()), m(sizes.size());
  std::vector<std::string> scripts;
  for (int n : sizes) scripts.push_back(Rectangles(n, "p"));
  for (int run = 0; run < kRuns; ++run)
    for (size_t k = 0; k < sizes.size(); ++k) {
      const Session session = Use(scripts[k], sizes[k], Timed);
      b.Add(k, session.build);
      s.Add(k, session.operations[0]);
      t.Add(k, session.operations[1]);
      m.Add(k, session.operations[2]);
    }
  const Counts counts = CountInstructions(context, "line-types");
  const size_t last = sizes.size() - 1;
  const Samples* timed[] = {&s, &t, &m};
  for (size_t o = 0; o < 3; ++o) {
    const Row row =
        results.Add({kOperations[o], sizes, "rectangle", "building the same document by job script"}, *timed[o], &b);
    results.LargestGrowth(context, row, counts, 12);
    results.Target(row.operation + ", largest, seconds", row.Seconds(last), 1, " s");
    results.Target(row.operation + " against building, largest", row.AgainstFloor(last), 2);
  }
}

}  // namespace

KERBIX_BENCH_CASE("line-types", LineTypes, Count);

}  // namespace kerbix_bench
