// The QR / USC palette of the real bundle, worked by the scripted user: the codes and marks it
// draws into the document, their layer, groups and stored parameters, and what redraws them.
#include <gtest/gtest.h>

#include <qrcodegen.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "../product/PaletteItems.h"
#include "kerbix/DocumentRecords.h"
#include "kerbix/Documents.h"
#include "kerbix/Host.h"
#include "kerbix/JobScript.h"
#include "kerbix/WindowUser.h"

namespace {

using kerbix_host::Host;

constexpr double kMm = 2.8346456693;
constexpr const char* kPalette = "\"QR / USC\"";

class QRUSCScenario : public ::testing::Test {
 protected:
  void SetUp() override {
    kerbix_host::ServeModalDialogsToScripts();
    std::string error;
    ASSERT_TRUE(host.Load(std::string(KERBIX_BUILD_DIR) + "/KerbixAI30.plugin", &error)) << error;
    ASSERT_EQ(host.Startup(), 0);
  }
  void TearDown() override {
    host.Shutdown();
    EXPECT_EQ(host.Violations(), 0);
  }
  // Runs the script; the last report it printed (null without one).
  nlohmann::json Run(const std::string& script) {
    std::istringstream in(script);
    std::ostringstream out;
    std::string error;
    EXPECT_TRUE(kerbix_host::RunScript(host, in, out, error)) << error;
    const std::string text = out.str();
    if (text.find("{\n") == std::string::npos) return nullptr;
    const size_t start = text.rfind("\n{\n");
    return nlohmann::json::parse(start == std::string::npos ? text : text.substr(start + 1));
  }
  // A palette command line.
  static std::string Ui(const std::string& command, const std::string& item, const std::string& value = "") {
    return command + " " + kPalette + " \"" + item + "\"" + (value.empty() ? "" : " \"" + value + "\"") + "\n";
  }
  _AILayer* Layer(const std::string& title) {
    _AIDocument* doc = host.Docs().Current();
    if (!doc) return nullptr;
    for (_AILayer* layer : doc->layers)
      if (layer->title == title) return layer;
    return nullptr;
  }
  static _AIArt* Child(_AIArt* art, const std::string& name) {
    if (!art) return nullptr;
    for (_AIArt* child : art->children)
      if (child->name == name) return child;
    return nullptr;
  }
  static const kerbix_host::DictValue* Entry(_AIArt* art, const std::string& key) {
    if (!art || !art->dictionary) return nullptr;
    auto it = art->dictionary->entries.find(key);
    return it == art->dictionary->entries.end() ? nullptr : &it->second;
  }
  static double Real(_AIArt* art, const std::string& key) {
    const kerbix_host::DictValue* v = Entry(art, key);
    return v ? v->real : -12345;
  }
  static AIRealRect Bounds(const _AIArt* path) { return fixture::AnchorBounds(path); }
  // The bounds of a drawn code's white background (its last, backmost path).
  static AIRealRect Background(const _AIArt* code) { return Bounds(code->children.back()); }
  _AIArt* QRGroup() {
    _AILayer* layer = Layer("QR / USC");
    return layer ? Child(layer->group, "QR Codes") : nullptr;
  }
  _AIArt* USCGroup() {
    _AILayer* layer = Layer("QR / USC");
    return layer ? Child(layer->group, "USC Marks") : nullptr;
  }
  // An item of the palette in the report: by its name, or KIND#N, the N-th of that kind in
  // reading order as the commands count them.
  static nlohmann::json Item(const nlohmann::json& report, const std::string& spec) {
    return fixture::PaletteItem(report, "QR / USC", spec);
  }

  Host host;
};

// Reading order of the palette's picture toggles: the link toggle, then the corners top left
// (bit 4), top right (bit 2), bottom left (bit 1), bottom right (bit 8).
constexpr const char* kLink = "picture-toggle#1";
constexpr const char* kTopLeft = "picture-toggle#2";
constexpr const char* kTopRight = "picture-toggle#3";
constexpr const char* kBottomRight = "picture-toggle#5";

TEST_F(QRUSCScenario, AFreshPaletteShowsItsDefaultsWithOnlyTheCheckBoxesEnabled) {
  const nlohmann::json report = Run("new 600 400\nmenu \"QR / USC\"\nreport\n");
  ASSERT_FALSE(report.is_null());
  EXPECT_EQ(Item(report, "Add QR Code(s)")["value"], false);
  EXPECT_EQ(Item(report, "Add USC Marks")["value"], false);
  EXPECT_EQ(Item(report, "Add QR Code(s)")["enabled"], true);
  EXPECT_EQ(Item(report, "Add USC Marks")["enabled"], true);
  EXPECT_EQ(Item(report, kLink)["value"], true);
  EXPECT_EQ(Item(report, "picture-toggle#4")["value"], true);
  for (const char* corner : {kTopLeft, kTopRight, kBottomRight}) EXPECT_EQ(Item(report, corner)["value"], false);
  // Points are the host's ruler units here; the values are 25, 5, 5, 12 and 5 mm.
  const struct {
    const char* name;
    const char* value;
  } edits[] = {{"numeric#1", "70.866 pt"}, {"numeric#2", "14.173 pt"}, {"numeric#3", "14.173 pt"},
               {"numeric#4", "34.016 pt"}, {"numeric#5", "14.173 pt"}};
  for (const auto& e : edits) {
    EXPECT_EQ(Item(report, e.name)["value"], e.value) << e.name;
    EXPECT_EQ(Item(report, e.name)["enabled"], false) << e.name;
  }
  for (const char* name : {kLink, kTopLeft, kTopRight, "picture-toggle#4", kBottomRight, "picture-label#1",
                           "picture-label#2"})
    EXPECT_EQ(Item(report, name)["enabled"], false) << name;
  EXPECT_TRUE(Layer("QR / USC") == nullptr);
}

TEST_F(QRUSCScenario, QRCodesInOneCornerOfEachArtboardHoldTheDocumentsNameAsQrcodegenEncodesIt) {
  Run("new 600 400\nartboard 700 400 1300 0 Second\nmenu \"QR / USC\"\n" + Ui("ui-press", "Add QR Code(s)"));
  _AILayer* layer = Layer("QR / USC");
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(host.Docs().Current()->layers.front(), layer);
  EXPECT_FALSE(layer->editable);  // locked
  _AIArt* qr = QRGroup();
  _AIArt* usc = USCGroup();
  ASSERT_NE(qr, nullptr);
  ASSERT_NE(usc, nullptr);
  ASSERT_EQ(layer->group->children.size(), 2u);
  EXPECT_EQ(layer->group->children.front(), usc);  // made second, so in front
  ASSERT_NE(Entry(qr, "QRUSCGroupType"), nullptr);
  EXPECT_EQ(Entry(qr, "QRUSCGroupType")->text, "QRGroup");
  EXPECT_EQ(Entry(usc, "QRUSCGroupType")->text, "USCGroup");
  EXPECT_NEAR(Real(qr, "QROffsetX"), 5 * kMm, 1e-6);
  EXPECT_NEAR(Real(qr, "QROffsetY"), 5 * kMm, 1e-6);
  EXPECT_NEAR(Real(qr, "QRCodeSize"), 25 * kMm, 1e-6);
  ASSERT_NE(Entry(qr, "QRCorners"), nullptr);
  EXPECT_EQ(Entry(qr, "QRCorners")->integer, 1);
  const std::string name = Entry(qr, "QRDocName")->text;
  EXPECT_EQ(name, host.Docs().Current()->untitledName);
  EXPECT_NEAR(Real(usc, "USCOffset"), -1, 0);

  // One group per artboard, in artboard order, one code each at the bottom left.
  ASSERT_EQ(qr->children.size(), 2u);
  const auto& boards = host.Docs().Current()->artboards;
  for (size_t i = 0; i < 2; ++i) {
    _AIArt* board = qr->children[i];
    EXPECT_EQ(board->name, boards[i].name);
    ASSERT_EQ(board->children.size(), 1u);
    _AIArt* code = board->children.front();
    EXPECT_EQ(code->name, "QR Code");
    const AIRealRect bg = Background(code);
    const double q = 2 * kMm, X = bg.left + q, Ytop = bg.top - q, cw = 25 * kMm;
    EXPECT_NEAR(X, boards[i].rect.left + 5 * kMm, 1e-6);
    EXPECT_NEAR(Ytop - cw, boards[i].rect.bottom + 5 * kMm, 1e-6);
    const std::string text = "0" + std::to_string(i + 1) + name.substr(0, 21) + "T";
    const auto symbol = qrcodegen::QrCode::encodeText(text.c_str(), qrcodegen::QrCode::Ecc::MEDIUM);
    const int n = symbol.getSize();
    const double m = cw / n;
    std::vector<std::vector<bool>> drawn(n, std::vector<bool>(n, false));
    for (size_t k = 0; k + 1 < code->children.size(); ++k) {
      const AIRealRect r = Bounds(code->children[k]);
      const long c = std::lround((r.left - X) / m), row = std::lround((Ytop - r.top) / m);
      ASSERT_TRUE(c >= 0 && c < n && row >= 0 && row < n) << r.left << "," << r.top;
      drawn[row][c] = true;
    }
    for (int row = 0; row < n; ++row)
      for (int c = 0; c < n; ++c) ASSERT_EQ(drawn[row][c], symbol.getModule(c, row)) << text << " " << row << "," << c;
  }
}

TEST_F(QRUSCScenario, TheCornerTogglesMoveTheCodesAndTheOffsetsAndSizeRedrawThem) {
  Run("new 600 400\nmenu \"QR / USC\"\n" + Ui("ui-press", "Add QR Code(s)") + Ui("ui-press", kTopRight) +
      Ui("ui-press", "picture-toggle#4"));
  _AIArt* qr = QRGroup();
  ASSERT_NE(qr, nullptr);
  EXPECT_EQ(Entry(qr, "QRCorners")->integer, 2);
  ASSERT_EQ(qr->children.size(), 1u);
  ASSERT_EQ(qr->children[0]->children.size(), 1u);
  const AIRealRect board = host.Docs().Current()->artboards[0].rect;
  AIRealRect bg = Background(qr->children[0]->children[0]);
  EXPECT_NEAR(bg.right - 2 * kMm, board.right - 5 * kMm, 1e-6);
  EXPECT_NEAR(bg.top - 2 * kMm, board.top - 5 * kMm, 1e-6);

  // Linked offsets: the horizontal one takes the vertical one with it; the size grows the code.
  Run(Ui("ui-type", "numeric#2", "10 mm") + Ui("ui-type", "numeric#1", "30 mm") + "report\n");
  qr = QRGroup();
  ASSERT_NE(qr, nullptr);
  EXPECT_NEAR(Real(qr, "QROffsetX"), 10 * kMm, 1e-3);
  EXPECT_NEAR(Real(qr, "QROffsetY"), 10 * kMm, 1e-3);
  EXPECT_NEAR(Real(qr, "QRCodeSize"), 30 * kMm, 1e-3);
  bg = Background(qr->children[0]->children[0]);
  EXPECT_NEAR(bg.right - 2 * kMm, board.right - 10 * kMm, 1e-3);
  EXPECT_NEAR(bg.top - 2 * kMm, board.top - 10 * kMm, 1e-3);
  EXPECT_NEAR(bg.right - bg.left - 4 * kMm, 30 * kMm, 1e-3);

  // Unlinked, the vertical offset is the user's own.
  nlohmann::json report = Run(Ui("ui-press", kLink) + "report\n");
  EXPECT_EQ(Item(report, "numeric#3")["enabled"], true);
  Run(Ui("ui-type", "numeric#3", "20 mm"));
  qr = QRGroup();
  EXPECT_NEAR(Real(qr, "QROffsetX"), 10 * kMm, 1e-3);
  EXPECT_NEAR(Real(qr, "QROffsetY"), 20 * kMm, 1e-3);
  bg = Background(qr->children[0]->children[0]);
  EXPECT_NEAR(bg.top - 2 * kMm, board.top - 20 * kMm, 1e-3);
  // Linked again: the vertical offset follows the horizontal one and the codes follow.
  Run(Ui("ui-press", kLink));
  EXPECT_NEAR(Real(QRGroup(), "QROffsetY"), 10 * kMm, 1e-3);
}

TEST_F(QRUSCScenario, USCMarksInTwoCornersAndRemovingBothDeletesTheLayer) {
  // USC marks need an artboard above 800 mm each way.
  Run("new 2600 2600\nmenu \"QR / USC\"\n" + Ui("ui-press", "Add USC Marks") + Ui("ui-press", kTopLeft));
  _AIArt* usc = USCGroup();
  ASSERT_NE(usc, nullptr);
  ASSERT_NE(Entry(usc, "USCCorners"), nullptr);
  EXPECT_EQ(Entry(usc, "USCCorners")->integer, 1 + 4);
  EXPECT_NEAR(Real(usc, "USCOffset"), 5 * kMm, 1e-6);
  EXPECT_NEAR(Real(usc, "USCStagger"), 12 * kMm, 1e-6);
  ASSERT_EQ(usc->children.size(), 1u);
  const size_t twoCorners = usc->children[0]->children.size();
  EXPECT_GT(twoCorners, 8u);
  for (_AIArt* mark : usc->children[0]->children) EXPECT_EQ(mark->name, "USC Mark");
  EXPECT_TRUE(QRGroup()->children.empty());
  // With USC marks only the corner toggles show the USC pictures; codes come with the QR toggle.
  Run(Ui("ui-press", "Add QR Code(s)"));
  EXPECT_EQ(QRGroup()->children.size(), 1u);
  EXPECT_EQ(QRGroup()->children[0]->children.size(), 2u);
  EXPECT_EQ(USCGroup()->children[0]->children.size(), twoCorners);
  // Marks off keeps the codes; codes off then leaves two empty groups, so the layer goes.
  Run(Ui("ui-press", "Add USC Marks"));
  ASSERT_NE(Layer("QR / USC"), nullptr);
  EXPECT_TRUE(USCGroup()->children.empty());
  EXPECT_EQ(QRGroup()->children.size(), 1u);
  Run(Ui("ui-press", "Add QR Code(s)"));
  EXPECT_EQ(Layer("QR / USC"), nullptr);
  EXPECT_EQ(host.Docs().Current()->xmp.find("IdentificationFields>"), std::string::npos);
}

TEST_F(QRUSCScenario, TheCheckBoxesEnableTheirEditsAndTheCornerToggles) {
  nlohmann::json report = Run("new 600 400\nmenu \"QR / USC\"\n" + Ui("ui-press", "Add USC Marks") + "report\n");
  EXPECT_EQ(Item(report, "numeric#4")["enabled"], true);
  EXPECT_EQ(Item(report, "numeric#5")["enabled"], true);
  EXPECT_EQ(Item(report, "numeric#1")["enabled"], false);
  EXPECT_EQ(Item(report, kTopLeft)["enabled"], true);
  report = Run(Ui("ui-press", "Add QR Code(s)") + Ui("ui-press", kLink) + Ui("ui-press", "Add QR Code(s)") +
               "report\n");
  // The link is off, but without QR codes the vertical offset stays disabled.
  EXPECT_EQ(Item(report, kLink)["value"], false);
  EXPECT_EQ(Item(report, "numeric#3")["enabled"], false);
  EXPECT_EQ(Item(report, "numeric#1")["enabled"], false);
  EXPECT_EQ(Item(report, kTopLeft)["enabled"], true);
  report = Run(Ui("ui-press", "Add USC Marks") + "report\n");
  EXPECT_EQ(Item(report, kTopLeft)["enabled"], false);
  EXPECT_EQ(Item(report, "numeric#4")["enabled"], false);
}

}  // namespace

namespace {

// The marks of the first artboard in the USC group, front to back.
std::vector<_AIArt*> USCMarksOf(_AIArt* usc) {
  if (!usc || usc->children.empty()) return {};
  return std::vector<_AIArt*>(usc->children[0]->children.begin(), usc->children[0]->children.end());
}

// Switched on over USC marks, the QR codes come with the USC marks drawn anew where they were.
TEST_F(QRUSCScenario, SwitchingTheQRCodesOnDrawsTheUSCMarksAnew) {
  Run("new 2600 2600\nmenu \"QR / USC\"\n" + Ui("ui-press", "Add USC Marks"));
  const std::vector<_AIArt*> before = USCMarksOf(USCGroup());
  ASSERT_GT(before.size(), 4u);
  std::vector<AIRealRect> places;
  for (_AIArt* mark : before) places.push_back(Bounds(mark));
  Run(Ui("ui-press", "Add QR Code(s)"));
  ASSERT_EQ(QRGroup()->children.size(), 1u);
  const std::vector<_AIArt*> after = USCMarksOf(USCGroup());
  ASSERT_EQ(after.size(), before.size());
  size_t kept = 0;
  for (size_t i = 0; i < before.size(); ++i) {
    kept += before[i]->alive;
    const AIRealRect r = Bounds(after[i]);
    EXPECT_NEAR(r.left, places[i].left, 1e-9) << i;
    EXPECT_NEAR(r.top, places[i].top, 1e-9) << i;
  }
  EXPECT_EQ(kept, 0u) << "marks not drawn anew";
}

// An edit of the codes' size or offsets redraws them and draws the USC marks anew after them;
// a change of the corners moves both anyway.
TEST_F(QRUSCScenario, AnEditOfTheQRCodesDrawsTheUSCMarksAnew) {
  struct Case {
    const char* what;
    std::string unlink, edit, key;
    double mm;
  } cases[] = {{"size", "", "numeric#1", "QRCodeSize", 30},
               {"horizontal offset", "", "numeric#2", "QROffsetX", 10},
               {"vertical offset", Ui("ui-press", kLink), "numeric#3", "QROffsetY", 20}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Run("new 2600 2600\nmenu \"QR / USC\"\n" + Ui("ui-press", "Add USC Marks") + Ui("ui-press", "Add QR Code(s)") +
        c.unlink);
    const std::vector<_AIArt*> before = USCMarksOf(USCGroup());
    ASSERT_GT(before.size(), 4u);
    Run(Ui("ui-type", c.edit, std::to_string(static_cast<int>(c.mm)) + " mm"));
    EXPECT_NEAR(Real(QRGroup(), c.key), c.mm * kMm, 1e-3);
    const std::vector<_AIArt*> after = USCMarksOf(USCGroup());
    EXPECT_EQ(after.size(), before.size());
    size_t kept = 0;
    for (_AIArt* mark : before) kept += mark->alive;
    EXPECT_EQ(kept, 0u) << "marks not drawn anew";
    Run("close\nmenu \"QR / USC\"\n");
  }
}

// The USC offset and stagger typed are drawn at once and kept with the marks.
TEST_F(QRUSCScenario, AnEditOfTheUSCOffsetOrStaggerRedrawsTheMarks) {
  struct Case {
    const char* edit;
    const char* key;
    double mm;
  } cases[] = {{"numeric#5", "USCOffset", 10}, {"numeric#4", "USCStagger", 20}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    Run("new 2600 2600\nmenu \"QR / USC\"\n" + Ui("ui-press", "Add USC Marks"));
    const std::vector<_AIArt*> before = USCMarksOf(USCGroup());
    ASSERT_GT(before.size(), 4u);
    std::vector<AIRealRect> places;
    for (_AIArt* mark : before) places.push_back(Bounds(mark));
    Run(Ui("ui-type", c.edit, std::to_string(static_cast<int>(c.mm)) + " mm"));
    EXPECT_NEAR(Real(USCGroup(), c.key), c.mm * kMm, 1e-3);
    const std::vector<_AIArt*> after = USCMarksOf(USCGroup());
    ASSERT_FALSE(after.empty());
    bool moved = false;
    for (size_t i = 0; i < std::min(after.size(), places.size()); ++i) {
      const AIRealRect r = Bounds(after[i]);
      moved = moved || std::fabs(r.left - places[i].left) > 1e-6 || std::fabs(r.top - places[i].top) > 1e-6;
    }
    EXPECT_TRUE(moved || after.size() != places.size());
    Run("close\nmenu \"QR / USC\"\n");
  }
}

}  // namespace

namespace {

// The name the QR codes of a saved document were drawn with, as its file holds it.
std::string SavedCodesName(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  const nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, false);
  std::string found = "<none>";
  std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& j) {
    if (j.is_object()) {
      if (j.value("name", std::string()) == "QR Codes" && j.contains("dictionary") &&
          j["dictionary"].contains("QRDocName")) {
        for (const auto& [kind, value] : j["dictionary"]["QRDocName"].items()) found = value.get<std::string>();
        return;
      }
      for (const auto& [key, value] : j.items()) walk(value);
    } else if (j.is_array()) {
      for (const auto& value : j) walk(value);
    }
  };
  walk(doc);
  return found;
}

// A save under another name writes the codes the document had, then draws them again with the
// new name in the document only: the product's own writes never make a document count as
// modified, so the saved document stays saved, and each later opening draws them again. The
// production files are right all the same, since the export draws the codes of its copy afresh.
TEST_F(QRUSCScenario, ASaveUnderANewNameKeepsTheOldCodesInTheFileAndTheDocumentClean) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("kerbix-save-as-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  Run("new 600 400\nmenu \"QR / USC\"\n" + Ui("ui-press", "Add QR Code(s)") + "save-as \"" + (dir / "First.sdoc").string() +
      "\"\nnotify \"AI Document Changed Notifier\"\n");
  _AIDocument* doc = host.Docs().Current();
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(Entry(QRGroup(), "QRDocName")->text, "First.sdoc");
  EXPECT_FALSE(doc->modified);
  // The file holds the codes as they were when it was written: with the untitled name.
  EXPECT_EQ(SavedCodesName(dir / "First.sdoc"), doc->untitledName);

  // The host tells of the document's new name with a change notification after the save.
  Run("save-as \"" + (dir / "Second.sdoc").string() + "\"\nnotify \"AI Document Changed Notifier\"\n");
  EXPECT_EQ(Entry(QRGroup(), "QRDocName")->text, "Second.sdoc");
  EXPECT_FALSE(host.Docs().Current()->modified);
  EXPECT_EQ(SavedCodesName(dir / "Second.sdoc"), "First.sdoc");

  // Opened again, the codes are drawn with the file's name, and the document stays unmodified;
  // the file is not written.
  const std::string before = [&] {
    std::ifstream in(dir / "Second.sdoc", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }();
  Run("close\nopen \"" + (dir / "Second.sdoc").string() + "\"\n");
  EXPECT_EQ(Entry(QRGroup(), "QRDocName")->text, "Second.sdoc");
  EXPECT_FALSE(host.Docs().Current()->modified);
  EXPECT_EQ(SavedCodesName(dir / "Second.sdoc"), "First.sdoc");
  std::ifstream in(dir / "Second.sdoc", std::ios::binary);
  std::ostringstream after;
  after << in.rdbuf();
  EXPECT_EQ(after.str(), before);
  // A save now writes the codes of the file's own name.
  Run("save\n");
  EXPECT_EQ(SavedCodesName(dir / "Second.sdoc"), "Second.sdoc");
  fs::remove_all(dir);
}

// The paths of art and all it holds.
size_t PathsIn(const _AIArt* art) {
  if (!art) return 0;
  size_t n = art->type == kPathArt ? 1 : 0;
  for (const _AIArt* child : art->children) n += PathsIn(child);
  return n;
}

// A drawing that fails part way (here the host refuses one of its paths) is taken back: the user
// is told which artboard failed, what stood there before stands again, and a document the user
// saved still counts as saved, so that its export is not refused.
TEST_F(QRUSCScenario, ADrawingThatFailsPartWayIsTakenBackAndTheUserIsTold) {
  struct Case {
    const char* what;
    std::string before, change;
    bool qr;  // the part that fails: the QR codes, else the USC marks
    const char* key;
    const char* alert;
  } cases[] = {
      {"QR codes switched on", "", Ui("ui-press", "Add QR Code(s)"), true, "QROffsetX",
       "The QR codes could not be drawn on the artboard \"Artboard 1\". The document is left as it was."},
      {"USC marks drawn at another offset", Ui("ui-press", "Add USC Marks"), Ui("ui-type", "numeric#5", "10 mm"), false,
       "USCOffset", "The USC marks could not be drawn on the artboard \"Artboard 1\". The document is left as it was."},
  };
  char pattern[] = "/tmp/kerbix-qr-failure-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::string dir = pattern;
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string folder = dir + "/" + std::to_string(++n);
    for (const char* sub : {"/print", "/cut"}) std::filesystem::create_directories(folder + sub);
    Run("new 2600 2600\nmenu \"QR / USC\"\n" + c.before + "save-as " + folder + "/Job.sdoc\n");
    auto layerPaths = [&] { return Layer("QR / USC") ? PathsIn(Layer("QR / USC")->group) : 0; };
    auto stored = [&] { return Real(c.qr ? QRGroup() : USCGroup(), c.key); };
    const size_t pathsBefore = layerPaths();
    const double storedBefore = stored();
    const size_t seen = Run("report\n")["alerts"].size();
    // The alerts shown since the case began.
    std::vector<std::string> alerts;
    auto shown = [&](const nlohmann::json& report) {
      alerts.clear();
      for (size_t i = seen; i < report["alerts"].size(); ++i) alerts.push_back(report["alerts"][i]["text"]);
    };
    shown(Run("fail-action SetPathSegments 3\n" + c.change + "report\n"));
    EXPECT_EQ(alerts, std::vector<std::string>{c.alert});
    EXPECT_EQ(layerPaths(), pathsBefore);
    EXPECT_EQ(stored(), storedBefore);
    ASSERT_NE(host.Docs().Current(), nullptr);
    EXPECT_FALSE(host.Docs().Current()->modified);
    const std::string exporter = "\"Export Production Files\"";
    shown(Run("panel " + exporter + " show\nanswer folder " + folder + "/print\nui-press " + exporter +
                 " picture-button#1\nanswer folder " + folder + "/cut\nui-press " + exporter +
                 " picture-button#2\nui-press " + exporter + " Export#1\nanswer preset \"[High Quality Print]\"\ntick 2\n"
                 "report\n"));
    // The export goes on to its PDF options, with no word of an unsaved document.
    ASSERT_FALSE(alerts.empty());
    EXPECT_EQ(alerts.front(), c.alert);
    EXPECT_EQ(std::count(alerts.begin(), alerts.end(), "Please save document before export!"), 0);
    EXPECT_EQ(std::count(alerts.begin(), alerts.end(), "PDF Options"), 1);
    EXPECT_TRUE(std::filesystem::exists(folder + "/print/Job-PRINT.pdf"));
    Run("panel " + exporter + " hide\nclose\nmenu \"QR / USC\"\n");
  }
  std::filesystem::remove_all(dir);
}

// After a drawing that failed part way is taken back, the palette shows at once what the document
// holds: a toggle the document has no codes for is off with its fields disabled, a field the user
// typed shows the value the document's marks were drawn with.
TEST_F(QRUSCScenario, AfterAFailedDrawingThePaletteShowsTheDocumentsState) {
  struct Case {
    const char* what;
    std::string before, change;
    bool qr, usc;           // the toggles as the document then says
    const char* uscOffset;  // the field as the document's marks were drawn
  } cases[] = {
      {"QR codes switched on", "", Ui("ui-press", "Add QR Code(s)"), false, false, "14.173 pt"},
      {"USC marks drawn at another offset", Ui("ui-press", "Add USC Marks"), Ui("ui-type", "numeric#5", "10 mm"), false,
       true, "14.173 pt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Run("new 2600 2600\npanel " + std::string(kPalette) + " show\n" + c.before);
    const nlohmann::json report = Run("fail-action SetPathSegments 3\n" + c.change + "report\n");
    ASSERT_FALSE(report.is_null());
    EXPECT_EQ(Item(report, "Add QR Code(s)")["value"], c.qr);
    EXPECT_EQ(Item(report, "Add USC Marks")["value"], c.usc);
    for (const char* qrField : {"numeric#1", "numeric#2", kLink}) EXPECT_EQ(Item(report, qrField)["enabled"], c.qr) << qrField;
    for (const char* corner : {kTopLeft, kTopRight, "picture-toggle#4", kBottomRight})
      EXPECT_EQ(Item(report, corner)["enabled"], c.qr || c.usc) << corner;
    EXPECT_EQ(Item(report, "numeric#5")["enabled"], c.usc);
    EXPECT_EQ(Item(report, "numeric#5")["value"], c.uscOffset);
    Run("close\n");
  }
}

}  // namespace
