// The real bundle starting up as Kerbix in the stand-in host: the suites it holds, the start-ups it
// declines, its menus, tools, notifiers and timers, and the register-mark tool it chooses again.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "AIDocumentList.h"
#include "HostScript.h"
#include "SuiteVersions.h"
#include "kerbix/Clock.h"
#include "kerbix/Documents.h"
#include "kerbix/Host.h"
#include "kerbix/HostConfiguration.h"
#include "kerbix/MenuBar.h"
#include "kerbix/NotifierRegistry.h"
#include "kerbix/Preferences.h"
#include "kerbix/SuiteRegistry.h"
#include "kerbix/ToolPanel.h"

namespace {

using kerbix_host::Host;

// The release number is part of the bundle's file name, so 30 gives KerbixAI30.plugin in the
// directory that the build defines as KERBIX_BUILD_DIR.
std::string Bundle(int release) {
  return std::string(KERBIX_BUILD_DIR) + "/KerbixAI" + std::to_string(release) + ".plugin";
}

// These strings serve as tool names, titles, tooltips and the tail of "selectTool" log entries, so
// they must match the product's text exactly. The stored preference SelectedTool counts in this
// order: 0 is the round tool, 1 the cross tool.
constexpr const char* kRound = "Kerbix Register Round Mark Tool";
constexpr const char* kCross = "Kerbix Register Cross Mark Tool";

// The suites Kerbix calls, and those the framework's base lists before them.
const std::set<std::string> kProductSuites = {
    "AI Action Manager Suite", "AI Annotator Drawer Suite", "AI Annotator Suite", "AI Art Set Suite", "AI Art Suite",
    "AI Artboard Suite", "AI Asset Management Suite", "AI Cloud Document Suite", "AI Color Conversion Suite",
    "AI Context Suite", "AI Cursor Snap Suite", "AI Custom Color Suite", "AI Data Filter Suite", "AI Dictionary Suite",
    "AI Document List Suite", "AI Document Suite", "AI Document View Suite", "AI Expand Suite", "AI File Format Suite",
    "AI Folders Suite", "AI Font Suite", "AI Hit Test Suite", "AI Layer Suite", "AI Matching Art Suite",
    "AI MdMemory Suite", "AI Menu Suite", "AI Modal Parent Suite", "AI Notifier Suite", "AI Paint Style Suite",
    "AI Panel Flyout Menu Suite", "AI Panel Suite", "AI Path Style Suite", "AI Path Suite", "AI Placed Suite",
    "AI Plugin Group Suite", "AI Preference Suite", "AI Rasterize Suite", "AI Real Bezier Suite", "AI Real Math Suite",
    "AI Runtime Suite", "AI Shape Construction Suite", "AI Swatch Group Suite", "AI Swatch Libraries Suite",
    "AI Swatch List Suite", "AI Tag Suite", "AI Text Frame Suite", "AI Tool Suite", "AI Transform Art Suite",
    "AI UID Suite", "AI UID Utils Suite", "AI UIDREF Suite", "AI User Interface Theme Suite", "AI User Suite",
    "AIATE Paint Suite", "ATE ApplicationPaint Suite", "ATE ArrayApplicationPaintRef Suite", "ATE CharFeatures Suite",
    "ATE DocumentTextResources Suite", "ATE Font Suite", "ATE ParaFeatures Suite", "ATE Paragraph Suite",
    "ATE ParagraphsIterator Suite", "ATE Story Suite", "ATE TextFrame Suite", "ATE TextFramesIterator Suite",
    "ATE TextLine Suite", "ATE TextLinesIterator Suite", "ATE TextRange Suite", "ATE TextRanges Suite",
    "ATE TextRangesIterator Suite", "ATE TextRunsIterator Suite", "SP Access Suite", "SP Basic Suite",
    "SP Suites Suite"};
// The Notifier and Folders suites are in both sets, because the product takes them again after the
// base has let them go.
const std::set<std::string> kBaseSuites = {"AI Notifier Suite",       "AI Folders Suite", "AI File Path Suite",
                                           "AI Unicode String Suite", "SP Blocks Suite",  "AI Command Manager Suite",
                                           "SP Plug-ins Suite"};

using fixture::FindLogEntry;
using fixture::FirstViolation;

// The Illustrator 30 bundle, loaded and not yet started.
class Kerbix : public ::testing::Test {
 protected:
  // The bundle is loaded but not started, so that a test can first store preferences, add foreign
  // menu groups or make the host refuse a tool. A failed load is fatal here, and gtest then skips
  // the test body.
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(host.Load(Bundle(30), &error)) << error;
  }
  // The shut-down is skipped when the test has done it itself or the start was declined.
  // Violations are counted after it, so that those made while shutting down fail the test too.
  void TearDown() override {
    if (host.Running()) host.Shutdown();
    EXPECT_EQ(host.Violations(), 0) << FirstViolation(host);
  }
  Host host;
};

// Not built on the Kerbix fixture, which loads only the release 30 bundle; the test therefore
// loads its own host and checks the violations itself.
class Release : public ::testing::TestWithParam<int> {};

TEST_P(Release, AcquiresExactlyItsSuitesInTableOrderAndHoldsThem) {
  const int release = GetParam();
  Host host;
  std::string error;
  ASSERT_TRUE(host.Load(Bundle(release), &error)) << error;
  ASSERT_EQ(host.Startup(), 0);
  // A set silently drops a name entered twice, so the size shows that the list above still holds
  // as many different names as intended.
  EXPECT_EQ(kProductSuites.size(), 74u);

  // Walking the version table instead of the sets gives the table's order, and a suite named in
  // both sets is still expected once per row. Rows in neither set are skipped.
  std::vector<std::string> expected;
  for (const auto& row : kerbix_sdk::kSuiteVersionRows)
    if (kProductSuites.count(row.name) || kBaseSuites.count(row.name))
      expected.push_back(std::string("acquire ") + row.name + " " +
                         std::to_string(kerbix_sdk::VersionForRelease(row, release)));
  // The product's one acquisition: after the base released its suites, before start-up ends.
  const auto& log = host.CallLog();
  int started = FindLogEntry(log, "startup ", 0);
  // Steps back from the start-up entry to the nearest release. With the log "acquire A, release A,
  // acquire B, startup", started is 3 and from ends at 1, so only "acquire B" is collected.
  // Without a release the window reaches back to the log's beginning.
  int from = started;
  while (from > 0 && log[from].rfind("release ", 0) != 0) --from;
  std::vector<std::string> acquired;
  for (int i = from; i < started; ++i)
    if (log[i].rfind("acquire", 0) == 0) acquired.push_back(log[i]);
  // Comparing whole entries checks the names, the versions, the order and the absence of extra
  // acquisitions at once.
  EXPECT_EQ(acquired, expected);

  // The palettes made at the application's start bring Qt up, and its styles hold five of these
  // suites with an acquisition of their own.
  const std::set<std::string> styleSuites = {"AI Preference Suite", "AI Context Suite", "AI User Suite",
                                             "AI Panel Suite", "AI User Interface Theme Suite"};
  // Two for the five style suites, one for the others. The Notifier and Folders suites also count
  // one, since the base's own hold on them has ended by now.
  for (const std::string& name : kProductSuites)
    EXPECT_EQ(host.Suites().AcquireCount(name), styleSuites.count(name) ? 2 : 1) << name;
  // Held to the end: nothing of the product's is released, not even at the final shut-down.
  host.Shutdown();
  // The scan begins at the start-up entry because the base's releases come before it and are
  // expected. A non-fatal failure per entry lets one run list all the suites released.
  for (int i = started; i < static_cast<int>(log.size()); ++i)
    if (log[i].rfind("release ", 0) == 0) ADD_FAILURE() << log[i];
  EXPECT_EQ(host.Violations(), 0) << FirstViolation(host);
}

// The bundles of all three releases must have been built before this test runs.
INSTANTIATE_TEST_SUITE_P(AllBundles, Release, ::testing::Values(28, 29, 30));

// Tools are added before menus: refusing the cross tool must end the start-up with the host's
// error code and leave no addMenuItem entry in the log.
TEST_F(Kerbix, RefusedToolGivesItsCodeAndNothingLoads) {
  host.Tools().SetRefusesTool(kCross);
  EXPECT_EQ(host.Startup(), kSPOutOfMemoryError);
  EXPECT_FALSE(host.Running());
  EXPECT_EQ(FindLogEntry(host.CallLog(), "addMenuItem", 0), -1);
  // The host is not running, so TearDown sends no shut-down. The message is sent by hand to check
  // that the plug-in still answers it with 0 after a declined start.
  SPMessageData data = host.MessageData();
  EXPECT_EQ(host.Send(kSPInterfaceCaller, kSPInterfaceShutdownSelector, &data), 0);
}

struct Shown {
  std::string group, text, name;
  bool enabled;
  bool operator==(const Shown& o) const {
    return group == o.group && text == o.text && name == o.name && enabled == o.enabled;
  }
};

// gtest finds this function through the argument's type and prints failures with it, so it must
// stay in the same namespace as Shown.
void PrintTo(const Shown& s, std::ostream* os) { *os << s.group << "/" << s.text << " (" << s.name << ")"; }

// Keeps the report's order, so comparing the result with a list also checks the order of the
// items. Group names are matched exactly, trailing blanks included.
std::vector<Shown> Menus(const Host& host, const std::set<std::string>& groups) {
  std::vector<Shown> out;
  nlohmann::json report = nlohmann::json::parse(host.Report());
  for (const auto& item : report["menus"]) {
    std::string group = item["group"];
    if (groups.count(group)) out.push_back({group, item["text"], item["name"], item["enabled"].get<bool>()});
  }
  return out;
}

// The trailing blank is significant: "Orbane" sits under Tool Palettes and "Orbane " under
// Preferences. Trimming the names would mix up the two groups.
const std::set<std::string> kProductGroups = {"Orbane", "kerbix", "Orbane ", "OrbaneHelpCustom"};

TEST_F(Kerbix, MenusAppearInTheirGroupsWithTheirTexts) {
  ASSERT_EQ(host.Startup(), 0);
  // The register-marks item is expected to be disabled because no document is open yet; the end of
  // the test opens one.
  const std::vector<Shown> expected = {
      {"Orbane", "kerbix", "kerbix", true},
      {"kerbix", "Assign Cut Material", "Assign Cut Material", true},
      {"kerbix", "Create Line Type Layers", "Create Line Type Layers", true},
      {"kerbix", "QR / USC", "QR - USC", true},
      {"kerbix", "Export Job", "Export Job", true},
      {"kerbix", "Add Kerbix Register Marks...", "Add Kerbix Register Marks...", false},
      {"Orbane ", "Kerbix Preferences...", "Kerbix Preferences...", true},
      {"OrbaneHelpCustom", "Legal Notices...", "Legal Notices...", true},
  };
  EXPECT_EQ(Menus(host, kProductGroups), expected);

  nlohmann::json groups = nlohmann::json::parse(host.Report())["menuGroups"];
  // An unknown name gives a null value, whose fields are null as well, so a missing group fails
  // the comparisons below instead of throwing.
  auto group = [&](const std::string& name) {
    for (const auto& g : groups)
      if (g["name"] == name) return g;
    return nlohmann::json();
  };
  EXPECT_EQ(group("Orbane")["parent"], "Tool Palettes");
  EXPECT_EQ(group("Orbane")["options"], 1);
  EXPECT_EQ(group("kerbix")["parent"], "Orbane");
  EXPECT_EQ(group("kerbix")["options"], 0);
  EXPECT_EQ(group("Orbane ")["parent"], "Preferences");
  EXPECT_EQ(group("Orbane ")["options"], 1);
  EXPECT_EQ(group("OrbaneHelpCustom")["near"], "Orbane  ");

  // The register-marks command follows the open document.
  host.Docs().New("", 200, 200, kDocCMYKColor);
  host.Menus().Update();
  // back() is the register-marks item only as long as it is the last one in its group, as in the
  // list above.
  EXPECT_TRUE(Menus(host, {"kerbix"}).back().enabled);
}

TEST_F(Kerbix, TheMakersGroupsOfAnotherPluginAreJoined) {
  std::string error;
  ASSERT_TRUE(host.Menus().AddForeignGroup("Orbane", "Tool Palettes", &error)) << error;
  ASSERT_TRUE(host.Menus().AddForeignGroup("Orbane ", "Preferences", &error)) << error;
  ASSERT_TRUE(host.Menus().AddForeignGroup("Orbane  ", "Help Menu", &error)) << error;
  ASSERT_EQ(host.Startup(), 0);
  // A multiset keeps duplicates, so a count of one proves that the product joined the existing
  // group and did not add a second of the same name.
  std::multiset<std::string> names;
  for (const auto& g : host.Menus().Groups()) names.insert(g.name);
  for (const char* name : {"Orbane", "Orbane ", "Orbane  ", "kerbix", "OrbaneHelpCustom"})
    EXPECT_EQ(names.count(name), 1u) << "'" << name << "'";
  EXPECT_EQ(Menus(host, {"Orbane"}).size(), 1u);
  EXPECT_EQ(Menus(host, {"kerbix"}).size(), 5u);
  EXPECT_EQ(Menus(host, {"Orbane "}).size(), 1u);
}

TEST_F(Kerbix, TwoToolsInOneGroupAndToolSet) {
  ASSERT_EQ(host.Startup(), 0);
  auto tools = host.Tools().All();
  ASSERT_EQ(tools.size(), 2u);
  EXPECT_EQ(tools[0].name, kRound);
  EXPECT_EQ(tools[0].title, kRound);
  EXPECT_EQ(tools[0].tooltip, kRound);
  // The bundle's picture index holds both theme pictures of each tool.
  EXPECT_EQ(tools[0].normalIcon, 17201);
  EXPECT_EQ(tools[0].darkIcon, 18201);
  // The first tool's group is its own number, and the second tool refers to that number for both
  // group and tool set; this is what puts them together.
  EXPECT_EQ(tools[0].group, tools[0].number);
  EXPECT_EQ(tools[1].name, kCross);
  EXPECT_EQ(tools[1].normalIcon, 17203);
  EXPECT_EQ(tools[1].darkIcon, 18203);
  EXPECT_EQ(tools[1].group, tools[0].number);
  EXPECT_EQ(tools[1].set, tools[0].number);
  for (const auto& tool : tools) {
    EXPECT_EQ(tool.options, 1) << tool.name;
    EXPECT_EQ(tool.iconType, 2) << tool.name;
  }
}

TEST_F(Kerbix, NotifiersAndIdleTimersOfTheApplicationStart) {
  ASSERT_EQ(host.Startup(), 0);
  // Name and type are joined because they can differ, as for the UI color scheme. Further
  // notifiers are allowed here, whereas the timer list below must match completely.
  std::set<std::string> notifiers;
  for (const auto& n : host.Notifications().List())
    if (n.active) notifiers.insert(n.name + " | " + n.type);
  for (const char* expected : {"AI Document Saved Notifier | AI Document Saved Notifier",
                               "AI Document Changed Notifier | AI Document Changed Notifier",
                               "AI Art Properties Changed Notifier | AI Art Properties Changed Notifier",
                               "UI Color Scheme Notifier | AI UI Brightness Changed Notifier"})
    EXPECT_EQ(notifiers.count(expected), 1u) << expected;
  std::vector<std::string> timers;
  for (const auto& t : host.Loop().Timers())
    timers.push_back(t.name + " " + std::to_string(t.period) + (t.active ? " on" : " off"));
  EXPECT_EQ(timers, (std::vector<std::string>{"QRCodeDialogTimer 1 off", "KerbixExportJobTimer 1 off"}));
  // Both timers are off, so three ticks must not bring the plug-in a single timer message.
  host.Loop().Tick(3);
  EXPECT_EQ(FindLogEntry(host.CallLog(), "message AI Timer", 0), -1);
}

// ---- the register-mark tool chosen last

class StoredTool : public Kerbix {
 protected:
  // Looks for the notifier by name alone, so one that is registered but inactive counts as well.
  bool HasStartupAction() {
    for (const auto& n : host.Notifications().List())
      if (n.name == "Qel_StartupActionNotifier") return true;
    return false;
  }
};

class NotTheCrossTool : public StoredTool, public ::testing::WithParamInterface<int> {};

TEST_P(NotTheCrossTool, LeavesTheHostsToolAndQueuesNothing) {
  // A negative parameter stores nothing, which leaves the preference absent rather than zero.
  if (GetParam() >= 0) host.Prefs().Set("Kerbix", "SelectedTool", int64_t{GetParam()});
  ASSERT_EQ(host.Startup(), 0);
  EXPECT_FALSE(HasStartupAction());
  EXPECT_EQ(host.Tools().SelectedName(), "Selection Tool");
}

// -1: nothing stored; 5 is no tool's index and counts as the round tool.
INSTANTIATE_TEST_SUITE_P(Stored, NotTheCrossTool, ::testing::Values(-1, 0, 5));

TEST_F(StoredTool, CrossToolIsChosenOnceTheHostIsSetUpAndTheAlternateStays) {
  std::string error;
  // Choosing two tools in turn makes the first of them the alternate, which gives the test a known
  // alternate to compare with after the start.
  ASSERT_TRUE(host.Tools().Choose("Direct Selection Tool", &error)) << error;
  ASSERT_TRUE(host.Tools().Choose("Selection Tool", &error)) << error;
  ASSERT_EQ(host.Tools().AlternateName(), "Direct Selection Tool");
  host.Prefs().Set("Kerbix", "SelectedTool", int64_t{1});
  ASSERT_EQ(host.Startup(), 0);
  const auto& log = host.CallLog();
  int ready = FindLogEntry(log, "notify AI OwlApp Init Dispatched Notifier", 0);
  ASSERT_GE(ready, 0);
  // The first choice of the cross tool in the whole log must be the first choice of any tool after
  // the notification. With the notification at 50 and choices of the cross tool at 40 and 53, the
  // sides would be 40 and 53 and the check would fail. Were neither found, both would be -1; the
  // selected name below covers that case.
  EXPECT_EQ(FindLogEntry(log, std::string("selectTool ") + kCross, 0), FindLogEntry(log, "selectTool ", ready));
  EXPECT_EQ(host.Tools().SelectedName(), kCross);
  EXPECT_EQ(host.Tools().AlternateName(), "Direct Selection Tool");
}

TEST_F(Kerbix, ChosenToolsShapeReachesThePreferencesFile) {
  // The process id keeps test processes running at the same time from sharing one file.
  std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("kerbix-prefs-" + std::to_string(getpid()) + ".json");
  // The unnamed stream is closed at the end of this statement, so the contents are on file before
  // the host is given the path.
  std::ofstream(file) << R"({"Kerbix": {"SelectedTool": 1, "Action": 3}})";
  std::string error;
  ASSERT_TRUE(host.Configure().SetPreferencesFile(file.string(), &error)) << error;
  ASSERT_EQ(host.Startup(), 0);
  // The file is read only after the shut-down, once the host has finished with its preferences.
  host.Shutdown();
  nlohmann::json prefs = nlohmann::json::parse(std::ifstream(file));
  std::filesystem::remove(file);
  // Shape and action are their codes plus one; the rest are the fresh option's.
  EXPECT_EQ(prefs["Kerbix"]["Shape"], 2);
  EXPECT_EQ(prefs["Kerbix"]["Action"], 3);
  // These comparisons are exact, so the numbers must pass through the file without losing digits.
  EXPECT_EQ(prefs["Kerbix"]["Size"], 17.007874015748033);
  EXPECT_EQ(prefs["Kerbix"]["StrokeWeight"], 2.8346456692913384);
  EXPECT_EQ(prefs["Kerbix"]["sliderrealvalue"], 0.5);
}

}  // namespace
