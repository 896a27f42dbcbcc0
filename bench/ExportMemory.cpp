// The peak memory of kerbix-host exporting a saved document of the largest size ten times in a row
// (print and cut files each time, into folders of their own), against exporting it once: what an
// export makes must go when it is done. Each run is a process of its own, for its own peak.
#include <cstdio>

#include "Bench.h"

namespace kerbix_bench {
namespace {

using namespace kerbix_host;

void ExportMemory(const Context& context, Results& results) {
  const int n = context.documents.back();
  const std::filesystem::path dir = context.folder / "memory";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::string doc = (dir / "Job.sdoc").string();
  {
    Host host;
    Start(host);
    Run(host, Rectangles(n));
    Run(host, "save-as " + doc + "\n");
    host.Shutdown();
  }
  auto peak = [&](int exports) {
    std::string script = "open " + doc + "\n" + kShowExportPalette;
    auto folder = [&](const char* kind, int k) {
      return dir / (std::string(kind) + "-" + std::to_string(exports) + "-" + std::to_string(k));
    };
    for (int k = 0; k < exports; ++k) {
      std::filesystem::create_directories(folder("print", k));
      std::filesystem::create_directories(folder("cut", k));
      script += ChooseExportFolders(folder("print", k), folder("cut", k)) + kExportRuns;
    }
    const std::filesystem::path job = dir / ("exports-" + std::to_string(exports) + ".job");
    WriteTextFile(job, script);
    const long kib = Process(HostJob(job.string())).peakKiB;
    for (int k = 0; k < exports; ++k)
      if (std::filesystem::is_empty(folder("cut", k)))
        Fail("export " + std::to_string(k + 1) + " of " + std::to_string(exports) + " wrote no cut file");
    return kib;
  };
  const long one = peak(1), ten = peak(10);
  std::printf("peak memory of kerbix-host exporting %d rectangles: once %.0f MiB, ten times %.0f MiB\n", n,
              one / 1024.0, ten / 1024.0);
  std::filesystem::remove_all(dir);
  results.Target("peak memory, ten exports against one, " + std::string(context.quick ? "10,000" : "100,000") +
                     " paths",
                 static_cast<double>(ten) / static_cast<double>(one), 1.5);
}

}  // namespace

KERBIX_BENCH_CASE("memory", ExportMemory);

}  // namespace kerbix_bench
