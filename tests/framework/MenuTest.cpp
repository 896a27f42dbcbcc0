// Menu items and groups of the framework against the stand-in host's menu bar.
#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "FrameworkErrors.h"
#include "Qel_AIMenu.h"
#include "RunningPlugin.h"
#include "SuitePointers.h"
#include "SystemLog.h"
#include "kerbix/Documents.h"
#include "kerbix/MenuBar.h"
#include "kerbix/ToolPanel.h"

namespace {

using kerbix_host::MenuGroupInfo;
using kerbix_host::MenuItemInfo;

// The order in which the host's messages reach the test items. The items share it, and SetUp
// empties it because a global outlives each test.
std::vector<std::string> gEvents;

// A menu item whose command lets an exception out, as a faulty handler might.
struct ThrowingMenu : Qel_AIMenu {
  ThrowingMenu(Qel_AIPlugin* plugin, const char* text) : Qel_AIMenu(plugin, kToolPalettesMenuGroup, text, 0) {}
  AIErr GoMenuItem(AIMenuMessage*) override {
    gEvents.push_back("go throwing");
    throw std::runtime_error("the disk went away");
  }
};

// Writes its tag with each message, since two items may have the same text in different groups and
// only the tag tells them apart.
struct ProbeMenu : Qel_AIMenu {
  ProbeMenu(Qel_AIPlugin* plugin, const char* group, const char* text, AIMenuItemOption options, const char* tag)
      : Qel_AIMenu(plugin, group, text, options), tag(tag) {}
  AIErr GoMenuItem(AIMenuMessage*) override {
    gEvents.push_back("go " + tag);
    return result;
  }
  AIErr UpdateMenuItem(AIMenuMessage*) override {
    gEvents.push_back("update " + tag);
    return 0;
  }
  std::string tag;
  // What the command returns to the host; a test sets it after construction to play a failing
  // command.
  AIErr result = 0;
};

// Enabled by the host while a document is open.
struct DocumentMenu : Qel_AIMenu {
  // The base constructor has already made the item, so fHandle can be used here. The flag is set
  // only if the host took the rule; HasAutoEnabling is false again once DisableItem(true) has
  // taken the rule away.
  DocumentMenu(Qel_AIPlugin* plugin, const char* text) : Qel_AIMenu(plugin, kToolPalettesMenuGroup, text, 0) {
    if (sAIMenu->UpdateMenuItemAutomatically(fHandle, kAutoEnableMenuItemAction, kIfAnyObjects, 0, kIfAnyObjects, 0,
                                             kIfOpenDocument, 0) == kSPNoError)
      fAutoEnabling = true;
  }
};

// Looks for the shown text, which can differ from the item's name. The result is a copy, so an
// item must be looked up again after a change in the menu bar.
std::optional<MenuItemInfo> FindItem(const std::vector<MenuItemInfo>& items, const std::string& group,
                                     const std::string& text) {
  for (const auto& item : items)
    if (item.group == group && item.text == text) return item;
  return std::nullopt;
}

// Gives back all matches and not just the first, so a group made twice shows up as a size of 2.
std::vector<MenuGroupInfo> GroupsNamed(kerbix_host::Host& host, const std::string& name) {
  std::vector<MenuGroupInfo> out;
  for (const auto& group : host.Menus().Groups())
    if (group.name == name) out.push_back(group);
  return out;
}

int ItemsNamed(kerbix_host::Host& host, const std::string& name) {
  int n = 0;
  for (const auto& item : host.Menus().Items()) n += item.name == name;
  return n;
}

class Menus : public RunningPlugin {
 protected:
  void SetUp() override {
    RunningPlugin::SetUp();
    gEvents.clear();
    plugin->RegisterSuiteForAcquire(kAIMenuSuite);
  }
  // The plug-in's handler holds the item from here on; a test deletes it only after the handler
  // has let it go. The pointer comes back with its own type, so a test can reach members such as
  // result.
  template <class T>
  T* Registered(T* item) {
    plugin->AddToHandler(*item);
    return item;
  }
};

TEST_F(Menus, HelpGroupsAreMadeOnceAndReused) {
  EXPECT_EQ(plugin->CreateHelpMenuGroup("OrbaneHelpCustom"), 0);
  // The second call must find both groups, the shared one with two spaces at the end of its name
  // and the custom one beside it, and make neither again.
  EXPECT_EQ(plugin->CreateHelpMenuGroup("OrbaneHelpCustom"), 0);
  auto help = GroupsNamed(host, "Orbane  ");
  ASSERT_EQ(help.size(), 1u);
  EXPECT_EQ(help[0].parent, kHelpMenuMenuGroup);
  EXPECT_EQ(help[0].options, kMenuGroupSortedAlphabeticallyOption);
  auto custom = GroupsNamed(host, "OrbaneHelpCustom");
  ASSERT_EQ(custom.size(), 1u);
  EXPECT_EQ(custom[0].near, "Orbane  ");
  EXPECT_EQ(ItemsNamed(host, "Orbane  "), 1);

  // An existing group: nothing made, no item handed back, the name still reported.
  auto item = reinterpret_cast<AIMenuItemHandle>(static_cast<intptr_t>(1));
  std::string name;
  EXPECT_EQ(Qel_AIMenu::MakeMenuGroup(plugin->GetPluginSelf(), "Orbane  ", kHelpMenuMenuGroup, &item, 1, &name), 0);
  EXPECT_EQ(item, nullptr);
  EXPECT_EQ(name, "Orbane  ");
  EXPECT_EQ(ItemsNamed(host, "Orbane  "), 1);
  EXPECT_EQ(host.Violations(), 0) << FirstViolation();
}

TEST_F(Menus, AnotherPluginsGroupIsJoinedNotMadeAgain) {
  std::string error;
  ASSERT_TRUE(host.Menus().AddForeignGroup("Orbane  ", kHelpMenuMenuGroup, &error)) << error;
  EXPECT_EQ(plugin->AddPluginHelpMenu("kerbix", "https://example.com/kerbix"), 0);
  EXPECT_EQ(GroupsNamed(host, "Orbane  ").size(), 1u);
  EXPECT_EQ(ItemsNamed(host, "Orbane  "), 1);
  EXPECT_TRUE(FindItem(host.Menus().Items(), "Orbane  ", "kerbix"));
  EXPECT_EQ(host.Violations(), 0) << FirstViolation();
}

struct HelpCase {
  const char* label;
  const char* group;  // where another item stands before the plug-in starts; null for none
  const char* name;
  bool added;
};

void PrintTo(const HelpCase& c, std::ostream* out) { *out << c.label; }

// Menus is already a GoogleTest fixture, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class HelpItem : public Menus, public ::testing::WithParamInterface<HelpCase> {};

TEST_P(HelpItem, NotAddedWhenTheHostsHelpHoldsThatTitle) {
  const HelpCase& c = GetParam();
  std::string error;
  if (c.group) {
    // Added first, because the plug-in looks for the title when it adds its help item. Only the
    // exact title in the host's Help group counts: "kerbix Help" there or "kerbix" in another
    // group does not stop it.
    ASSERT_TRUE(host.Menus().AddForeignItem(c.group, c.name, c.name, &error)) << error;
  }
  EXPECT_EQ(plugin->AddPluginHelpMenu("kerbix", "kerbix", 1, 0), 0);
  EXPECT_EQ(FindItem(host.Menus().Items(), "Orbane  ", "kerbix").has_value(), c.added);
  // Leaving the item out also returns 0, so a caller has to test GetHelpMenu for null.
  EXPECT_EQ(plugin->GetHelpMenu() != nullptr, c.added);
  EXPECT_EQ(plugin->GetMenuHandler()->Count(), c.added ? 1u : 0u);
  if (c.added) {
    EXPECT_STREQ(plugin->GetHelpMenu()->GetAddress(), Qel_ProductWebPageAddress());
    // The group is named because in SameTitleElsewhere a second item has this title, and the menu
    // command refuses a title it finds twice.
    EXPECT_EQ(Run("menu kerbix \"Orbane  \"\n"), "");
  }
  EXPECT_EQ(host.Violations(), 0) << FirstViolation();
}

// The labels become part of the test names, so they must be unique and without spaces.
INSTANTIATE_TEST_SUITE_P(Cases, HelpItem,
                         ::testing::Values(HelpCase{"NoOtherItem", nullptr, nullptr, true},
                                           HelpCase{"SameTitleInHelp", kHelpMenuGroup, "kerbix", false},
                                           HelpCase{"OtherTitleInHelp", kHelpMenuGroup, "kerbix Help", true},
                                           HelpCase{"SameTitleElsewhere", kToolPalettesMenuGroup, "kerbix", true}),
                         [](const ::testing::TestParamInfo<HelpCase>& info) { return std::string(info.param.label); });

TEST_F(Menus, UpdateThenGoReachTheItemByItsHandle) {
  ASSERT_EQ(Qel_AIMenu::MakeMenuGroup(plugin->GetPluginSelf(), "Alpha", nullptr, 0), 0);
  ASSERT_EQ(Qel_AIMenu::MakeMenuGroup(plugin->GetPluginSelf(), "Beta", nullptr, 0), 0);
  Registered(new ProbeMenu(plugin, "Alpha", "Export Job", kMenuItemWantsUpdateOption, "alpha"));
  auto* beta = Registered(new ProbeMenu(plugin, "Beta", "Export Job", kMenuItemWantsUpdateOption, "beta"));
  Registered(new ProbeMenu(plugin, "Beta", "Quiet", kMenuItemNoOptions, "quiet"));
  beta->result = kSPBadParameterError;

  EXPECT_EQ(Run("menu \"Export Job\" Beta\n"), "");
  // Before the command runs, each item that asked for updates gets one, whether it was chosen or
  // not. Quiet did not ask and gets none, and the alpha item with the same text is updated but not
  // run.
  EXPECT_EQ(gEvents, (std::vector<std::string>{"update alpha", "update beta", "go beta"}));
  // The plug-in's error is the host's to show; the script goes on.
  EXPECT_NE(
      std::find(host.CallLog().begin(), host.CallLog().end(), "result AI Go " + std::to_string(kSPBadParameterError)),
      host.CallLog().end());

  gEvents.clear();
  EXPECT_NE(Run("menu \"Export Job\"\n").find("name the group"), std::string::npos);
  // A text found in two groups is refused before any message goes out, so there are no updates
  // either.
  EXPECT_TRUE(gEvents.empty());
  EXPECT_EQ(Run("menu Quiet\n"), "");
  EXPECT_EQ(gEvents, (std::vector<std::string>{"update alpha", "update beta", "go quiet"}));
  EXPECT_EQ(host.Violations(), 0) << FirstViolation();
}

TEST_F(Menus, AnExceptionFromAHandlerBecomesAnErrorCodeAndIsLogged) {
  Registered(new ThrowingMenu(plugin, "Throw"));
  Registered(new ProbeMenu(plugin, kToolPalettesMenuGroup, "After", kMenuItemNoOptions, "after"));
  // Emptied right before the run, so that the one line expected below comes from the throwing
  // item.
  platform::ClearSystemLog();

  EXPECT_EQ(Run("menu Throw\n"), "");
  EXPECT_NE(std::find(host.CallLog().begin(), host.CallLog().end(),
                      "result AI Go " + std::to_string(kQelUnhandledExceptionErr)),
            host.CallLog().end());
  std::vector<std::string> log = platform::SystemLogLines();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find("the disk went away"), std::string::npos) << log[0];
  EXPECT_NE(log[0].find("AI Menu"), std::string::npos) << log[0];

  // The plug-in still answers: the next message reaches its item.
  EXPECT_EQ(Run("menu After\n"), "");
  EXPECT_EQ(gEvents, (std::vector<std::string>{"go throwing", "go after"}));
  EXPECT_EQ(host.Violations(), 0) << FirstViolation();
}

TEST_F(Menus, TextKeepsItsSlashAndTheNameHasADash) {
  // The slash in the name is replaced by a dash while the text keeps it. Lookups go by name, so
  // "QR / USC" finds nothing, and with a group given the item must also stand in that group.
  auto* item = Registered(new ProbeMenu(plugin, kToolPalettesMenuGroup, "QR / USC", 0, "qr"));
  auto shown = FindItem(host.Menus().Items(), kToolPalettesMenuGroup, "QR / USC");
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->name, "QR - USC");
  EXPECT_EQ(Qel_AIMenu::GetMenuItemHandle("QR - USC"), item->GetAIMenuHandle());
  EXPECT_FALSE(Qel_AIMenu::MenuItemExist("QR / USC"));
  EXPECT_FALSE(Qel_AIMenu::MenuItemExist("QR - USC", kPreferencesMenuGroup));
  EXPECT_EQ(host.Violations(), 0) << FirstViolation();
}

// A text cut to 1023 bytes never ends inside a character.
TEST_F(Menus, LongUnicodeTextIsCutBetweenCharacters) {
  auto* item = Registered(new ProbeMenu(plugin, kToolPalettesMenuGroup, "Short", 0, "short"));
  // With the two-byte character the text reaches 1024 bytes, one over the limit, so the cut falls
  // back to 1022. With 1021 letters the character ends at byte 1023 and stays.
  std::string text = std::string(1022, 'a') + "\xC3\xA9" + "tail";
  ASSERT_EQ(item->SetItemText(ai::UnicodeString(text)), 0);
  EXPECT_EQ(host.Menus().Items().front().text, std::string(1022, 'a'));
  ASSERT_EQ(item->SetItemText(ai::UnicodeString(std::string(1021, 'a') + "\xC3\xA9" + "tail")), 0);
  EXPECT_EQ(host.Menus().Items().front().text, std::string(1021, 'a') + "\xC3\xA9");
  EXPECT_EQ(host.Violations(), 0) << FirstViolation();
}

TEST_F(Menus, AutomaticEnablingFollowsWhetherADocumentIsOpen) {
  ASSERT_EQ(host.Docs().Current(), nullptr);
  auto* marks = Registered(new DocumentMenu(plugin, "Add Marks"));
  Registered(new ProbeMenu(plugin, kToolPalettesMenuGroup, "Plain", 0, "plain"));
  EXPECT_TRUE(marks->HasAutoEnabling());
  EXPECT_FALSE(FindItem(host.Menus().Items(), kToolPalettesMenuGroup, "Add Marks").value().enabled);
  EXPECT_TRUE(FindItem(host.Menus().Items(), kToolPalettesMenuGroup, "Plain").value().enabled);
  EXPECT_NE(Run("menu \"Add Marks\"\n").find("is disabled"), std::string::npos);
  EXPECT_EQ(Run("menu Plain\n"), "");

  // Disabled for good: the host's rule goes and the handler lets the item go back to us.
  EXPECT_EQ(marks->DisableItem(true), 0);
  EXPECT_FALSE(marks->HasAutoEnabling());
  EXPECT_NE(std::find(host.CallLog().begin(), host.CallLog().end(), "autoEnabling Add Marks off"),
            host.CallLog().end());
  EXPECT_FALSE(FindItem(host.Menus().Items(), kToolPalettesMenuGroup, "Add Marks").value().enabled);
  EXPECT_EQ(plugin->RemoveHandler(marks), kQelMenuNotRegisteredErr);
  // The handler no longer holds the item, as the error above shows, so the test owns it and has to
  // free it.
  delete marks;
  EXPECT_EQ(host.Violations(), 0) << FirstViolation();
}

TEST_F(Menus, ObjectsNeverRegisteredGiveErRMAndErRT) {
  // On the stack and never handed to the handler, which would otherwise be left with a pointer to
  // a dead object.
  ProbeMenu item(plugin, kToolPalettesMenuGroup, "Loose", 0, "loose");
  EXPECT_EQ(plugin->RemoveHandler(&item), kQelMenuNotRegisteredErr);
  Qel_AITool tool(plugin, "Loose Tool", "Loose Tool", 0, 16201, nullptr);
  EXPECT_EQ(plugin->RemoveHandler(&tool), kQelToolNotRegisteredErr);
  EXPECT_EQ(host.Violations(), 0) << FirstViolation();
}

TEST_F(Menus, SubMenuGroupsAndTheirRemoval) {
  size_t groups = host.Menus().Groups().size();
  // Three of the names differ only in their trailing spaces, and each spelling is reserved. A
  // refused submenu is still an object, but with a null handle and an empty group name.
  for (const char* reserved : {"Orbane", "Orbane ", "Orbane  ", "Help"}) {
    Qel_AISubMenu refused(plugin, nullptr, reserved, 0);
    EXPECT_EQ(refused.GetAIMenuHandle(), nullptr) << '"' << reserved << '"';
    EXPECT_TRUE(refused.GetGroupName().empty());
  }
  EXPECT_EQ(host.Menus().Groups().size(), groups);

  auto* mine = Registered(new Qel_AISubMenu(plugin, kPreferencesMenuGroup, "Mine", 0));
  EXPECT_EQ(mine->GetGroupName(), "Mine");
  Registered(new Qel_AIMenu(mine, "Inside", 0));
  EXPECT_TRUE(FindItem(host.Menus().Items(), kPreferencesMenuGroup, "Mine"));
  EXPECT_TRUE(FindItem(host.Menus().Items(), "Mine", "Inside"));

  EXPECT_EQ(mine->RemoveMenuItem(), 0);
  EXPECT_FALSE(FindItem(host.Menus().Items(), kPreferencesMenuGroup, "Mine"));
  EXPECT_FALSE(FindItem(host.Menus().Items(), "Mine", "Inside"));
  EXPECT_TRUE(GroupsNamed(host, "Mine").empty());
  EXPECT_NE(Run("menu Inside\n").find("no menu item"), std::string::npos);
  // Shut down here and not left to TearDown, so that violations during the shutdown are counted
  // too.
  host.Shutdown();
  EXPECT_EQ(host.Violations(), 0) << FirstViolation();
}

TEST_F(Menus, ReportListsItemsAsShownAndTools) {
  auto* item = Registered(new ProbeMenu(plugin, kToolPalettesMenuGroup, "QR / USC", 0, "qr"));
  sAIMenu->CheckItem(item->GetAIMenuHandle(), true);
  plugin->AddToHandler(*new Qel_AITool(plugin, "Round Tool", "Round", 0, 16201, nullptr));
  nlohmann::json report = nlohmann::json::parse(host.Report());
  // The whole array is compared, so an extra item or key fails too.
  EXPECT_EQ(report["menus"], nlohmann::json::parse(R"([{"group": "Tool Palettes", "text": "QR / USC",
      "name": "QR - USC", "checked": true, "enabled": true}])"));
  ASSERT_EQ(report["tools"].size(), 1u);
  EXPECT_EQ(report["tools"][0]["name"], "Round Tool");
  EXPECT_EQ(report["tools"][0]["title"], "Round");
  EXPECT_EQ(report["tools"][0]["number"], host.Tools().All()[0].number);
  EXPECT_EQ(report["selectedTool"], "Selection Tool");
}

}  // namespace
