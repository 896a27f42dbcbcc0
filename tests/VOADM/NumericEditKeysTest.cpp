// The numeric field outside palettes, as a person steps it: page keys with their modifiers, the
// notification at the step itself, the arrows at the limits; and a field that goes while it has
// the focus, alone or with a dialog of a kind of its own.
#include <QApplication>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QTest>

#include <functional>

#include "PluginKeyForwardBlocker.h"
#include "ToolkitFixture.h"
#include "VOADM_NumericEdit.h"

namespace toolkit_test {
namespace {

using namespace qVOADM;

constexpr double kMillimetre = 2.834645669291339;

// A dialog kind of the test's own (its Qt widget first, the dialog part second) with one numeric
// field in millimetres from 0 to 100, showing 10, and a second field to move the focus to.
class NumberWindow : public WindowDialog {
 public:
  void BuildItems() override {
    edit = new VOADM_NumericEdit(this, 0, 100 * kMillimetre, 1, false, -1);
    edit->SetUnits(3);
    edit->SetValue(10, 3);
    edit->setGeometry(10, 10, 120, 24);
    other = new TextEdit(this);
    other->setGeometry(10, 50, 120, 24);
  }
  void OnItemChanged(VOADM_Item* item) override {
    if (item == edit) told.push_back(edit->GetValue(3));
  }
  VOADM_NumericEdit* edit = nullptr;
  TextEdit* other = nullptr;
  std::vector<double> told;  // the value in millimetres at each notification
};

int Blocks() { return VOADMQtManager::PluginKeyForwardBlocker::Instance().BlockCount(); }

class NumericKeys : public Toolkit {
 protected:
  NumberWindow* Open() {
    auto* window = new NumberWindow;
    window->Init();
    window->resize(200, 100);
    window->show();
    QApplication::setActiveWindow(window);
    EXPECT_TRUE(QTest::qWaitForWindowActive(window));
    window->edit->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    return window;
  }
};

TEST_F(NumericKeys, PageKeysStepTenStepsWhichCtrlHalvesAndShiftMultiplies) {
  struct Case {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    double millimetres;
  };
  const Case cases[] = {
      {Qt::Key_PageUp, Qt::NoModifier, 20},
      {Qt::Key_PageDown, Qt::NoModifier, 0},
      {Qt::Key_PageUp, Qt::ControlModifier, 15},
      {Qt::Key_PageDown, Qt::ControlModifier, 5},
      // A step goes to the next multiple of itself: 10 by 50 gives 50, by 100 gives 100.
      {Qt::Key_PageUp, Qt::ControlModifier | Qt::ShiftModifier, 50},
      {Qt::Key_PageUp, Qt::ShiftModifier, 100},
      {Qt::Key_Up, Qt::ControlModifier, 10.5},
  };
  for (const Case& c : cases) {
    const std::string name = std::to_string(c.key) + " with " + std::to_string(c.modifiers.toInt());
    NumberWindow* window = Open();
    QTest::keyClick(window->edit, c.key, c.modifiers);
    EXPECT_NEAR(window->edit->GetValue(3), c.millimetres, 1e-9) << name;
    // Told at the step itself, before the edit ends.
    ASSERT_EQ(window->told.size(), 1u) << name;
    EXPECT_NEAR(window->told[0], c.millimetres, 1e-9) << name;
    delete window;
  }
}

TEST_F(NumericKeys, WithoutIntermediateNotificationAStepIsToldWhenTheEditEnds) {
  NumberWindow* window = Open();
  window->edit->SetIntermediateSpinNotify(false);
  QTest::keyClick(window->edit, Qt::Key_Up);
  EXPECT_TRUE(window->told.empty());
  QTest::keyClick(window->edit, Qt::Key_Tab);
  EXPECT_EQ(window->told, std::vector<double>{11});
  delete window;
}

// The place of an arrow of the field's buttons, as the style lays them out.
QPoint ArrowCentre(VOADM_NumericEdit* edit, QStyle::SubControl arrow) {
  QStyleOptionSpinBox option;
  option.initFrom(edit);
  option.rect = edit->rect();
  option.subControls = QStyle::SC_All;
  option.buttonSymbols = edit->buttonSymbols();
  option.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
  option.frame = edit->hasFrame();
  return edit->style()->subControlRect(QStyle::CC_SpinBox, &option, arrow, edit).center();
}

TEST_F(NumericKeys, AnArrowAtItsLimitDoesNothing) {
  struct Case {
    double start;  // millimetres
    QStyle::SubControl arrow;
    double millimetres;
    size_t told;  // once the edit has ended too
  };
  const Case cases[] = {{100, QStyle::SC_SpinBoxUp, 100, 0},
                        {100, QStyle::SC_SpinBoxDown, 99, 1},
                        {0, QStyle::SC_SpinBoxDown, 0, 0},
                        {0, QStyle::SC_SpinBoxUp, 1, 1}};
  for (const Case& c : cases) {
    const std::string name = std::to_string(c.start) + (c.arrow == QStyle::SC_SpinBoxUp ? " up" : " down");
    NumberWindow* window = Open();
    window->edit->ShowButtons(true);
    window->edit->resize(120, window->edit->height());
    window->edit->SetValue(c.start, 3);
    QApplication::processEvents();
    QTest::mouseClick(window->edit, Qt::LeftButton, {}, ArrowCentre(window->edit, c.arrow));
    QTest::keyClick(window->edit, Qt::Key_Tab);  // the edit ends
    EXPECT_NEAR(window->edit->GetValue(3), c.millimetres, 1e-9) << name;
    EXPECT_EQ(window->told.size(), c.told) << name;
    delete window;
  }
}

// A field that goes with its focus tells no one (its dialog may be half gone) and gives the host
// its keys back.
TEST_F(NumericKeys, AFieldThatGoesWhileFocusedGivesTheKeysBackAndTellsNoOne) {
  struct Case {
    const char* name;
    bool fieldAlone;  // the field is deleted, its dialog stays
  } cases[] = {{"the field", true}, {"its dialog", false}};
  for (const Case& c : cases) {
    NumberWindow* window = Open();
    ASSERT_TRUE(window->edit->hasFocus()) << c.name;
    QTest::keyClicks(window->edit, "4");  // an edit that leaving the field would report
    EXPECT_EQ(Blocks(), 1) << c.name;
    if (c.fieldAlone) {
      delete window->edit;
      window->edit = nullptr;
      EXPECT_TRUE(window->told.empty()) << c.name;
    }
    delete window;
    EXPECT_EQ(Blocks(), 0) << c.name;
  }
  EXPECT_EQ(host.Violations(), 0);
}

}  // namespace
}  // namespace toolkit_test
