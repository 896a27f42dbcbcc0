// The plug-in object and entry point linked into the test and driven by the stand-in host in the
// same process, so the framework's own state can be looked at between messages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AINotifier.h"
#include "AITimer.h"
#include "FrameworkErrors.h"
#include "Qel_AIPlugin.h"
#include "SuitePointers.h"
#include "VOADMQtManager.h"
#include "VOADM_NonModalDialog.h"
#include "kerbix/Clock.h"
#include "kerbix/Host.h"
#include "kerbix/NotifierRegistry.h"

// The fixture hands this function to the host; the check-value test also calls it directly, to
// send messages with contents of its own choosing.
extern "C" SPErr PluginMain(const char* caller, const char* selector, void* message);

namespace {

using kerbix_host::Host;

// The start-up actions in the order they ran. Actions are plain functions with one data pointer,
// so they report through a global, which SetUp clears.
std::vector<std::string> gRan;
// Stays -1 until a probe has been notified.
int gNestingSeen = -1;

// Notes the nesting count while a message is being handled, which cannot be seen from outside. The
// tests create probes with new and leave them to the plug-in once they are added.
struct ProbeNotifier : Qel_AINotifier {
  ProbeNotifier(Qel_AIPlugin* plugin, const char* type) : Qel_AINotifier(plugin, "Probe", type) {}
  AIErr HandleNotification(AINotifierMessage*) override {
    ++calls;
    gNestingSeen = Qel_AISuiteManager::Instance()->GetNestingCount();
    return 0;
  }
  int calls = 0;
};

// The tests count on one call per tick for the interval of 1 given here.
struct ProbeTimer : Qel_AITimer {
  explicit ProbeTimer(Qel_AIPlugin* plugin, const char* name = "ProbeTimer") : Qel_AITimer(plugin, name, 1) {}
  AIErr GoTimer(AITimerMessage*) override {
    ++calls;
    return 0;
  }
  int calls = 0;
};

class PluginObject : public ::testing::Test {
 protected:
  // Only attaches the entry point. Starting is left to each test, since some look at the state
  // before it or send the start-up message alone.
  void SetUp() override {
    gRan.clear();
    host.Attach(PluginMain, std::string(KERBIX_BUILD_DIR) + "/KerbixAI30.plugin");
  }
  void Start() {
    ASSERT_EQ(host.Startup(), 0);
    ASSERT_NE(gPluginObject, nullptr);
  }
  Host host;
};

TEST_F(PluginObject, WrongCheckValueIsAnsweredZeroAndMakesNothing) {
  SPMessageData data = host.MessageData();
  // Everything but the check value is as the host would send it, so the check alone decides the
  // outcome.
  data.SPCheck = 0;
  EXPECT_EQ(PluginMain(kSPInterfaceCaller, kSPInterfaceStartupSelector, &data), 0);
  EXPECT_EQ(gPluginObject, nullptr);
  data.SPCheck = kSPValidSPMessageData;
  // Now the check value is right, but the message is not the start-up one, so it must not create
  // the plug-in object either.
  EXPECT_EQ(PluginMain(kCallerAINotify, kSelectorAINotify, &data), 0);
  EXPECT_EQ(gPluginObject, nullptr);
  EXPECT_TRUE(host.CallLog().empty());
}

TEST_F(PluginObject, NestingCountIsOneBetweenMessagesAndTwoInside) {
  Start();
  auto* manager = Qel_AISuiteManager::Instance();
  EXPECT_EQ(manager->GetNestingCount(), 1);
  auto* probe = new ProbeNotifier(gPluginObject, "Probe Notifier");
  gPluginObject->AddToHandler(*probe);
  host.Notifications().Notify("Probe Notifier");
  EXPECT_EQ(probe->calls, 1);
  EXPECT_EQ(gNestingSeen, 2);
  EXPECT_EQ(manager->GetNestingCount(), 1);
  // Suite pointers stay set between messages.
  EXPECT_NE(sAINotifier, nullptr);
  // The probe must not be touched from here on, as shutting down removes the plug-in object it was
  // added to.
  host.Shutdown();
  EXPECT_EQ(gPluginObject, nullptr);
  EXPECT_EQ(host.Violations(), 0);
}

void Second(void* data) { gRan.push_back(std::string("second ") + static_cast<const char*>(data)); }
// Queues Second while the queue is being run, with the same data, to show that a run also picks up
// what was added during it.
void First(void* data) {
  gRan.push_back(std::string("first ") + static_cast<const char*>(data));
  gPluginObject->DoStartupAction(Second, data);
}

// Counts every notifier of that name, active or not; the active ones go to the optional counter,
// which is zeroed first so that one variable can serve several calls.
int CountNotifiersNamed(Host& host, const std::string& name, int* active = nullptr) {
  int n = 0;
  if (active) *active = 0;
  for (const auto& info : host.Notifications().List())
    if (info.name == name) {
      ++n;
      if (active && info.active) ++*active;
    }
  return n;
}

TEST_F(PluginObject, StartupActionQueuedWhileRunningRunsInTheSameNotification) {
  // Sends the start-up message without the rest of the start, so the test itself can send the
  // notification that runs the queue.
  ASSERT_EQ(host.SendStartupMessage(), 0);
  // An array, because the action takes a non-const pointer, and static, because the last action
  // queued below still holds it when the host shuts down.
  static char tag[] = "x";
  gPluginObject->DoStartupAction(First, tag);
  EXPECT_EQ(CountNotifiersNamed(host, "Qel_StartupActionNotifier"), 1);
  host.Notifications().Notify(kAIOwlAppInitDispatchedNotifier);
  EXPECT_EQ(gRan, (std::vector<std::string>{"first x", "second x"}));
  EXPECT_EQ(gPluginObject->GetStartupActionCount(), 0u);
  // The one-shot notifier switched itself off; the next action makes a new one.
  int active = 0;
  EXPECT_EQ(CountNotifiersNamed(host, "Qel_StartupActionNotifier", &active), 1);
  EXPECT_EQ(active, 0);
  gPluginObject->DoStartupAction(Second, tag);
  // The used notifier stays in the list, inactive, beside the new one: two in all, one active.
  EXPECT_EQ(CountNotifiersNamed(host, "Qel_StartupActionNotifier", &active), 2);
  EXPECT_EQ(active, 1);
  host.Shutdown();
  EXPECT_EQ(host.Violations(), 0);
}

// The table takes 100 timers. A refused one still belongs to the caller, which is why the test
// deletes it; removing it reports that it was never registered.
TEST_F(PluginObject, TheHundredAndFirstTimerIsRefused) {
  Start();
  for (int i = 0; i < 100; ++i) ASSERT_EQ(gPluginObject->AddToHandler(*new ProbeTimer(gPluginObject)), 0) << i;
  ProbeTimer* extra = new ProbeTimer(gPluginObject);
  EXPECT_EQ(gPluginObject->AddToHandler(*extra), kQelTableFullErr);
  EXPECT_EQ(gPluginObject->RemoveHandler(extra), kQelTimerNotRegisteredErr);
  delete extra;
  host.Shutdown();
  EXPECT_EQ(host.Violations(), 0);
}

// Only the whole name matches, so "Twi" finds nothing, and a null name gives null.
TEST_F(PluginObject, FindTimerGivesTheFirstRegisteredOfThatName) {
  Start();
  auto* first = new ProbeTimer(gPluginObject, "Twin");
  auto* second = new ProbeTimer(gPluginObject, "Twin");
  auto* other = new ProbeTimer(gPluginObject, "Other");
  for (ProbeTimer* timer : {first, second, other}) ASSERT_EQ(gPluginObject->AddToHandler(*timer), 0);
  Qel_AITimerHandler* timers = gPluginObject->GetTimerHandler();
  ASSERT_NE(timers, nullptr);
  EXPECT_EQ(timers->FindTimer("Twin"), first);
  EXPECT_EQ(timers->FindTimer("Other"), other);
  EXPECT_EQ(timers->FindTimer("Twi"), nullptr);
  EXPECT_EQ(timers->FindTimer(nullptr), nullptr);
  // Deleting a timer also takes it out of the handler, so the name now leads to the second one.
  delete first;
  EXPECT_EQ(timers->FindTimer("Twin"), second);
  host.Shutdown();
  EXPECT_EQ(host.Violations(), 0);
}

TEST_F(PluginObject, InactiveNotifiersAndTimersReceiveNothing) {
  Start();
  auto* notifier = new ProbeNotifier(gPluginObject, "Probe Notifier");
  gPluginObject->AddToHandler(*notifier);
  auto* timer = new ProbeTimer(gPluginObject);
  gPluginObject->AddToHandler(*timer);
  host.Notifications().Notify("Probe Notifier");
  host.Loop().Tick();
  EXPECT_EQ(notifier->calls, 1);
  EXPECT_EQ(timer->calls, 1);
  sAINotifier->SetNotifierActive(notifier->GetAINotifierHandle(), false);
  sAITimer->SetTimerActive(timer->GetAITimerHandle(), false);
  host.Notifications().Notify("Probe Notifier");
  host.Loop().Tick(3);
  EXPECT_EQ(notifier->calls, 1);
  EXPECT_EQ(timer->calls, 1);
  sAITimer->SetTimerActive(timer->GetAITimerHandle(), true);
  // Two ticks after one earlier call make 3: the three ticks that passed while the timer was
  // inactive are not made up for.
  host.Loop().Tick(2);
  EXPECT_EQ(timer->calls, 3);
  host.Shutdown();
  EXPECT_EQ(host.Violations(), 0);
}

// Writes -1 when asked to save and the current dialog count when deleted, so one list shows both
// the order and the counts.
struct CountingPalette : qVOADM::VOADM_NonModalDialog {
  explicit CountingPalette(std::vector<int>* seen) : seen(seen) {}
  // Runs before the base class destructor, so the palette's own count is still included.
  ~CountingPalette() override { seen->push_back(VOADMQtManager::QtManager::GetDialogCount()); }
  void SaveSettings() override { seen->push_back(-1); }
  std::vector<int>* seen;
};

// Both palettes save before either is deleted. The first deletion sees 2 palettes + 1 extra = 3,
// the second 1 + 1 = 2, and nothing is left afterwards.
TEST_F(PluginObject, ShutdownDeletesPalettesWhileHoldingADialogCount) {
  Start();
  // Lives in the test, as the palettes write to it while they are being destroyed.
  std::vector<int> seen;
  gPluginObject->AddToHandler(new CountingPalette(&seen));
  gPluginObject->AddToHandler(new CountingPalette(&seen));
  host.Shutdown();
  // Saved at "save user data", then deleted with one extra dialog counted besides each palette's
  // own, which a palette gives back when its widget is gone.
  EXPECT_EQ(seen, (std::vector<int>{-1, -1, 3, 2}));
  EXPECT_EQ(VOADMQtManager::QtManager::GetDialogCount(), 0);
}

// The single count taken here must survive: 2 or 0 would mean that shutdown took or gave back one
// although there was no palette.
TEST_F(PluginObject, ShutdownWithoutPalettesLeavesTheDialogCount) {
  Start();
  VOADMQtManager::QtManager::IncreaseDialogCount();
  host.Shutdown();
  EXPECT_EQ(VOADMQtManager::QtManager::GetDialogCount(), 1);
}

TEST_F(PluginObject, LocalisationFolderIsTheBundlesResources) {
  Start();
  EXPECT_EQ(std::string(gPluginObject->GetLocAndHelpFolder()),
            std::string(KERBIX_BUILD_DIR) + "/KerbixAI30.plugin/Contents/Resources");
  host.Shutdown();
}

// The folder name is matched in either case, and the result keeps its ".lproj" ending. A path with
// nothing after Resources, or without that folder, gives -1.
TEST(PluginLanguage, ComponentAfterResources) {
  struct Case {
    const char* path;
    int result;
    const char* language;
  } cases[] = {
      {"/a/Contents/Resources/pt_BR.lproj/x.asc", 0, "pt_BR.lproj"},
      {"/a/contents/resources/de.lproj/x", 0, "de.lproj"},
      {"/a/Contents/Resources/", -1, ""},
      {"/a/Contents/Other/x", -1, ""},
  };
  for (const Case& c : cases) {
    char out[64] = "";
    EXPECT_EQ(Qel_AIPlugin::GetLanguage(c.path, out, sizeof out), c.result) << c.path;
    if (c.result == 0) {
      EXPECT_STREQ(out, c.language) << c.path;
    }
  }
}

TEST(HelpItem, KeepsAtMost1023BytesOfAddress) {
  Qel_AIHelpMenu item(nullptr, "Orbane  ", "kerbix", 0);
  std::string longAddress = "https://" + std::string(2000, 'a');
  item.SetAddress(longAddress.c_str());
  EXPECT_EQ(std::string(item.GetAddress()), longAddress.substr(0, 1023));
  item.SetAddress(nullptr);
  EXPECT_STREQ(item.GetAddress(), "");
}

}  // namespace
