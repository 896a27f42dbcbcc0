// Which annotator an "AI Annotation" message reaches, and the plug-in's list of annotators over
// their lives and at the application's shut-down.
#include <optional>
#include <string>

#include "AIAnnotator.h"
#include "AINotifier.h"
#include "Annotator.h"
#include "FrameworkErrors.h"
#include "SuitePointers.h"
#include "WrapperFixture.h"
#include "kerbix/AnnotatorList.h"
#include "kerbix/Documents.h"
#include "kerbix/NotifierRegistry.h"

namespace {

using Orbane::AIPluginWrappers::Annotator;

// Answers each selector with a result of its own, so the test sees which operation ran.
struct CountingAnnotator : Annotator {
  CountingAnnotator(Qel_AIPlugin& plugin, AIErr drawResult, AIErr invalidateResult)
      : Annotator(plugin), drawResult(drawResult), invalidateResult(invalidateResult) {}
  AIErr drawAnnotation(AIAnnotatorMessage const&) override {
    ++draws;
    return drawResult;
  }
  AIErr invalidateAnnotation(AIAnnotatorMessage const&) override {
    ++invalidates;
    return invalidateResult;
  }
  AIErr drawResult, invalidateResult;
  int draws = 0, invalidates = 0;
};

class AnnotatorDispatch : public WrapperTest {
 protected:
  SPErr SendAnnotation(const char* selector, AIAnnotatorHandle annotator) {
    AIAnnotatorMessage message{};
    message.d = host.MessageData();
    message.annotator = annotator;
    return host.Send(kCallerAIAnnotation, selector, &message);
  }
  bool HostActive(AIAnnotatorHandle annotator) {
    AIBoolean active = false;
    EXPECT_EQ(sAIAnnotator->GetAnnotatorActive(annotator, &active), 0);
    return active != 0;
  }
};

TEST_F(AnnotatorDispatch, EachMessageReachesTheAnnotatorOfItsHandleOnly) {
  CountingAnnotator a(*gPluginObject, 101, 102);
  CountingAnnotator b(*gPluginObject, 201, 202);
  ASSERT_NE(a.getAIAnnotatorHandle(), nullptr);
  ASSERT_NE(b.getAIAnnotatorHandle(), nullptr);
  // An annotator the host knows that belongs to no annotator object of the plug-in.
  AIAnnotatorHandle foreign = nullptr;
  ASSERT_EQ(sAIAnnotator->AddAnnotator(gPluginObject->GetPluginSelf(), "Foreign", &foreign), 0);
  struct Case {
    const char* selector;
    AIAnnotatorHandle handle;
    SPErr result;
    int aDraws, aInvalidates, bDraws, bInvalidates;  // counts after the message
  } cases[] = {
      {kSelectorAIInvalidateAnnotation, b.getAIAnnotatorHandle(), 202, 0, 0, 0, 1},
      {kSelectorAIDrawAnnotation, b.getAIAnnotatorHandle(), 201, 0, 0, 1, 1},
      {kSelectorAIInvalidateAnnotation, a.getAIAnnotatorHandle(), 102, 0, 1, 1, 1},
      {kSelectorAIDrawAnnotation, a.getAIAnnotatorHandle(), 101, 1, 1, 1, 1},
      {"AI Something", a.getAIAnnotatorHandle(), kQelMessageNotHandledErr, 1, 1, 1, 1},
      // No listed annotator has the handle: the handlers' result (0) stands.
      {kSelectorAIDrawAnnotation, foreign, 0, 1, 1, 1, 1},
      {kSelectorAIInvalidateAnnotation, foreign, 0, 1, 1, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.selector) + (c.handle == foreign ? " foreign" : ""));
    EXPECT_EQ(SendAnnotation(c.selector, c.handle), c.result);
    EXPECT_EQ(a.draws, c.aDraws);
    EXPECT_EQ(a.invalidates, c.aInvalidates);
    EXPECT_EQ(b.draws, c.bDraws);
    EXPECT_EQ(b.invalidates, c.bInvalidates);
  }
  EXPECT_EQ(host.Violations(), 0);
}

TEST_F(AnnotatorDispatch, AnAnnotatorLeavesThePluginsListWhenDestroyed) {
  CountingAnnotator stays(*gPluginObject, 101, 102);
  // The storage outlives the object, so a list that still held it would reach it, not crash.
  std::optional<CountingAnnotator> goes;
  goes.emplace(*gPluginObject, 201, 202);
  AIAnnotatorHandle gone = goes->getAIAnnotatorHandle();
  ASSERT_NE(gone, nullptr);
  goes.reset();
  // The destructor does not switch the host annotator off; the plug-in no longer answers for it.
  EXPECT_TRUE(HostActive(gone));
  EXPECT_EQ(SendAnnotation(kSelectorAIDrawAnnotation, gone), 0);
  EXPECT_EQ(SendAnnotation(kSelectorAIDrawAnnotation, stays.getAIAnnotatorHandle()), 101);
  // Nor is it uninstalled at shut-down.
  host.Notifications().Notify(kAIApplicationShutdownNotifier);
  EXPECT_TRUE(HostActive(gone));
  EXPECT_EQ(host.Violations(), 0);
}

TEST_F(AnnotatorDispatch, TheApplicationShutDownUninstallsEveryListedAnnotator) {
  host.Docs().New("", 600, 400, kDocCMYKColor);
  CountingAnnotator a(*gPluginObject, 0, 0);
  CountingAnnotator b(*gPluginObject, 0, 0);
  AIAnnotatorHandle ha = a.getAIAnnotatorHandle(), hb = b.getAIAnnotatorHandle();
  ASSERT_TRUE(HostActive(ha));
  ASSERT_TRUE(HostActive(hb));
  EXPECT_EQ(host.Annotators().Draw(), 2);
  host.Notifications().Notify(kAIApplicationShutdownNotifier);
  EXPECT_EQ(a.getAIAnnotatorHandle(), nullptr);
  EXPECT_EQ(b.getAIAnnotatorHandle(), nullptr);
  EXPECT_FALSE(HostActive(ha));
  EXPECT_FALSE(HostActive(hb));
  EXPECT_EQ(host.Annotators().Draw(), 0);
  EXPECT_EQ(a.draws + b.draws, 2);
  EXPECT_EQ(host.Violations(), 0);
}

}  // namespace
