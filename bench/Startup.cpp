// Start-up and shut-down of kerbix-host with the plug-in and an empty job, as whole processes,
// against kerbix-bench-bare doing the same work in bare Qt: the same fonts file, its fonts loaded,
// and the plug-in's four palettes built hidden, a widget of the same kind for each item with the
// same texts, font and pictures (BareApplication.cpp). The palettes' items are read from the
// host's report once, before the runs.
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "Bench.h"

namespace kerbix_bench {
namespace {

// The pictures the palettes show, by id, in the order their items are made: each palette's icon,
// the material's three flute directions, the export's two folder buttons, the QR / USC palette's
// offsets, link and four corners.
const struct {
  const char* title;
  int icon;
} kPalettes[] = {{"Create Line Type Layers", 16100}, {"Assign Cut Material", 16204}, {"QR / USC", 16205},
                 {"Export Production Files", 16248}};
constexpr int kItemPictures[] = {16240, 16239, 16238, 16247, 16247, 16210, 16211, 16212, 16209, 16208, 16207, 16206};

// The file of a picture id in the built bundle, as its index names it.
std::string PictureFile(int id) {
  const std::string resources = BuildPath("KerbixAI30.plugin/Contents/Resources/");
  std::ifstream index(resources + "txt/IDToFile.txt");
  const std::string wanted = std::to_string(id) + ".png";
  std::string line;
  while (std::getline(index, line)) {
    std::istringstream words(line);
    std::string name, file;
    if (words >> name >> file && name == wanted) return resources + "png/" + file;
  }
  Fail("no picture " + wanted + " in the bundle's index");
}

// A text on one field of a line of the windows file.
std::string Field(std::string text) {
  for (char& c : text)
    if (c == '\t' || c == '\n') c = ' ';
  return text;
}

// The windows file of kerbix-bench-bare: the palettes and their items, as the host's report lists
// them once they are shown.
void WritePalettes(const std::filesystem::path& file) {
  kerbix_host::Host host;
  Start(host);
  for (const auto& palette : kPalettes) Run(host, std::string("panel \"") + palette.title + "\" show\n");
  const nlohmann::ordered_json report = nlohmann::ordered_json::parse(host.Report());
  host.Shutdown();
  std::string text;
  for (int id : kItemPictures) text += "picture\t" + PictureFile(id) + "\n";
  size_t palettes = 0, items = 0;
  for (const auto& window : report.at("windows")) {
    if (window.at("kind") != "palette") continue;
    const std::string title = window.at("title").get<std::string>();
    int icon = 0;
    for (const auto& palette : kPalettes)
      if (title == palette.title) icon = palette.icon;
    if (!icon) continue;
    ++palettes;
    text += "window\t" + title + "\t" + PictureFile(icon) + "\n";
    for (const auto& item : window.at("items")) {
      // A numeric field shows its value.
      std::string shown = item.value("text", std::string());
      if (shown.empty() && item.contains("value") && !item.at("value").is_null())
        shown = item.at("value").is_string() ? item.at("value").get<std::string>() : item.at("value").dump();
      text += "item\t" + item.at("kind").get<std::string>() + "\t" + Field(shown);
      if (item.contains("entries"))
        for (const auto& entry : item.at("entries")) text += "\t" + Field(entry.value("text", std::string()));
      text += "\n";
      ++items;
    }
  }
  if (palettes != 4 || items == 0) Fail("the host's report lists " + std::to_string(palettes) + " palettes");
  WriteTextFile(file, text);
}

void Startup(const Context& context, Results& results) {
  const std::filesystem::path job = context.folder / "empty.job", palettes = context.folder / "palettes.txt";
  WriteTextFile(job, "");
  WritePalettes(palettes);
  const std::vector<std::string> host = HostJob(job.string()),
                                 bare = {BuildPath("kerbix-bench-bare"), palettes.string()};
  Samples h(1), b(1);
  Process(host);  // once each first, so that both start from warm caches
  Process(bare);
  for (int run = 0; run < kStartRuns; ++run) {
    h.Add(0, Process(host).cpuSeconds);
    b.Add(0, Process(bare).cpuSeconds);
  }
  const Row start = results.Add({"start-up and shut-down, empty job", {0}, "call",
                                 "kerbix-bench-bare: bare Qt, the host's fonts file, the four palettes' widgets built hidden"},
                                h, &b);
  // Judged on the instructions of both programs where valgrind counts them: a start-up's CPU time
  // is mostly the system's (mapping libraries, faulting pages in: a bundle of its own beside Qt)
  // and moves with the machine's load.
  const double hostCount = ProcessInstructions(context, host, "host"), bareCount = ProcessInstructions(context, bare, "bare");
  if (hostCount > 0 && bareCount > 0) {
    char what[160];
    std::snprintf(what, sizeof what, "start-up against bare Qt building the same palettes (%.1f / %.1f M instr.)",
                  hostCount * 1e-6, bareCount * 1e-6);
    results.Target(what, hostCount / bareCount, 1.3);
  } else {
    results.Target("start-up against bare Qt building the same palettes", start.AgainstFloor(0), 1.3);
  }
}

}  // namespace

KERBIX_BENCH_CASE("start-up", Startup);

}  // namespace kerbix_bench
