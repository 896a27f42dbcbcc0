#include "VOADM_ScrollBar.h"

#include <QSignalBlocker>

#include "VOADM_ButtonKinds.h"
#include "VOADM_Slider.h"

namespace qVOADM {

VOADM_ScrollBar::VOADM_ScrollBar(VOADM_ItemParent* parent, double minimum, double maximum, bool vertical,
                                 bool notifyOnChange)
    : VOADM_QMetaObjectProxy(parent, kADMScrollBarItem) {
  setOrientation(vertical ? Qt::Vertical : Qt::Horizontal);
  {
    QSignalBlocker blocker(this);
    setRange(internal::SliderSteps(minimum, 1), internal::SliderSteps(maximum, 1));
  }
  ConnectToSlot("2sliderMoved(int)", "1OnSliderMoved()");
  if (notifyOnChange) ConnectToSlot("2valueChanged(int)", "1OnScrollBarChanged()");
  internal::NoFocusOnPalettes(this);
}

// The program's value reaches the dialog like the user's when the bar notifies on change.
void VOADM_ScrollBar::SetIntValue(int32_t v) { setValue(v); }

// A range change may move the value; that is no user's change.
void VOADM_ScrollBar::SetMinIntValue(int32_t v) {
  QSignalBlocker blocker(this);
  setMinimum(v);
}

void VOADM_ScrollBar::SetMaxIntValue(int32_t v) {
  QSignalBlocker blocker(this);
  setMaximum(v);
}

}  // namespace qVOADM
