// The register-mark options of the real bundle as a designer uses them: the dialog opened from the
// menu and by a double click on a tool, its settings changed by the scripted user and kept in the
// preferences, the marks it places, the warning when they do not fit; and the document's modified
// flag across the product's own writes on document changes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include <QColor>
#include <QImage>
#include <nlohmann/json.hpp>

#include "../product/PaletteItems.h"
#include "FixtureDocument.h"
#include "TestFiles.h"
#include "kerbix/DocumentRecords.h"
#include "kerbix/Documents.h"
#include "kerbix/Host.h"
#include "kerbix/JobScript.h"
#include "kerbix/Preferences.h"
#include "kerbix/ToolPanel.h"
#include "kerbix/WindowUser.h"

namespace {

using kerbix_host::Host;

constexpr double kMarkSize = 17.007874015748033;    // 6 mm
constexpr double kMarkStroke = 2.8346456692913384;  // 1 mm

class RegmarkOptions : public ::testing::Test {
 protected:
  void SetUp() override {
    kerbix_host::ServeModalDialogsToScripts();
    std::string error;
    ASSERT_TRUE(host.Load(std::string(KERBIX_BUILD_DIR) + "/KerbixAI30.plugin", &error)) << error;
  }
  void TearDown() override {
    if (host.Running()) host.Shutdown();
  }
  void Start() { ASSERT_EQ(host.Startup(), 0); }
  // The failure's message, or empty when every line ran; what the lines printed in printed.
  std::string Run(const std::string& script, std::string* printed = nullptr) {
    std::istringstream in(script);
    std::ostringstream out;
    std::string error;
    const bool ok = kerbix_host::RunScript(host, in, out, error);
    if (printed) *printed = out.str();
    return ok ? "" : error;
  }
  bool HasPreference(const char* key) { return host.Prefs().Get("Kerbix", key).has_value(); }
  int64_t IntPreference(const char* key) {
    auto value = host.Prefs().Get("Kerbix", key);
    if (!value || !std::holds_alternative<int64_t>(*value)) {
      ADD_FAILURE() << "no integer preference " << key;
      return -1;
    }
    return std::get<int64_t>(*value);
  }
  double RealPreference(const char* key) {
    auto value = host.Prefs().Get("Kerbix", key);
    if (!value || !std::holds_alternative<double>(*value)) {
      ADD_FAILURE() << "no real preference " << key;
      return -1;
    }
    return std::get<double>(*value);
  }
  // The marks of the "Regmark" layer in the order they were drawn.
  std::vector<const _AIArt*> Marks() {
    std::vector<const _AIArt*> marks;
    _AIDocument* doc = host.Docs().Current();
    if (!doc) return marks;
    for (const _AILayer* layer : doc->layers)
      if (layer->title == "Regmark")
        for (auto it = layer->group->children.rbegin(); it != layer->group->children.rend(); ++it) marks.push_back(*it);
    return marks;
  }
  // A round mark's centre: between its rightmost and leftmost anchors.
  static AIRealPoint RoundCentre(const _AIArt* mark) {
    return AIRealPoint{(mark->segments[0].p.h + mark->segments[2].p.h) / 2, mark->segments[0].p.v};
  }
  // The value of the item of that name in the visible modal dialog of a printed report.
  static std::string DialogItemValue(const std::string& printed, const char* name) {
    const nlohmann::json report = nlohmann::json::parse(printed);
    for (const auto& window : report["windows"])
      if (window["kind"] == "modal-dialog" && window["visible"] == true)
        for (const auto& item : window["items"])
          if (item["name"] == name) return item["value"].get<std::string>();
    ADD_FAILURE() << "no item " << name << " in the dialog";
    return "nan";
  }
  // Any mark's centre: the middle of its outline's anchors (a cross's outline is its container's
  // frontmost child).
  static AIRealPoint MarkCentre(const _AIArt* mark) {
    const _AIArt* outline = mark->type != kPathArt && !mark->children.empty() ? mark->children.front() : mark;
    const AIRealRect r = fixture::AnchorBounds(outline);
    return AIRealPoint{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }
  // The fill of the current document's mark centred at (x, y): "red" (RGB 1 0 0), "black"
  // (four-colour black), "none", "other", or "missing" when no mark is centred there.
  std::string FillOfMarkAt(double x, double y) {
    for (const _AIArt* mark : Marks()) {
      const AIRealPoint c = MarkCentre(mark);
      if (std::abs(c.h - x) > 1e-6 || std::abs(c.v - y) > 1e-6) continue;
      if (!mark->style.fillPaint) return "none";
      const AIColor& fill = mark->style.fill.color;
      if (fill.kind == kThreeColor && std::abs(fill.c.rgb.red - 1) < 1e-4 && std::abs(fill.c.rgb.green) < 1e-4 &&
          std::abs(fill.c.rgb.blue) < 1e-4)
        return "red";
      if (fill.kind == kFourColor && std::abs(fill.c.f.black - 1) < 1e-9 && fill.c.f.cyan == 0 &&
          fill.c.f.magenta == 0 && fill.c.f.yellow == 0)
        return "black";
      return "other";
    }
    return "missing";
  }

  Host host;
};

// The artwork of the main job's register marks: a box from (100, 100) to (300, 250).
const char* kBoxDocument =
    "new 600 400\n"
    "layer Artwork\n"
    "rect Box 100 250 300 100\n";

TEST_F(RegmarkOptions, EverySettingChangedInTheDialogIsStoredPlusOneForCodes) {
  Start();
  // Return in a field confirms the dialog, as the default button does: each session types last.
  ASSERT_EQ(Run(std::string(kBoxDocument) +
                "menu \"Add Kerbix Register Marks...\"\n"
                "ui-choose front dropdown#1 Cross\n"
                "ui-press front \"Auto Marks\"\n"
                "ui-key front Tab\n"
                "ui-key front End\n"
                "ui-type front numeric#2 \"2 pt\"\n"),
            "");
  EXPECT_EQ(IntPreference("Shape"), 2);   // cross
  EXPECT_EQ(IntPreference("Action"), 3);  // automatic marks
  EXPECT_NEAR(RealPreference("StrokeWeight"), 2, 1e-9);
  // The slider's right end: the most marks the artwork allows.
  EXPECT_NEAR(RealPreference("sliderrealvalue"), 1, 1e-9);
  EXPECT_NEAR(RealPreference("Size"), kMarkSize, 1e-9);
  EXPECT_EQ(IntPreference("SelectedTool"), 1);
  EXPECT_EQ(host.Tools().SelectedName(), "Kerbix Register Cross Mark Tool");
  EXPECT_FALSE(Marks().empty());

  // The next session starts from what was stored and keeps it.
  ASSERT_EQ(Run("menu \"Add Kerbix Register Marks...\"\n"
                "ui-type front numeric#1 \"10 pt\"\n"),
            "");
  EXPECT_NEAR(RealPreference("Size"), 10, 1e-9);
  EXPECT_NEAR(RealPreference("StrokeWeight"), 2, 1e-9);
  EXPECT_EQ(IntPreference("Shape"), 2);
  EXPECT_EQ(IntPreference("Action"), 3);
  EXPECT_NEAR(RealPreference("sliderrealvalue"), 1, 1e-9);
  EXPECT_EQ(host.Violations(), 0);
}

TEST_F(RegmarkOptions, CancelStoresNothingAndPlacesNothing) {
  Start();
  ASSERT_EQ(Run(std::string(kBoxDocument) +
                "menu \"Add Kerbix Register Marks...\"\n"
                "ui-choose front dropdown#1 Cross\n"
                "ui-press front \"Auto Marks\"\n"
                "ui-press front Cancel\n"),
            "");
  for (const char* key : {"Shape", "Action", "Size", "StrokeWeight", "sliderrealvalue", "SelectedTool"})
    EXPECT_FALSE(HasPreference(key)) << key;
  EXPECT_TRUE(Marks().empty());
  EXPECT_EQ(host.Violations(), 0);
}

TEST_F(RegmarkOptions, ADoubleClickOnTheRoundToolPlacesTheCornerMarksAroundTheArtwork) {
  Start();
  ASSERT_EQ(Run(std::string(kBoxDocument) +
                "tool-options \"Kerbix Register Round Mark Tool\"\n"
                "ui-press front \"Corner Marks\"\n"
                "ui-press front OK\n"),
            "");
  // The round mark opens without a stroke, so at weight 0: d = 6 mm. W = 200 + 2d = 234.02 is
  // below m + 2d and above 4d, so the orientation mark lies in the middle of the bottom side; it
  // comes first, then the corners from the top left clockwise.
  const AIRealPoint expected[] = {{200, 82.992126},
                                  {82.992126, 267.007874},
                                  {317.007874, 267.007874},
                                  {317.007874, 82.992126},
                                  {82.992126, 82.992126}};
  std::vector<const _AIArt*> marks = Marks();
  ASSERT_EQ(marks.size(), 5u);
  for (size_t i = 0; i < marks.size(); ++i) {
    EXPECT_EQ(marks[i]->name, "Kerbix Regmark");
    ASSERT_EQ(marks[i]->segments.size(), 4u) << i;
    const AIRealPoint centre = RoundCentre(marks[i]);
    EXPECT_NEAR(centre.h, expected[i].h, 1e-5) << i;
    EXPECT_NEAR(centre.v, expected[i].v, 1e-5) << i;
    EXPECT_NEAR(marks[i]->segments[0].p.h - centre.h, kMarkSize / 2, 1e-6) << i;
  }
  EXPECT_EQ(IntPreference("Action"), 2);
  EXPECT_EQ(IntPreference("Shape"), 1);
  EXPECT_NEAR(RealPreference("StrokeWeight"), 0, 1e-12);
  EXPECT_EQ(IntPreference("SelectedTool"), 0);
  EXPECT_EQ(host.Tools().SelectedName(), "Kerbix Register Round Mark Tool");
  EXPECT_EQ(host.Violations(), 0);
}

TEST_F(RegmarkOptions, AutoMarksLieAroundTheArtworkInsideTheArtboardApartFromEachOther) {
  Start();
  ASSERT_EQ(Run(std::string(kBoxDocument) +
                "menu \"Add Kerbix Register Marks...\"\n"
                "ui-press front \"Auto Marks\"\n"
                "ui-press front OK\n"),
            "");
  const double d = kMarkSize;  // the round mark opens at weight 0
  std::vector<const _AIArt*> marks = Marks();
  ASSERT_GE(marks.size(), 2u);
  std::vector<AIRealPoint> centres;
  for (const _AIArt* mark : marks) {
    ASSERT_EQ(mark->segments.size(), 4u);
    const AIRealPoint c = RoundCentre(mark);
    // Outside the box with room for the mark, inside the artboard.
    const bool clear = c.h + d / 2 < 100 || c.h - d / 2 > 300 || c.v + d / 2 < 100 || c.v - d / 2 > 250;
    EXPECT_TRUE(clear) << c.h << ", " << c.v;
    EXPECT_TRUE(c.h - d / 2 >= 0 && c.h + d / 2 <= 600 && c.v - d / 2 >= 0 && c.v + d / 2 <= 400)
        << c.h << ", " << c.v;
    for (const AIRealPoint& other : centres)
      EXPECT_GE(std::fabs(c.h - other.h) + std::fabs(c.v - other.v), std::max(144.0, 4 * d));
    centres.push_back(c);
  }
  EXPECT_EQ(IntPreference("Action"), 3);
}

TEST_F(RegmarkOptions, CornerMarksWithoutRoomOnTheArtboardAreReported) {
  Start();
  std::string printed;
  ASSERT_EQ(Run("new 300 300\n"
                "rect Box 5 295 295 5\n"
                "menu \"Add Kerbix Register Marks...\"\n"
                "ui-press front \"Corner Marks\"\n"
                "ui-press front OK\n"
                "report\n"
                "ui-press front OK\n",
                &printed),
            "");
  EXPECT_NE(printed.find("Not all regmarks are placed because not enough space in the current artboard."),
            std::string::npos)
      << printed;
  // The corners and the orientation mark all lie off the artboard: none is drawn outside it.
  EXPECT_TRUE(Marks().empty());
  EXPECT_EQ(host.Violations(), 0);
}

TEST_F(RegmarkOptions, AllCornerMarksFittingShowNoMessage) {
  Start();
  std::string printed;
  ASSERT_EQ(Run(std::string(kBoxDocument) +
                    "menu \"Add Kerbix Register Marks...\"\n"
                    "ui-press front OK\n"
                    "report\n",
                &printed),
            "");
  EXPECT_EQ(printed.find("Not all regmarks"), std::string::npos);
  EXPECT_EQ(Marks().size(), 5u);
}

TEST_F(RegmarkOptions, AUsersEditAfterASaveKeepsTheDocumentModified) {
  Start();
  // In a folder of the test's own: other runs of the suite on the machine save and remove theirs.
  const std::filesystem::path folder = NewTestFolder("regmark-options");
  ASSERT_FALSE(folder.empty());
  const std::string path = (folder / "saved.sdoc").string();
  ASSERT_EQ(Run(std::string(kBoxDocument) + "save-as " + path +
                "\n"
                "pump\n"),
            "");
  ASSERT_FALSE(host.Docs().Current()->modified);
  ASSERT_EQ(Run("rect Flap 320 250 400 100\npump\n"), "");
  EXPECT_TRUE(host.Docs().Current()->modified);
  // Further changes do not take the edit back either.
  ASSERT_EQ(Run("notify \"AI Document Changed Notifier\"\npump\n"), "");
  EXPECT_TRUE(host.Docs().Current()->modified);
  std::filesystem::remove_all(folder);
}

TEST_F(RegmarkOptions, OpeningACleanDocumentKeepsItCleanAfterTheMaterialSizeIsWritten) {
  Start();
  const std::filesystem::path folder = NewTestFolder("regmark-options");
  ASSERT_FALSE(folder.empty());
  const std::string path = (folder / "clean.sdoc").string();
  ASSERT_EQ(Run(std::string(kBoxDocument) + "save-as " + path + "\npump\nclose\n"), "");
  // The preference now differs from what the saved document records, so opening it writes it.
  host.Prefs().Set("Kerbix", "MaterialSize", true);
  ASSERT_EQ(Run("open " + path + "\npump\n"), "");
  _AIDocument* doc = host.Docs().Current();
  ASSERT_NE(doc, nullptr);
  EXPECT_NE(doc->xmp.find("Yes</cutter:MaterialSize>"), std::string::npos) << doc->xmp;
  EXPECT_FALSE(doc->modified);
  std::filesystem::remove_all(folder);
}

}  // namespace

namespace {

// The colour swatches: a double click opens the host's colour picker on the active colour (the
// round mark's fill), the none button clears it; the marks placed take the colour chosen.
TEST_F(RegmarkOptions, TheFillChosenInTheSwatchesColoursThePlacedMarks) {
  struct Case {
    const char* lines;
    bool filled;
    double red, green, blue;
  } cases[] = {{"answer color 1 0.5 0\nui-press front custom#1 double\n", true, 1, 0.5, 0},
               {"ui-press front None\n", false, 0, 0, 0}};
  Start();
  for (const Case& c : cases) {
    ASSERT_EQ(Run(std::string(kBoxDocument) + "menu \"Add Kerbix Register Marks...\"\n" + c.lines +
                  "ui-press front OK\n"),
              "")
        << c.lines;
    std::vector<const _AIArt*> marks = Marks();
    ASSERT_EQ(marks.size(), 5u) << c.lines;
    for (const _AIArt* mark : marks) {
      EXPECT_EQ(bool(mark->style.fillPaint), c.filled) << c.lines;
      if (!c.filled) continue;
      ASSERT_EQ(mark->style.fill.color.kind, kThreeColor) << c.lines;
      EXPECT_NEAR(mark->style.fill.color.c.rgb.red, c.red, 1e-4);
      EXPECT_NEAR(mark->style.fill.color.c.rgb.green, c.green, 1e-4);
      EXPECT_NEAR(mark->style.fill.color.c.rgb.blue, c.blue, 1e-4);
    }
    ASSERT_EQ(Run("close\n"), "");
  }
  EXPECT_EQ(host.Violations(), 0);
}

// The colour chosen for a tool colours every mark the user clicks with it in the same document,
// though each mark placed is a change of the document; a click with the other tool gives it its own
// black back, and so does another document in front.
TEST_F(RegmarkOptions, TheChosenColourStaysWithTheToolUntilTheOtherToolOrAnotherDocument) {
  const std::string red =
      "menu \"Add Kerbix Register Marks...\"\nui-press front \"Marks Manually\"\nanswer color 1 0 0\n"
      "ui-press front custom#1 double\nui-press front OK\n";
  Start();
  ASSERT_EQ(Run(std::string(kBoxDocument) + red + "click 450 320\nclick 500 320\nclick 550 320\n"), "");
  for (double x : {450, 500, 550}) EXPECT_EQ(FillOfMarkAt(x, 320), "red") << x;
  ASSERT_EQ(Run("tool \"Kerbix Register Cross Mark Tool\"\nclick 450 50\ntool \"Kerbix Register Round Mark Tool\"\n"
                "click 550 50\n"),
            "");
  EXPECT_EQ(FillOfMarkAt(550, 50), "black");
  // Red again, a mark in it, then a new document in front.
  ASSERT_EQ(Run(red + "click 450 360\n"), "");
  EXPECT_EQ(FillOfMarkAt(450, 360), "red");
  ASSERT_EQ(Run("new 600 400\nclick 300 200\n"), "");
  EXPECT_EQ(FillOfMarkAt(300, 200), "black");
  EXPECT_EQ(host.Violations(), 0);
}

// An action stored by something else than the dialog (the dialog stores 1 to 3) opens as
// "Marks Manually", and OK stores that.
TEST_F(RegmarkOptions, AnUnknownStoredActionOpensAsManualMarks) {
  Start();
  for (int64_t stored : {4, 5, 1000}) {
    host.Prefs().Set("Kerbix", "Action", stored);
    ASSERT_EQ(Run(std::string(kBoxDocument) + "menu \"Add Kerbix Register Marks...\"\nreport\nui-press front OK\n"), "");
    EXPECT_EQ(IntPreference("Action"), 1) << stored;
    EXPECT_TRUE(Marks().empty()) << stored;
    ASSERT_EQ(Run("close\n"), "");
  }
  // What the dialog showed the last time, before OK.
  host.Prefs().Set("Kerbix", "Action", int64_t{4});
  std::string printed;
  ASSERT_EQ(Run(std::string(kBoxDocument) + "menu \"Add Kerbix Register Marks...\"\nreport\nui-press front Cancel\n",
                &printed),
            "");
  nlohmann::json manual;
  const nlohmann::json report = nlohmann::json::parse(printed);
  for (const auto& window : report["windows"])
    if (window["kind"] == "modal-dialog")
      for (const auto& item : window["items"])
        if (item["name"] == "Marks Manually") manual = item;
  ASSERT_FALSE(manual.is_null());
  EXPECT_EQ(manual["value"], true);
  EXPECT_EQ(host.Violations(), 0);
}

// A stroke weight of 0 takes the cross marks' stroke away, and with the black on the stroke they
// are left unpainted; the next session, with a weight typed, paints them again.
TEST_F(RegmarkOptions, AZeroStrokeWeightLeavesTheCrossesUnpaintedUntilAWeightIsTypedAgain) {
  struct Session {
    const char* weight;
    bool painted;
  } sessions[] = {{"0 pt", false}, {"2 pt", true}};
  Start();
  for (const Session& session : sessions) {
    ASSERT_EQ(Run(std::string(kBoxDocument) + "menu \"Add Kerbix Register Marks...\"\n" +
                  "ui-choose front dropdown#1 Cross\nui-type front \"Stroke Weight:#2\" \"" + session.weight + "\"\n"),
              "");
    const std::vector<const _AIArt*> marks = Marks();
    ASSERT_EQ(marks.size(), 5u) << session.weight;
    for (const _AIArt* mark : marks) {
      ASSERT_EQ(mark->type, kCompoundPathArt) << session.weight;
      const AIPathStyle& style = mark->style;
      EXPECT_EQ(style.fillPaint || style.strokePaint, session.painted) << session.weight;
      if (!session.painted) continue;
      const AIColor& paint = style.fillPaint ? style.fill.color : style.stroke.color;
      ASSERT_EQ(paint.kind, kFourColor);
      EXPECT_NEAR(paint.c.f.black, 1, 1e-9);
    }
    ASSERT_EQ(Run("close\n"), "");
  }
  EXPECT_EQ(host.Violations(), 0);
}

}  // namespace

// Automatic marks on the project's own documents and on artwork that reaches the artboard's edges,
// a stored weight of 0 shown as what it paints, and a host that lets nobody be asked.
namespace {

// Whether a mark of outer size d centred at c lies on the artboard.
bool OnArtboard(const AIRealPoint& c, double d, const AIRealRect& artboard) {
  return c.h - d / 2 >= artboard.left && c.h + d / 2 <= artboard.right && c.v - d / 2 >= artboard.bottom &&
         c.v + d / 2 <= artboard.top;
}

TEST_F(RegmarkOptions, AutoMarksNeverLeaveTheArtboardOfTheProjectsDocuments) {
  namespace fs = std::filesystem;
  // Each document with whether its artboard has room for a mark about two cells out from the
  // artwork, where that is plain: the box's artboards have wide margins; the other samples' art
  // comes within 30 points of their artboards' edges, which may or may not leave room.
  std::vector<std::pair<std::string, std::optional<bool>>> opens;
  for (const fs::path& dir : {fs::path(KERBIX_SOURCE_DIR) / "examples", fs::path(KERBIX_SOURCE_DIR) / "examples" / "box"})
    for (const auto& entry : fs::directory_iterator(dir))
      if (entry.path().extension() == ".sdoc" && entry.path().filename() != "locked-regmark.sdoc")
        opens.emplace_back("open \"" + entry.path().string() + "\"\n",
                           entry.path().filename() == "box.sdoc" ? std::optional<bool>(true) : std::nullopt);
  ASSERT_GE(opens.size(), 3u);
  // Artwork reaching two edges of the artboard, and of the page.
  opens.emplace_back("new 600 400\nlayer Artwork\nrect Box 150 400 600 100\n", true);
  opens.emplace_back("new 600 400\nlayer Artwork\nrect Box 0 300 450 0\n", true);
  const double d = kMarkSize;  // the round mark opens at weight 0
  Start();
  for (const auto& [open, room] : opens) {
    // The quantity as it comes and at the slider's right end, the most marks.
    for (const char* quantity : {"", "ui-key front Tab\nui-key front End\n"}) {
      SCOPED_TRACE(open + quantity);
      std::string printed;
      // A message the user is shown is confirmed; without one the last line finds no dialog.
      const std::string failed = Run(open + "menu \"Add Kerbix Register Marks...\"\nui-press front \"Auto Marks\"\n" +
                                         quantity + "ui-press front OK\nreport\nui-press front OK\n",
                                     &printed);
      const bool messaged = printed.find("Not all regmarks") != std::string::npos;
      EXPECT_EQ(failed.empty(), messaged) << failed;
      const _AIDocument* doc = host.Docs().Current();
      ASSERT_NE(doc, nullptr);
      const AIRealRect artboard = doc->artboards.at(static_cast<size_t>(doc->activeArtboard)).rect;
      const std::vector<const _AIArt*> marks = Marks();
      // Without room for any mark the user is told; with room for some, not.
      EXPECT_EQ(marks.empty(), messaged);
      if (room) {
        EXPECT_EQ(!marks.empty(), *room);
      }
      for (const _AIArt* mark : marks) {
        const AIRealPoint c = RoundCentre(mark);
        EXPECT_TRUE(OnArtboard(c, d, artboard)) << c.h << ", " << c.v;
      }
      ASSERT_EQ(Run("close\n"), "");
    }
  }
  EXPECT_EQ(host.Violations(), 0);
}

// The red diagonal pixels of the swatches without colour (and of nothing else in the dialog).
int RedPixels(const std::string& file) {
  QImage image(QString::fromStdString(file));
  EXPECT_FALSE(image.isNull()) << file;
  int red = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QColor c(image.pixel(x, y));
      red += c.red() > 180 && c.green() < 90 && c.blue() < 90;
    }
  return red;
}

// The dialog loads its colours as the user would set them: the shape's black set on the stroke
// (or none) is a change of the swatches, and the weight follows it. So a cross stored at weight 0
// opens with its black stroke 1 mm wide, not with a stroke that could paint nothing, and a round
// mark, which has no stroke, opens at weight 0. Whatever it opens with, OK places painted marks: a
// cross's arms are as wide as the weight, a round mark is filled.
TEST_F(RegmarkOptions, TheDialogOpensWithTheWeightItsStrokeGivesAndPlacesPaintedMarks) {
  struct Case {
    const char* what;
    int64_t shape;  // as stored: the shape plus one
    double storedWeight, shownWeight;
  } cases[] = {
      {"a cross at weight 0", 2, 0, kMarkStroke},
      {"a cross at 2 pt", 2, 2, 2},
      {"a round mark at 1 mm", 1, kMarkStroke, 0},
      {"a round mark at 0", 1, 0, 0},
  };
  const std::string dir = ::testing::TempDir() + "/regmark-" + std::to_string(::getpid());
  Start();
  ASSERT_EQ(Run(kBoxDocument), "");
  std::map<std::string, int> red;  // the red pixels of each case's dialog as it opened
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    host.Prefs().Set("Kerbix", "Shape", c.shape);
    host.Prefs().Set("Kerbix", "StrokeWeight", c.storedWeight);
    const std::string picture = dir + "-opened.png";
    std::string printed;
    ASSERT_EQ(Run("menu \"Add Kerbix Register Marks...\"\nscreenshot front " + picture +
                      "\nreport\nui-press front \"Corner Marks\"\nui-press front OK\n",
                  &printed),
              "");
    red[c.what] = RedPixels(picture);
    std::filesystem::remove(picture);
    EXPECT_NEAR(std::stod(DialogItemValue(printed, "Stroke Weight:#2")), c.shownWeight, 5e-4);
    EXPECT_NEAR(RealPreference("StrokeWeight"), c.shownWeight, 5e-4);
    const std::vector<const _AIArt*> marks = Marks();
    ASSERT_EQ(marks.size(), 5u);
    for (const _AIArt* mark : marks) {
      ASSERT_TRUE(mark->style.fillPaint);
      EXPECT_FALSE(mark->style.strokePaint);
      ASSERT_EQ(mark->style.fill.color.kind, kFourColor);
      EXPECT_NEAR(mark->style.fill.color.c.f.black, 1, 1e-9);
      if (c.shape != 2) continue;
      // The outline starts at (x - a, y - b) and ends at (x - a, y + b): the arm is 2b = W wide.
      ASSERT_EQ(mark->type, kCompoundPathArt);
      ASSERT_EQ(mark->children.size(), 1u);
      const std::vector<AIPathSegment>& outline = mark->children.front()->segments;
      ASSERT_EQ(outline.size(), 12u);
      EXPECT_NEAR(outline.back().p.v - outline.front().p.v, c.shownWeight, 5e-4);
    }
  }
  // The cross stored at 0 showed its black stroke as the cross at 2 pt did, not the red line of a
  // stroke of none (the premise: the none button on the cross's stroke draws that line).
  EXPECT_EQ(red["a cross at weight 0"], red["a cross at 2 pt"]);
  const std::string cleared = dir + "-cleared.png";
  ASSERT_EQ(Run("menu \"Add Kerbix Register Marks...\"\nui-press front None\nscreenshot front " + cleared +
                "\nui-press front Cancel\n"),
            "");
  EXPECT_GT(RedPixels(cleared), red["a cross at 2 pt"]);
  std::filesystem::remove(cleared);
  EXPECT_EQ(host.Violations(), 0);
}

// Whatever colour the tool was given, the dialog opens with the shape's own black: the round mark
// filled. The red chosen stays the tool's, as its marks show; the dialog shows what it showed before
// red was chosen, and OK places black marks.
TEST_F(RegmarkOptions, TheDialogOpensWithTheShapesBlackNotTheRedTheToolKeeps) {
  const std::string dir = ::testing::TempDir() + "/regmark-" + std::to_string(::getpid());
  const std::string before = dir + "-before.png", after = dir + "-after.png";
  Start();
  ASSERT_EQ(Run(std::string(kBoxDocument) + "menu \"Add Kerbix Register Marks...\"\nui-press front \"Marks Manually\"\n" +
                "screenshot front " + before +
                "\nanswer color 1 0 0\nui-press front custom#1 double\nui-press front OK\nclick 450 320\n"),
            "");
  ASSERT_EQ(FillOfMarkAt(450, 320), "red");
  ASSERT_EQ(Run("menu \"Add Kerbix Register Marks...\"\nscreenshot front " + after +
                "\nui-press front \"Corner Marks\"\nui-press front OK\n"),
            "");
  EXPECT_EQ(RedPixels(after), RedPixels(before));
  const std::vector<const _AIArt*> marks = Marks();
  ASSERT_EQ(marks.size(), 5u);
  for (const _AIArt* mark : marks) {
    const AIRealPoint c = MarkCentre(mark);
    EXPECT_EQ(FillOfMarkAt(c.h, c.v), "black");
  }
  for (const std::string& file : {before, after}) std::filesystem::remove(file);
  EXPECT_EQ(host.Violations(), 0);
}

// Only the dialog's OK places marks: a host that lets nobody be asked answers the dialog with -1,
// and then nothing is placed, stored or chosen.
TEST_F(RegmarkOptions, ADialogTheHostDoesNotLetBeShownPlacesNothing) {
  Start();
  ASSERT_EQ(Run(std::string(kBoxDocument) + "interaction none\nmenu \"Add Kerbix Register Marks...\"\n"), "");
  EXPECT_TRUE(Marks().empty());
  for (const char* key : {"Shape", "Action", "SelectedTool"}) EXPECT_FALSE(HasPreference(key)) << key;
  // Asked again, the user confirms the stored corner marks.
  ASSERT_EQ(Run("interaction all\nmenu \"Add Kerbix Register Marks...\"\nui-press front OK\n"), "");
  EXPECT_EQ(Marks().size(), 5u);
  EXPECT_EQ(host.Violations(), 0);
}

}  // namespace

// The dialog's colours and the stroke weight's rules, read back from what OK stores and from the
// mark the user then clicks with the tool the dialog chose: that tool took the dialog's colours.
namespace {

// The mark centred at (x, y) on the "Regmark" layer: a round mark's centre lies between its
// rightmost and leftmost anchors, a cross's in the middle of its outline's anchors.
const _AIArt* MarkAt(const std::vector<const _AIArt*>& marks, double x, double y) {
  for (const _AIArt* mark : marks) {
    const _AIArt* outline = mark->type == kCompoundPathArt && !mark->children.empty() ? mark->children.front() : mark;
    if (outline->segments.empty()) continue;
    const AIRealRect r = fixture::AnchorBounds(outline);
    if (std::abs((r.left + r.right) / 2 - x) < 1e-6 && std::abs((r.top + r.bottom) / 2 - y) < 1e-6) return mark;
  }
  return nullptr;
}

TEST_F(RegmarkOptions, TheStrokeWeightAndTheColoursFollowTheirRulesIntoTheTool) {
  enum Paint { kUnpainted, kBlue, kOrange };
  struct Case {
    const char* what;
    int64_t storedShape;        // 0: nothing stored
    double storedWeight;        // with a stored shape
    const char* lines;          // in the dialog, ending it with OK
    double weight;              // stored by OK
    Paint paint;                // of the mark clicked afterwards
  } cases[] = {
      {"a weight of 0 takes the stroke away", 0, 0,
       "ui-choose front dropdown#1 Cross\nanswer color 0 0 1\nui-press front custom#1 double\n"
       "ui-type front \"Stroke Weight:#2\" \"0 pt\"\n",
       0, kUnpainted},
      {"a weight typed again brings back the stroke colour the stroke had", 0, 0,
       "ui-choose front dropdown#1 Cross\nanswer color 0 0 1\nui-press front custom#1 double\nui-press front None\n"
       "ui-type front \"Stroke Weight:#2\" \"2 pt\"\n",
       2, kBlue},
      // The stored weight 0 opens as 1 mm already; the none button takes it back to 0 first.
      {"a colour picked at weight 0 gives 1 mm", 2, 0,
       "ui-press front None\nanswer color 0 0 1\nui-press front custom#1 double\nreport\nui-press front OK\n",
       kMarkStroke, kBlue},
      {"no stroke colour gives weight 0", 0, 0, "ui-choose front dropdown#1 Cross\nui-press front None\nui-press front OK\n",
       0, kUnpainted},
      // The round mark has no stroke, so it opens at weight 0.
      {"the round mark's fill picked", 0, 0, "answer color 1 0.5 0\nui-press front custom#1 double\nui-press front OK\n",
       0, kOrange},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    host.Prefs().Clear();
    if (c.storedShape) {
      host.Prefs().Set("Kerbix", "Shape", c.storedShape);
      host.Prefs().Set("Kerbix", "StrokeWeight", c.storedWeight);
    }
    if (!host.Running()) Start();
    std::string printed;
    ASSERT_EQ(Run(std::string(kBoxDocument) + "menu \"Add Kerbix Register Marks...\"\nui-press front \"Marks Manually\"\n" +
                      c.lines,
                  &printed),
              "");
    // What the dialog showed before OK, where the case looked.
    if (!printed.empty()) {
      const nlohmann::json report = nlohmann::json::parse(printed);
      int fields = 0;
      for (const auto& window : report["windows"])
        if (window["kind"] == "modal-dialog" && window["visible"] == true)
          for (const auto& item : window["items"])
            if (item["name"] == "Stroke Weight:#2") {
              ++fields;
              EXPECT_NEAR(std::stod(item["value"].get<std::string>()), kMarkStroke, 5e-4) << item["value"];
            }
      EXPECT_EQ(fields, 1);
    }
    EXPECT_NEAR(RealPreference("StrokeWeight"), c.weight, 1e-9);
    EXPECT_TRUE(Marks().empty());
    ASSERT_EQ(Run("click 450 320\n"), "");
    const _AIArt* mark = MarkAt(Marks(), 450, 320);
    EXPECT_NE(mark, nullptr);
    const AIPathStyle style = mark ? mark->style : AIPathStyle{};
    if (c.paint == kUnpainted) {
      EXPECT_FALSE(style.fillPaint || style.strokePaint);
    } else {
      // A cross's stroke colour fills its outline; a round mark's fill fills it.
      EXPECT_TRUE(style.fillPaint);
      EXPECT_EQ(style.fill.color.kind, kThreeColor);
      EXPECT_NEAR(style.fill.color.c.rgb.red, c.paint == kOrange ? 1 : 0, 1e-4);
      EXPECT_NEAR(style.fill.color.c.rgb.green, c.paint == kOrange ? 0.5 : 0, 1e-4);
      EXPECT_NEAR(style.fill.color.c.rgb.blue, c.paint == kOrange ? 0 : 1, 1e-4);
    }
    ASSERT_EQ(Run("close\n"), "");
  }
  EXPECT_EQ(host.Violations(), 0);
}

// Whatever colours a tool had, the dialog opens with the shape's black: a round mark filled, a
// cross stroked; the marks OK places are painted so.
TEST_F(RegmarkOptions, TheDialogOpensWithTheShapesBlackAndPlacesMarksInIt) {
  Start();
  for (const char* shape : {"Round", "Cross"}) {
    SCOPED_TRACE(shape);
    const bool cross = std::string(shape) == "Cross";
    ASSERT_EQ(Run(std::string(kBoxDocument) + "menu \"Add Kerbix Register Marks...\"\nui-choose front dropdown#1 " +
                  shape + "\nui-press front \"Marks Manually\"\nanswer color 0 1 0\nui-press front custom#1 double\n" +
                  "ui-press front OK\n"),
              "");
    // The tool now has green; the next session starts from the shape's black all the same.
    ASSERT_EQ(Run("menu \"Add Kerbix Register Marks...\"\nui-press front \"Corner Marks\"\nui-press front OK\n"), "");
    const std::vector<const _AIArt*> marks = Marks();
    ASSERT_EQ(marks.size(), 5u);
    for (const _AIArt* mark : marks) {
      EXPECT_EQ(mark->type, cross ? kCompoundPathArt : kPathArt);
      EXPECT_FALSE(mark->style.strokePaint);
      ASSERT_TRUE(mark->style.fillPaint);
      ASSERT_EQ(mark->style.fill.color.kind, kFourColor);
      EXPECT_NEAR(mark->style.fill.color.c.f.black, 1, 1e-9);
      EXPECT_NEAR(mark->style.fill.color.c.f.cyan, 0, 1e-9);
    }
    ASSERT_EQ(Run("close\n"), "");
  }
  EXPECT_EQ(host.Violations(), 0);
}

}  // namespace

// Automatic marks that find no room, and the marks of a document of several artboards: each
// artboard is given its own marks in turn, and marking one leaves the others' marks alone.
namespace {

constexpr const char* kNoRoomMessage = "Not all regmarks are placed because not enough space in the current artboard.";
constexpr const char* kNoArtworkMessage =
    "Could not add regmarks because there is no artwork on the current artboard to place them around.";

// The shown windows of a printed report that show text: {title, their other items as kind: text}.
std::vector<std::pair<std::string, std::vector<std::string>>> MessagesShowing(const std::string& printed,
                                                                              const std::string& text) {
  std::vector<std::pair<std::string, std::vector<std::string>>> shown;
  const nlohmann::json report = nlohmann::json::parse(printed);
  for (const auto& window : report["windows"]) {
    if (window["visible"] != true) continue;
    bool showsText = false;
    std::vector<std::string> others;
    for (const auto& item : window["items"]) {
      if (item["text"] == text) showsText = true;
      else others.push_back(item["kind"].get<std::string>() + ": " + item["text"].get<std::string>());
    }
    if (showsText) shown.emplace_back(window["title"].get<std::string>(), others);
  }
  return shown;
}

// Automatic marks that find room for no mark at all are told as corner marks without room are: the
// critical message (the product's warning) with an empty title and the one button "OK"; marks that
// find some say nothing.
TEST_F(RegmarkOptions, AutoMarksThatPlaceNoMarkTellTheUser) {
  struct Case {
    const char* what;
    std::string document;
    bool room;
  } cases[] = {
      // The art's outline 5 points inside the artboard's edges: no mark fits outside it, and the
      // space it encloses is never looked at.
      {"art up to the edges", "new 300 300\nlayer Artwork\nrect Box 5 295 295 5\n", false},
      {"art with room around it", kBoxDocument, true},
  };
  Start();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string printed;
    ASSERT_EQ(Run(c.document + "menu \"Add Kerbix Register Marks...\"\nui-press front \"Auto Marks\"\nui-press front OK\n" +
                      "report\n" + (c.room ? "" : "ui-press front OK\n"),
                  &printed),
              "");
    const auto shown = MessagesShowing(printed, kNoRoomMessage);
    if (c.room) {
      EXPECT_TRUE(shown.empty());
      EXPECT_FALSE(Marks().empty());
    } else {
      // The empty title shows as one blank; the icon, the text and the one button.
      ASSERT_EQ(shown.size(), 1u);
      EXPECT_EQ(shown[0].first, " ");
      EXPECT_EQ(shown[0].second, (std::vector<std::string>{"picture-label: ", "button: OK"}));
      EXPECT_TRUE(Marks().empty());
    }
    ASSERT_EQ(Run("close\n"), "");
  }
  EXPECT_EQ(host.Violations(), 0);
}

// Three artboards side by side, each with a box of art and room around it. The first artboard is
// the page; the rulers follow the artboard made active.
const char* kThreeArtboards =
    "new 400 400\n"
    "artboard 500 400 900 0 Lid\n"
    "artboard 1000 400 1400 0 Label\n"
    "layer Artwork\n"
    "rect Box 100 300 300 100\n"
    "rect LidBox 600 300 800 100\n"
    "rect LabelBox 1100 300 1300 100\n";

const char* kAutoMarks = "menu \"Add Kerbix Register Marks...\"\nui-press front \"Auto Marks\"\nui-press front OK\n";

class ArtboardMarks : public RegmarkOptions {
 protected:
  // The centres of the current document's marks on each of its artboards, and of those on none.
  std::vector<std::vector<AIRealPoint>> OnArtboards(std::vector<AIRealPoint>* onNone = nullptr) {
    const _AIDocument* doc = host.Docs().Current();
    std::vector<std::vector<AIRealPoint>> on(doc->artboards.size());
    for (const _AIArt* mark : Marks()) {
      const AIRealPoint c = MarkCentre(mark);
      bool placed = false;
      for (size_t i = 0; i < doc->artboards.size(); ++i) {
        const AIRealRect& r = doc->artboards[i].rect;
        if (c.h >= r.left && c.h <= r.right && c.v >= r.bottom && c.v <= r.top) {
          on[i].push_back(c);
          placed = true;
        }
      }
      if (!placed && onNone) onNone->push_back(c);
    }
    return on;
  }
  static bool Same(const std::vector<AIRealPoint>& a, const std::vector<AIRealPoint>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
      if (a[i].h != b[i].h || a[i].v != b[i].v) return false;
    return true;
  }
};

TEST_F(ArtboardMarks, EachArtboardKeepsItsOwnMarksWhenAnotherIsMarked) {
  Start();
  // A mark by hand on the first artboard and one between the artboards, on none.
  ASSERT_EQ(Run(std::string(kThreeArtboards) + "tool \"Kerbix Register Round Mark Tool\"\nclick 30 30\nclick 450 200\n"),
            "");
  std::vector<AIRealPoint> none;
  ASSERT_EQ(OnArtboards(&none)[0].size(), 1u);
  ASSERT_EQ(none.size(), 1u);

  std::string printed;
  ASSERT_EQ(Run(std::string("activate-artboard Lid\n") + kAutoMarks + "report\n", &printed), "");
  EXPECT_TRUE(MessagesShowing(printed, kNoRoomMessage).empty());
  none.clear();
  auto on = OnArtboards(&none);
  EXPECT_TRUE(none.empty());  // the mark on no artboard went
  ASSERT_EQ(on[0].size(), 1u);  // the one by hand on the first artboard stays
  EXPECT_EQ(on[0][0].h, 30);
  ASSERT_FALSE(on[1].empty());
  EXPECT_TRUE(on[2].empty());
  const std::vector<AIRealPoint> lid = on[1];

  ASSERT_EQ(Run(std::string("activate-artboard 3\n") + kAutoMarks + "report\n", &printed), "");
  EXPECT_TRUE(MessagesShowing(printed, kNoRoomMessage).empty());
  on = OnArtboards();
  ASSERT_EQ(on[0].size(), 1u);
  EXPECT_TRUE(Same(on[1], lid));
  ASSERT_FALSE(on[2].empty());
  const std::vector<AIRealPoint> label = on[2];

  // The first artboard again: its mark by hand is replaced, the others' marks stay as they were.
  ASSERT_EQ(Run(std::string("activate-artboard 1\n") + kAutoMarks), "");
  on = OnArtboards();
  ASSERT_FALSE(on[0].empty());
  for (const AIRealPoint& c : on[0]) EXPECT_FALSE(c.h == 30 && c.v == 30);
  EXPECT_TRUE(Same(on[1], lid));
  EXPECT_TRUE(Same(on[2], label));
  EXPECT_EQ(host.Violations(), 0);
}

// Over the project's own documents of several artboards, each artboard in turn given automatic
// marks and corner marks: either it gets marks of its own or the user is told why not (no room, a
// locked mark layer, or no art on it: the second artboard of each but the box is empty; the
// fixture's frame only touches it), and the marks the other artboards got before stay as they were.
TEST_F(ArtboardMarks, EveryArtboardOfTheProjectsDocumentsGetsItsMarksOrTheUserIsTold) {
  namespace fs = std::filesystem;
  const fs::path examples = fs::path(KERBIX_SOURCE_DIR) / "examples";
  const std::string documents[] = {(examples / "sample.sdoc").string(), (examples / "locked-regmark.sdoc").string(),
                                   (examples / "box" / "box.sdoc").string(), "the test fixture"};
  const char* locked = "Could not add regmarks because the regmark layer is locked or hidden.";
  Start();
  int marked = 0, told = 0;
  for (const std::string& document : documents) {
    for (const char* action : {"Auto Marks", "Corner Marks"}) {
      SCOPED_TRACE(document + ", " + action);
      if (document == documents[3]) fixture::MakeFixture(host);
      else ASSERT_EQ(Run("open \"" + document + "\"\n"), "");
      const size_t count = host.Docs().Current()->artboards.size();
      ASSERT_GE(count, 2u);
      std::vector<std::vector<AIRealPoint>> got(count);
      for (size_t i = 0; i < count; ++i) {
        SCOPED_TRACE(i + 1);
        std::string printed;
        // A message the user is shown is confirmed; without one the last line finds no dialog.
        const std::string failed =
            Run("activate-artboard " + std::to_string(i + 1) + "\nmenu \"Add Kerbix Register Marks...\"\n" +
                    "ui-press front \"" + action + "\"\nui-press front OK\nreport\nui-press front OK\n",
                &printed);
        const bool noArtwork = !MessagesShowing(printed, kNoArtworkMessage).empty();
        EXPECT_EQ(noArtwork, i == 1 && document != documents[2]);
        const bool messaged =
            !MessagesShowing(printed, kNoRoomMessage).empty() || !MessagesShowing(printed, locked).empty() || noArtwork;
        EXPECT_EQ(failed.empty(), messaged) << failed;
        // The box's sheets have room around their art: each gets its marks.
        if (document == documents[2]) {
          EXPECT_FALSE(messaged);
        }
        const auto on = OnArtboards();
        if (messaged) ++told;
        else {
          EXPECT_FALSE(on[i].empty());
          ++marked;
        }
        got[i] = on[i];
        for (size_t j = 0; j < i; ++j) EXPECT_TRUE(Same(on[j], got[j])) << "artboard " << j + 1;
      }
      ASSERT_EQ(Run("close\n"), "");
    }
  }
  // The documents have artboards of both kinds.
  EXPECT_GT(marked, 0);
  EXPECT_GT(told, 0);
  EXPECT_EQ(host.Violations(), 0);
}

// Naming an artboard the document does not have stops the script, naming it; numbers count from 1.
TEST_F(ArtboardMarks, ActivatingAnArtboardThatIsNotThereFails) {
  Start();
  EXPECT_NE(Run(std::string(kThreeArtboards) + "activate-artboard Lids\n").find("no artboard named \"Lids\""),
            std::string::npos);
  EXPECT_NE(Run("activate-artboard 4\n"), "");
  EXPECT_NE(Run("activate-artboard 0\n"), "");
  EXPECT_EQ(host.Docs().Current()->activeArtboard, 0);
  ASSERT_EQ(Run("activate-artboard 2\n"), "");
  EXPECT_EQ(host.Docs().Current()->activeArtboard, 1);
}

}  // namespace

// A document of one artboard: the placements around all of its artwork, the page the grid's limit.
namespace {

// Round marks at weight 0: d = 6 mm = 17.007874. Corner marks of the box (100, 300)-(500, 100) on a
// 600 x 400 page: L = 82.992126, R = 517.007874, T = 317.007874, Bt = 82.992126; W = 434.015748, and
// W - m = 150.56 >= 2d, so the orientation mark lies at (L + 283.46, Bt), before the corners from
// the top left clockwise. Auto marks at the slider's right end around the box (100, 250)-(300, 100):
// the range is 10 (200 / 144 is below 11), so n = 10. s = 1.1d = 18.708661; lx = ly = max(8.503937,
// 100 - 3s) - 2s = 6.456693; ex = min(591.496, 356.126) + 5s - lx = 443.212598, ey = min(391.496,
// 306.126) + 5s - ly = 393.212598; gx = 23, gy = 21, steps 19.270113 and 18.724409. The box's
// outline (stroke 1, hit within 1.5) encloses its inside; the free ring about two cells out gives
// candidates, 10 target columns and trunc(10 x 393.2 / 443.2 + 0.5) = 9 rows pick cells (3, 4),
// (3, 13), (10, 3), (10, 15), (17, 4), (17, 13), and none of them crowds another (144 apart or more).
// Art on no artboard counts: with a second box (100, -20)-(300, -60) below the artboard the corner
// marks go around both, from (100, -60) to (300, 300): Bt = -77.007874, so the orientation mark and
// the two lower corners have no room, the two upper corners are drawn and the user is told.
TEST_F(RegmarkOptions, ADocumentOfOneArtboardGetsTheMarksAroundAllItsArtwork) {
  struct Case {
    const char* what;
    const char* document;
    const char* lines;  // in the dialog, ending it
    std::vector<AIRealPoint> centres;
  } cases[] = {
      {"corner marks", "new 600 400\nlayer Artwork\nrect Box 100 300 500 100\n",
       "ui-press front \"Corner Marks\"\nui-press front OK\n",
       {{366.452126, 82.992126},
        {82.992126, 317.007874},
        {517.007874, 317.007874},
        {517.007874, 82.992126},
        {82.992126, 82.992126}}},
      {"corner marks around art off the artboard too",
       "new 600 400\nlayer Artwork\nrect Box 100 300 300 100\nrect Aside 100 -20 300 -60\n",
       "ui-press front \"Corner Marks\"\nui-press front OK\nui-press front OK\n",
       {{82.992126, 317.007874}, {317.007874, 317.007874}}},
      {"auto marks", kBoxDocument, "ui-press front \"Auto Marks\"\nui-key front Tab\nui-key front End\nui-press front OK\n",
       {{64.267032, 90.716535},
        {64.267032, 259.236220},
        {199.157823, 62.629921},
        {199.157823, 287.322835},
        {334.048613, 90.716535},
        {334.048613, 259.236220}}},
  };
  Start();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(Run(std::string(c.document) + "menu \"Add Kerbix Register Marks...\"\n" + c.lines), "");
    const std::vector<const _AIArt*> marks = Marks();
    ASSERT_EQ(marks.size(), c.centres.size());
    for (size_t i = 0; i < marks.size(); ++i) {
      const AIRealPoint centre = RoundCentre(marks[i]);
      EXPECT_NEAR(centre.h, c.centres[i].h, 1e-5) << i;
      EXPECT_NEAR(centre.v, c.centres[i].v, 1e-5) << i;
    }
    ASSERT_EQ(Run("close\n"), "");
  }
  EXPECT_EQ(host.Violations(), 0);
}

}  // namespace

// Documents of several sheets: each sheet's automatic marks go around its own art alone; marks are
// never removed without new ones or a word; a "Regmark" layer the user locked or hid stays as it is.
namespace {

constexpr const char* kLockedMessage = "Could not add regmarks because the regmark layer is locked or hidden.";
constexpr double kSheetOffset = 500;  // between the sheets of kThreeArtboards

std::string PlaceMarks(const char* action, const char* quantity = "") {
  return std::string("menu \"Add Kerbix Register Marks...\"\nui-press front \"") + action + "\"\n" + quantity +
         "ui-press front OK\n";
}

// Each sheet of three identical ones marked in turn gets the box's five corner marks around its own
// box: d = 17.007874, W = 200 + 2d = 234.015748 is below m + 2d and above 4d, so the orientation
// mark lies in the middle of the bottom side, before the corners from the top left clockwise; on
// sheet k they lie 500 k further right. The sheets marked before keep theirs.
TEST_F(ArtboardMarks, EachOfThreeIdenticalSheetsGetsTheSameCornerMarksAroundItsOwnArt) {
  const AIRealPoint first[] = {{200, 82.992126},
                               {82.992126, 317.007874},
                               {317.007874, 317.007874},
                               {317.007874, 82.992126},
                               {82.992126, 82.992126}};
  Start();
  ASSERT_EQ(Run(kThreeArtboards), "");
  for (size_t sheet = 0; sheet < 3; ++sheet) {
    SCOPED_TRACE(sheet + 1);
    std::string printed;
    ASSERT_EQ(Run("activate-artboard " + std::to_string(sheet + 1) + "\n" + PlaceMarks("Corner Marks") + "report\n",
                  &printed),
              "");
    EXPECT_TRUE(MessagesShowing(printed, kNoRoomMessage).empty());
    const auto on = OnArtboards();
    for (size_t j = 0; j < 3; ++j) {
      if (j > sheet) {
        EXPECT_TRUE(on[j].empty()) << "sheet " << j + 1;
        continue;
      }
      ASSERT_EQ(on[j].size(), 5u) << "sheet " << j + 1;
      for (size_t i = 0; i < 5; ++i) {
        EXPECT_NEAR(on[j][i].h, first[i].h + kSheetOffset * j, 1e-5) << "sheet " << j + 1 << ", mark " << i;
        EXPECT_NEAR(on[j][i].v, first[i].v, 1e-5) << "sheet " << j + 1 << ", mark " << i;
      }
    }
  }
  EXPECT_EQ(host.Violations(), 0);
}

// Auto marks at the slider's right end on each of the same three sheets: the same marks on each,
// shifted by the sheet's offset, and the sheets marked before keep theirs.
TEST_F(ArtboardMarks, EachOfThreeIdenticalSheetsGetsTheSameAutoMarks) {
  Start();
  ASSERT_EQ(Run(kThreeArtboards), "");
  std::vector<AIRealPoint> first;
  for (size_t sheet = 0; sheet < 3; ++sheet) {
    SCOPED_TRACE(sheet + 1);
    ASSERT_EQ(Run("activate-artboard " + std::to_string(sheet + 1) + "\n" +
                  PlaceMarks("Auto Marks", "ui-key front Tab\nui-key front End\n")),
              "");
    const auto on = OnArtboards();
    if (sheet == 0) first = on[0];
    ASSERT_GE(first.size(), 4u);
    for (size_t j = 0; j <= sheet; ++j) {
      ASSERT_EQ(on[j].size(), first.size()) << "sheet " << j + 1;
      for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_NEAR(on[j][i].h, first[i].h + kSheetOffset * j, 1e-4) << "sheet " << j + 1 << ", mark " << i;
        EXPECT_NEAR(on[j][i].v, first[i].v, 1e-4) << "sheet " << j + 1 << ", mark " << i;
      }
    }
    for (size_t j = sheet + 1; j < 3; ++j) EXPECT_TRUE(on[j].empty()) << "sheet " << j + 1;
  }
  EXPECT_EQ(host.Violations(), 0);
}

// A sheet larger than the document's first artboard gets the auto marks it would get as a document
// of its own: the grid spans that sheet, not a page of the first artboard's size laid at its corner.
TEST_F(ArtboardMarks, ASheetGetsTheAutoMarksItWouldGetAsADocumentOfItsOwn) {
  Start();
  const std::string maxQuantity = "ui-key front Tab\nui-key front End\n";
  ASSERT_EQ(Run("new 600 400\nlayer Artwork\nrect Box 350 300 550 100\n" + PlaceMarks("Auto Marks", maxQuantity.c_str())),
            "");
  const std::vector<AIRealPoint> alone = OnArtboards()[0];
  ASSERT_GE(alone.size(), 4u);
  ASSERT_EQ(Run("close\nnew 400 400\nartboard 500 400 1100 0 Wide\nlayer Artwork\nrect Small 100 300 300 100\n"
                "rect Box 850 300 1050 100\nactivate-artboard Wide\n" +
                PlaceMarks("Auto Marks", maxQuantity.c_str())),
            "");
  const std::vector<AIRealPoint> wide = OnArtboards()[1];
  ASSERT_EQ(wide.size(), alone.size());
  for (size_t i = 0; i < alone.size(); ++i) {
    EXPECT_NEAR(wide[i].h, alone[i].h + kSheetOffset, 1e-4) << i;
    EXPECT_NEAR(wide[i].v, alone[i].v, 1e-4) << i;
  }
  EXPECT_EQ(host.Violations(), 0);
}

// The current document's layer of that title.
_AILayer* LayerTitled(Host& host, const std::string& title) {
  for (_AILayer* layer : host.Docs().Current()->layers)
    if (layer->title == title) return layer;
  return nullptr;
}

// With no art to go around on the sheet in front (none at all, none on that sheet, or all of it on
// a hidden layer), neither placement removes a mark: the user's marks stay, and the user is told in
// the product's critical message with an empty title and the one button "OK".
TEST_F(ArtboardMarks, WithoutArtToGoAroundTheMarksStayAndTheUserIsTold) {
  const std::string byHand = "tool \"Kerbix Register Round Mark Tool\"\nclick 30 30\nclick 370 370\n";
  struct Case {
    const char* what;
    std::string document;
    const char* hidden;  // the layer the user hid, or null
  } cases[] = {
      {"marks only, one artboard", "new 400 400\n" + byHand, nullptr},
      {"marks only, three artboards",
       "new 400 400\nartboard 500 400 900 0 Lid\nartboard 1000 400 1400 0 Label\n" + byHand +
           "activate-artboard Lid\nclick 530 30\n",
       nullptr},
      {"art on the other sheets only",
       "new 400 400\nartboard 500 400 900 0 Lid\nlayer Artwork\nrect Box 100 300 300 100\n" + byHand +
           "activate-artboard Lid\nclick 530 30\n",
       nullptr},
      {"the art on a hidden layer", std::string(kBoxDocument) + byHand, "Artwork"},
  };
  Start();
  for (const Case& c : cases) {
    for (const char* action : {"Auto Marks", "Corner Marks"}) {
      SCOPED_TRACE(std::string(c.what) + ", " + action);
      ASSERT_EQ(Run(c.document), "");
      if (c.hidden) {
        _AILayer* layer = LayerTitled(host, c.hidden);
        ASSERT_NE(layer, nullptr);
        layer->visible = false;
      }
      const std::vector<const _AIArt*> before = Marks();
      ASSERT_FALSE(before.empty());
      std::string printed;
      ASSERT_EQ(Run(PlaceMarks(action) + "report\nui-press front OK\n", &printed), "");
      const auto shown = MessagesShowing(printed, kNoArtworkMessage);
      ASSERT_EQ(shown.size(), 1u);
      EXPECT_EQ(shown[0].first, " ");
      EXPECT_EQ(shown[0].second, (std::vector<std::string>{"picture-label: ", "button: OK"}));
      EXPECT_EQ(Marks(), before);
      ASSERT_EQ(Run("close\n"), "");
    }
  }
  EXPECT_EQ(host.Violations(), 0);
}

// A "Regmark" layer the user locked or hid is left as it is, with its marks, on a document of one
// artboard as on one of several; the user is told as a click with a tool on it tells.
TEST_F(ArtboardMarks, ALockedOrHiddenRegmarkLayerIsNeverChanged) {
  struct Case {
    const char* what;
    std::string document;
    bool locked;  // else hidden
  } cases[] = {
      {"one artboard, locked", kBoxDocument, true},
      {"one artboard, hidden", kBoxDocument, false},
      {"three artboards, locked", kThreeArtboards, true},
      {"three artboards, hidden", kThreeArtboards, false},
  };
  Start();
  for (const Case& c : cases) {
    for (const char* action : {"Auto Marks", "Corner Marks"}) {
      SCOPED_TRACE(std::string(c.what) + ", " + action);
      ASSERT_EQ(Run(c.document + "tool \"Kerbix Register Round Mark Tool\"\nclick 30 30\nclick 60 30\n"), "");
      _AILayer* layer = LayerTitled(host, "Regmark");
      ASSERT_NE(layer, nullptr);
      (c.locked ? layer->editable : layer->visible) = false;
      const std::vector<const _AIArt*> before = Marks();
      ASSERT_EQ(before.size(), 2u);
      std::string printed;
      ASSERT_EQ(Run(PlaceMarks(action) + "report\nui-press front OK\n", &printed), "");
      EXPECT_EQ(MessagesShowing(printed, kLockedMessage).size(), 1u);
      EXPECT_EQ(LayerTitled(host, "Regmark"), layer);
      EXPECT_EQ(layer->editable, !c.locked);
      EXPECT_EQ(layer->visible, c.locked);
      EXPECT_EQ(Marks(), before);
      ASSERT_EQ(Run("close\n"), "");
    }
  }
  EXPECT_EQ(host.Violations(), 0);
}

}  // namespace
