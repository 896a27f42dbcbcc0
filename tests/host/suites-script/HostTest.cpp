// The stand-in host on its own, with a small entry point of the test's own in place of a bundle.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "AIFilePath.h"
#include "AIFolders.h"
#include "AINotifier.h"
#include "AITimer.h"
#include "SPBasic.h"
#include "AcquireSuite.h"
#include "kerbix/Clock.h"
#include "kerbix/Host.h"
#include "kerbix/HostConfiguration.h"
#include "kerbix/NotifierRegistry.h"
#include "kerbix/SuiteRegistry.h"

namespace {

using kerbix_host::Host;

// FakeMain is handed over as a plain function pointer and can capture nothing, so it records into
// this global; a test that reads it clears it first.
std::vector<std::string> gSeen;
// Filled by FakeMain during Startup, so it belongs to the host started last; a test has to run
// Startup before it uses this handle.
AINotifierHandle gNotifier = nullptr;

// Adds one notifier at start-up; on "First" it queues "Second", which must wait until it returns.
SPErr FakeMain(const char* caller, const char* selector, void* message) {
  auto* data = static_cast<SPMessageData*>(message);
  std::string what = std::string(caller) + "/" + selector;
  // Caller and selector are joined so that one comparison checks both; a message that matches
  // neither pair below falls through and returns 0.
  if (what == "SP Interface/Startup") {
    const void* suite = nullptr;
    data->basic->AcquireSuite(kAINotifierSuite, 1004, &suite);
    auto* notifiers = static_cast<const AINotifierSuite*>(suite);
    notifiers->AddNotifier(data->self, "first", "First", &gNotifier);
    AINotifierHandle second = nullptr;
    // This handle is dropped on return, but the notifier stays registered, which is how "Second"
    // reaches FakeMain later.
    notifiers->AddNotifier(data->self, "second", "Second", &second);
  }
  if (what == "AI Notifier/AI Notify") {
    auto* note = static_cast<AINotifierMessage*>(message);
    // The enter and leave entries bracket the handling of one message, so a nested delivery would
    // show up as "enter Second" before "leave First".
    gSeen.push_back(std::string("enter ") + note->type);
    // The entry point receives no host argument, so it reaches the running one through
    // Host::Current().
    if (std::string(note->type) == "First") Host::Current()->Notifications().Queue("Second");
    gSeen.push_back(std::string("leave ") + note->type);
  }
  return 0;
}

TEST(Host, QueuedNotificationsArriveAfterTheCallReturns) {
  gSeen.clear();
  Host host;
  host.Attach(FakeMain, "/tmp/Fake.plugin");
  ASSERT_EQ(host.Startup(), 0);
  host.Notifications().Notify("First");
  // Notify has delivered the queued "Second" by the time it returns: the test pumps nothing in
  // between, and "Second" is entered only after "First" has left.
  EXPECT_EQ(gSeen, (std::vector<std::string>{"enter First", "leave First", "enter Second", "leave Second"}));
  EXPECT_EQ(host.Violations(), 0);
}

TEST(Host, InactiveNotifierGetsNoMessage) {
  gSeen.clear();
  Host host;
  host.Attach(FakeMain, "/tmp/Fake.plugin");
  ASSERT_EQ(host.Startup(), 0);
  auto* notifiers = Acquire<AINotifierSuite>(host, kAINotifierSuite, 1004);
  // Only "first" is switched off. "Second" is still active, but it is queued from inside the
  // handling of "First", so with that message held back nothing at all is recorded.
  ASSERT_EQ(notifiers->SetNotifierActive(gNotifier, false), 0);
  host.Notifications().Notify("First");
  EXPECT_TRUE(gSeen.empty());
}

TEST(Host, ForeignAndDisposedHandlesAreViolations) {
  Host host;
  auto* paths = Acquire<AIFilePathSuite>(host, kAIFilePathSuite, 1001);
  auto* notifiers = Acquire<AINotifierSuite>(host, kAINotifierSuite, 1004);
  // The address of a local variable stands for a handle the host never gave out. Each misuse in
  // this test must return the bad-handle error and raise the violation count by exactly one.
  int bogus = 0;
  const char* name = nullptr;
  EXPECT_EQ(notifiers->GetNotifierName(reinterpret_cast<AINotifierHandle>(&bogus), &name), kSPBadHandleError);
  EXPECT_EQ(host.Violations(), 1);
  AIFilePathRef path = nullptr;
  ASSERT_EQ(paths->NewFilePath(&path), 0);
  ASSERT_EQ(paths->DeleteFilePath(path), 0);
  // The handle was valid until DeleteFilePath, so this covers use after disposal.
  EXPECT_EQ(paths->SetFromUTF8(path, "/x"), kSPBadHandleError);
  EXPECT_EQ(host.Violations(), 2);
  // A path handle where a notifier handle belongs.
  AIFilePathRef other = nullptr;
  paths->NewFilePath(&other);
  EXPECT_EQ(notifiers->GetNotifierName(reinterpret_cast<AINotifierHandle>(other), &name), kSPBadHandleError);
  EXPECT_EQ(host.Violations(), 3);
}

TEST(Host, TextsDoNotOverrunTheCallersBuffer) {
  Host host;
  auto* paths = Acquire<AIFilePathSuite>(host, kAIFilePathSuite, 1001);
  AIFilePathRef path = nullptr;
  paths->NewFilePath(&path);
  paths->SetFromUTF8(path, "/abc");
  // Filled with a known pattern so that even a partial write by the refused call would be seen.
  char buffer[8] = "zzzzzzz";
  size_t needed = 0;
  // "/abc" is four characters plus the terminating zero, so five bytes are needed. A size of 4 is
  // refused with the needed size still reported and the buffer untouched; a size of exactly 5
  // succeeds.
  EXPECT_EQ(paths->GetFullPathUTF8(path, buffer, 4, &needed), kSPBufferTooSmallError);
  EXPECT_EQ(needed, 5u);
  EXPECT_STREQ(buffer, "zzzzzzz");
  EXPECT_EQ(paths->GetFullPathUTF8(path, buffer, 5, &needed), 0);
  EXPECT_STREQ(buffer, "/abc");
}

TEST(Host, SuiteRegistryByNameAndVersion) {
  Host host;
  host.Configure().SetWithoutSuite("AI Menu Suite");
  struct Case {
    const char* name;
    int32_t version;
    SPErr expected;
  } cases[] = {
      {"AI Notifier Suite", 1004, 0},
      {"AI Annotator Drawer Suite", 1008, 0},  // the 28 release's version is served too
      {"AI Notifier Suite", 999, kSPSuiteNotFoundError},
      {"No Such Suite", 1, kSPSuiteNotFoundError},
      {"AI Menu Suite", 1011, kSPSuiteNotFoundError},
  };
  for (const Case& c : cases) {
    // Starts at a value no case expects, so a success passes only if Acquire really writes 0.
    SPErr err = -1;
    const void* suite = host.Suites().Acquire(c.name, c.version, &err);
    EXPECT_EQ(err, c.expected) << c.name << " " << c.version;
    EXPECT_EQ(suite != nullptr, c.expected == 0) << c.name;
  }
  // The refused requests leave no trace here, and the order is not that of acquisition: the
  // notifier suite was acquired first but is listed second.
  EXPECT_EQ(host.Suites().Acquired(), (std::vector<std::string>{"AI Annotator Drawer Suite", "AI Notifier Suite"}));
  EXPECT_EQ(host.Suites().Release("AI Notifier Suite", 1004), 0);
  EXPECT_EQ(host.Violations(), 0);
  // The suite was acquired once and already released once, so this release has nothing to balance
  // it and counts as a violation.
  EXPECT_NE(host.Suites().Release("AI Notifier Suite", 1004), 0);
  EXPECT_EQ(host.Violations(), 1);
}

// The basic suite every message carries is the one its family's row gave the registry, the one a
// plug-in acquires by name; taking it for a message holds nothing.
TEST(Host, MessagesCarryTheBasicSuiteOfTheRegistry) {
  Host host;
  const SPMessageData data = host.MessageData();
  ASSERT_NE(data.basic, nullptr);
  EXPECT_EQ(data.basic, host.Suites().Table(kSPBasicSuite));
  // Has to be checked before the Acquire below, which takes the suite by name; up to here only
  // MessageData and Table have touched it.
  EXPECT_EQ(host.Suites().AcquireCount(kSPBasicSuite), 0);
  EXPECT_EQ(data.basic, Acquire<SPBasicSuite>(host, kSPBasicSuite, 4));
  EXPECT_EQ(host.Suites().Table("No Such Suite"), nullptr);
}

TEST(Host, EntriesOfListedOnlySuitesAreViolations) {
  Host host;
  SPErr err = 0;
  using Entry = SPErr (*)();
  // The suite is viewed as a bare array of function pointers, so an entry can be called by its
  // position without the suite's own declaration.
  auto* table = static_cast<const Entry*>(host.Suites().Acquire("AI Hard Soft Suite", 1001, &err));
  ASSERT_EQ(err, 0);
  // Acquiring the suite succeeds and is no violation; calling one of its entries is what returns
  // the stub error and is counted.
  EXPECT_EQ(table[3](), kSPStubSuiteError);
  EXPECT_EQ(host.Violations(), 1);
}

TEST(Host, BlocksAreCheckedOnFree) {
  Host host;
  auto* basic = Acquire<SPBasicSuite>(host, kSPBasicSuite, 4);
  void* block = nullptr;
  ASSERT_EQ(basic->AllocateBlock(16, &block), 0);
  EXPECT_EQ(basic->FreeBlock(block), 0);
  // The block is already freed, so the second call must report an error, and it alone accounts for
  // the one violation.
  EXPECT_NE(basic->FreeBlock(block), 0);
  EXPECT_EQ(host.Violations(), 1);
}

TEST(Host, TimersFireByTheirPeriodWhileActive) {
  // Static because the entry point below is a lambda without captures, as conversion to a function
  // pointer requires. The count is reset on the next line since a static outlives one run of the
  // test.
  static int fired = 0;
  fired = 0;
  static AITimerHandle timer = nullptr;
  Host host;
  host.Attach(
      [](const char* caller, const char* selector, void* message) -> SPErr {
        auto* data = static_cast<SPMessageData*>(message);
        std::string what = std::string(caller) + "/" + selector;
        if (what == "SP Interface/Startup") {
          const void* suite = nullptr;
          data->basic->AcquireSuite(kAITimerSuite, 1005, &suite);
          static_cast<const AITimerSuite*>(suite)->AddTimer(data->self, "every other", 2, &timer);
        } else if (what == "AI Timer/AI Go") {
          ++fired;
        }
        return 0;
      },
      "/tmp/Fake.plugin");
  ASSERT_EQ(host.Startup(), 0);
  host.Loop().Tick(5);
  // With a period of 2, five ticks fire the timer twice and leave one tick over.
  EXPECT_EQ(fired, 2);
  auto* timers = Acquire<AITimerSuite>(host, kAITimerSuite, 1005);
  timers->SetTimerActive(timer, false);
  // Four more ticks would be enough for two further firings if the timer were still active.
  host.Loop().Tick(4);
  EXPECT_EQ(fired, 2);
  // Deactivating a timer does not remove it: it stays listed, marked inactive.
  ASSERT_EQ(host.Loop().Timers().size(), 1u);
  EXPECT_FALSE(host.Loop().Timers()[0].active);
}

TEST(Host, SharedUserDataFolderIsTheOneGivenAndNeverMadeUp) {
  Host host;
  auto* paths = Acquire<AIFilePathSuite>(host, kAIFilePathSuite, 1001);
  auto* folders = Acquire<AIFoldersSuite>(host, kAIFoldersSuite, 1005);
  AIFilePathRef path = nullptr;
  ASSERT_EQ(paths->NewFilePath(&path), 0);
  // No shared folder has been given yet, so the lookup fails instead of falling back to some
  // default.
  EXPECT_EQ(folders->FindFolder(kAISharedUserDataFolderType, false, path), kSPNotFoundError);
  // The process id keeps test processes running at the same time apart, and removing leftovers
  // makes sure the folder is absent for the lookup that must fail below.
  std::filesystem::path shared = std::filesystem::temp_directory_path() / ("kerbix-shared-" + std::to_string(getpid()));
  std::filesystem::remove_all(shared);
  host.Configure().SetSharedFolder(shared.string());
  // The system's layer sees the same folder.
  EXPECT_EQ(std::string(std::getenv("KERBIX_SHARED_FOLDER")), shared.string());
  EXPECT_EQ(folders->FindFolder(kAISharedUserDataFolderType, false, path), kSPNotFoundError);
  // The second argument decides: with false a missing folder is reported as not found, with true
  // it is created and its location is written into the path.
  ASSERT_EQ(folders->FindFolder(kAISharedUserDataFolderType, true, path), 0);
  EXPECT_TRUE(std::filesystem::is_directory(shared));
  char text[4096];
  ASSERT_EQ(paths->GetFullPathUTF8(path, text, sizeof text, nullptr), 0);
  EXPECT_EQ(std::string(text), shared.string());
  std::filesystem::remove_all(shared);
  EXPECT_EQ(host.Violations(), 0);
}

}  // namespace
