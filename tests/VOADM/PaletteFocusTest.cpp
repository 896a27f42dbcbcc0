// The keyboard on a palette as a person uses it: a click on an empty spot and Escape give the focus
// back to the host; in a numeric field Return and Escape take the typed value and give the focus
// back, and while the field has the focus the host gets no keys.
#include <QApplication>
#include <QTest>

#include <functional>

#include "PluginKeyForwardBlocker.h"
#include "ToolkitFixture.h"
#include "VOADM_NonModalDialog.h"
#include "VOADM_NumericEdit.h"
#include "VOADM_TextEdit.h"

namespace toolkit_test {
namespace {

using namespace qVOADM;

constexpr double kMillimetre = 2.834645669291339;

struct FocusPalette : VOADM_NonModalDialog {
  void BuildItems() override {
    text = new VOADM_TextEdit(this, "Job", false, false);
    text->setGeometry(10, 10, 120, 22);
    numeric = new VOADM_NumericEdit(this, 0, 100 * kMillimetre, 1, false, -1);
    numeric->SetUnits(3);
    numeric->SetValue(10, 3);
    numeric->setGeometry(10, 40, 120, 22);
  }
  void OnItemChanged(VOADM_Item* item) override {
    if (item == numeric) told.push_back(numeric->GetValue(3));
  }
  VOADM_TextEdit* text = nullptr;
  VOADM_NumericEdit* numeric = nullptr;
  std::vector<double> told;  // the numeric field's value in millimetres at each notification
};

int Blocks() { return VOADMQtManager::PluginKeyForwardBlocker::Instance().BlockCount(); }

class PaletteKeys : public Toolkit {
 protected:
  void SetUp() override {
    Toolkit::SetUp();
    gPluginObject->RegisterUISuitesForAcquire();
    ASSERT_EQ(gPluginObject->AcquireSuites(), 0);
    palette = new FocusPalette;
    palette->Create("Keys", kADMTabbedResizingFloatingDialogStyle, 0, 0);
    palette->resize(220, 120);
    QWidget* window = palette->window();
    window->resize(220, 120);
    window->show();
    QApplication::setActiveWindow(window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    // The window's activation gave its first field the focus; each case starts without.
    if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
    QApplication::processEvents();
  }
  void TearDown() override {
    delete palette;
    Toolkit::TearDown();
  }
  FocusPalette* palette = nullptr;
};

TEST_F(PaletteKeys, AClickOnAnEmptySpotAndEscapeGiveTheFocusBackToTheHost) {
  struct Case {
    const char* name;
    std::function<void(FocusPalette*)> act;
    bool focusStaysWithThePalette;  // after the double-click interval has passed
  };
  const Case cases[] = {
      {"click on an empty spot", [](FocusPalette* p) { QTest::mouseClick(p, Qt::LeftButton, {}, QPoint(200, 100)); },
       false},
      {"click into a text field", [](FocusPalette* p) { QTest::mouseClick(p->text, Qt::LeftButton); }, true},
      {"Escape", [](FocusPalette* p) {
         QTest::mouseClick(p, Qt::LeftButton, {}, QPoint(200, 100));
         QTest::keyClick(p, Qt::Key_Escape);
         // At once, without waiting for the timer.
         EXPECT_EQ(QApplication::focusWidget(), nullptr);
       },
       false},
  };
  for (const Case& c : cases) {
    if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
    c.act(palette);
    QApplication::processEvents();
    if (c.focusStaysWithThePalette) {
      EXPECT_NE(QApplication::focusWidget(), nullptr) << c.name;
    }
    QTest::qWait(QApplication::doubleClickInterval() + 60);
    // The palette's timer was due by now, but a loaded machine may run it later: focus given back
    // is waited for, and the loop runs once more before a kept focus is looked at.
    if (c.focusStaysWithThePalette)
      QApplication::processEvents();
    else
      WaitFor([] { return QApplication::focusWidget() == nullptr; });
    QWidget* focused = QApplication::focusWidget();
    if (c.focusStaysWithThePalette)
      EXPECT_EQ(focused, palette->text) << c.name;
    else
      EXPECT_EQ(focused, nullptr) << c.name;
  }
  EXPECT_EQ(host.Violations(), 0);
}

TEST_F(PaletteKeys, ReturnAndEscapeInANumericFieldTakeTheValueAndGiveTheFocusBack) {
  struct Case {
    Qt::Key key;
    const char* typed;  // nothing typed: the field is only left
    double millimetres;
    size_t told;
  };
  const Case cases[] = {{Qt::Key_Return, "25", 25, 1}, {Qt::Key_Escape, "25", 25, 1}, {Qt::Key_Enter, "7 cm", 70, 1},
                        {Qt::Key_Escape, nullptr, 10, 0},
                        // Not a number: the value stays, and the user's edit is still told.
                        {Qt::Key_Return, "abc", 10, 1}};
  for (const Case& c : cases) {
    const std::string name = std::to_string(c.key) + " after " + (c.typed ? c.typed : "nothing");
    palette->numeric->SetValue(10, 3);
    palette->told.clear();
    ASSERT_EQ(Blocks(), 0) << name;
    QTest::mouseClick(palette->numeric, Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_TRUE(palette->numeric->hasFocus()) << name;
    EXPECT_EQ(Blocks(), 1) << name;  // keys typed into the field stay with it
    if (c.typed) {
      palette->numeric->SelectAll();
      QTest::keyClicks(palette->numeric, c.typed);
    }
    QTest::keyClick(palette->numeric, c.key);
    QApplication::processEvents();
    EXPECT_FALSE(palette->numeric->hasFocus()) << name;
    EXPECT_EQ(Blocks(), 0) << name;
    EXPECT_NEAR(palette->numeric->GetValue(3), c.millimetres, 1e-9) << name;
    ASSERT_EQ(palette->told.size(), c.told) << name;
    if (c.told) {
      EXPECT_NEAR(palette->told[0], c.millimetres, 1e-9) << name;
    }
  }
}

TEST_F(PaletteKeys, ANumericFieldBlocksTheHostsKeysFromFocusInToFocusOut) {
  QTest::mouseClick(palette->numeric, Qt::LeftButton);
  QApplication::processEvents();
  ASSERT_TRUE(palette->numeric->hasFocus());
  EXPECT_EQ(Blocks(), 1);
  QTest::mouseClick(palette->text, Qt::LeftButton);  // into the other field: still one block
  QApplication::processEvents();
  ASSERT_TRUE(palette->text->hasFocus());
  EXPECT_EQ(Blocks(), 1);
  QTest::mouseClick(palette->numeric, Qt::LeftButton);
  QApplication::processEvents();
  palette->numeric->clearFocus();
  EXPECT_EQ(Blocks(), 0);
}

}  // namespace
}  // namespace toolkit_test
