// Times the plug-in's hot paths over the stand-in host, the product linked in and started by the
// host with the built bundle's resources, and the rest of the main job as the user does it, each
// set against a floor timed in the same run: what the same work costs without the plug-in and the
// host's bookkeeping. Every measured operation is a case of its own (the other files here).
// Prints each operation's median CPU time of its runs, how it grows from one size to the next and
// its ratio to its floor, each the median of the runs' own ratios (Bench.h says why), and for the
// cheapest operations the instructions they execute, counted under callgrind, on which their
// growth is judged; --check exits non-zero when a target is missed, --runs prints every run.
// --count CASE FILE is the counting run itself, which the bench starts under callgrind.
#include <malloc.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <limits>
#include <string>

#include "Bench.h"

int main(int argc, char** argv) {
  using namespace kerbix_bench;
  // Every size runs on memory as warm as the others. By default the allocator keeps what a host
  // frees for the next one only up to some tens of megabytes: a document of 10,000 paths is then
  // built, opened and clicked in pages already in use, while one of 100,000 gets fresh pages from
  // the system on every run and pays for faulting them in, a cost of this machine's virtual
  // memory (several times larger in a virtual machine than on bare metal) and not of the host's
  // or the plug-in's work. Blocks up to the most the allocator serves from its heap stay there, and
  // freed memory is not given back while the bench runs.
  mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
  mallopt(M_TRIM_THRESHOLD, std::numeric_limits<int>::max());
  bool quick = false, check = false, runs = false;
  int once = 0;
  std::string only;  // one case alone, for a profiler or a quick look
  std::string count, countsFile;  // the case whose count runs, under callgrind, and where its counts go
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--quick") {
      quick = true;
    } else if (arg == "--check") {
      check = true;
    } else if (arg == "--runs") {
      runs = true;
    } else if (arg == "--once" && i + 1 < argc) {
      once = std::atoi(argv[++i]);
    } else if (arg == "--only" && i + 1 < argc) {
      only = argv[++i];
    } else if (arg == "--count" && i + 2 < argc) {
      count = argv[++i];
      countsFile = argv[++i];
    } else {
      std::string names;
      for (const Case& c : Cases()) names += std::string(names.empty() ? "" : ", ") + c.name;
      std::fprintf(stderr, "usage: kerbix-bench [--quick] [--check] [--runs] [--once N] [--only CASE]\ncases: %s\n",
                   names.c_str());
      return 2;
    }
  }
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("kerbix-bench-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  // The plug-in's preferences and shared data stay out of the user's own folders, and its windows
  // get the stand-in system's fonts, as kerbix-host gives them.
  setenv("HOME", folder.c_str(), 1);
  setenv("XDG_CONFIG_HOME", (folder / "config").c_str(), 1);
  setenv("XDG_DATA_HOME", (folder / "data").c_str(), 1);
  setenv("FONTCONFIG_FILE", BuildPath("fonts/fonts.conf").c_str(), 1);
  unsetenv("KERBIX_SHARED_FOLDER");

  if (once > 0) {
    Once(folder, once);
    std::filesystem::remove_all(folder);
    return 0;
  }

  const Context context{folder, quick ? std::vector<int>{1000, 10000} : std::vector<int>{1000, 10000, 100000}, quick};
  if (!count.empty()) {
    for (const Case& c : Cases())
      if (c.name == count && c.count) {
        Counts counts;
        c.count(context, counts);
        counts.Write(countsFile);
        std::filesystem::remove_all(folder);
        return 0;
      }
    std::fprintf(stderr, "kerbix-bench: no case named %s counts instructions\n", count.c_str());
    return 2;
  }
  Results results;
  bool ran = false;
  for (const Case& c : Cases())
    if (only.empty() || only == c.name) {
      c.run(context, results);
      ran = true;
    }
  std::filesystem::remove_all(folder);
  if (!ran) {
    std::fprintf(stderr, "kerbix-bench: no case is named %s\n", only.c_str());
    return 2;
  }
  results.Print(runs);
  const int missed = results.Missed();
  if (check && missed > 0) {
    std::printf("%d target(s) missed\n", missed);
    return 1;
  }
  return 0;
}
