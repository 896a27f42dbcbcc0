// The stand-in host's menu bar, tool panel and cursor on their own: the suites called straight,
// and the scripted user's commands, with an entry point that does nothing.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "AIMenu.h"
#include "AITool.h"
#include "AIUser.h"
#include "kerbix/Documents.h"
#include "kerbix/Host.h"
#include "kerbix/JobScript.h"
#include "kerbix/MenuBar.h"
#include "kerbix/PluginReference.h"
#include "kerbix/SuiteRegistry.h"
#include "kerbix/ToolPanel.h"
#include "kerbix/UserRecords.h"

namespace {

using kerbix_host::Host;

// Calls a host's menu, tool and cursor suites straight through their function tables, and the
// scripted user's commands through RunScript, for a plug-in whose entry point just returns 0.
// Before each fixture test the plug-in is attached and started and the menu and tool suites are
// acquired; helpers then add items and tools in the plug-in's name. Tests compare what the suite
// calls return with what the host's own records hold. The violation count ties them together:
// correct or merely refused use must leave it alone, and a misuse must raise it by one.
SPErr QuietMain(const char*, const char*, void*) { return 0; }

// The registry gives an untyped pointer, so the suite type, the name and the version passed by the
// caller must belong together. An error is recorded with the suite's name but doesn't end the
// test, since EXPECT_EQ is not fatal.
template <class Suite>
const Suite* Acquire(Host& host, const char* name, int32_t version) {
  SPErr err = 0;
  auto* suite = static_cast<const Suite*>(host.Suites().Acquire(name, version, &err));
  EXPECT_EQ(err, 0) << name;
  return suite;
}

class Suites : public ::testing::Test {
 protected:
  // The plug-in must be attached before the host starts, and the suites are acquired last. If
  // startup fails, the assertion ends SetUp and gtest skips the test body.
  void SetUp() override {
    host.Attach(QuietMain, "/tmp/Quiet.plugin");
    ASSERT_EQ(host.Startup(), 0);
    menu = Acquire<AIMenuSuite>(host, kAIMenuSuite, 1011);
    tools = Acquire<AIToolSuite>(host, kAIToolSuite, 1019);
  }
  // The name and the shown text are kept apart: MenuBarOrder adds an item named b that shows Beta
  // and reads back the text. EXPECT_EQ is used because gtest's fatal assertions can't stand in a
  // function that returns a value.
  AIMenuItemHandle Item(const char* group, const char* name, const char* text, AIMenuItemOption options = 0) {
    AIPlatformAddMenuItemData data{group, text};
    AIMenuItemHandle item = nullptr;
    EXPECT_EQ(menu->AddMenuItem(host.Plugin().Ref(), name, &data, options, &item), 0) << name;
    return item;
  }
  // With kNoTool for both numbers the tool joins no other tool; MisusesAreViolations fills its own
  // record to try a number no tool has.
  AIToolHandle Tool(const char* name, AIToolType group = kNoTool, AIToolType set = kNoTool) {
    AIAddToolData data{name, name, 16201, 16201, group, set, kToolIconTypePNG};
    AIToolHandle tool = nullptr;
    EXPECT_EQ(tools->AddTool(host.Plugin().Ref(), name, &data, 0, &tool), 0) << name;
    return tool;
  }
  // Returns an empty string when the script succeeds and the error otherwise, so a test can
  // compare with "" or search for a phrase. What the commands print is dropped.
  std::string Run(const std::string& script) {
    std::istringstream in(script);
    std::ostringstream out;
    std::string error;
    return kerbix_host::RunScript(host, in, out, error) ? "" : error;
  }

  Host host;
  const AIMenuSuite* menu = nullptr;
  const AIToolSuite* tools = nullptr;
};

TEST_F(Suites, TheHostsGroupsAndToolAreThereFromTheStart) {
  int32_t count = 0;
  ASSERT_EQ(menu->CountMenuGroups(&count), 0);
  std::vector<std::string> names;
  // Going by index checks the order of the groups as well as their names.
  for (int32_t i = 0; i < count; ++i) {
    AIMenuGroup group = nullptr;
    const char* name = nullptr;
    ASSERT_EQ(menu->GetNthMenuGroup(i, &group), 0);
    ASSERT_EQ(menu->GetMenuGroupName(group, &name), 0);
    names.push_back(name);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"Tool Palettes", "Preferences", "Help Menu", "Help"}));
  AIToolHandle selected = nullptr;
  const char* name = nullptr;
  ASSERT_EQ(tools->GetSelectedTool(&selected), 0);
  ASSERT_EQ(tools->GetToolName(selected, &name), 0);
  EXPECT_STREQ(name, "Selection Tool");
  // A tool is selected and yet this list is empty: it holds the plug-in's tools and leaves out the
  // host's own.
  EXPECT_TRUE(host.Tools().All().empty());
  EXPECT_EQ(host.Violations(), 0);
}

// Sorted groups sort; a sub-menu follows its item; a group placed near another follows that one.
TEST_F(Suites, MenuBarOrder) {
  AIMenuItemHandle carrier = Item(kToolPalettesMenuGroup, "Maker", "Maker");
  AIMenuGroup group = nullptr;
  ASSERT_EQ(menu->AddMenuGroupAsSubMenu("Maker", kMenuGroupSortedAlphabeticallyOption, carrier, &group), 0);
  Item(kToolPalettesMenuGroup, "Last", "Last");
  Item("Maker", "b", "Beta");
  Item("Maker", "a", "Alpha");
  ASSERT_EQ(menu->AddMenuGroup("Next", 0, "Maker", &group), 0);
  Item("Next", "z", "Zeta");
  Item("Next", "y", "Ypsilon");
  std::vector<std::string> shown;
  for (const auto& item : host.Menus().Items()) shown.push_back(item.group + "/" + item.text);
  // Alpha comes before Beta although b was added first, because Maker sorts. Next doesn't sort, so
  // Zeta stays ahead of Ypsilon. Next also follows the whole of Maker, which pushes Last to the
  // end although it was added before any of them.
  EXPECT_EQ(shown, (std::vector<std::string>{"Tool Palettes/Maker", "Maker/Alpha", "Maker/Beta", "Next/Zeta",
                                             "Next/Ypsilon", "Tool Palettes/Last"}));
  EXPECT_EQ(host.Violations(), 0);
}

TEST_F(Suites, GroupsAreUniqueByName) {
  AIMenuGroup group = nullptr;
  EXPECT_EQ(menu->AddMenuGroup("Help", 0, "Help Menu", &group), kAIMenuGroupExistsError);
  AIMenuItemHandle carrier = Item(kHelpMenuMenuGroup, "Twice", "Twice");
  ASSERT_EQ(menu->AddMenuGroupAsSubMenu("Twice", 0, carrier, &group), 0);
  // The call before this one left a real handle in group, so finding nullptr afterwards proves
  // that the refused call cleared it. A name already taken is an ordinary refusal and not a
  // violation.
  EXPECT_EQ(menu->AddMenuGroupAsSubMenu("Twice", 0, carrier, &group), kAIMenuGroupExistsError);
  EXPECT_EQ(group, nullptr);
  EXPECT_EQ(host.Violations(), 0);
}

TEST(AutoEnabling, FollowsTheOpenDocumentState) {
  // The first mask names states that must hold and the second states that must not. With {0,
  // kIfOpenDocument} the item is enabled just while no document is open; with both masks zero it
  // is enabled either way.
  struct Case {
    int32_t ifTrue, ifNotTrue;
    bool withDocument, withoutDocument;
  } cases[] = {
      {kIfOpenDocument, 0, true, false},
      {0, kIfOpenDocument, false, true},
      {0, 0, true, true},
  };
  for (const Case& c : cases) {
    // The two pairs of object masks stay the same throughout, so a differing result can come just
    // from the two state masks.
    MenuAutoEnabling rule{kAutoEnableMenuItemAction, kIfAnyObjects, 0, kIfAnyObjects, 0, c.ifTrue, c.ifNotTrue};
    EXPECT_EQ(kerbix_host::AutoEnablingHolds(rule, true), c.withDocument) << c.ifTrue << " " << c.ifNotTrue;
    EXPECT_EQ(kerbix_host::AutoEnablingHolds(rule, false), c.withoutDocument) << c.ifTrue << " " << c.ifNotTrue;
  }
}

// Each misuse returns an error and is recorded.
TEST_F(Suites, MisusesAreViolations) {
  AIMenuItemHandle item = Item(kToolPalettesMenuGroup, "Item", "Item");
  // The test neither selects this tool nor gives it info variables, so kInfoDocX is not on the
  // current tool's panel when a value for it is set below.
  AIToolHandle tool = Tool("Tool");
  const int32_t vars[] = {kInfoDocX, kInfoEndOfList};
  const AIReal values[] = {1.0};
  // The call takes no length, so kInfoEndOfList alone marks the end of a list. The host has to
  // give up within these eighty entries for its reading to stay inside the array.
  int32_t unended[80];
  for (int32_t& v : unended) v = kInfoDocX;
  AIMenuGroup group = nullptr;
  AIToolHandle added = nullptr;
  AIPlatformAddMenuItemData nowhere{"Nowhere", "Lost"};
  AIAddToolData joining{"J", "J", 1, 1, 4711, kNoTool, kToolIconTypePNG};
  AICursorResourceMgr cursor = nullptr;
  auto* user = Acquire<AIUserSuite>(host, kAIUserSuite, 1021);
  // Where a handle must be unknown, the address of a local is cast to the handle type. It is not
  // null, so a plain null test would let it through and the host has to look it up.
  struct Case {
    const char* what;
    std::function<AIErr()> call;
  } cases[] = {
      {"an item handle never given out",
       [&] { return menu->CheckItem(reinterpret_cast<AIMenuItemHandle>(&group), 1); }},
      {"an item in a group that does not exist",
       [&] { return menu->AddMenuItem(host.Plugin().Ref(), "Lost", &nowhere, 0, &item); }},
      {"a group near one that does not exist", [&] { return menu->AddMenuGroup("New", 0, "Nowhere", &group); }},
      {"an automatic enabling on a state the host does not have",
       [&] { return menu->UpdateMenuItemAutomatically(item, kAutoEnableMenuItemAction, 0, 0, 0, 0, 128, 0); }},
      {"an automatic enabling on kinds of art",
       [&] { return menu->UpdateMenuItemAutomatically(item, kAutoEnableMenuItemAction, 4, 0, 0, 0, 0, 0); }},
      {"a tool joining a tool that does not exist",
       [&] { return tools->AddTool(host.Plugin().Ref(), "J", &joining, 0, &added); }},
      {"an info value the current tool does not show", [&] { return tools->SetToolInfoVarValues(vars, values); }},
      {"an info list without its end", [&] { return tools->SetToolInfoVars(tool, unended); }},
      {"a cursor object never given out",
       [&] { return user->SetCursor(16221, reinterpret_cast<AICursorResourceMgr>(&group)); }},
      {"a cursor object for another plug-in",
       [&] { return user->CreateCursorResourceMgr(reinterpret_cast<SPPluginRef>(&group), &cursor); }},
  };
  // The expected count starts from the present one and grows by one with each case, so a call that
  // records nothing, or records twice, fails here.
  int violations = host.Violations();
  for (const Case& c : cases) {
    EXPECT_NE(c.call(), kSPNoError) << c.what;
    EXPECT_EQ(host.Violations(), ++violations) << c.what;
  }
}

TEST_F(Suites, InfoValuesOfTheCurrentToolAreShown) {
  AIToolHandle tool = Tool("Tool");
  // Variables and values are paired by position, and the end mark in this list also bounds the
  // values, which have none. The variables are declared and the tool selected before values are
  // set, since a value for a variable not on the current panel is a misuse.
  const int32_t vars[] = {kInfoDocX, kInfoDocY, kInfoEndOfList};
  const AIReal values[] = {3.5, -2};
  ASSERT_EQ(tools->SetToolInfoVars(tool, vars), 0);
  ASSERT_EQ(tools->SetSelectedTool(tool), 0);
  ASSERT_EQ(tools->SetToolInfoVarValues(vars, values), 0);
  EXPECT_EQ(host.Tools().InfoPanel(), (std::map<int32_t, AIReal>{{kInfoDocX, 3.5}, {kInfoDocY, -2}}));
  // Another tool's panel starts empty.
  ASSERT_EQ(tools->SetSelectedTool(Tool("Other")), 0);
  EXPECT_TRUE(host.Tools().InfoPanel().empty());
  EXPECT_EQ(host.Violations(), 0);
}

TEST_F(Suites, ARefusedToolIsNotAddedAndNamesTheRefusal) {
  host.Tools().SetRefusesTool("Pen");
  AIAddToolData data{"Pen", "Pen", 16201, 16201, kNoTool, kNoTool, kToolIconTypePNG};
  // Starts as a non-null pointer so that the nullptr found afterwards must have been written by
  // the refused call.
  AIToolHandle tool = reinterpret_cast<AIToolHandle>(&data);
  EXPECT_EQ(tools->AddTool(host.Plugin().Ref(), "Pen", &data, 0, &tool), kSPOutOfMemoryError);
  EXPECT_EQ(tool, nullptr);
  AIToolType number = 0;
  EXPECT_EQ(tools->GetToolNumberFromName("Pen", &number), kSPNotFoundError);
  EXPECT_TRUE(host.Tools().All().empty());
  EXPECT_EQ(host.CallLog().back(), "addTool-refused Pen");
  // The refusal goes by name: Pen was refused, and this second tool must still be added, which the
  // helper checks.
  Tool("Brush");
  EXPECT_EQ(host.Violations(), 0);
}

// The user's alternate tool is whatever was current before; the host has two tools of its own.
TEST_F(Suites, ChoosingAToolMakesTheCurrentOneTheAlternate) {
  std::string error;
  ASSERT_TRUE(host.Tools().Choose("Direct Selection Tool", &error)) << error;
  EXPECT_EQ(host.Tools().SelectedName(), "Direct Selection Tool");
  EXPECT_EQ(host.Tools().AlternateName(), "Selection Tool");
  // Selecting through the suite moves the former tool to the alternate just as the user's Choose
  // did: Selection Tool gives way to Direct Selection Tool.
  ASSERT_EQ(tools->SetSelectedTool(Tool("Pen")), 0);
  EXPECT_EQ(host.Tools().AlternateName(), "Direct Selection Tool");
  EXPECT_TRUE(host.Tools().All().size() == 1 && host.Tools().All()[0].name == "Pen");
}

TEST_F(Suites, ScriptCommandsSayWhatIsWrong) {
  Item(kToolPalettesMenuGroup, "Carrier", "Carrier");
  AIMenuGroup group = nullptr;
  AIMenuItemHandle carrier = nullptr;
  ASSERT_EQ(menu->GetNthMenuItem(0, &carrier), 0);
  ASSERT_EQ(menu->AddMenuGroupAsSubMenu("Carrier", 0, carrier, &group), 0);
  // Off sits in Carrier's sub-menu and is disabled, which lets one item serve both the case of a
  // wrong group and that of a disabled item.
  ASSERT_EQ(menu->DisableItem(Item("Carrier", "Off", "Off")), 0);
  std::string error;
  ASSERT_TRUE(host.Menus().AddForeignItem(kHelpMenuGroup, "About", "About", &error));
  Tool("Pen");
  struct Case {
    const char* line;
    const char* message;
  } cases[] = {
      {"menu", "menu takes"},
      {"menu Nothing", "no menu item shows 'Nothing'"},
      {"menu Off Elsewhere", "no menu item shows 'Off' in 'Elsewhere'"},
      {"menu Off", "'Off' is disabled"},
      {"menu Carrier", "'Carrier' opens a sub-menu"},
      {"menu About", "'About' is not the plug-in's item"},
      {"tool", "tool takes one tool name"},
      {"tool Brush", "no tool named 'Brush'"},
      {"tool-options \"Selection Tool\"", "not modelled"},
      {"click 1", "click takes X Y"},
      {"click one 2", "'one 2' is not a point"},
      {"track 1 nan", "'1 nan' is not a point"},
      {"click 1 2", "not modelled"},
      {"drag 1 2 3", "drag takes X1 Y1 X2 Y2"},
  };
  // The mouse works in a document's window.
  host.Docs().New("", 100, 100, kDocCMYKColor);
  for (const Case& c : cases) {
    // Just a fragment of the message is looked for, so the words round it may change without
    // breaking the test.
    std::string message = Run(std::string(c.line) + "\n");
    EXPECT_NE(message.find(c.message), std::string::npos) << c.line << ": " << message;
  }
  // Clicking was refused above while the host's own tool was current; with the plug-in's Pen
  // chosen first, the same commands succeed.
  EXPECT_EQ(Run("tool Pen\ntrack 1 2\nclick 1 2\ndrag 1 2 3 4\ntool-options Pen\n"), "");
  EXPECT_EQ(host.Tools().SelectedName(), "Pen");
  // Errors in a user's script are not counted as misuse by the plug-in.
  EXPECT_EQ(host.Violations(), 0);
}

}  // namespace
