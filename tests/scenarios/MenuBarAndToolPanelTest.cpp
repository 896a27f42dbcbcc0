// The real bundle in the stand-in host's menu bar and tool panel, driven by a job script: the
// product's items checked and enabled as their palettes and the open documents say.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "PaletteScript.h"
#include "kerbix/Documents.h"
#include "kerbix/Host.h"
#include "kerbix/JobScript.h"

namespace {

using kerbix_host::Host;

TEST(MenuBarAndToolPanel, BundleRunsTheUsersMenuAndToolCommandsWithoutViolations) {
  Host host;
  std::string error;
  ASSERT_TRUE(host.Load(std::string(KERBIX_BUILD_DIR) + "/KerbixAI30.plugin", &error)) << error;
  ASSERT_EQ(host.Startup(), 0);
  // The cursor is tracked over a document's window.
  host.Docs().New("", 100, 100, kDocCMYKColor);
  std::istringstream script("tool \"Selection Tool\"\ntrack 10 20\nmenu \"No Such Item\"\n");
  std::ostringstream out;
  EXPECT_FALSE(kerbix_host::RunScript(host, script, out, error));
  EXPECT_EQ(error, "line 3: menu: no menu item shows 'No Such Item'");
  host.Shutdown();

  nlohmann::json report = nlohmann::json::parse(host.Report());
  std::vector<std::string> groups;
  for (const auto& group : report["menuGroups"]) groups.push_back(group["name"]);
  ASSERT_GE(groups.size(), 4u);
  EXPECT_EQ(std::vector<std::string>(groups.begin(), groups.begin() + 4),
            (std::vector<std::string>{"Tool Palettes", "Preferences", "Help Menu", "Help"}));
  EXPECT_EQ(report["selectedTool"], "Selection Tool");
  EXPECT_EQ(report["violations"], 0);
}

class ProductMenus : public PaletteScript {
 protected:
  // The menu item showing that text, as the report lists it.
  nlohmann::json Menu(const std::string& text) {
    const nlohmann::json report = Report();
    for (const auto& item : report["menus"])
      if (item["text"] == text) return item;
    ADD_FAILURE() << "no menu item " << text;
    return nlohmann::json::object({{"checked", nullptr}, {"enabled", nullptr}});
  }
  std::string Pick(const std::string& text) { return Run("menu \"" + text + "\"\n"); }
  bool Shown(const std::string& title) {
    const nlohmann::json report = Report();
    for (const auto& w : report["windows"])
      if (w["title"] == title && w["visible"] == true) return true;
    return false;
  }
};

// Each palette's item toggles its palette and, when the menu is next looked at, is checked
// exactly while its palette is shown.
TEST_F(ProductMenus, APalettesItemIsCheckedWhileItsPaletteIsShown) {
  const std::vector<std::string> items = {"Assign Cut Material", "Create Line Type Layers", "QR / USC", "Export Job"};
  ASSERT_EQ(Run("new 600 400\n"), "");
  for (const std::string& item : items) ASSERT_EQ(Pick(item), "") << item;
  ASSERT_TRUE(Shown("Assign Cut Material"));
  for (const std::string& item : items) EXPECT_EQ(Menu(item)["checked"], item != "Export Job") << item;
  // The next pick looks at the menu first (all shown), then hides the material palette.
  ASSERT_EQ(Pick("Assign Cut Material"), "");
  for (const std::string& item : items) EXPECT_EQ(Menu(item)["checked"], true) << item;
  EXPECT_FALSE(Shown("Assign Cut Material"));
  ASSERT_EQ(Pick("QR / USC"), "");
  for (const std::string& item : items) EXPECT_EQ(Menu(item)["checked"], item != "Assign Cut Material") << item;
  EXPECT_EQ(host.Violations(), 0);
}

// The register-mark options need a document; the palettes and the dialogs of the product's own
// do not.
TEST_F(ProductMenus, AddingRegisterMarksIsOfferedOnlyWithADocumentOpen) {
  EXPECT_EQ(Pick("Add Kerbix Register Marks..."),
            "line 1: menu: 'Add Kerbix Register Marks...' is disabled");
  EXPECT_EQ(Pick("QR / USC"), "");
  ASSERT_EQ(Run("new 600 400\nmenu \"Add Kerbix Register Marks...\"\nui-press front Cancel\n"), "");
  EXPECT_EQ(Menu("Add Kerbix Register Marks...")["enabled"], true);
  ASSERT_EQ(Run("close\n"), "");
  EXPECT_NE(Pick("Add Kerbix Register Marks..."), "");
  EXPECT_EQ(host.Violations(), 0);
}

}  // namespace
