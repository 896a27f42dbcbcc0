// What the print and cut files of a job must hold, read back from the files alone as the press and
// the cutting table read them (qpdf's object model, poppler's drawing): the folding box's job of
// the demo, run by kerbix-host with the real bundle, once more with its print files exported per
// artboard; and job names the export must refuse before it writes anything.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QImage>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "PressReading.h"
#include "TestFiles.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

const char* const kRefusedJobName =
    "The job name cannot be used for file names: it must not be empty, start with \".\", hold \"/\", \"\\\" or "
    "control characters, or make file names longer than 255 bytes.";

// A job run in a folder of its own on a copy of the demo's document, with the folders the demo has;
// the report, or a discarded value when the run failed.
json RunJob(const fs::path& work, const std::string& script) {
  fs::remove_all(work);
  for (const char* folder : {"screens", "print", "cut", "each", "shared"}) fs::create_directories(work / folder);
  fs::copy_file(fs::path(KERBIX_SOURCE_DIR) / "examples/box/box.sdoc", work / "box.sdoc");
  { std::ofstream(work / "job.job", std::ios::binary) << script; }
  const fs::path build(KERBIX_BUILD_DIR);
  std::string out;
  if (!RunCommand("cd " + Quoted(work) + " && " + Quoted(build / "kerbix-host") + " --bundle " +
                      Quoted(build / "KerbixAI30.plugin") + " --prefs prefs.json --shared-folder shared --report job.job 2>host.log",
                  out))
    return json(json::value_t::discarded);
  return json::parse(out, nullptr, false);
}

std::vector<std::string> AlertTexts(const json& report) {
  std::vector<std::string> texts;
  for (const json& alert : report.at("alerts"))
    if (alert.value("kind", "") == "message" || alert.value("kind", "") == "error") texts.push_back(alert.value("text", ""));
  return texts;
}

// One page as a reader sees it.
struct Page {
  std::vector<double> box;                  // llx lly urx ury
  std::map<std::string, std::string> inks;  // separation name: its resource name on the page
  std::set<std::string> layers;             // the groups its marked content names
  std::map<std::string, std::string> layerKeys;  // group name: its resource name on the page
  std::set<std::string> images;             // resource names of its image XObjects
  std::string content;
  // Whether the content paints in the separation (sets it as fill or stroke colour space).
  bool Paints(const std::string& ink) const {
    auto it = inks.find(ink);
    return it != inks.end() && (content.find(it->second + " CS ") != std::string::npos ||
                                content.find(it->second + " cs ") != std::string::npos);
  }
};

struct File {
  std::vector<Page> pages;
  std::vector<std::string> layers;  // the catalogue's groups
  std::string metadata;
};

File Read(const fs::path& path) {
  File file;
  QPDF pdf;
  pdf.processFile(path.string().c_str());
  for (QPDFPageObjectHelper helper : QPDFPageDocumentHelper(pdf).getAllPages()) {
    Page page;
    QPDFObjectHandle object = helper.getObjectHandle();
    for (QPDFObjectHandle n : object.getKey("/MediaBox").aitems()) page.box.push_back(n.getNumericValue());
    QPDFObjectHandle resources = object.getKey("/Resources");
    QPDFObjectHandle spaces = resources.getKey("/ColorSpace");
    if (spaces.isDictionary())
      for (const std::string& key : spaces.getKeys())
        if (spaces.getKey(key).getArrayItem(0).getName() == "/Separation")
          page.inks[spaces.getKey(key).getArrayItem(1).getName().substr(1)] = key;
    QPDFObjectHandle properties = resources.getKey("/Properties");
    if (properties.isDictionary())
      for (const std::string& key : properties.getKeys()) {
        page.layers.insert(properties.getKey(key).getKey("/Name").getUTF8Value());
        page.layerKeys[properties.getKey(key).getKey("/Name").getUTF8Value()] = key;
      }
    QPDFObjectHandle xobjects = resources.getKey("/XObject");
    if (xobjects.isDictionary())
      for (const std::string& key : xobjects.getKeys())
        if (xobjects.getKey(key).getDict().getKey("/Subtype").getName() == "/Image") page.images.insert(key);
    for (QPDFObjectHandle stream : helper.getPageContents()) {
      auto data = stream.getStreamData();
      page.content.append(reinterpret_cast<const char*>(data->getBuffer()), data->getSize());
    }
    file.pages.push_back(page);
  }
  QPDFObjectHandle groups = pdf.getRoot().getKey("/OCProperties").getKey("/OCGs");
  if (groups.isArray())
    for (QPDFObjectHandle group : groups.aitems()) file.layers.push_back(group.getKey("/Name").getUTF8Value());
  QPDFObjectHandle metadata = pdf.getRoot().getKey("/Metadata");
  if (metadata.isStream()) {
    auto data = metadata.getStreamData();
    file.metadata.assign(reinterpret_cast<const char*>(data->getBuffer()), data->getSize());
  }
  return file;
}

using Points = std::vector<std::pair<double, double>>;

// The paths of a page's content, one per "m": the points each passes through or bends towards
// (the numbers before m, l and c).
std::vector<Points> PathsIn(const std::string& content) {
  std::vector<Points> paths;
  std::istringstream in(content);
  std::vector<double> numbers;
  std::string word;
  while (in >> word) {
    char* end = nullptr;
    const double value = std::strtod(word.c_str(), &end);
    if (end && *end == '\0' && end != word.c_str()) {
      numbers.push_back(value);
      continue;
    }
    const size_t wanted = word == "m" || word == "l" ? 2 : word == "c" ? 6 : 0;
    if (word == "m") paths.emplace_back();
    if (wanted && numbers.size() >= wanted && !paths.empty())
      for (size_t i = numbers.size() - wanted; i < numbers.size(); i += 2)
        paths.back().emplace_back(numbers[i], numbers[i + 1]);
    numbers.clear();
  }
  return paths;
}

// Every point a path of the page passes through or bends towards.
Points PathPoints(const std::string& content) {
  Points points;
  for (const Points& path : PathsIn(content)) points.insert(points.end(), path.begin(), path.end());
  return points;
}

// The values of the identification fields in the packet, in order.
std::vector<std::string> IdentificationValues(const std::string& packet) {
  std::vector<std::string> values;
  const std::regex value("<stRef:Value>([^<]*)</stRef:Value>");
  for (auto it = std::sregex_iterator(packet.begin(), packet.end(), value); it != std::sregex_iterator(); ++it)
    values.push_back((*it)[1]);
  return values;
}

const std::vector<std::vector<double>> kArtboards = {{0, 60, 400, 520}, {600, 160, 960, 500}};

class ProductionFiles : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    work_ = fs::temp_directory_path() / ("kerbix-production-" + std::to_string(getpid()));
    // The demo's job, then the print files once more, one for each artboard, into each/.
    const std::string palette = "\"Export Production Files\"";
    report_ = RunJob(work_, ReadFile(fs::path(KERBIX_SOURCE_DIR) / "examples/box.job") + "panel " + palette +
                                " show\nanswer folder each\nui-press " + palette + " picture-button#1\nui-press " +
                                palette + " \"Export Artboards Individually\"\nui-press " + palette +
                                " Export#1\nanswer preset \"[High Quality Print]\"\ntick 2\nui-press " +
                                palette + " Close\n");
  }
  static void TearDownTestSuite() { fs::remove_all(work_); }
  void SetUp() override {
    ASSERT_TRUE(report_.is_object()) << ReadFile(work_ / "host.log");
    ASSERT_EQ(report_.at("violations"), 0);
    ASSERT_EQ(AlertTexts(report_), std::vector<std::string>{});
  }
  static inline fs::path work_;
  static inline json report_;
};

TEST_F(ProductionFiles, ThePrintFileHoldsThePrintArtOfEachArtboardAndNothingOfTheCuttingTable) {
  const File print = Read(work_ / "print/TeaBox-PRINT.pdf");
  ASSERT_EQ(print.pages.size(), 2u);
  for (size_t i = 0; i < 2; ++i) EXPECT_EQ(print.pages[i].box, kArtboards[i]);
  // No line type, no preview image, in the file or on a page.
  for (const char* layer : {"Through Cut", "Crease", "Pelvo Preview Image"})
    EXPECT_EQ(std::count(print.layers.begin(), print.layers.end(), layer), 0) << layer;
  for (const Page& page : print.pages) {
    EXPECT_EQ(page.inks.count("Through Cut") + page.inks.count("Crease"), 0u);
    EXPECT_EQ(page.images, std::set<std::string>{});
  }
  // The box's print art is painted on its page: the front panel's orange, as poppler draws it.
  EXPECT_TRUE(print.pages[0].layers.count("Print"));
  EXPECT_NE(print.pages[0].content.find("0.05 0.35 0.85 0 k"), std::string::npos);
  EXPECT_FALSE(print.pages[1].layers.count("Print"));
  std::string out;
  ASSERT_TRUE(RunCommand("pdftoppm -png -singlefile -r 72 -f 1 -l 1 " + Quoted(work_ / "print/TeaBox-PRINT.pdf") + " " +
                             Quoted(work_ / "print-page1"),
                         out));
  const QImage drawn(QString::fromStdString((work_ / "print-page1.png").string()));
  ASSERT_EQ(drawn.size(), QSize(400, 460));
  // The front panel spans x 180..300, y 160..360 (page y 520 - y from the top).
  const QRgb front = drawn.pixel(200, 520 - 200);
  EXPECT_GT(qRed(front), 200);
  EXPECT_LT(qBlue(front), 100);
}

TEST_F(ProductionFiles, PrintFilesPerArtboardEachHoldTheirOwnArtboard) {
  // Shown again, the palette takes the job's stored name, as it does on a document change.
  EXPECT_EQ(Entries(work_ / "each"), (std::vector<std::string>{"01TeaBox-PRINT.pdf", "02TeaBox-PRINT.pdf"}));
  for (size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(i + 1);
    const File print = Read(work_ / "each" / ("0" + std::to_string(i + 1) + "TeaBox-PRINT.pdf"));
    ASSERT_EQ(print.pages.size(), 1u);
    EXPECT_EQ(print.pages[0].box, kArtboards[i]);
    EXPECT_EQ(print.pages[0].layers.count("Print"), i == 0 ? 1u : 0u);
  }
}

TEST_F(ProductionFiles, EachCutFileHoldsItsArtboardsLinesMarksAndIdentification) {
  // The box has cuts and creases, the label sheet only its cut.
  const std::vector<std::set<std::string>> inks = {{"Through Cut", "Crease"}, {"Through Cut"}};
  for (size_t i = 0; i < 2; ++i) {
    const std::string number = "0" + std::to_string(i + 1);
    SCOPED_TRACE(number);
    const File cut = Read(work_ / "cut" / (number + "TeaBox-CUT.pdf"));
    ASSERT_EQ(cut.pages.size(), 1u);
    const Page& page = cut.pages[0];
    EXPECT_EQ(page.box, kArtboards[i]);
    std::set<std::string> named;
    for (const auto& [ink, key] : page.inks) {
      named.insert(ink);
      EXPECT_TRUE(page.Paints(ink)) << ink;
    }
    EXPECT_EQ(named, inks[i]);
    EXPECT_EQ(std::count(cut.layers.begin(), cut.layers.end(), "Regmark"), 1);
    EXPECT_TRUE(page.layers.count("Regmark"));
    EXPECT_TRUE(page.layers.count("Through Cut"));
    EXPECT_EQ(std::count(cut.layers.begin(), cut.layers.end(), "Print"), 0);
    // The preview image of its own artboard goes along for the table's operator.
    EXPECT_EQ(page.images.size(), 1u);
    // Its own artboard's codes: each value starts with the artboard's number.
    const std::vector<std::string> values = IdentificationValues(cut.metadata);
    ASSERT_FALSE(values.empty());
    for (const std::string& value : values) EXPECT_EQ(value.substr(0, 2), number) << value;
  }
}

TEST_F(ProductionFiles, NoFileHoldsArtOutsideItsPage) {
  for (const char* name : {"print/TeaBox-PRINT.pdf", "cut/01TeaBox-CUT.pdf", "cut/02TeaBox-CUT.pdf",
                           "each/01TeaBox-PRINT.pdf", "each/02TeaBox-PRINT.pdf"}) {
    const File file = Read(work_ / name);
    for (const Page& page : file.pages) {
      const auto points = PathPoints(page.content);
      EXPECT_FALSE(points.empty()) << name;
      for (auto [x, y] : points)
        EXPECT_TRUE(x >= page.box[0] && x <= page.box[2] && y >= page.box[1] && y <= page.box[3])
            << name << ": " << x << " " << y;
    }
  }
}

// Every page of the print files of each artboard as the press reads it, held against the saved
// document (the demo's own files are held so in DemoJobTest).
TEST_F(ProductionFiles, EachArtboardsPrintFileReadsAsTheDocumentDrawsIt) {
  for (int i = 0; i < 2; ++i)
    EXPECT_EQ(fixture::HoldFileAgainstDocument(work_ / "box.sdoc", fixture::ProductionFile::kPrint,
                                               {"Through Cut", "Crease"},
                                               work_ / "each" / ("0" + std::to_string(i + 1) + "TeaBox-PRINT.pdf"), i),
              std::vector<std::string>{});
}

using Centres = std::vector<std::pair<double, double>>;

// The centres of the paths a page paints in a layer's marked content: the middle of the points
// each path passes through or bends towards.
Centres PathCentresInLayer(const Page& page, const std::string& layer) {
  Centres centres;
  auto key = page.layerKeys.find(layer);
  if (key == page.layerKeys.end()) return centres;
  const size_t begin = page.content.find("/OC " + key->second + " BDC");
  if (begin == std::string::npos) return centres;
  const std::string content = page.content.substr(begin, page.content.find("EMC", begin) - begin);
  for (const auto& points : PathsIn(content)) {
    double left = 1e18, right = -1e18, bottom = 1e18, top = -1e18;
    for (auto [x, y] : points) {
      left = std::min(left, x), right = std::max(right, x), bottom = std::min(bottom, y), top = std::max(top, y);
    }
    centres.emplace_back((left + right) / 2, (bottom + top) / 2);
  }
  return centres;
}

// Whether the two lists hold the same points, in any order, to a ten-thousandth (the files' precision).
bool SamePoints(Centres a, Centres b) {
  if (a.size() != b.size()) return false;
  std::sort(a.begin(), a.end());
  std::sort(b.begin(), b.end());
  for (size_t i = 0; i < a.size(); ++i)
    if (std::fabs(a[i].first - b[i].first) > 2e-4 || std::fabs(a[i].second - b[i].second) > 2e-4) return false;
  return true;
}

// Three artboards, each given its automatic marks in turn, then the cut files: each holds its own
// artboard's marks, all of them, and none of another's.
TEST(ProductionFilesPerArtboard, EachCutFileHoldsTheMarksOfItsOwnArtboard) {
  const fs::path work = fs::temp_directory_path() / ("kerbix-three-artboards-" + std::to_string(getpid()));
  const std::string palette = "\"Export Production Files\"";
  std::string script =
      "new 400 400\nartboard 500 400 900 0 Lid\nartboard 1000 400 1400 0 Label\nlayer Artwork\n"
      "rect Box 100 300 300 100\nrect LidBox 600 300 800 100\nrect LabelBox 1100 300 1300 100\n";
  for (const char* artboard : {"2", "3", "1"})
    script += std::string("activate-artboard ") + artboard +
              "\nmenu \"Add Kerbix Register Marks...\"\nui-press front \"Auto Marks\"\nui-press front OK\n";
  script += "save-as three.sdoc\npanel " + palette + " show\nui-type " + palette + " \"Job Name:#2\" Three\nsave\n" +
            "answer folder cut\nui-press " + palette + " picture-button#2\nui-press " + palette +
            " Export#2\nanswer preset \"Orbane Pelvo PDF Cut File\"\ntick 2\nui-press " + palette + " Close\n";
  const json report = RunJob(work, script);
  ASSERT_TRUE(report.is_object()) << ReadFile(work / "host.log");
  EXPECT_EQ(report.at("violations"), 0);
  EXPECT_EQ(AlertTexts(report), std::vector<std::string>{});

  // The marks of the saved document, by the artboard their centres lie on.
  const std::vector<std::vector<double>> boards = {{0, 0, 400, 400}, {500, 0, 900, 400}, {1000, 0, 1400, 400}};
  std::vector<Centres> expected(boards.size());
  const json document = json::parse(ReadFile(work / "three.sdoc"));
  size_t marks = 0;
  for (const json& layer : document.at("layers"))
    if (layer.at("title") == "Regmark")
      for (const json& mark : layer.at("art")) {
        double left = 1e18, right = -1e18, bottom = 1e18, top = -1e18;
        for (const json& segment : mark.at("segments")) {
          const double x = segment.at(0), y = segment.at(1);
          left = std::min(left, x), right = std::max(right, x), bottom = std::min(bottom, y), top = std::max(top, y);
        }
        const double x = (left + right) / 2, y = (bottom + top) / 2;
        for (size_t i = 0; i < boards.size(); ++i)
          if (x >= boards[i][0] && x <= boards[i][2] && y >= boards[i][1] && y <= boards[i][3])
            expected[i].emplace_back(x, y);
        ++marks;
      }
  ASSERT_EQ(Entries(work / "cut"), (std::vector<std::string>{"01Three-CUT.pdf", "02Three-CUT.pdf", "03Three-CUT.pdf"}));
  size_t inFiles = 0;
  for (size_t i = 0; i < boards.size(); ++i) {
    SCOPED_TRACE(i + 1);
    EXPECT_FALSE(expected[i].empty());
    const File cut = Read(work / "cut" / ("0" + std::to_string(i + 1) + "Three-CUT.pdf"));
    ASSERT_EQ(cut.pages.size(), 1u);
    EXPECT_EQ(cut.pages[0].box, boards[i]);
    const Centres centres = PathCentresInLayer(cut.pages[0], "Regmark");
    EXPECT_TRUE(SamePoints(centres, expected[i])) << centres.size() << " marks in the file, " << expected[i].size()
                                                  << " on the artboard";
    inFiles += centres.size();
  }
  EXPECT_EQ(inFiles, marks);
  fs::remove_all(work);
}

// A job name the palette takes from the document's file name or the user types, refused before
// anything is made when it cannot name the files.
TEST(ProductionFileNames, JobNamesThatCannotNameTheFilesAreRefusedBeforeAnythingIsWritten) {
  const std::string palette = "\"Export Production Files\"";
  struct Case {
    std::string what, name;
    bool print, refused;
  } cases[] = {
      {"a control character from the file name", "Tea\x1F" "Box", true, true},
      {"print name of 255 bytes with its extension", std::string(245, 'p'), true, false},
      {"print name of 256 bytes with its extension", std::string(246, 'p'), true, true},
      {"cut name of 255 bytes with its number and extension", std::string(245, 'c'), false, false},
      {"cut name of 256 bytes with its number and extension", std::string(246, 'c'), false, true},
  };
  const fs::path work = fs::temp_directory_path() / ("kerbix-job-names-" + std::to_string(getpid()));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A name with a control character comes from the document's own file name; the others are typed.
    const bool fromFile = c.name.find('\x1F') != std::string::npos;
    std::string script = fromFile ? "open box.sdoc\nsave-as \"" + c.name + ".sdoc\"\n" : "open box.sdoc\n";
    script += "menu \"Export Job\"\n";
    if (!fromFile) script += "ui-type " + palette + " \"Job Name:#2\" " + c.name + "\nsave\n";
    script += "answer folder print\nui-press " + palette + " picture-button#1\nanswer folder cut\nui-press " + palette +
              " picture-button#2\nui-press " + palette + (c.print ? " Export#1\n" : " Export#2\n") +
              "answer preset \"[High Quality Print]\"\ntick 2\n";
    const json report = RunJob(work, script);
    ASSERT_TRUE(report.is_object()) << ReadFile(work / "host.log");
    const std::vector<std::string> files = Entries(work / (c.print ? "print" : "cut"));
    if (c.refused) {
      EXPECT_EQ(AlertTexts(report), std::vector<std::string>{kRefusedJobName});
      EXPECT_EQ(files, std::vector<std::string>{});
    } else {
      EXPECT_EQ(AlertTexts(report), std::vector<std::string>{});
      EXPECT_EQ(files.size(), c.print ? 1u : 2u);
      for (const std::string& file : files) EXPECT_EQ(file.size(), 255u) << file;
    }
  }
  fs::remove_all(work);
}

}  // namespace
