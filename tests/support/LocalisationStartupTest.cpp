// The plug-in's start-up sets up localisation from its bundle's "Contents/Resources": the
// framework and product linked into the test, started by the stand-in host from a bundle folder.
#include <gtest/gtest.h>

#include <QtGlobal>
#include <algorithm>
#include <cstdlib>
#include <string>

#include "AIMenu.h"
#include "CocoaRuntime.h"
#include "Loc.h"
#include "Qel_AIMenu.h"
#include "Qel_AIPlugin.h"
#include "Qel_AITool.h"
#include "SupportTestFiles.h"
#include "SuitePointers.h"
#include "kerbix/Host.h"
#include "kerbix/MenuBar.h"
#include "kerbix/ToolPanel.h"

extern "C" SPErr PluginMain(const char* caller, const char* selector, void* message);

namespace {

using support_test::ScratchFolder;
using support_test::SetPreferredLanguages;

struct ProbeMenu : Qel_AIMenu {
  ProbeMenu(Qel_AIPlugin* plugin, const char* text) : Qel_AIMenu(plugin, kToolPalettesMenuGroup, text, 0) {}
};

struct ProbeTool : Qel_AITool {
  ProbeTool(Qel_AIPlugin* plugin, const char* name)
      : Qel_AITool(plugin, name, name, kToolWantsToTrackCursorOption, 16201, nullptr) {}
};

class Startup : public ::testing::Test {
 protected:
  void SetUp() override { unsetenv("LOCALE_MISSING"); }
  // A bundle whose Brazilian Portuguese "kerbix" database translates the probe's texts.
  std::string MakeBundle() {
    folder.Write("Probe.plugin/Contents/Resources/kerbix.asc", "# nothing for the development language\n");
    folder.Write("Probe.plugin/Contents/Resources/pt_BR.lproj/kerbix.asc",
                 "\"Probe Item\\.\\.\\.\" : \"Item de prova...\"\n"
                 "\"Probe Tool\" : \"Ferramenta de prova\"\n");
    return folder.File("Probe.plugin");
  }
  void Start(const std::string& bundle) {
    host.Attach(PluginMain, bundle);
    ASSERT_EQ(host.Startup(), 0);
    ASSERT_NE(gPluginObject, nullptr);
    gPluginObject->RegisterSuiteForAcquire(kAIMenuSuite);
    gPluginObject->RegisterSuiteForAcquire(kAIToolSuite);
  }
  // The texts the host shows for a menu item and a tool made now.
  std::pair<std::string, std::string> ShownTexts() {
    gPluginObject->AddToHandler(*new ProbeMenu(gPluginObject, "Probe Item..."));
    gPluginObject->AddToHandler(*new ProbeTool(gPluginObject, "Probe Tool"));
    auto items = host.Menus().Items();
    auto item = std::find_if(items.begin(), items.end(), [](const auto& i) { return i.name == "Probe Item..."; });
    auto tools = host.Tools().All();
    auto tool = std::find_if(tools.begin(), tools.end(), [](const auto& t) { return t.name == "Probe Tool"; });
    return {item == items.end() ? "<no item>" : item->text, tool == tools.end() ? "<no tool>" : tool->title};
  }

  ScratchFolder folder;
  kerbix_host::Host host;
};

TEST_F(Startup, PortugueseUserSeesTheBundlesPtBRTexts) {
  SetPreferredLanguages("pt_BR:en");
  std::string bundle = MakeBundle();
  Start(bundle);
  EXPECT_EQ(std::string(std::getenv("LOCALE_PATH")), bundle + "/Contents/Resources");
  EXPECT_STREQ(std::getenv("VOLANG"), "pt_BR");
  EXPECT_EQ(std::string(GetLocalisationPath()), bundle + "/Contents/Resources");
  EXPECT_EQ(ShownTexts(), std::make_pair(std::string("Item de prova..."), std::string("Ferramenta de prova")));
  EXPECT_EQ(host.Violations(), 0);
  host.Shutdown();
  EXPECT_EQ(LOC_Language(), nullptr);  // the plug-in object's end frees the library
}

TEST_F(Startup, OtherUsersSeeTheTextsAsTheyStand) {
  SetPreferredLanguages("de_DE");
  Start(MakeBundle());
  EXPECT_STREQ(std::getenv("VOLANG"), "Bundle");
  EXPECT_EQ(ShownTexts(), std::make_pair(std::string("Probe Item..."), std::string("Probe Tool")));
  host.Shutdown();
}

// The databases the product ships load without a syntax error.
TEST_F(Startup, ShippedDatabasesLoad) {
  SetPreferredLanguages("pt_BR");
  // The product's palettes start Qt: its own messages about the test platform and the hooks into
  // Qt's window classes (which Qt would have registered) are not the databases' output.
  qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
  platform::objc::RegisterClass("QNSView");
  platform::objc::RegisterClass("QNSPanel");
  testing::internal::CaptureStderr();
  Start(std::string(KERBIX_BUILD_DIR) + "/KerbixAI30.plugin");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  const char** names = LOC_Databases();
  ASSERT_NE(names, nullptr);
  EXPECT_STREQ(names[0], "kerbix");
  EXPECT_EQ(names[1], nullptr);
  char* vo = LOC_FileName("vo");
  char* kerbix = LOC_FileName("kerbix");
  EXPECT_NE(vo, nullptr);
  EXPECT_NE(kerbix, nullptr);
  std::free(vo);
  std::free(kerbix);
  host.Shutdown();
}

// The product's own menu and tool texts in the shipped Brazilian Portuguese database.
TEST_F(Startup, ShippedPtBRDatabaseTranslatesTheProductsTexts) {
  SetPreferredLanguages("pt_BR");
  Start(std::string(KERBIX_BUILD_DIR) + "/KerbixAI30.plugin");
  struct Case {
    const char* text;
    const char* shown;
  } cases[] = {
      {"Assign Cut Material", "Atribuir material de corte"},
      {"Add Kerbix Register Marks...", "Adicionar marcas de registro Kerbix..."},
      {"Kerbix Preferences...", "Prefer\u00eancias do Kerbix..."},
      {"Kerbix Register Cross Mark Tool", "Ferramenta de marca de registro em cruz Kerbix"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(std::string(LocTranslate(c.text)), c.shown) << c.text;
  }
  host.Shutdown();
}

}  // namespace
