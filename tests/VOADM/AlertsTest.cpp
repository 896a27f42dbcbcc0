// Alerts through the host's user suite: the kind and text the user was shown and the answer that
// came back; silence and the fixed answers without interaction; the translated format only when
// it takes the same arguments; a long text cut at a whole character.
#include "ASUserInteraction.h"
#include "LocLibrary.h"
#include "ToolkitFixture.h"
#include "VOADM_Alerts.h"
#include "VOADM_UserInteraction.h"
#include "kerbix/HostConfiguration.h"

namespace toolkit_test {
namespace {

using namespace qVOADM;

void Queue(kerbix_host::Host& host, const char* kind) { host.User().QueueAnswer(kerbix_host::Answer{kind, "", 0, 0, 0}); }

TEST_F(Toolkit, EachAlertShowsItsKindAndTextAndReturnsTheAnswer) {
  struct Case {
    const char* answer;
    const char* kind;
    int expected;
    std::function<int()> alert;
  };
  const std::vector<Case> cases = {
      {"ok", "error", -1, [] { VOADM_ErrorAlert("Disk %d is full", 3); return -1; }},
      {"ok", "message", -1, [] { VOADM_MessageAlert("Disk %d is full", 3); return -1; }},
      {"yes", "question", kVOADMAnswerYes, [] { return VOADM_QuestionAlert("Disk %d is full", 3); }},
      {"no", "question", kVOADMAnswerNo, [] { return VOADM_QuestionAlert("Disk %d is full", 3); }},
      {"cancel", "question", kVOADMAnswerCancel, [] { return VOADM_QuestionAlert("Disk %d is full", 3); }},
      {"yes", "yes-no", kVOADMAnswerYes, [] { return VOADM_YesNoAlert("Disk %d is full", 3); }},
      {"no", "yes-no", kVOADMAnswerNo, [] { return VOADM_YesNoAlert("Disk %d is full", 3); }},
      {"ok", "ok-cancel", kVOADMAnswerOK, [] { return VOADM_OkCancelAlert("key", true, "Disk %d is full", 3); }},
      {"cancel", "ok-cancel", kVOADMAnswerCancelled,
       [] { return VOADM_OkCancelAlert("key", false, "Disk %d is full", 3); }},
  };
  for (const Case& c : cases) {
    size_t before = host.User().Alerts().size();
    Queue(host, c.answer);
    EXPECT_EQ(c.alert(), c.expected) << c.kind << " " << c.answer;
    ASSERT_EQ(host.User().Alerts().size(), before + 1) << c.kind;
    EXPECT_EQ(host.User().Alerts().back().kind, c.kind);
    EXPECT_EQ(host.User().Alerts().back().text, "Disk 3 is full");
  }
  EXPECT_EQ(host.User().PendingAnswers(), 0u);
}

TEST_F(Toolkit, WithoutInteractionAlertsStaySilentAndGiveTheirFixedAnswers) {
  EXPECT_TRUE(VOADM_SetInteractWithUser(false));
  EXPECT_FALSE(VOADM_InteractWithUser());
  VOADM_ErrorAlert("error");
  VOADM_MessageAlert("message");
  EXPECT_EQ(VOADM_QuestionAlert("question"), kVOADMAnswerCancel);
  EXPECT_EQ(VOADM_YesNoAlert("yes or no"), kVOADMAnswerNo);
  EXPECT_EQ(VOADM_OkCancelAlert("key", true, "ok or cancel"), kVOADMNoAnswer);
  EXPECT_TRUE(host.User().Alerts().empty());
  EXPECT_FALSE(VOADM_SetInteractWithUser(true));
  EXPECT_TRUE(VOADM_InteractWithUser());
}

TEST(ToolkitWithoutInteractionSuite, NobodyIsAskedAndAlertsGiveTheirFixedAnswers) {
  kerbix_host::Host bare;
  bare.Configure().SetWithoutSuite(kASUserInteractionSuite);
  bare.Attach(PluginMain, std::string(KERBIX_BUILD_DIR) + "/KerbixAI30.plugin");
  // The plug-in may decline to start without the suite; either way nobody may be asked.
  bare.Startup();
  EXPECT_FALSE(VOADM_InteractWithUser());
  EXPECT_FALSE(VOADM_SetInteractWithUser(true));
  EXPECT_FALSE(VOADM_InteractWithUser());
  EXPECT_EQ(VOADM_YesNoAlert("Go on?"), kVOADMAnswerNo);
  EXPECT_EQ(VOADM_QuestionAlert("Go on?"), kVOADMAnswerCancel);
  EXPECT_TRUE(bare.User().Alerts().empty());
  if (bare.Running()) bare.Shutdown();
}

std::string Format(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string text = internal::FormatAlertText(format, args);
  va_end(args);
  return text;
}

TEST_F(Toolkit, AlertTextsAreTranslatedOnlyWithTheSameConversions) {
  ASSERT_EQ(LOC_AddEntry("%d files", "%d Dateien"), 0);
  ASSERT_EQ(LOC_AddEntry("%d folders", "%s Ordner"), 0);
  ASSERT_EQ(LOC_AddEntry("Plain", "Schlicht 100%"), 0);
  EXPECT_EQ(Format("%d files", 4), "4 Dateien");
  // A translation that would read a text where a number was passed is not used.
  EXPECT_EQ(Format("%d folders", 4), "4 folders");
  // Without a "%" in the original the translation is shown as it stands.
  EXPECT_EQ(Format("Plain"), "Schlicht 100%");
}

TEST_F(Toolkit, ALongAlertTextIsCutAtAWholeCharacter) {
  // 510 bytes, then a two-byte character that would straddle the end of the buffer.
  std::string name(510, 'a');
  name += "\xC3\xA9";
  std::string text = Format("%s", name.c_str());
  EXPECT_EQ(text, std::string(510, 'a'));
  std::string fits(509, 'b');
  fits += "\xC3\xA9";
  EXPECT_EQ(Format("%s", fits.c_str()), fits);
}

}  // namespace
}  // namespace toolkit_test
