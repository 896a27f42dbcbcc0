// What a change of the document does to the product, through the real bundle: the shown palettes
// work only while a document is open and show the document that became current, the register-mark
// tools go back to their own colours, and the product's own writes never decide whether the
// document counts as modified.
#include <filesystem>
#include <string>

#include "PaletteScript.h"
#include "kerbix/DocumentRecords.h"
#include "kerbix/Preferences.h"

namespace {

constexpr const char* kMaterial = "\"Assign Cut Material\"";
constexpr const char* kExport = "\"Export Production Files\"";

class DocumentChange : public PaletteScript {
 protected:
  std::string Saved(const std::string& name) const { return (shared / name).string(); }
  bool Enabled(const std::string& window, const std::string& item) {
    const nlohmann::json found = Item(window, item);
    EXPECT_FALSE(found.is_null()) << window << " " << item;
    return !found.is_null() && found["enabled"].get<bool>();
  }
};

TEST_F(DocumentChange, TheShownPalettesWorkOnlyWhileADocumentIsOpen) {
  struct Shown {
    const char* window;
    const char* item;
  } palettes[] = {{"Create Line Type Layers", "Generate"},
                  {"Assign Cut Material", "list#1"},
                  {"Export Production Files", "Export#1"}};
  ASSERT_EQ(Run("new 600 400\n" + std::string("menu \"Create Line Type Layers\"\nmenu \"Assign Cut Material\"\n") +
                "panel " + kExport + " show\n"),
            "");
  for (const Shown& p : palettes) EXPECT_TRUE(Enabled(p.window, p.item)) << p.window;
  ASSERT_EQ(Run("close\n"), "");
  for (const Shown& p : palettes) EXPECT_FALSE(Enabled(p.window, p.item)) << p.window;
  ASSERT_EQ(Run("new 300 300\n"), "");
  for (const Shown& p : palettes) EXPECT_TRUE(Enabled(p.window, p.item)) << p.window;
  EXPECT_EQ(host.Violations(), 0);
}

// The material, the flute direction, the job name and the copies are the document's: a palette
// left open shows those of the document the user opens, and opening changes nothing in it.
TEST_F(DocumentChange, TheOpenPalettesShowTheDocumentTheUserOpens) {
  const std::string lid = Saved("Lid.sdoc");
  ASSERT_EQ(Run("new 600 400\nmenu \"Assign Cut Material\"\npanel " + std::string(kExport) + " show\n" +
                "ui-choose " + kMaterial + " list#1 \"Corrugated B Flute\"\n" + "ui-press " + kMaterial +
                " \"Assign Material\"\nui-press " + kMaterial + " picture-radio#2\n" + "ui-type " + kExport +
                " \"Job Name:#2\" \"Lid job\"\nui-type " + kExport + " Copies:#2 7\n" + "save-as " + lid +
                "\nclose\nnew 300 300\n"),
            "");
  // The new document has no material: the choice in the list is still the user's to assign.
  EXPECT_TRUE(Item("Assign Cut Material", "Assign Material")["visible"].get<bool>());
  EXPECT_FALSE(Item("Assign Cut Material", "Remove Material")["visible"].get<bool>());
  EXPECT_TRUE(Item("Assign Cut Material", "picture-radio#3")["value"].get<bool>());
  EXPECT_EQ(Item("Export Production Files", "Job Name:#2")["value"].get<std::string>().rfind("Untitled-", 0), 0u);
  EXPECT_EQ(Item("Export Production Files", "Copies:#2")["value"], "1");

  ASSERT_EQ(Run("open " + lid + "\n"), "");
  EXPECT_EQ(Item("Assign Cut Material", "list#1")["value"], nlohmann::json{"Corrugated B Flute"});
  EXPECT_TRUE(Item("Assign Cut Material", "Remove Material")["visible"].get<bool>());
  EXPECT_TRUE(Item("Assign Cut Material", "picture-radio#2")["value"].get<bool>());
  EXPECT_EQ(Item("Export Production Files", "Job Name:#2")["value"], "Lid job");
  EXPECT_EQ(Item("Export Production Files", "Copies:#2")["value"], "7");
  EXPECT_FALSE(Doc()->modified);
  EXPECT_EQ(host.Violations(), 0);
}

// Whatever caused a change, the product's writes after it leave the modified flag as the change
// left it: a saved document stays saved until the user changes it, and then stays modified.
TEST_F(DocumentChange, OnlyTheUsersChangesCountAsUnsaved) {
  const std::string box = Saved("Box.sdoc");
  // The material-size preference differs from what a new document records, so every document
  // the product hears of is written to.
  host.Prefs().Set("Kerbix", "MaterialSize", true);
  ASSERT_EQ(Run("new 600 400\nmenu \"QR / USC\"\nui-press \"QR / USC\" \"Add QR Code(s)\"\nsave-as " + box + "\n"),
            "");
  EXPECT_NE(Doc()->xmp.find("<cutter:MaterialSize>Yes</cutter:MaterialSize>"), std::string::npos);
  // The save renamed the document, so the codes were drawn again after it.
  EXPECT_FALSE(Doc()->modified);
  ASSERT_EQ(Run("notify \"AI Document Changed Notifier\"\npump\n"), "");
  EXPECT_FALSE(Doc()->modified);
  ASSERT_EQ(Run("rect Flap 20 380 200 300\n"), "");
  EXPECT_TRUE(Doc()->modified);
  ASSERT_EQ(Run("notify \"AI Document Changed Notifier\"\npump\n"), "");
  EXPECT_TRUE(Doc()->modified);
  ASSERT_EQ(Run("save\n"), "");
  EXPECT_FALSE(Doc()->modified);
  EXPECT_EQ(host.Violations(), 0);
}

}  // namespace
