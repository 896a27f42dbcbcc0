// The real bundles loaded into the stand-in host, driven through their life cycle.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "HostScript.h"
#include "PluginMain.h"
#include "SuiteVersions.h"
#include "kerbix/Host.h"
#include "kerbix/HostConfiguration.h"
#include "kerbix/NotifierRegistry.h"
#include "kerbix/SuiteRegistry.h"

namespace {

using kerbix_host::Host;

// The path of the built bundle for one release: 30 gives KerbixAI30.plugin inside the build
// folder.
std::string Bundle(int release) {
  return std::string(KERBIX_BUILD_DIR) + "/KerbixAI" + std::to_string(release) + ".plugin";
}

using fixture::FindLogEntry;

// Checks that the prefixes occur in the log as a subsequence: other entries may lie between them.
// Each search starts just after the previous match, so one entry cannot satisfy two prefixes, and
// a prefix listed twice needs two entries. The assertion leaves only this helper; the calling test
// goes on.
void ExpectInOrder(const std::vector<std::string>& log, const std::vector<std::string>& prefixes) {
  int at = 0;
  for (const std::string& prefix : prefixes) {
    int found = FindLogEntry(log, prefix, at);
    ASSERT_GE(found, 0) << "missing, or out of order: " << prefix;
    at = found + 1;
  }
}

// Counts the entries that begin with the prefix; a match further inside an entry does not count.
int CountPrefix(const std::vector<std::string>& log, const std::string& prefix) {
  int n = 0;
  for (const auto& entry : log)
    if (entry.rfind(prefix, 0) == 0) ++n;
  return n;
}

TEST(LifeCycle, RunsInTheHostsOrderWithoutViolations) {
  Host host;
  std::string error;
  ASSERT_TRUE(host.Load(Bundle(30), &error)) << error;
  EXPECT_EQ(host.Startup(), 0);
  // Shut down before the log is read, so that the closing notifications and the Shutdown message
  // are in it too.
  host.Shutdown();
  const auto& log = host.CallLog();
  // The notifier suite stands twice in this list: its second acquisition must come after the
  // releases of the notifier and file path suites, which shows it to be a new one and not the
  // base's.
  ExpectInOrder(log, {
                         "message SP Interface | Startup",
                         "acquire SP Access Suite 3",
                         "release SP Access Suite 3",
                         // the base suites, in the order of the suite table
                         "acquire AI Notifier Suite 1004",
                         "acquire AI Command Manager Suite",
                         "acquire AI Folders Suite",
                         "acquire SP Blocks Suite",
                         "acquire SP Plug-ins Suite 4",
                         "acquire AI Unicode String Suite 1010",
                         "acquire AI File Path Suite",
                         "setPluginName kerbix",
                         "addNotifier VARazeZara Plugin Startup Notifier | AI Application Started Notifier",
                         "addNotifier VARazeZara Plugin Shutdown Notifier | AI Application Shutdown Notifier",
                         "addNotifier VARazeZara Plugin Save Data Notifier | AI Save User Data Notifier",
                         "release AI Notifier Suite",
                         "release AI File Path Suite",
                         // the product's one acquisition that stays open
                         "acquire AI Notifier Suite 1004",
                         "acquire SP Basic Suite 4",
                         "startup 0",
                         "notify AI Application Started Notifier",
                         "message AI Notifier | AI Notify",
                         "notify AI OwlApp Init Dispatched Notifier",
                         "notify AI Save User Data Notifier",
                         "message AI Notifier | AI Notify",
                         "notify AI Application Shutdown Notifier",
                         "message AI Notifier | AI Notify",
                         "message SP Interface | Shutdown",
                     });
  // Messages after start-up neither acquire nor release: the open acquisition carries them. Only
  // the timer suite, first wanted by the timers made at the application's start, joins it then.
  // (At the application's shut-down the palettes go with Qt running, which holds suites of its own.)
  int started = FindLogEntry(log, "startup 0", 0);
  // Marks the end of the span checked below. Were the notification missing, the index would be
  // negative, the loop would collect nothing and the comparison with the expected suites would
  // fail.
  int closing = FindLogEntry(log, "notify AI Application Shutdown Notifier", started);
  std::vector<std::string> later;
  // Collects the acquisitions between the end of start-up and the closing notification, in log
  // order. The search gives a negative index once none is left, so both bounds are needed.
  for (int at = FindLogEntry(log, "acquire ", started); at >= 0 && at < closing;
       at = FindLogEntry(log, "acquire ", at + 1))
    later.push_back(log[at]);
  // Before it, Qt started by the palettes acquires the suites its styles need.
  EXPECT_EQ(later, (std::vector<std::string>{"acquire AI Preference Suite 1007", "acquire AI Context Suite 1010",
                                              "acquire AI User Suite 1021", "acquire SP Blocks Suite 2",
                                              "acquire AI Panel Suite 1004",
                                              "acquire AI User Interface Theme Suite 1002",
                                              "acquire AI Timer Suite 1005"}));
  // Unlike the acquisitions above, this search runs to the end of the log, so it covers the
  // shut-down as well.
  EXPECT_EQ(FindLogEntry(log, "release ", started), -1);
  EXPECT_EQ(host.Violations(), 0) << (host.Violations() ? host.ViolationTexts().front() : "");
  EXPECT_EQ(host.Suites().AcquireCount("SP Basic Suite"), 1);
}

TEST(LifeCycle, OptionKeyHeldDeclinesWithoutMakingAnything) {
  Host host;
  std::string error;
  ASSERT_TRUE(host.Load(Bundle(30), &error)) << error;
  // The key has to be set before Startup, since the start-up's result is what depends on it.
  host.Configure().SetOptionKey(true);
  EXPECT_EQ(host.Startup(), -1);
  // An ordinary start logs the acquisition of the access suite right after the Startup message, so
  // a count of zero means the plug-in declined before even that one.
  EXPECT_EQ(CountPrefix(host.CallLog(), "acquire"), 0);
  EXPECT_TRUE(host.Notifications().List().empty());
  EXPECT_FALSE(host.Running());
}

// A missing suite ends the start-up with the host's code and the object is gone: a message sent
// afterwards finds no object (the sanitizer build would catch one left dangling).
class MissingSuite : public ::testing::TestWithParam<const char*> {};

// Takes one suite away from the host per parameter, so each value runs a whole start-up of its own
// and must end with the same code.
TEST_P(MissingSuite, ReturnsItsCodeAndDeletesTheObject) {
  Host host;
  std::string error;
  ASSERT_TRUE(host.Load(Bundle(30), &error)) << error;
  host.Configure().SetWithoutSuite(GetParam());
  EXPECT_EQ(host.Startup(), kSPSuiteNotFoundError);
  EXPECT_FALSE(host.Running());
  SPMessageData data = host.MessageData();
  // Sent by hand, because the host no longer counts as running. The log's last entry must be this
  // message itself: a plug-in object still there and calling the host in reply would have added
  // entries after it.
  EXPECT_EQ(host.Send(kSPInterfaceCaller, kSPInterfaceShutdownSelector, &data), 0);
  EXPECT_EQ(host.CallLog().back(), "message SP Interface | Shutdown");
  EXPECT_EQ(host.Violations(), 0) << (host.Violations() ? host.ViolationTexts().front() : "");
}

// One the framework's base needs, and some that only the product asks for (the annotator drawer
// is asked for in its release's version alone).
INSTANTIATE_TEST_SUITE_P(BaseAndProduct, MissingSuite,
                         ::testing::Values("AI Folders Suite", "SP Basic Suite", "AI Rasterize Suite",
                                           "AI Annotator Drawer Suite", "ATE TextRange Suite",
                                           "AI Data Filter Suite"));

// Without the access record the plug-in has no way to acquire suites, so it must return its own
// four-character code, leave no notifier registered and break none of the host's rules.
TEST(LifeCycle, NoAccessRecordDeclinesInsteadOfCrashing) {
  Host host;
  std::string error;
  ASSERT_TRUE(host.Load(Bundle(30), &error)) << error;
  host.Configure().SetGivesAccessRecord(false);
  EXPECT_EQ(host.Startup(), FourCharCode("ACC?"));
  EXPECT_TRUE(host.Notifications().List().empty());
  EXPECT_EQ(host.Violations(), 0);
}

TEST(LifeCycle, BundlePathTooLongForTheLocalisationFolder) {
  // A folder name long enough that ".../KerbixAI30.plugin/Contents/Resources" passes 255 bytes.
  std::filesystem::path base = std::filesystem::temp_directory_path() / ("kerbix-" + std::to_string(getpid()));
  // The 230 characters stay under the usual 255 limit for a single name, while the whole path
  // passes it: 230 plus the 37 of "/KerbixAI30.plugin/Contents/Resources" is 267, even before the
  // temporary folder is counted.
  std::filesystem::path deep = base / std::string(230, 'd');
  std::filesystem::create_directories(deep);
  std::filesystem::path link = deep / "KerbixAI30.plugin";
  // A link gives the real bundle a long path without copying it; the host is handed the link's
  // path, not its target's.
  std::filesystem::create_directory_symlink(Bundle(30), link);
  {
    // The inner scope destroys the host before the folder it loaded from is removed.
    Host host;
    std::string error;
    ASSERT_TRUE(host.Load(link.string(), &error)) << error;
    EXPECT_EQ(host.Startup(), FourCharCode("SMAL"));
    EXPECT_FALSE(host.Running());
  }
  // Removes the link itself and does not follow it, so the built bundle stays.
  std::filesystem::remove_all(base);
}

// The parameter is the release number, which picks both the bundle and the versions expected of
// it.
class Releases : public ::testing::TestWithParam<int> {};

TEST_P(Releases, BundleRequestsExactlyItsReleasesVersions) {
  const int release = GetParam();
  Host host;
  std::string error;
  ASSERT_TRUE(host.Load(Bundle(release), &error)) << error;
  ASSERT_EQ(host.Startup(), 0);
  host.Shutdown();

  // The exported table, entry by entry.
  std::string binary = Bundle(release) + "/Contents/MacOS/KerbixAI" + std::to_string(release);
  // RTLD_NOLOAD yields a handle only if the library is already in the process, so the table read
  // here belongs to the copy the host loaded, not to a fresh one. It also requires that the
  // library is still loaded after Shutdown.
  void* library = dlopen(binary.c_str(), RTLD_NOW | RTLD_NOLOAD);
  ASSERT_NE(library, nullptr);
  auto* table = static_cast<const ImportSuite*>(dlsym(library, kAIimportsSymbol));
  ASSERT_NE(table, nullptr);
  // Compares by position: the exported table must keep the same order as the version rows, not
  // merely hold the same suites.
  for (int i = 0; i < kerbix_sdk::kSuiteCount; ++i) {
    const auto& row = kerbix_sdk::kSuiteVersionRows[i];
    EXPECT_STREQ(table[i].name, row.name);
    EXPECT_EQ(table[i].version, kerbix_sdk::VersionForRelease(row, release)) << row.name;
  }
  // And what reached the host.
  int acquisitions = 0;
  for (const auto& entry : host.CallLog()) {
    if (entry.rfind("acquire ", 0) != 0) continue;
    ++acquisitions;
    // The version follows the last blank, as suite names hold blanks themselves: "acquire AI Timer
    // Suite 1005" loses its first 8 characters and splits into "AI Timer Suite" and 1005.
    std::string rest = entry.substr(8);
    std::string name = rest.substr(0, rest.rfind(' '));
    int version = std::stoi(rest.substr(rest.rfind(' ') + 1));
    bool found = false;
    for (const auto& row : kerbix_sdk::kSuiteVersionRows)
      if (name == row.name) {
        found = true;
        EXPECT_EQ(version, kerbix_sdk::VersionForRelease(row, release)) << name;
      }
    // A suite acquired without a row in the version table fails here, whatever version was asked
    // for.
    EXPECT_TRUE(found) << name;
  }
  // Keeps the loop above from passing on a log without acquisitions.
  EXPECT_GT(acquisitions, 0);
  EXPECT_EQ(host.Violations(), 0);
}

INSTANTIATE_TEST_SUITE_P(AllBundles, Releases, ::testing::Values(28, 29, 30));

TEST(LifeCycle, ReportListsEveryKeyAndTheApplicationNotifiers) {
  Host host;
  std::string error;
  ASSERT_TRUE(host.Load(Bundle(30), &error)) << error;
  ASSERT_EQ(host.Startup(), 0);
  // Taken while the plug-in is still running, so that its registered notifiers can be looked for
  // in the report.
  std::string report = host.Report();
  // Plain text searches: a bare key only has to be present, while "startup" and "violations" must
  // also carry the value 0.
  for (const char* key : {"\"startup\": 0", "\"acquired\"", "\"notifiers\"", "\"timers\"", "\"menus\"", "\"tools\"",
                          "\"documents\"", "\"alerts\"", "\"files\"", "\"violations\": 0"})
    EXPECT_NE(report.find(key), std::string::npos) << key;
  EXPECT_NE(report.find("VARazeZara Plugin Save Data Notifier"), std::string::npos);
  host.Shutdown();
}

}  // namespace
