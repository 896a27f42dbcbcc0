// Changes to documents set the modified flag and reach the plug-in's notifiers once the call that
// made them has returned.
#include <functional>
#include <string>

#include "AIArt.h"
#include "AIDocument.h"
#include "Qel_AINotifier.h"
#include "SuitePointers.h"
#include "HostScript.h"
#include "WrapperFixture.h"
#include "kerbix/Clock.h"
#include "kerbix/Documents.h"
#include "kerbix/NotifierRegistry.h"

namespace {

// Counting notifiers record how often the host calls them and can run a callback that makes
// further changes from inside a notification. The fixture registers three with the plug-in, opens
// a document and pumps the loop once, so that each test starts with the two document counts at
// zero. A test then makes its changes either inside a message sent with Notify or directly,
// followed by a Pump, and reads the counts. The modified flag is read back through the document
// suite, and the host's violation count tells whether the delivery settled.
struct Counter : Qel_AINotifier {
  Counter(Qel_AIPlugin* plugin, const char* type) : Qel_AINotifier(plugin, type, type) {}
  AIErr HandleNotification(AINotifierMessage*) override {
    ++calls;
    // The count goes up before the callback runs, so a callback sees its own call counted. The
    // test is needed because calling an empty std::function throws.
    if (onCall) onCall();
    return 0;
  }
  int calls = 0;
  std::function<void()> onCall;
};

class DocumentNotifications : public WrapperTest {
 protected:
  void SetUp() override {
    WrapperTest::SetUp();
    changed = new Counter(gPluginObject, kAIDocumentChangedNotifier);
    properties = new Counter(gPluginObject, kAIArtPropertiesChangedNotifier);
    trigger = new Counter(gPluginObject, "Probe Notifier");
    gPluginObject->AddToHandler(*changed);
    gPluginObject->AddToHandler(*properties);
    gPluginObject->AddToHandler(*trigger);
    host.Docs().New("", 600, 400, kDocCMYKColor);
    // Opening the document may leave notifications pending. They are pumped out before the counts
    // are zeroed, or the first delivery in a test could include them.
    host.Loop().Pump();
    changed->calls = properties->calls = 0;
  }
  Counter* changed = nullptr;
  Counter* properties = nullptr;
  Counter* trigger = nullptr;
};

TEST_F(DocumentNotifications, AChangeInsideAMessageIsDeliveredWhenTheMessageReturns) {
  // Starts at -1 so that the check for 0 also fails if the callback did not run inside Notify.
  int changedDuringTheCall = -1;
  trigger->onCall = [&] {
    AIArtHandle art = nullptr;
    sAIArt->NewArt(kPathArt, kPlaceAboveAll, nullptr, &art);
    sAIArt->SetArtUserAttr(art, kArtLocked, kArtLocked);
    changedDuringTheCall = changed->calls;
  };
  host.Notifications().Notify("Probe Notifier");
  EXPECT_EQ(changedDuringTheCall, 0);
  EXPECT_EQ(changed->calls, 1);  // two changes, one notification
  // Locking art counts as a document change but not as an art property, unlike the selection in
  // the next test.
  EXPECT_EQ(properties->calls, 0);
  AIBoolean modified = false;
  sAIDocument->GetDocumentModified(&modified);
  EXPECT_TRUE(modified);
  EXPECT_EQ(host.Violations(), 0);
}

TEST_F(DocumentNotifications, SelectionTellsTheArtPropertiesAndLeavesTheDocumentClean) {
  AIArtHandle art = nullptr;
  ASSERT_EQ(sAIArt->NewArt(kPathArt, kPlaceAboveAll, nullptr, &art), 0);
  host.Loop().Pump();
  EXPECT_EQ(changed->calls, 1);
  // The new path set the flag. It is cleared here so that the final check shows what the selection
  // alone does.
  sAIDocument->SetDocumentModified(false);
  ASSERT_EQ(sAIArt->SetArtUserAttr(art, kArtSelected, kArtSelected), 0);
  host.Loop().Pump();
  EXPECT_EQ(properties->calls, 1);
  EXPECT_EQ(changed->calls, 1);
  AIBoolean modified = true;
  sAIDocument->GetDocumentModified(&modified);
  EXPECT_FALSE(modified);
  // A style change is both a change and an art property.
  AIPathStyle style{};
  ASSERT_EQ(sAIPathStyle->GetPathStyle(art, &style), 0);
  style.strokePaint = true;
  ASSERT_EQ(sAIPathStyle->SetPathStyle(art, &style), 0);
  host.Loop().Pump();
  EXPECT_EQ(properties->calls, 2);
  EXPECT_EQ(changed->calls, 2);
  EXPECT_EQ(host.Violations(), 0);
}

TEST_F(DocumentNotifications, ANotifierThatWritesIntoTheDocumentIsToldOnceMore) {
  // As the product does: write a property when it differs, then take the modified flag back.
  changed->onCall = [] {
    const char* packet = nullptr;
    sAIDocument->GetDocumentXAP(&packet);
    std::string text = packet;
    // The first call finds no marker and writes it, which brings the second call; that one finds
    // the marker and writes nothing, so the count ends at 2.
    if (text.find("<m/>") == std::string::npos) sAIDocument->SetDocumentXAP((text + "<m/>").c_str());
    sAIDocument->SetDocumentModified(false);
  };
  AIArtHandle art = nullptr;
  ASSERT_EQ(sAIArt->NewArt(kPathArt, kPlaceAboveAll, nullptr, &art), 0);
  host.Loop().Pump();
  EXPECT_EQ(changed->calls, 2);
  AIBoolean modified = true;
  sAIDocument->GetDocumentModified(&modified);
  EXPECT_FALSE(modified);
  EXPECT_EQ(host.Violations(), 0);
}

TEST_F(DocumentNotifications, ANotifierThatChangesTheDocumentEveryTimeIsStoppedAsAViolation) {
  int writes = 0;
  changed->onCall = [&writes] {
    const char* packet = nullptr;
    sAIDocument->GetDocumentXAP(&packet);
    // The growing number makes each write differ from the last, <m1/> then <m2/>, so every call
    // causes another notification.
    sAIDocument->SetDocumentXAP((std::string(packet) + "<m" + std::to_string(++writes) + "/>").c_str());
  };
  AIArtHandle art = nullptr;
  ASSERT_EQ(sAIArt->NewArt(kPathArt, kPlaceAboveAll, nullptr, &art), 0);
  host.Loop().Pump();
  EXPECT_EQ(changed->calls, 1000);
  ASSERT_EQ(host.Violations(), 1);
  // rfind from position 0 is a prefix test, so the rest of the message may vary.
  EXPECT_EQ(fixture::FirstViolation(host).rfind("notifications do not settle: \"AI Document Changed Notifier\"", 0), 0u)
      << fixture::FirstViolation(host);
  // The next change is told as before.
  changed->onCall = nullptr;
  ASSERT_EQ(sAIArt->NewArt(kPathArt, kPlaceAboveAll, nullptr, &art), 0);
  host.Loop().Pump();
  // The count was not reset, so one further call makes 1000 + 1.
  EXPECT_EQ(changed->calls, 1001);
}

}  // namespace
