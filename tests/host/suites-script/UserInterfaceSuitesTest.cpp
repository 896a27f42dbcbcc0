// The host's application context, theme colours, user interaction, modal parent and preference
// suites, called as a plug-in calls them.
#include <gtest/gtest.h>

#include <cstring>
#include <sstream>

#include "AIContext.h"
#include "AIModalParent.h"
#include "AIPreference.h"
#include "AIUserInterfaceTheme.h"
#include "ASUserInteraction.h"
#include "AcquireSuite.h"
#include "kerbix/AppState.h"
#include "kerbix/Host.h"
#include "kerbix/JobScript.h"
#include "kerbix/PluginReference.h"
#include "kerbix/Preferences.h"

namespace {

using kerbix_host::Host;

// Exercises host suites through the function tables a plug-in would get. A test builds a fresh
// Host, asks for a suite by name and version, calls it, then checks three things: the returned
// code, what was or wasn't written to the out argument, and the host's own state. Refusals come in
// two sorts: an ordinary one only returns an error, while a misuse of the interface also raises
// the count in Violations(). Since that count belongs to the Host, the expected totals start from
// zero in each test. The job script test drives the same state from a script instead of a suite.
TEST(ContextSuite, PushesNestAndPopInReverseOrder) {
  Host host;
  auto* context = Acquire<AIContextSuite>(host, kAIContextSuite, 1010);
  AIAppContextHandle outer = nullptr, inner = nullptr;
  ASSERT_EQ(context->PushAppContext(host.Plugin().Ref(), &outer), 0);
  ASSERT_EQ(context->PushAppContext(host.Plugin().Ref(), &inner), 0);
  EXPECT_EQ(host.App().ContextDepth(), 2);
  EXPECT_EQ(context->PopAppContext(inner), 0);
  EXPECT_EQ(context->PopAppContext(outer), 0);
  EXPECT_EQ(host.App().ContextDepth(), 0);
  EXPECT_EQ(host.Violations(), 0);
}

// Contexts form a strict stack: only the current one may be popped, and a refused pop leaves the
// depth at 2. The three violations are the pop out of order, the second pop of outer and the push
// for an unknown plug-in.
TEST(ContextSuite, MisusesAreRefusedAndRecorded) {
  Host host;
  auto* context = Acquire<AIContextSuite>(host, kAIContextSuite, 1010);
  AIAppContextHandle outer = nullptr, inner = nullptr;
  context->PushAppContext(host.Plugin().Ref(), &outer);
  context->PushAppContext(host.Plugin().Ref(), &inner);
  EXPECT_NE(context->PopAppContext(outer), 0);  // the inner one is still current
  EXPECT_EQ(host.App().ContextDepth(), 2);
  context->PopAppContext(inner);
  context->PopAppContext(outer);
  EXPECT_NE(context->PopAppContext(outer), 0);  // popped twice
  AIAppContextHandle other = nullptr;
  // The address of a local int is no reference the host gave out, so the push must fail and leave
  // other null.
  int notAPlugin = 0;
  EXPECT_NE(context->PushAppContext(reinterpret_cast<SPPluginRef>(&notAPlugin), &other), 0);
  EXPECT_EQ(other, nullptr);
  EXPECT_EQ(host.App().ContextDepth(), 0);
  EXPECT_EQ(host.Violations(), 3);
}

// The background runs linearly from 50 to 240, so 0.5 gives 50 + 0.5 * 190 = 145 and 0.3 gives
// 107. The text doesn't blend but switches: light at 0.3, dark at 0.5.
TEST(ThemeSuite, WindowColoursFollowTheBrightness) {
  struct Case {
    double brightness;
    int background, text;
  } cases[] = {{1.0, 240, 30}, {0.0, 50, 230}, {0.5, 145, 30}, {0.3, 107, 230}};
  Host host;
  auto* theme = Acquire<AIUserInterfaceThemeSuite>(host, kAIUserInterfaceThemeSuite, 1002);
  for (const Case& c : cases) {
    host.Prefs().Set("", "uiBrightness", c.brightness);
    AIUIThemeColor colour{};
    ASSERT_EQ(theme->GetUIThemeColor(kAIUIThemeSelectorCurrent, kAIUIThemeColorWindowBackground, &colour), 0);
    // Channels are fractions of 1; adding 0.5 before the cast rounds to the nearest 8-bit value
    // instead of cutting off.
    EXPECT_EQ(static_cast<int>(colour.red * 255 + 0.5), c.background) << c.brightness;
    EXPECT_EQ(colour.red, colour.blue);
    EXPECT_EQ(colour.alpha, 1.0);
    ASSERT_EQ(theme->GetUIThemeColor(kAIUIThemeSelectorCurrent, kAIUIThemeColorWindowText, &colour), 0);
    EXPECT_EQ(static_cast<int>(colour.green * 255 + 0.5), c.text) << c.brightness;
  }
  // An unknown colour or an unknown theme selector is refused without writing to the caller's
  // colour.
  AIUIThemeColor untouched{1, 0.25, 0.25, 0.25};
  EXPECT_NE(theme->GetUIThemeColor(kAIUIThemeSelectorCurrent, 7, &untouched), 0);
  EXPECT_NE(theme->GetUIThemeColor(3, kAIUIThemeColorWindowText, &untouched), 0);
  EXPECT_EQ(untouched.red, 0.25);
}

// Both variables start at values the host must overwrite, so a call that succeeds without writing
// fails the test. The null and the empty prefix both reach the application's own settings.
TEST(ThemeSuite, TheHostStartsLightWithScrollButtonsApart) {
  Host host;
  auto* preferences = Acquire<AIPreferenceSuite>(host, kAIPreferenceSuite, 1007);
  AIReal brightness = -1;
  EXPECT_EQ(preferences->GetRealPreference(nullptr, "uiBrightness", &brightness), 0);
  EXPECT_EQ(brightness, 1.0);
  AIBoolean together = 1;
  EXPECT_EQ(preferences->GetBooleanPreference("", "uiScrollButtonPosition", &together), 0);
  EXPECT_EQ(together, 0);
}

// InteractWithUser answers yes or no rather than an error code: nonzero while interaction is
// allowed, 0 under kASInteractWithNone. The refused level 7 must leave the earlier level in force.
TEST(UserInteractionSuite, LevelIsKeptUntilSetAgain) {
  Host host;
  auto* interaction = Acquire<ASUserInteractionSuite>(host, kASUserInteractionSuite, 4);
  EXPECT_EQ(interaction->GetInteractionAllowed(), kASInteractWithAll);
  EXPECT_NE(interaction->InteractWithUser(), 0);
  EXPECT_EQ(interaction->SetInteractionAllowed(kASInteractWithNone), 0);
  EXPECT_EQ(interaction->InteractWithUser(), 0);
  EXPECT_NE(interaction->SetInteractionAllowed(7), 0);
  EXPECT_EQ(interaction->GetInteractionAllowed(), kASInteractWithNone);
  interaction->SetInteractionAllowed(kASInteractWithSelf);
  EXPECT_NE(interaction->InteractWithUser(), 0);
}

// The script command changes the same level that the suite reads. A plug-in entry that just
// returns 0 is enough to get the host through Startup before the script runs.
TEST(UserInteractionSuite, JobScriptSetsTheLevel) {
  Host host;
  host.Attach([](const char*, const char*, void*) -> SPErr { return 0; }, "/tmp/Quiet.plugin");
  ASSERT_EQ(host.Startup(), 0);
  std::istringstream script("interaction none\n");
  std::ostringstream out;
  std::string error;
  EXPECT_TRUE(kerbix_host::RunScript(host, script, out, error)) << error;
  EXPECT_EQ(host.App().InteractionLevel(), kASInteractWithNone);
  // An unknown word stops the script, and the message carries the line number and the command
  // ahead of the accepted words.
  std::istringstream bad("interaction some\n");
  EXPECT_FALSE(kerbix_host::RunScript(host, bad, out, error));
  EXPECT_EQ(error, "line 1: interaction: interaction takes none, self, local or all");
}

TEST(ModalParentSuite, TheHostLendsNoWindow) {
  Host host;
  auto* modal = Acquire<AIModalParentSuite>(host, kAIModalParentSuite, 1002);
  // Starting from a non-null window shows that the host writes null itself. Having no window is a
  // success; only a null out argument counts as a violation.
  int marker = 0;
  AIModalParentWindow window = reinterpret_cast<AIModalParentWindow>(&marker);
  EXPECT_EQ(modal->GetModalParent(&window), 0);
  EXPECT_EQ(window, nullptr);
  EXPECT_NE(modal->GetModalParent(nullptr), 0);
  EXPECT_EQ(host.Violations(), 1);
}

// A flag can't be read as a real, but a whole number can. Wrong kinds and missing keys are plain
// errors; the null key at the end is the single violation.
TEST(PreferenceSuite, ValuesKeepTheirKind) {
  Host host;
  auto* preferences = Acquire<AIPreferenceSuite>(host, kAIPreferenceSuite, 1007);
  EXPECT_EQ(preferences->PutBooleanPreference("plugin/DontShowWarningAgain/Orbane/", "key", 1), 0);
  AIBoolean flag = 0;
  EXPECT_EQ(preferences->GetBooleanPreference("plugin/DontShowWarningAgain/Orbane/", "key", &flag), 0);
  EXPECT_EQ(flag, 1);
  AIReal real = 7;
  EXPECT_NE(preferences->GetRealPreference("plugin/DontShowWarningAgain/Orbane/", "key", &real), 0);
  EXPECT_EQ(real, 7);  // another kind: unchanged
  EXPECT_NE(preferences->GetRealPreference(nullptr, "missing", &real), 0);
  // Stored as an integer, 3 is widened to 3.0 on reading. The put that follows replaces value and
  // kind together, which is why the entry then holds a double.
  host.Prefs().Set("Section", "whole", int64_t{3});
  EXPECT_EQ(preferences->GetRealPreference("Section", "whole", &real), 0);
  EXPECT_EQ(real, 3.0);
  EXPECT_EQ(preferences->PutRealPreference("Section", "whole", 2.5), 0);
  auto stored = host.Prefs().Get("Section", "whole");
  ASSERT_TRUE(stored.has_value());
  EXPECT_EQ(std::get<double>(*stored), 2.5);
  EXPECT_NE(preferences->GetBooleanPreference("Section", nullptr, &flag), 0);
  EXPECT_EQ(host.Violations(), 1);
}

// Failed reads leave the caller's variable or buffer as it was, and they aren't violations.
// Passing a null text to store is.
TEST(PreferenceSuite, IntegersAndTextsKeepTheirKindAndTheCallersBuffer) {
  Host host;
  auto* preferences = Acquire<AIPreferenceSuite>(host, kAIPreferenceSuite, 1007);
  EXPECT_EQ(preferences->PutIntegerPreference("Kerbix", "Shape", 2), 0);
  EXPECT_EQ(std::get<int64_t>(*host.Prefs().Get("Kerbix", "Shape")), 2);
  int32_t integer = 9;
  EXPECT_EQ(preferences->GetIntegerPreference("Kerbix", "Shape", &integer), 0);
  EXPECT_EQ(integer, 2);
  host.Prefs().Set("Kerbix", "Size", 2.5);
  // 2 to the power of 40 is stored in 64 bits but doesn't fit the suite's 32-bit integer, so the
  // read is refused rather than cut short.
  host.Prefs().Set("Kerbix", "Huge", int64_t{1} << 40);
  integer = 9;
  EXPECT_NE(preferences->GetIntegerPreference("Kerbix", "Size", &integer), 0);
  EXPECT_NE(preferences->GetIntegerPreference("Kerbix", "Huge", &integer), 0);
  EXPECT_NE(preferences->GetIntegerPreference("Kerbix", "missing", &integer), 0);
  EXPECT_EQ(integer, 9);

  EXPECT_EQ(preferences->PutStringPreference("Kerbix/Line Types", "Standard", "Cut|Crease"), 0);
  // Ten characters and the closing zero fill these 11 bytes exactly, the smallest size that
  // succeeds.
  char text[11];
  std::memset(text, '#', sizeof text);
  EXPECT_EQ(preferences->GetStringPreference("Kerbix/Line Types", "Standard", text, sizeof text), 0);
  EXPECT_STREQ(text, "Cut|Crease");
  // One byte short: nothing is written.
  std::memset(text, '#', sizeof text);
  EXPECT_EQ(preferences->GetStringPreference("Kerbix/Line Types", "Standard", text, 10), kSPBufferTooSmallError);
  EXPECT_EQ(text[0], '#');
  EXPECT_NE(preferences->GetStringPreference("Kerbix", "Shape", text, sizeof text), 0);
  EXPECT_NE(preferences->GetStringPreference("Kerbix", "missing", text, sizeof text), 0);
  EXPECT_EQ(host.Violations(), 0);
  EXPECT_NE(preferences->PutStringPreference("Kerbix", "key", nullptr), 0);
  EXPECT_EQ(host.Violations(), 1);
}

}  // namespace
