// The framework's shut-down deletes the palettes while it holds one extra dialog count, so that
// the Qt application goes only after the last of them.
#include <QApplication>

#include "ToolkitFixture.h"
#include "VOADM_NonModalDialog.h"

namespace toolkit_test {
namespace {

using VOADMQtManager::QtManager;

// A palette: the base takes its count and gives it back with its widget.
struct QtPalette : qVOADM::VOADM_NonModalDialog {
  explicit QtPalette(std::vector<bool>* alive) : alive(alive) {}
  ~QtPalette() override { alive->push_back(QCoreApplication::instance() != nullptr); }
  std::vector<bool>* alive;
};

TEST_F(Toolkit, ShutdownKeepsQtUntilTheLastPaletteIsGone) {
  std::vector<bool> alive;
  gPluginObject->AddToHandler(new QtPalette(&alive));
  gPluginObject->AddToHandler(new QtPalette(&alive));
  ASSERT_NE(QCoreApplication::instance(), nullptr);
  EXPECT_EQ(QtManager::GetDialogCount(), 2);
  host.Shutdown();
  // Both palettes were deleted with Qt still there; it went with the framework's own count.
  EXPECT_EQ(alive, (std::vector<bool>{true, true}));
  EXPECT_EQ(QCoreApplication::instance(), nullptr);
  EXPECT_EQ(QtManager::GetDialogCount(), 0);
  EXPECT_EQ(host.Violations(), 0);
}

TEST_F(Toolkit, WithoutTheExtraCountTheLastPaletteWouldTakeQtWithIt) {
  std::vector<bool> alive;
  auto* palette = new QtPalette(&alive);
  delete palette;
  // Its own count keeps Qt through its destructor; giving it back with the widget ends Qt.
  EXPECT_EQ(alive, std::vector<bool>{true});
  EXPECT_EQ(QCoreApplication::instance(), nullptr);
}

}  // namespace
}  // namespace toolkit_test
