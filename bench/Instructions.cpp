// The instruction counts of the cheapest operations, whose growth with the document is judged on
// them: a count does not move with what else runs on the machine, as CPU time does by a tenth or
// more between two runs for the same work. This machine's processor counters are out of reach (a
// virtual machine's), so callgrind counts: kerbix-bench runs the case's count in a kerbix-bench
// of its own under callgrind, which counts only what the case measures with Counted. Counted work
// runs some fifty times slower than without valgrind and the rest some seven times, so only the
// operations of at most a few seconds at the largest size are counted (opening 100,000 paths, the
// longest, takes some two minutes counted).
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "Bench.h"

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define KERBIX_BENCH_CALLGRIND 1
#endif

namespace kerbix_bench {

namespace {

// Where callgrind writes its counts, its dumps numbered from 1 after it (--callgrind-out-file).
constexpr const char* kOutVariable = "KERBIX_BENCH_CALLGRIND_OUT";

// The program of that name on the PATH, or "".
std::string OnPath(const std::string& name) {
  std::istringstream path(getenv("PATH") ? getenv("PATH") : "");
  std::string folder;
  while (std::getline(path, folder, ':'))
    if (!folder.empty() && access((folder + "/" + name).c_str(), X_OK) == 0) return folder + "/" + name;
  return "";
}

// The events of a callgrind dump: its "totals:" line.
double Totals(const std::string& file) {
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line))
    if (line.rfind("totals:", 0) == 0) return std::strtod(line.c_str() + 7, nullptr);
  Fail("no totals in " + file);
}

}  // namespace

double Counted(const std::function<void()>& setUp, const std::function<void()>& work) {
#ifdef KERBIX_BENCH_CALLGRIND
  const char* out = getenv(kOutVariable);
  if (!RUNNING_ON_VALGRIND || !out) Fail("instructions are counted in the bench's counting run only");
  if (setUp) setUp();
  // Instrumented from here only: the rest of the run goes some seven times slower than without
  // valgrind, not fifty. The count is of the work alone.
  CALLGRIND_START_INSTRUMENTATION;
  CALLGRIND_ZERO_STATS;
  work();
  CALLGRIND_DUMP_STATS_AT("kerbix-bench");
  CALLGRIND_STOP_INSTRUMENTATION;
  static int dumps = 0;
  const std::string dump = std::string(out) + "." + std::to_string(++dumps);
  const double instructions = Totals(dump);
  std::filesystem::remove(dump);
  return instructions;
#else
  (void)setUp;
  (void)work;
  Fail("this kerbix-bench was built without valgrind's headers");
#endif
}

double ProcessInstructions(const Context& context, const std::vector<std::string>& args, const std::string& name) {
#ifdef KERBIX_BENCH_CALLGRIND
  const std::string valgrind = OnPath("valgrind");
  if (valgrind.empty()) return 0;
  const std::string out = (context.folder / ("callgrind-" + name + ".out")).string();
  std::vector<std::string> counted = {valgrind, "--tool=callgrind", "--callgrind-out-file=" + out};
  counted.insert(counted.end(), args.begin(), args.end());
  Process(counted);
  const double instructions = Totals(out);
  std::filesystem::remove(out);
  return instructions;
#else
  (void)context;
  (void)args;
  (void)name;
  return 0;
#endif
}

Counts CountInstructions(const Context& context, const std::string& caseName) {
#ifdef KERBIX_BENCH_CALLGRIND
  const std::string valgrind = OnPath("valgrind");
  if (valgrind.empty()) {
    std::fprintf(stderr, "kerbix-bench: no valgrind on the PATH: %s's growth is judged on CPU time\n",
                 caseName.c_str());
    return {};
  }
  const std::filesystem::path folder = context.folder / ("count-" + caseName);
  std::filesystem::create_directories(folder);
  const std::string out = (folder / "callgrind.out").string(), counts = (folder / "counts").string();
  std::vector<std::string> args = {valgrind,
                                   "--tool=callgrind",
                                   "--instr-atstart=no",
                                   "--callgrind-out-file=" + out,
                                   BuildPath("kerbix-bench"),
                                   "--count",
                                   caseName,
                                   counts};
  if (context.quick) args.push_back("--quick");
  Process(args, {std::string(kOutVariable) + "=" + out});
  Counts read = Counts::Read(counts);
  std::filesystem::remove_all(folder);
  return read;
#else
  (void)context;
  std::fprintf(stderr, "kerbix-bench: built without valgrind's headers: %s's growth is judged on CPU time\n",
               caseName.c_str());
  return {};
#endif
}

}  // namespace kerbix_bench
