// Menu item texts: a separator ("-" and texts beginning with it) is shown as it stands even when
// the localisation has a translation for it; every other text is shown translated.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Loc.h"
#include "LocLibrary.h"
#include "Qel_AIMenu.h"
#include "RunningPlugin.h"
#include "kerbix/MenuBar.h"

namespace {

struct PlainMenu : Qel_AIMenu {
  PlainMenu(Qel_AIPlugin* plugin, const char* text) : Qel_AIMenu(plugin, kToolPalettesMenuGroup, text, 0) {}
};

class MenuSeparators : public RunningPlugin {
 protected:
  void SetUp() override {
    RunningPlugin::SetUp();
    plugin->RegisterSuiteForAcquire(kAIMenuSuite);
    folder_ = std::filesystem::temp_directory_path() / ("kerbix-menus-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder_);
    std::ofstream(folder_ / "kerbix.asc") << "\"-\" : \"Strich\"\n"
                                             "\"-Tools\" : \"Werkzeuge\"\n"
                                             "\"Options\" : \"Optionen\"\n";
    LOC_Cleanup();
    ASSERT_EQ(InitLocalisation(folder_.string().c_str()), 0);
    AddLocalisationDatabase("kerbix");
  }
  void TearDown() override {
    // Back to the plug-in's own localisation before it shuts down.
    LOC_Cleanup();
    InitLocalisation(plugin->GetLocAndHelpFolder());
    AddLocalisationDatabase("kerbix");
    RunningPlugin::TearDown();
    std::filesystem::remove_all(folder_);
  }
  std::filesystem::path folder_;
};

TEST_F(MenuSeparators, SeparatorsAreShownUntranslated) {
  // The translations are there for every one of the texts.
  ASSERT_STREQ(LocTranslate("-"), "Strich");
  ASSERT_STREQ(LocTranslate("-Tools"), "Werkzeuge");
  struct Case {
    const char* text;
    const char* shown;
  } cases[] = {{"-", "-"}, {"-Tools", "-Tools"}, {"Options", "Optionen"}};
  for (const Case& c : cases) plugin->AddToHandler(*new PlainMenu(plugin, c.text));
  for (const Case& c : cases) {
    bool found = false;
    for (const kerbix_host::MenuItemInfo& item : host.Menus().Items()) {
      if (item.group != kToolPalettesMenuGroup || item.name != c.text) continue;
      found = true;
      EXPECT_EQ(item.text, c.shown) << c.text;
    }
    EXPECT_TRUE(found) << c.text;
  }
  EXPECT_EQ(host.Violations(), 0) << FirstViolation();
}

}  // namespace
