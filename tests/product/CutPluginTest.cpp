// The product's plug-in object linked into the test: its objects after the application's start,
// the tools' colours, the notifiers and timers that already act, and a tool the host refuses.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "AIDocument.h"
#include "AIUserInterfaceTheme.h"
#include "CutPreferences.h"
#include "CutTool.h"
#include "KerbixTimers.h"
#include "QSpectrumStyle.h"
#include "RunningProduct.h"
#include "SuitePointers.h"
#include "VOADMQtManager.h"
#include "kerbix/Clock.h"
#include "kerbix/NotifierRegistry.h"
#include "kerbix/Preferences.h"
#include "kerbix/ToolPanel.h"

namespace {

using kerbix_host::Preferences;

class Plugin : public RunningProduct {
 protected:
  void SetUp() override {
    RunningProduct::SetUp();
    Start();
  }
  // Returns the state of the first timer of that name. A missing timer is recorded as a failure in
  // its own right, because the false returned for it would otherwise satisfy a test that expects
  // an inactive timer.
  bool TimerActive(const std::string& name) {
    for (const auto& timer : host.Loop().Timers())
      if (timer.name == name) return timer.active;
    ADD_FAILURE() << "no timer " << name;
    return false;
  }
};

TEST_F(Plugin, ObjectsOfTheApplicationStartAreThere) {
  EXPECT_STREQ(CutPlugin::GetPluginName(), "kerbix");
  // The four palettes are the dialogs asked for next.
  EXPECT_EQ(plugin->GetPaletteCount(), 4u);
  EXPECT_NE(plugin->GetCutLayerDialog(), nullptr);
  EXPECT_NE(plugin->GetCutMaterialDialog(), nullptr);
  EXPECT_NE(plugin->GetCutQRUSCDialog(), nullptr);
  EXPECT_NE(plugin->GetCutExportJobDialog(), nullptr);
  EXPECT_NE(plugin->GetCutPreferencesMenu(), nullptr);
  EXPECT_NE(plugin->GetKerbixMenuGroupItem(), nullptr);
  ASSERT_NE(plugin->GetCutQRUSCTimer(), nullptr);
  ASSERT_NE(plugin->GetCutExportJobTimer(), nullptr);
  // Both timers are registered at the start but stay inactive until something switches them on.
  EXPECT_FALSE(TimerActive("QRCodeDialogTimer"));
  EXPECT_FALSE(TimerActive("KerbixExportJobTimer"));
  EXPECT_FALSE(plugin->GetJustSaved());
  EXPECT_EQ(host.Violations(), 0) << FirstViolation();
}

// A tool's index is the value of its shape, so both lookups must lead to the same object. Indices
// outside 0 and 1, negative ones included, and unknown shapes give null, which callers have to
// expect.
TEST_F(Plugin, ToolsAreFoundByIndexAndShape) {
  for (RegmarkShape shape : {kRegmarkRound, kRegmarkCross}) {
    CutTool* tool = plugin->GetCutToolByShape(shape);
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(tool->GetIndex(), shape);
    EXPECT_EQ(plugin->GetCutTool(shape), tool);
  }
  EXPECT_NE(plugin->GetCutTool(0), plugin->GetCutTool(1));
  EXPECT_EQ(plugin->GetCutTool(2), nullptr);
  EXPECT_EQ(plugin->GetCutTool(-1), nullptr);
  EXPECT_EQ(plugin->GetCutToolByShape(static_cast<RegmarkShape>(7)), nullptr);
}

// The round mark is a black area without a stroke, the cross black lines without a fill. Resetting
// must bring back the colours of the tool's own shape, not one default shared by both.
TEST_F(Plugin, ToolsStartWithTheirShapesColours) {
  AIColor fill{}, stroke{};
  plugin->GetCutToolByShape(kRegmarkRound)->GetFillStrokeColor(fill, stroke);
  EXPECT_EQ(fill.kind, kFourColor);
  EXPECT_EQ(fill.c.f.black, 1);
  EXPECT_EQ(stroke.kind, kNoneColor);
  CutTool* cross = plugin->GetCutToolByShape(kRegmarkCross);
  cross->GetFillStrokeColor(fill, stroke);
  EXPECT_EQ(fill.kind, kNoneColor);
  EXPECT_EQ(stroke.kind, kFourColor);
  EXPECT_EQ(stroke.c.f.black, 1);

  AIColor red{};
  red.kind = kThreeColor;
  red.c.rgb = AIThreeColorStyle{1, 0, 0};
  // Gives the cross a fill, which it does not have by default, so that the reset below has
  // something to undo.
  cross->SetFillStrokeColor(red, red);
  cross->GetFillStrokeColor(fill, stroke);
  EXPECT_EQ(fill.kind, kThreeColor);
  cross->ResetColors();
  cross->GetFillStrokeColor(fill, stroke);
  EXPECT_EQ(fill.kind, kNoneColor);
  EXPECT_EQ(stroke.kind, kFourColor);
}

TEST_F(Plugin, CursorOffsetIsNoneOrThePreciseCursors) {
  CutTool* tool = plugin->GetCutToolByShape(kRegmarkRound);
  EXPECT_EQ(tool->GetCursorOffset().h, 0);
  EXPECT_EQ(tool->GetCursorOffset().v, 0);
  // The precise offset stays in force until it is reset; asking for it does not use it up.
  tool->UsePreciseCursorOffset();
  EXPECT_EQ(tool->GetCursorOffset().h, -0.25);
  EXPECT_EQ(tool->GetCursorOffset().v, 0.5);
  tool->ResetCursorOffset();
  EXPECT_EQ(tool->GetCursorOffset().h, 0);
}

TEST_F(Plugin, ChoosingAToolStoresItsShapeInTheOptions) {
  ASSERT_EQ(Run("tool \"Kerbix Register Cross Mark Tool\"\n"), "");
  // The stored number is not the tool's index: indices end at 1, yet the cross is stored as 2 and
  // the round mark as 1.
  EXPECT_EQ(host.Prefs().Get("Kerbix", "Shape"), Preferences::Value(int64_t{2}));
  // The other stored values stay what they were: here the defaults.
  EXPECT_EQ(host.Prefs().Get("Kerbix", "Action"), Preferences::Value(int64_t{2}));
  EXPECT_EQ(host.Prefs().Get("Kerbix", "Size"), Preferences::Value(CutOption::kDefaultSize));
  ASSERT_EQ(Run("tool \"Kerbix Register Round Mark Tool\"\n"), "");
  EXPECT_EQ(host.Prefs().Get("Kerbix", "Shape"), Preferences::Value(int64_t{1}));
  EXPECT_EQ(host.Violations(), 0) << FirstViolation();
}

TEST_F(Plugin, SavedDocumentSetsTheJustSavedFlag) {
  // The notifier is sent by hand, without a document or a save, so the flag depends on the
  // notification alone.
  host.Notifications().Notify(kAIDocumentSavedNotifier);
  EXPECT_TRUE(plugin->GetJustSaved());
}

// The timer works as a single shot: whoever needs it switches it on, and its own handler switches
// it off at the first tick. Without that it would go on firing at each further period.
TEST_F(Plugin, QRUSCTimerSwitchesItselfOffAtItsTick) {
  AITimerHandle timer = plugin->GetCutQRUSCTimer()->GetAITimerHandle();
  ASSERT_EQ(sAITimer->SetTimerActive(timer, true), 0);
  EXPECT_TRUE(TimerActive("QRCodeDialogTimer"));
  host.Loop().Tick();
  EXPECT_FALSE(TimerActive("QRCodeDialogTimer"));
  EXPECT_EQ(host.Violations(), 0) << FirstViolation();
}

TEST_F(Plugin, BrightnessChangeRestylesTheToolkit) {
  // The dialog count is held up during both changes and lowered again at the end, so that the test
  // leaves it as it found it.
  VOADMQtManager::QtManager::IncreaseDialogCount();
  // The preference has to be set before the notifier goes out, as the call passes no brightness
  // along.
  host.Prefs().Set("", "uiBrightness", 0.1);
  host.Notifications().Notify(kAIUIBrightnessChangedNotifier);
  EXPECT_TRUE(VOADMQtManager::QSpectrumStyle::IsInDarkMode());
  // The way back to a bright interface is tried too, since a handler that could just switch to
  // dark would pass the first half.
  host.Prefs().Set("", "uiBrightness", 0.9);
  host.Notifications().Notify(kAIUIBrightnessChangedNotifier);
  EXPECT_FALSE(VOADMQtManager::QSpectrumStyle::IsInDarkMode());
  VOADMQtManager::QtManager::DecreaseDialogCount();
  EXPECT_EQ(host.Violations(), 0) << FirstViolation();
}

// After the shutdown notifier the getters return null and the count is 0, so code that runs later
// must not rely on a palette being there.
TEST_F(Plugin, PalettesAreForgottenWhenTheApplicationShutsDown) {
  host.Notifications().Notify(kAIApplicationShutdownNotifier);
  EXPECT_EQ(plugin->GetCutLayerDialog(), nullptr);
  EXPECT_EQ(plugin->GetCutMaterialDialog(), nullptr);
  EXPECT_EQ(plugin->GetCutQRUSCDialog(), nullptr);
  EXPECT_EQ(plugin->GetCutExportJobDialog(), nullptr);
  EXPECT_EQ(plugin->GetPaletteCount(), 0u);
}

// A filler that does nothing of its own and serves to use up the handler's places.
struct OtherTimer : Qel_AITimer {
  explicit OtherTimer(Qel_AIPlugin* plugin) : Qel_AITimer(plugin, "Other", 10) {}
};

// A plug-in registers 100 timers in its life: with those used up before the application starts,
// the product's timers are not had (and not leaked; the sanitizer build would tell).
TEST_F(RunningProduct, TimersTheHandlerRefusesAreNotKept) {
  // The startup message is sent alone instead of through Start, because the places must be used up
  // before the started notifier, at which the plug-in adds its own timers. The plugin pointer is
  // therefore fetched by hand.
  ASSERT_EQ(host.SendStartupMessage(), 0);
  plugin = CutPlugin::GetCutPluginInstance();
  ASSERT_NE(plugin, nullptr);
  // Each filler is expected to be accepted, the last one included, so the limit is reached exactly
  // and the next timer is the first to be refused.
  for (int i = 0; i < Qel_AITimerHandler::kMaxTimers; ++i) ASSERT_EQ(plugin->AddToHandler(*new OtherTimer(plugin)), 0);
  host.Notifications().Notify(kAIApplicationStartedNotifier);
  EXPECT_EQ(plugin->GetCutQRUSCTimer(), nullptr);
  EXPECT_EQ(plugin->GetCutExportJobTimer(), nullptr);
  // Losing the timers does not end the start: the palettes are still created.
  EXPECT_NE(plugin->GetCutLayerDialog(), nullptr);
}

// Does not call Start, since the startup is expected to fail and the test has to see its code.
class RefusedTool : public RunningProduct, public ::testing::WithParamInterface<const char*> {};

TEST_P(RefusedTool, EndsTheStartupWithTheHostsCode) {
  // The refusal must be in place before the startup, during which the tools are added.
  host.Tools().SetRefusesTool(GetParam());
  EXPECT_EQ(host.Startup(), kSPOutOfMemoryError);
  EXPECT_FALSE(host.Running());
  // A failed startup leaves no plug-in object behind, neither in the global pointer nor through
  // the product's own accessor.
  EXPECT_EQ(gPluginObject, nullptr);
  EXPECT_EQ(CutPlugin::GetCutPluginInstance(), nullptr);
  EXPECT_EQ(host.Violations(), 0) << FirstViolation();
}

// The round tool, whose group the cross tool would join, and the cross tool, after whose refusal
// setting its info variables would still succeed.
INSTANTIATE_TEST_SUITE_P(EitherTool, RefusedTool,
                         ::testing::Values(CutPlugin::kRoundToolName, CutPlugin::kCrossToolName));

}  // namespace
