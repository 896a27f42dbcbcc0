// Start-up and shut-down of kerbix-host with the plug-in and an empty job, as whole processes,
// against kerbix-bench-bare doing the same work in bare Qt: the same fonts file, its fonts loaded,
// and the plug-in's four palettes built hidden, a widget of the same kind for each item with the
// same texts, font and pictures (BareApplication.cpp). The palettes' items are read from the
// host's report once, before the runs.
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "Bench.h"

namespace kerbix_bench {
namespace {

// The pictures the palettes show, by id, in the order their items are made: each palette's icon,
// the material's three flute directions, the export's two folder buttons, the QR / USC palette's
// offsets, link and four corners.
constexpr int kPaletteIcons[] = {16100, 16204, 16205, 16248};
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

// The windows file of kerbix-bench-bare: the palettes the host's report lists, and their items.
void WritePalettes(const std::filesystem::path& file) {
  kerbix_host::Host host;
  Start(host);
  const nlohmann::ordered_json report = nlohmann::ordered_json::parse(host.Report());
  host.Shutdown();
  std::string text;
  for (int id : kItemPictures) text += "picture\t" + PictureFile(id) + "\n";
  size_t palettes = 0, items = 0;
  for (const auto& window : report.at("windows")) {
    if (window.at("kind") != "palette") continue;
    const int icon = kPaletteIcons[palettes++ % 4];
    text += "window\t" + window.at("title").get<std::string>() + "\t" + PictureFile(icon) + "\n";
    for (const auto& item : window.at("items")) {
      text += "item\t" + item.at("kind").get<std::string>() + "\t" + item.value("text", std::string());
      if (item.contains("entries"))
        for (const auto& entry : item.at("entries")) text += "\t" + entry.value("text", std::string());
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
  results.Target("start-up against bare Qt building the same palettes", start.AgainstFloor(0), 1.3);
}

}  // namespace

KERBIX_BENCH_CASE("start-up", Startup);

}  // namespace kerbix_bench
