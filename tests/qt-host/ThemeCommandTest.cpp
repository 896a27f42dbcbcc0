// The job script's `theme` command with the real bundle loaded: the host's brightness and theme
// colours change and the host sends its brightness notification to the plug-in.
#include <gtest/gtest.h>

#include <sstream>

#include "AIUserInterfaceTheme.h"
#include "SPBasic.h"
#include "kerbix/Host.h"
#include "kerbix/JobScript.h"
#include "kerbix/Preferences.h"

namespace {

// Loads the plug-in into a host inside the test process, runs short job scripts against it and
// reads the effect back from the preferences, the call log and the theme suite. Load must succeed
// before Startup, and the fixture's host is new for each test, so notification counts do not carry
// over.
class ThemeCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    // A failure here skips the test body, but GoogleTest still calls TearDown, and with it
    // Shutdown.
    ASSERT_TRUE(host.Load(std::string(KERBIX_BUILD_DIR) + "/KerbixAI30.plugin", &error)) << error;
    ASSERT_EQ(host.Startup(), 0);
  }
  void TearDown() override { host.Shutdown(); }
  bool Run(const std::string& script, std::string* error) {
    std::istringstream in(script);
    std::ostringstream out;
    return kerbix_host::RunScript(host, in, out, *error);
  }
  int Notifications() const {
    int n = 0;
    // The literal and the notifier macro join into one string, and each exact match adds 1.
    for (const std::string& entry : host.CallLog()) n += entry == "notify " kAIUIBrightnessChangedNotifier;
    return n;
  }
  // The window grey the host's theme suite answers now.
  int WindowGrey() {
    const void* table = nullptr;
    SPBasicSuite* basic = host.MessageData().basic;
    EXPECT_EQ(basic->AcquireSuite(kAIUserInterfaceThemeSuite, 1002, &table), 0);
    auto* theme = static_cast<const AIUserInterfaceThemeSuite*>(table);
    AIUIThemeColor color{1, 0, 0, 0};
    EXPECT_EQ(theme->GetUIThemeColor(kAIUIThemeSelectorCurrent, kAIUIThemeColorWindowBackground, &color), 0);
    basic->ReleaseSuite(kAIUserInterfaceThemeSuite, 1002);
    // Only red is read, as a grey has equal channels; adding 0.5 rounds to nearest, so 0.25 gives
    // 63.75 and then 64.
    return static_cast<int>(color.red * 255 + 0.5);
  }

  kerbix_host::Host host;
};

TEST_F(ThemeCommand, DarkAndLightChangeTheHostsThemeAndNotify) {
  std::string error;
  ASSERT_TRUE(Run("theme 0.1\n", &error)) << error;
  EXPECT_EQ(host.Prefs().Get("", "uiBrightness"), kerbix_host::Preferences::Value(0.1));
  EXPECT_EQ(Notifications(), 1);
  EXPECT_LT(WindowGrey(), 128);
  ASSERT_TRUE(Run("theme 1\n", &error)) << error;
  // The log keeps the first notification, so the count is cumulative.
  EXPECT_EQ(Notifications(), 2);
  EXPECT_GT(WindowGrey(), 128);
  EXPECT_EQ(host.Violations(), 0);
}

TEST_F(ThemeCommand, BrightnessOutsideZeroToOneIsRefused) {
  // In order: no value, above the range, below it, not a number, and one value too many.
  for (const char* bad : {"theme\n", "theme 1.5\n", "theme -0.1\n", "theme dark\n", "theme 0 1\n"}) {
    std::string error;
    EXPECT_FALSE(Run(bad, &error)) << bad;
    EXPECT_NE(error.find("theme takes a brightness from 0 to 1"), std::string::npos) << error;
  }
  // Checked after all five scripts, so a refused command must not have notified the plug-in at
  // all.
  EXPECT_EQ(Notifications(), 0);
}

}  // namespace
