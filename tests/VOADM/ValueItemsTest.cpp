// Sliders, scroll bars and progress bars: values on their grid in integer and real steps, the
// width rule, the user's drag against the program's values, and empty ranges.
#include <QTest>
#include <QTimer>

#include <cmath>

#include "ToolkitFixture.h"
#include "VOADM_ProgressBar.h"
#include "VOADM_ScrollBar.h"
#include "VOADM_Slider.h"
#include "VOADM_TintSlider.h"

namespace toolkit_test {
namespace {

using namespace qVOADM;

// Drives sliders, scroll bars and a progress bar inside a running modal dialog and checks their
// values, geometry and notifications. Each test queues its checks with Later before it calls
// Modal, since Modal holds the caller until the queued work ends it with EndModal. The dialog
// counts OnItemChanged per item, so a test can tell a change that notified from a silent one. The
// slider and scroll bar tests gather failures as strings and assert on them once the host message
// is over.
class ValuesDialog : public VOADM_ModalDialog {
 public:
  void OnItemChanged(VOADM_Item* item) override { ++changed[item]; }
  // Reading with [] adds an entry of 0, so whether an item has notified at all is asked with
  // empty() or count().
  std::map<VOADM_Item*, int> changed;
};

TEST_F(Toolkit, SliderValuesReadBackOnTheirGrid) {
  struct Case {
    double minimum, maximum, step, set, expected;
    // Qt's slider works in whole numbers, value / step: -1 to 1 by 0.1 is held as -10 to 10. From
    // 60 steps up the width change in these rows is the steps minus 100, so 200 give +100 and 60
    // give -40, while 18 and 20 steps keep the standard width.
    int qtMinimum, qtMaximum, widthChange;
  } cases[] = {
      {2, 20, 1, 7, 7, 2, 20, 0},              // few steps: standard width
      {0, 1, 0.01, 0.29, 0.29, 0, 100, 0},     // 0.29 x 100 is just below 29 in doubles
      {0, 1, 0.01, 0.257, 0.25, 0, 100, 0},    // off the grid: truncated
      {0, 1, 0.01, 0.58, 0.58, 0, 100, 0},
      {-1, 1, 0.1, -0.7, -0.7, -10, 10, 0},    // negative values truncate toward zero
      {0, 200, 1, 150.9, 150, 0, 200, 100},    // many steps widen the slider
      {0, 60, 1, 30, 30, 0, 60, -40},          // between 39 and 99 steps it is narrower
  };
  std::vector<std::string> failures;
  InHostMessage([&] {
    ValuesDialog dialog;
    Later([&] {
      VOADM_Slider reference(&dialog, 0, 10, 1, false);
      int standard = reference.Width();
      for (const Case& c : cases) {
        VOADM_Slider slider(&dialog, c.minimum, c.maximum, c.step, true);
        slider.SetValue(c.set);
        std::string name = std::to_string(c.set) + " step " + std::to_string(c.step);
        if (std::fabs(slider.GetValue() - c.expected) > 1e-9) failures.push_back(name + " value " + std::to_string(slider.GetValue()));
        if (slider.minimum() != c.qtMinimum || slider.maximum() != c.qtMaximum) failures.push_back(name + " range");
        if (slider.Width() - standard != c.widthChange) failures.push_back(name + " width " + std::to_string(slider.Width()));
        if (std::fabs(slider.GetMaximum() - c.maximum) > 1e-9) failures.push_back(name + " maximum");
      }
      // A value the program sets on a slider stays silent, unlike on the scroll bar further down.
      if (!dialog.changed.empty()) failures.push_back("SetValue notified");
      dialog.EndModal(1);
    });
    dialog.Modal("Values", false);
  });
  // front() on an empty list would be undefined; it is evaluated only when the assertion fails,
  // and then there is an entry.
  EXPECT_TRUE(failures.empty()) << failures.front();
}

TEST_F(Toolkit, TheUsersSliderChangesNotifyAndEmptyRangesStayFinite) {
  std::vector<std::string> failures;
  InHostMessage([&] {
    ValuesDialog dialog;
    Later([&] {
      auto* slider = new VOADM_Slider(&dialog, 0, 10, 1, true);
      slider->setFocusPolicy(Qt::StrongFocus);
      slider->setFocus();
      QTest::keyClick(slider, Qt::Key_Right);
      if (dialog.changed[slider] != 1 || slider->GetValue() != 1) failures.push_back("a key notifies once");
      auto* empty = new VOADM_Slider(&dialog, 5, 5, 1, false);
      // With minimum equal to maximum the place cannot be found by dividing by the range, which is
      // 0.
      if (empty->GetXOfValue(5) != empty->Left()) failures.push_back("an empty range gives the left edge");
      if (slider->GetXOfValue(10) != slider->Left() + slider->Width()) failures.push_back("the maximum at the right");
      // 103 points for 10 steps: 3 lies 30.9 points in, the nearest pixel 31.
      slider->SetBoundsRect({10, 0, 113, 20});
      // The place counts from the dialog's edge, not the slider's: 10 + 30.9 = 40.9, which
      // truncation would turn into 40.
      if (slider->GetXOfValue(3) != 41) failures.push_back("a value's place rounds to the nearest pixel");

      ADMRGBColor red;
      red.red = 0xFFFF;
      auto* tint = new VOADM_TintSlider(&dialog, red, 0, 0, 1, true);
      if (tint->ValueOfX(40) != 0) failures.push_back("a tint slider of an empty range");
      tint->repaint();
      auto* ramp = new VOADM_TintSlider(&dialog, red, 0, 100, 1, true);
      QTest::mouseClick(ramp, Qt::LeftButton, Qt::NoModifier, QPoint(40, 3));
      if (ramp->GetValue() != 50 || dialog.changed[ramp] < 1) failures.push_back("a click on the ramp");
      dialog.EndModal(1);
    });
    dialog.Modal("Values", false);
  });
  EXPECT_TRUE(failures.empty()) << failures.front();
}

// The scroll bar's value set by the program reaches the dialog when the bar notifies on change;
// a range that moves the value does not.
TEST_F(Toolkit, ScrollBarValuesSetByTheProgramNotifyWhenTheBarNotifiesOnChange) {
  std::vector<std::string> failures;
  InHostMessage([&] {
    ValuesDialog dialog;
    Later([&] {
      auto* bar = new VOADM_ScrollBar(&dialog, 0, 50, true, true);
      auto* quiet = new VOADM_ScrollBar(&dialog, 0, 50, false, false);
      bar->SetIntValue(20);
      if (bar->GetIntValue() != 20 || dialog.changed[bar] != 1) failures.push_back("the program's value notifies once");
      bar->SetIntValue(20);
      if (dialog.changed[bar] != 1) failures.push_back("the same value again is no change");
      bar->SetMaxIntValue(10);  // moves the value down to 10
      if (bar->GetIntValue() != 10 || bar->GetMaxIntValue() != 10) failures.push_back("range");
      if (dialog.changed[bar] != 1) failures.push_back("the range's move notified");
      quiet->SetIntValue(30);
      if (quiet->GetIntValue() != 30 || dialog.changed.count(quiet)) failures.push_back("a bar without notification");
      bar->SetSmallIncrement(3);
      // Starts from the 10 that the new range left, so one step down gives 10 - 3 = 7. It counts
      // as the user's action and raises the notifications from 1 to 2.
      bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
      if (bar->GetIntValue() != 7 || dialog.changed[bar] != 2) failures.push_back("the user's step notifies");
      dialog.EndModal(1);
    });
    dialog.Modal("Values", false);
  });
  EXPECT_TRUE(failures.empty()) << failures.front();
}

TEST_F(Toolkit, AProgressBarRunsThroughItsRange) {
  InHostMessage([&] {
    ValuesDialog dialog;
    Later([&] {
      VOADM_ProgressBar bar(&dialog, 10, 20, true);
      EXPECT_TRUE(bar.isTextVisible());
      for (int value = 10; value <= 20; value += 5) {
        bar.SetValue(value);
        EXPECT_EQ(bar.value(), value);
        // The percentage is of the range, not of the maximum: 15 lies 5 of 10 steps in and reads
        // 50%, not 75%.
        EXPECT_EQ(bar.text(), QString::number((value - 10) * 10) + "%");
      }
      dialog.EndModal(1);
    });
    dialog.Modal("Values", false);
  });
}

}  // namespace
}  // namespace toolkit_test
