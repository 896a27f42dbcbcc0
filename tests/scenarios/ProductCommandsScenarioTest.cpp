// What the product's commands do to the palettes around them, as a person works: the line types
// and material palettes after the preferences dialog, the QR / USC palette after the dialogs that
// cover it, the QR / USC timer the line types palette starts, and its preview of a document
// without artboards.
#include <QImage>
#include <string>
#include <vector>

#include "PaletteScript.h"

namespace {

constexpr const char* kLineTypes = "Create Line Type Layers";
constexpr const char* kMaterials = "Assign Cut Material";

class ProductCommands : public PaletteScript {
 protected:
  // The texts of the entries of the palette's list.
  std::vector<std::string> Entries(const std::string& palette) {
    std::vector<std::string> texts;
    const nlohmann::json list = Item(palette, "list#1");
    for (const auto& entry : list["entries"]) texts.push_back(entry["text"]);
    return texts;
  }
  bool TimerActive(const std::string& name) { return Flag("timers", "name", name, "active"); }
  bool PanelVisible(const std::string& title) { return Flag("panels", "title", title, "visible"); }

 private:
  // The flag of the entry of a report section whose key is value.
  bool Flag(const char* section, const char* key, const std::string& value, const char* flag) {
    const nlohmann::json report = Report();
    for (const auto& entry : report[section])
      if (entry[key] == value) return entry[flag];
    ADD_FAILURE() << "no " << section << " entry " << value;
    return false;
  }
};

// The palettes offer what the preferences hold once the user has confirmed the preferences
// dialog; a dialog the user cancels leaves them as they were.
TEST_F(ProductCommands, ThePalettesReloadTheirListsAfterThePreferencesOKAndNotAfterCancel) {
  ASSERT_EQ(Run("new 600 400\npanel \"Create Line Type Layers\" show\npanel \"Assign Cut Material\" show\n"), "");
  const std::vector<std::string> lineTypes = Entries(kLineTypes), materials = Entries(kMaterials);
  ASSERT_GE(lineTypes.size(), 2u);
  ASSERT_GE(materials.size(), 2u);
  for (const char* button : {"Cancel", "OK"}) {
    SCOPED_TRACE(button);
    // The preferences now enable one entry of each: the dialog shows that, and its OK stores it.
    host.Prefs().Set("Kerbix/Line Types", "Standard", lineTypes.front());
    host.Prefs().Set("Kerbix/Materials", "Standard", materials.front());
    ASSERT_EQ(Run(std::string("menu \"Kerbix Preferences...\"\nui-press front ") + button + "\n"), "");
    const bool ok = std::string(button) == "OK";
    EXPECT_EQ(Entries(kLineTypes), ok ? std::vector<std::string>{lineTypes.front()} : lineTypes);
    EXPECT_EQ(Entries(kMaterials), ok ? std::vector<std::string>{materials.front()} : materials);
  }
  EXPECT_EQ(host.Violations(), 0);
}

// The register-mark options and the preferences dialog, however they end, show a QR / USC palette
// that was shown anew (which starts its timer), and leave a hidden one hidden.
TEST_F(ProductCommands, TheDialogsShowAShownQRUSCPaletteAgain) {
  const char* dialogs[] = {"menu \"Add Kerbix Register Marks...\"\nui-press front Cancel\n",
                           "menu \"Add Kerbix Register Marks...\"\nui-press front \"Marks Manually\"\nui-press front OK\n",
                           "menu \"Kerbix Preferences...\"\nui-press front Cancel\n",
                           "menu \"Kerbix Preferences...\"\nui-press front OK\n"};
  ASSERT_EQ(Run("new 600 400\nrect Box 100 300 500 100\n"), "");
  for (const char* dialog : dialogs) {
    SCOPED_TRACE(dialog);
    for (bool shown : {true, false}) {
      ASSERT_EQ(Run(std::string("panel \"QR / USC\" ") + (shown ? "show" : "hide") + "\ntick\n"), "");
      ASSERT_FALSE(TimerActive("QRCodeDialogTimer"));
      ASSERT_EQ(Run(dialog), "");
      EXPECT_EQ(TimerActive("QRCodeDialogTimer"), shown) << (shown ? "shown" : "hidden");
      EXPECT_EQ(PanelVisible("QR / USC"), shown);
    }
  }
  EXPECT_EQ(host.Violations(), 0);
}

// Showing and hiding the line types palette both start the QR / USC timer.
TEST_F(ProductCommands, ShowingOrHidingTheLineTypesPaletteStartsTheQRUSCTimer) {
  ASSERT_EQ(Run("new 600 400\n"), "");
  for (const char* action : {"show", "hide", "show", "hide"}) {
    SCOPED_TRACE(action);
    ASSERT_EQ(Run("tick\n"), "");
    ASSERT_FALSE(TimerActive("QRCodeDialogTimer"));
    ASSERT_EQ(Run(std::string("panel \"Create Line Type Layers\" ") + action + "\n"), "");
    EXPECT_TRUE(TimerActive("QRCodeDialogTimer"));
  }
}

// A document without artboards is rasterized whole into the preview layer.
TEST_F(ProductCommands, ADocumentWithoutArtboardsGetsOnePreviewOfItAll) {
  ASSERT_EQ(Run("new 300 200\nrect Box 20 180 280 20\nmenu \"Create Line Type Layers\"\n"), "");
  Doc()->artboards.clear();
  ASSERT_EQ(Run("ui-press \"Create Line Type Layers\" Generate\n"), "");
  const _AILayer* preview = Doc()->layers.front();
  ASSERT_EQ(preview->title, "Pelvo Preview Image");
  EXPECT_FALSE(preview->editable);
  ASSERT_EQ(preview->group->children.size(), 1u);
  const _AIArt* raster = preview->group->children[0];
  EXPECT_EQ(raster->type, kRasterArt);
  QImage image = QImage::fromData(reinterpret_cast<const uchar*>(raster->raster.data()),
                                  static_cast<int>(raster->raster.size()), "PNG");
  // The longer side of the document spans 1024 pixels.
  EXPECT_EQ(std::max(image.width(), image.height()), 1024);
}

}  // namespace
