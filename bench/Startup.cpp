// Start-up and shut-down of kerbix-host with the plug-in and an empty job, as whole processes,
// against kerbix-bench-bare: a bare QApplication with the same fonts file that loads the fonts a
// window uses.
#include "Bench.h"

namespace kerbix_bench {
namespace {

void Startup(const Context& context, Results& results) {
  const std::filesystem::path job = context.folder / "empty.job";
  WriteTextFile(job, "");
  const std::vector<std::string> host = HostJob(job.string()), bare = {BuildPath("kerbix-bench-bare")};
  Samples h(1), b(1);
  Process(host);  // once each first, so that both start from warm caches
  Process(bare);
  for (int run = 0; run < kStartRuns; ++run) {
    h.Add(0, Process(host).cpuSeconds);
    b.Add(0, Process(bare).cpuSeconds);
  }
  const Row start = results.Add({"start-up and shut-down, empty job", {0}, "call",
                                 "kerbix-bench-bare: a bare QApplication, the host's fonts file, its fonts loaded"},
                                h, &b);
  results.Target("start-up against a bare QApplication with its fonts", start.AgainstFloor(0), 1.5);
}

}  // namespace

KERBIX_BENCH_CASE("start-up", Startup);

}  // namespace kerbix_bench
