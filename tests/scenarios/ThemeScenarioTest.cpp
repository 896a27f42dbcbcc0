// Job scripts at the product's windows in the real bundle: a product warning read and answered
// with OK, and the example that draws a palette and the warning in the light and the dark theme.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "kerbix/Host.h"
#include "kerbix/JobScript.h"
#include "kerbix/WindowUser.h"

namespace {

namespace fs = std::filesystem;
using kerbix_host::Host;

const char kLockedWarning[] = "Could not add regmarks because the regmark layer is locked or hidden.";

// Runs a job script with the real bundle in a folder of its own that holds the example job's
// document, as a person runs kerbix-host there.
class JobInFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    kerbix_host::ServeModalDialogsToScripts();
    folder_ = fs::path(KERBIX_BUILD_DIR) / "tests" / ("job-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    fs::copy_file(fs::path(KERBIX_SOURCE_DIR) / "examples" / "locked-regmark.sdoc", folder_ / "locked-regmark.sdoc");
    before_ = fs::current_path();
    fs::current_path(folder_);
    std::string error;
    ASSERT_TRUE(host.Load(std::string(KERBIX_BUILD_DIR) + "/KerbixAI30.plugin", &error)) << error;
    ASSERT_EQ(host.Startup(), 0);
  }
  void TearDown() override {
    host.Shutdown();
    fs::current_path(before_);
  }
  // The script's output; a failing line fails the test.
  std::string Run(const fs::path& script) {
    std::ifstream in(script);
    EXPECT_TRUE(in.good()) << script;
    std::ostringstream out;
    std::string error;
    EXPECT_TRUE(kerbix_host::RunScript(host, in, out, error)) << error;
    return out.str();
  }
  QImage Shot(const char* name) { return QImage(QString::fromStdString((folder_ / name).string())); }

  Host host;
  fs::path folder_, before_;
};

TEST_F(JobInFolder, AProductWarningIsShownAndTheScriptAnswersItWithOK) {
  const std::string out = Run(fs::path(KERBIX_SOURCE_DIR) / "tests" / "scenarios" / "regmark-warning.job");
  // The report taken while the warning was up shows its text in the dialog in front; pressing
  // its OK ended it (a script that ends with a dialog still open fails).
  EXPECT_NE(out.find(kLockedWarning), std::string::npos) << out;
  EXPECT_EQ(host.Violations(), 0);
}

// The brightness of a screenshot's background: its top left corner inside the frame.
int Grey(const QImage& image) { return QColor(image.pixel(4, 4)).lightness(); }

TEST_F(JobInFolder, TheThemeExampleDrawsAPaletteAndADialogInTheLightAndTheDarkTheme) {
  const std::string out = Run(fs::path(KERBIX_SOURCE_DIR) / "examples" / "theme.job");
  const QImage lightPalette = Shot("theme-light-palette.png"), darkPalette = Shot("theme-dark-palette.png");
  const QImage lightDialog = Shot("theme-light-dialog.png"), darkDialog = Shot("theme-dark-dialog.png");
  for (const QImage* image : {&lightPalette, &darkPalette, &lightDialog, &darkDialog}) ASSERT_FALSE(image->isNull());
  EXPECT_GT(Grey(lightPalette), 180);
  EXPECT_LT(Grey(darkPalette), 90);
  EXPECT_GT(Grey(lightDialog), 180);
  EXPECT_LT(Grey(darkDialog), 90);
  EXPECT_EQ(lightPalette.size(), darkPalette.size());
  EXPECT_NE(out.find("theme-dark-dialog.png"), std::string::npos) << out;  // listed in "files"
  EXPECT_EQ(host.Violations(), 0);
}

}  // namespace
