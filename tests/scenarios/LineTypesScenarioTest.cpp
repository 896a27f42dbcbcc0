// The line types palette of the real bundle, driven by a person at its window: line-type layers,
// styling and moving the selection, the flyout's move of all line-typed art and the raster
// preview layer.
#include <QColor>
#include <QImage>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>

#include "PaletteScript.h"
#include "kerbix/ArtTree.h"
#include "kerbix/DocumentColors.h"
#include "kerbix/DocumentRecords.h"

namespace {

constexpr const char* kPalette = "Create Line Type Layers";

std::vector<std::string> Titles(const _AIDocument* doc) {
  std::vector<std::string> titles;
  for (const _AILayer* layer : doc->layers) titles.push_back(layer->title);
  return titles;
}

std::vector<std::string> ArtNames(const _AILayer* layer) {
  std::vector<std::string> names;
  for (const _AIArt* art : layer->group->children) names.push_back(art->name);
  return names;
}

const _AIArt* Named(const _AIDocument* doc, const std::string& name) {
  std::vector<_AIArt*> found = kerbix_host::FindArtByName(doc, name);
  return found.size() == 1 ? found.front() : nullptr;
}

QImage Pixels(const _AIArt* raster) {
  return QImage::fromData(reinterpret_cast<const uchar*>(raster->raster.data()), static_cast<int>(raster->raster.size()),
                          "PNG");
}

constexpr const char* kJob =
    "new 600 400\n"
    "rect Box 50 350 550 50\n"
    "path Fold 50 200 550 200\n"
    "path Window 200 300 400 300 400 250 200 250 closed\n"
    "menu \"Create Line Type Layers\"\n";

// Shown again, the palette follows the selection.
constexpr const char* kShowAgain =
    "panel \"Create Line Type Layers\" hide\n"
    "panel \"Create Line Type Layers\" show\n";

TEST_F(PaletteScript, TwoLineTypesChosenWithoutSelectionMakeTheirLayersInListOrder) {
  ASSERT_EQ(Run(kJob), "");
  // One line type: the button makes one layer.
  ASSERT_EQ(Run("ui-choose \"Create Line Type Layers\" list#1 Crease\n"), "");
  EXPECT_FALSE(Item(kPalette, "Create Line Type Layer").is_null());
  // A second one, chosen below it in the list but picked first: the layers follow the list.
  ASSERT_EQ(Run("ui-press \"Create Line Type Layers\" \"Through Cut\" ctrl\n"
                "ui-press \"Create Line Type Layers\" \"Create Line Type Layers\"\n"),
            "");
  EXPECT_EQ(Titles(Doc()), (std::vector<std::string>{"Through Cut", "Crease", "Layer 1"}));
  // Made again, nothing is doubled.
  ASSERT_EQ(Run("ui-press \"Create Line Type Layers\" \"Create Line Type Layers\"\n"), "");
  EXPECT_EQ(Titles(Doc()), (std::vector<std::string>{"Through Cut", "Crease", "Layer 1"}));
  EXPECT_EQ(host.Violations(), 0);
}

TEST_F(PaletteScript, ChoosingALineTypeStylesTheSelectionAndTheMoveButtonPutsItOnItsLayer) {
  ASSERT_EQ(Run(std::string(kJob) + "select Box\n" + kShowAgain + "ui-choose \"Create Line Type Layers\" list#1 \"Through Cut\"\n"),
            "");
  const _AIArt* box = Named(Doc(), "Box");
  ASSERT_NE(box, nullptr);
  const AIPathStyle& style = box->style;
  EXPECT_FALSE(style.fillPaint);
  EXPECT_TRUE(style.strokePaint);
  EXPECT_TRUE(style.stroke.overprint);
  EXPECT_DOUBLE_EQ(style.stroke.width, 1.0);
  ASSERT_EQ(style.stroke.color.kind, kCustomColor);
  auto* colour = reinterpret_cast<const _AICustomColor*>(style.stroke.color.c.c.color);
  EXPECT_EQ(colour->name, "Through Cut");
  EXPECT_EQ(colour->definition.kind, kCustomThreeColor);
  EXPECT_EQ(colour->definition.c.rgb.red, 1);
  EXPECT_EQ(colour->definition.c.rgb.green, 0);
  EXPECT_EQ(colour->definition.c.rgb.blue, 0);
  EXPECT_TRUE(colour->definition.flag & kCustomSpotColor);
  // The line type is a swatch of its group.
  const _AISwatchGroup* group = nullptr;
  for (const _AISwatchGroup* g : Doc()->swatches->groups)
    if (g->name == "Cut Line Types") group = g;
  ASSERT_NE(group, nullptr);
  std::vector<std::string> swatches;
  for (const _AISwatch* s : kerbix_host::SwatchesOf(group)) swatches.push_back(s->name);
  EXPECT_EQ(swatches, std::vector<std::string>{"Through Cut"});
  // The other paths are untouched.
  EXPECT_NE(Named(Doc(), "Fold")->style.stroke.color.kind, kCustomColor);
  // Styling leaves the create button's text as it was.
  EXPECT_FALSE(Item(kPalette, "Create Line Type Layer").is_null());

  ASSERT_EQ(Run(std::string(kShowAgain) + "ui-press \"Create Line Type Layers\" \"Move Selection to Line Type Layers\"\n"), "");
  ASSERT_EQ(Titles(Doc()).front(), "Through Cut");
  EXPECT_EQ(ArtNames(Doc()->layers.front()), std::vector<std::string>{"Box"});
  EXPECT_EQ(ArtNames(Doc()->layers.back()), (std::vector<std::string>{"Window", "Fold"}));
  EXPECT_EQ(host.Violations(), 0);
}

TEST_F(PaletteScript, MoveAllFromTheFlyoutPutsEveryLineTypedPathOnItsLayer) {
  ASSERT_EQ(Run(std::string(kJob) + "select Box\n" + kShowAgain + "ui-choose \"Create Line Type Layers\" list#1 \"Through Cut\"\n" +
                "select Fold\n" + kShowAgain + "ui-choose \"Create Line Type Layers\" list#1 Crease\n" +
                "select-none\n"
                "ui-flyout \"Create Line Type Layers\" \"Move all to Line Type Layers\"\n"),
            "");
  std::vector<std::string> titles = Titles(Doc());
  ASSERT_EQ(titles.size(), 3u);
  EXPECT_EQ(titles.back(), "Layer 1");
  for (const _AILayer* layer : Doc()->layers) {
    if (layer->title == "Through Cut") {
      EXPECT_EQ(ArtNames(layer), std::vector<std::string>{"Box"});
    } else if (layer->title == "Crease") {
      EXPECT_EQ(ArtNames(layer), std::vector<std::string>{"Fold"});
    }
  }
  EXPECT_EQ(ArtNames(Doc()->layers.back()), std::vector<std::string>{"Window"});
  EXPECT_EQ(host.Violations(), 0);
}

TEST_F(PaletteScript, TheSelectionsLineTypesAreSelectedAndThenOnlyOneAtATime) {
  ASSERT_EQ(Run(std::string(kJob) + "select Box\n" + kShowAgain + "ui-choose \"Create Line Type Layers\" list#1 \"Through Cut\"\n" +
                "select Fold\n" + kShowAgain + "ui-choose \"Create Line Type Layers\" list#1 Crease\n" +
                "select Box Fold\n"),
            "");
  nlohmann::json list = Item(kPalette, "list#1");
  EXPECT_EQ(list["value"], (nlohmann::json{"Through Cut", "Crease"}));
  EXPECT_TRUE(Item(kPalette, "Move Selection to Line Type Layers")["visible"].get<bool>());
  EXPECT_FALSE(Item(kPalette, "Create Line Type Layer")["visible"].get<bool>());
  // One entry at a time now, even with Ctrl held: both paths become scores.
  ASSERT_EQ(Run("ui-press \"Create Line Type Layers\" Score ctrl\n"), "");
  EXPECT_EQ(Item(kPalette, "list#1")["value"], nlohmann::json{"Score"});
  for (const char* name : {"Box", "Fold"}) {
    auto* colour = reinterpret_cast<const _AICustomColor*>(Named(Doc(), name)->style.stroke.color.c.c.color);
    EXPECT_EQ(colour->name, "Score") << name;
  }
  // Without line types in the selection several entries may be chosen again.
  ASSERT_EQ(Run(std::string("select-none\n") + kShowAgain +
                "ui-choose \"Create Line Type Layers\" list#1 Score\n"
                "ui-press \"Create Line Type Layers\" Zipper ctrl\n"),
            "");
  EXPECT_EQ(Item(kPalette, "list#1")["value"], (nlohmann::json{"Zipper", "Score"}));
  EXPECT_EQ(host.Violations(), 0);
}

TEST_F(PaletteScript, WithoutADocumentThePaletteIsDisabled) {
  ASSERT_EQ(Run("menu \"Create Line Type Layers\"\n"), "");
  EXPECT_FALSE(Item(kPalette, "Generate")["enabled"].get<bool>());
  EXPECT_FALSE(Item(kPalette, "list#1")["enabled"].get<bool>());
  ASSERT_EQ(Run(std::string("new 300 300\n") + kShowAgain), "");
  EXPECT_TRUE(Item(kPalette, "Generate")["enabled"].get<bool>());
}

// The preview layer: one locked layer on top, one raster per artboard, the longer side of the
// page 1024 pixels, the art drawn into it; made again it replaces the old one.
TEST_F(PaletteScript, GenerateMakesOneLockedPreviewLayerWithARasterPerArtboard) {
  ASSERT_EQ(Run("new 2000 1000\n"
                "artboard 2100 1000 2500 600 Lid\n"
                "rect Box 100 900 1900 100\n"
                "select Box\n"
                "menu \"Create Line Type Layers\"\n"
                "ui-choose \"Create Line Type Layers\" list#1 \"Through Cut\"\n"
                "ui-press \"Create Line Type Layers\" Generate\n"
                "ui-press \"Create Line Type Layers\" Generate\n"),
            "");
  std::vector<std::string> titles = Titles(Doc());
  ASSERT_EQ(std::count(titles.begin(), titles.end(), "Pelvo Preview Image"), 1);
  const _AILayer* preview = Doc()->layers.front();
  ASSERT_EQ(preview->title, "Pelvo Preview Image");
  EXPECT_FALSE(preview->editable);
  ASSERT_EQ(preview->group->children.size(), 2u);
  // Placed inside on top, the second artboard's raster is in front.
  const _AIArt* lid = preview->group->children[0];
  const _AIArt* page = preview->group->children[1];
  ASSERT_EQ(page->type, kRasterArt);
  ASSERT_EQ(lid->type, kRasterArt);
  ASSERT_TRUE(page->box.has_value());
  EXPECT_EQ(page->box->left, 0);
  EXPECT_EQ(page->box->top, 1000);
  EXPECT_EQ(page->box->right, 2000);
  EXPECT_EQ(page->box->bottom, 0);
  QImage image = Pixels(page);
  // 1024 / (2000 / 72) pixels per inch, about 36.9.
  EXPECT_EQ(image.width(), 1024);
  EXPECT_EQ(image.height(), 512);
  EXPECT_EQ(Pixels(lid).width(), static_cast<int>(std::ceil(400 / 72.0 * 1024 / (2000 / 72.0))));
  // The box's red stroke runs down its left side at x 100; the page's middle is empty.
  int x = static_cast<int>(100 * 1024 / 2000.0), y = 256;
  bool red = false;
  for (int dx = -2; dx <= 2; ++dx) {
    QColor c = image.pixelColor(x + dx, y);
    if (c.red() > 200 && c.green() < c.red() - 60) red = true;
  }
  EXPECT_TRUE(red);
  EXPECT_EQ(image.pixelColor(512, 256), QColor(Qt::white));
  // The progress showed its text and ran to the end.
  const auto& log = host.CallLog();
  EXPECT_NE(std::find(log.begin(), log.end(), "progress Generating Pelvo Preview Image layer..."), log.end());
  bool ranToTheEnd = false;
  for (const std::string& entry : log) {
    int current = -1, total = -1;
    if (std::sscanf(entry.c_str(), "progress %d of %d", &current, &total) == 2 && total > 0 && current == total)
      ranToTheEnd = true;
  }
  EXPECT_TRUE(ranToTheEnd);
  EXPECT_EQ(host.Violations(), 0);
}

TEST_F(PaletteScript, TheRasterIsKeptInTheSavedDocument) {
  std::filesystem::path file = shared / "preview.sdoc";
  ASSERT_EQ(Run("new 300 200\n"
                "rect Box 20 180 280 20\n"
                "menu \"Create Line Type Layers\"\n"
                "ui-press \"Create Line Type Layers\" Generate\n"
                "save-as " + file.string() + "\nclose\nopen " + file.string() + "\n"),
            "");
  const _AILayer* preview = Doc()->layers.front();
  ASSERT_EQ(preview->title, "Pelvo Preview Image");
  ASSERT_EQ(preview->group->children.size(), 1u);
  QImage image = Pixels(preview->group->children[0]);
  EXPECT_EQ(image.width(), 1024);
  // The box's black stroke along its bottom at y 20 (pixel row from the top).
  int row = static_cast<int>((200 - 20) * 1024 / 300.0);
  bool dark = false;
  for (int dy = -2; dy <= 2; ++dy)
    if (image.pixelColor(512, row + dy).lightness() < 160) dark = true;
  EXPECT_TRUE(dark);

  // Pixels that are no base64 PNG make the file unreadable, not a broken image.
  std::ifstream in(file);
  nlohmann::json saved = nlohmann::json::parse(in);
  std::function<void(nlohmann::json&)> spoil = [&](nlohmann::json& j) {
    if (j.is_object() && j.contains("raster")) j["raster"] = "iVBOR*not base64*";
    if (j.is_object() || j.is_array())
      for (auto& child : j) spoil(child);
  };
  spoil(saved);
  std::filesystem::path spoilt = shared / "spoilt.sdoc";
  std::ofstream(spoilt) << saved.dump();
  EXPECT_NE(Run("open " + spoilt.string() + "\n"), "");
}

// A page without size has nothing to divide by: the preview then takes the host's 72 pixels per
// inch instead of an endless resolution.
TEST_F(PaletteScript, APageWithoutSizeIsRasterizedAtSeventyTwoPixelsPerInch) {
  ASSERT_EQ(Run("new 300 200\nrect Box 20 180 280 20\nmenu \"Create Line Type Layers\"\n"), "");
  Doc()->width = 0;
  Doc()->height = 0;
  ASSERT_EQ(Run("ui-press \"Create Line Type Layers\" Generate\n"), "");
  const _AILayer* preview = Doc()->layers.front();
  ASSERT_EQ(preview->title, "Pelvo Preview Image");
  ASSERT_EQ(preview->group->children.size(), 1u);
  QImage image = Pixels(preview->group->children[0]);
  EXPECT_EQ(image.width(), 300);
  EXPECT_EQ(image.height(), 200);
  EXPECT_EQ(host.Violations(), 0);
}

}  // namespace
