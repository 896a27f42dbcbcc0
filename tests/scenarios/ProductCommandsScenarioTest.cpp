// What the product's commands do to the palettes around them, as a person works: the line types
// and material palettes after the preferences dialog, the QR / USC palette after the dialogs that
// cover it, the QR / USC timer the palettes start, the flyout entries every palette shares, and
// the line types palette's preview of a document without artboards.
#include <QImage>
#include <string>
#include <vector>

#include "PaletteScript.h"
#include "kerbix/DocumentRecords.h"
#include "kerbix/Preferences.h"

namespace {

constexpr const char* kLineTypes = "Create Line Type Layers";
constexpr const char* kMaterials = "Assign Cut Material";
constexpr const char* kQRUSC = "QR / USC";
constexpr const char* kExportPalette = "Export Production Files";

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
  // The panel's flyout entries as "ID TEXT", in the menu's order.
  std::vector<std::string> Flyout(const std::string& title) {
    std::vector<std::string> entries;
    const nlohmann::json report = Report();
    for (const auto& panel : report["panels"])
      if (panel["title"] == title)
        for (const auto& entry : panel["flyout"])
          entries.push_back(std::to_string(entry["id"].get<int>()) + " " + entry["text"].get<std::string>());
    return entries;
  }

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

// The material palette starts the QR / USC timer when shown and when hidden, as the line types
// palette does (above); the QR / USC palette starts it only when shown.
TEST_F(ProductCommands, TheQRUSCTimerStartsOnShowingAPaletteAndOnHidingTheMaterialPalette) {
  const struct {
    const char* palette;
    bool whenHidden;
  } cases[] = {{kMaterials, true}, {kQRUSC, false}};
  ASSERT_EQ(Run("new 600 400\n"), "");
  for (const auto& c : cases) {
    for (bool show : {true, false, true, false}) {
      SCOPED_TRACE(std::string(c.palette) + (show ? " shown" : " hidden"));
      ASSERT_EQ(Run("tick\n"), "");
      ASSERT_FALSE(TimerActive("QRCodeDialogTimer"));
      ASSERT_EQ(Run(std::string("panel \"") + c.palette + "\" " + (show ? "show" : "hide") + "\n"), "");
      EXPECT_EQ(TimerActive("QRCodeDialogTimer"), show || c.whenHidden);
    }
  }
  EXPECT_EQ(host.Violations(), 0);
}

// Each palette's flyout starts with the same two entries, and from each palette they open the
// export palette and the preferences dialog.
TEST_F(ProductCommands, EveryPalettesFlyoutOpensTheExportPaletteAndThePreferences) {
  const std::vector<std::string> shared = {"1 Export Production Files...", "2 Kerbix Preferences..."};
  const struct {
    const char* palette;
    std::vector<std::string> flyout;
  } cases[] = {{kLineTypes, {shared[0], shared[1], "3 Move all to Line Type Layers"}},
               {kMaterials, shared},
               {kQRUSC, shared}};
  ASSERT_EQ(Run("new 600 400\n"), "");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.palette);
    EXPECT_EQ(Flyout(c.palette), c.flyout);
    const std::string palette = std::string("\"") + c.palette + "\"";
    ASSERT_EQ(Run("panel " + palette + " show\npanel \"" + kExportPalette + "\" hide\n"), "");
    ASSERT_FALSE(PanelVisible(kExportPalette));
    ASSERT_EQ(Run("ui-flyout " + palette + " \"Export Production Files...\"\n"), "");
    EXPECT_TRUE(PanelVisible(kExportPalette));
    // The dialog must be open for the user to cancel it.
    EXPECT_EQ(Run("ui-flyout " + palette +
                  " \"Kerbix Preferences...\"\n"
                  "ui-press \"Create Line Type Layers and Materials Preferences\" Cancel\n"),
              "");
  }
  EXPECT_EQ(host.Violations(), 0);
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
