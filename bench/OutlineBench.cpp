// Times automatic marks, as the user asks for them in the options dialog, on a drawing of 1,000
// long outlines (closed, filled and stroked, of hundreds of straight segments each, like a map's
// borders) against the same drawing with each outline as a 4-anchor path through four of its
// anchors. Both are built in the host directly, the plug-in started by the host with the built
// bundle's resources. Prints the process's CPU time and the wall time of each (medians of a few
// runs, the two drawings taken in turn) and their ratio; --check exits non-zero when the long
// outlines cost more than twice the short ones.
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "kerbix/Document.h"
#include "kerbix/Host.h"
#include "kerbix/JobScript.h"

extern "C" SPErr PluginMain(const char* caller, const char* selector, void* message);

namespace {

using namespace kerbix_host;

constexpr int kRuns = 5;
constexpr int kOutlines = 1000;
constexpr int kAnchors = 400;  // of each long outline
constexpr double kLimit = 2;  // long against 4-anchor, by CPU time

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "kerbix-bench-outlines: %s\n", what.c_str());
  std::exit(1);
}

double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double WallSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

void Run(Host& host, const std::string& script) {
  std::istringstream in(script);
  std::ostringstream out;
  std::string error;
  if (!RunScript(host, in, out, error)) Fail(error);
}

// Outline k of the drawing: a wobbly closed shape in cell k of a 32 by 32 grid of 50 points from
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

void AddOutline(_AIDocument* doc, const std::vector<AIRealPoint>& points) {
  _AIArt* art = nullptr;
  if (NewArt(doc, kPathArt, kPlaceInsideOnTop, doc->currentLayer->group, &art) != kSPNoError)
    Fail("the host refused an outline");
  for (const AIRealPoint& p : points) art->segments.push_back({p, p, p, true});
  art->closed = true;
  art->style.fillPaint = true;
  art->style.fill.color.kind = kGrayColor;
  art->style.fill.color.c.g.gray = 0.2;
  art->style.strokePaint = true;
  art->style.stroke.color.kind = kGrayColor;
  art->style.stroke.color.c.g.gray = 1;
  art->style.stroke.width = 1;
  Touch(art);
}

size_t RegmarkCount(const _AIDocument* doc) {
  size_t marks = 0;
  for (const _AILayer* layer : doc->layers)
    if (layer->title == "Regmark") marks += layer->group->children.size();
  return marks;
}

struct Timing {
  double cpu, wall;
};

// One run: a fresh host, the drawing built, then automatic marks through the options dialog.
Timing Marks(bool four) {
  Host host;
  host.Attach(PluginMain, std::string(KERBIX_BUILD_DIR) + "/KerbixAI30.plugin");
  if (host.Startup() != 0) Fail("the plug-in did not start");
  Run(host, "new 2200 2200\n");
  _AIDocument* doc = host.Docs().Current();
  for (int k = 0; k < kOutlines; ++k) AddOutline(doc, Shape(k, kAnchors, four));
  const double cpu = CpuSeconds(), wall = WallSeconds();
  Run(host,
      "menu \"Add Kerbix Register Marks...\"\n"
      "ui-press front \"Auto Marks\"\n"
      "ui-press front OK\n");
  const Timing t{CpuSeconds() - cpu, WallSeconds() - wall};
  if (RegmarkCount(doc) == 0) Fail("no marks were placed around the outlines");
  host.Shutdown();
  return t;
}

}  // namespace

int main(int argc, char** argv) {
  bool check = false;
  for (int i = 1; i < argc; ++i) {
    if (std::string(argv[i]) == "--check") {
      check = true;
    } else {
      std::fprintf(stderr, "usage: kerbix-bench-outlines [--check]\n");
      return 2;
    }
  }
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("kerbix-bench-outlines-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  // The plug-in's preferences and shared data stay out of the user's own folders.
  setenv("HOME", folder.c_str(), 1);
  setenv("XDG_CONFIG_HOME", (folder / "config").c_str(), 1);
  setenv("XDG_DATA_HOME", (folder / "data").c_str(), 1);
  unsetenv("KERBIX_SHARED_FOLDER");

  std::vector<double> longCpu, shortCpu, longWall, shortWall;
  for (int run = 0; run < kRuns; ++run)
    for (bool four : {false, true}) {
      const Timing t = Marks(four);
      (four ? shortCpu : longCpu).push_back(t.cpu);
      (four ? shortWall : longWall).push_back(t.wall);
    }
  std::filesystem::remove_all(folder);
  const double ratio = Median(longCpu) / Median(shortCpu);
  std::printf("automatic marks, %d outlines of %d anchors: CPU %.1f ms, wall %.1f ms\n", kOutlines, kAnchors,
              Median(longCpu) * 1e3, Median(longWall) * 1e3);
  std::printf("automatic marks, the same as 4-anchor paths:     CPU %.1f ms, wall %.1f ms\n", Median(shortCpu) * 1e3,
              Median(shortWall) * 1e3);
  const bool met = ratio <= kLimit;
  std::printf("  long outlines against 4-anchor paths, by CPU time %9.2fx (at most %gx)%s\n", ratio, kLimit,
              met ? "" : "  MISSED");
  return check && !met ? 1 : 0;
}
