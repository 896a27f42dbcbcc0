/*
 * Runs a slider of real values on Qt's whole-number slider by counting in steps. The scale, the
 * inverse of the step, converts the range and each value set, and signals are blocked meanwhile.
 * Scroll bars use the same conversion with scale 1.
 */
#include "VOADM_Slider.h"

#include <cmath>
#include <limits>

#include <QSignalBlocker>

#include "VOADM_ButtonKinds.h"
#include "WindowAutomation.h"

namespace qVOADM {

namespace internal {

int SliderSteps(double value, double scale) {
  double steps = value * scale;
  if (!std::isfinite(steps)) return 0;
  // Products like 0.29 x 100 = 28.999999999999996 are the whole number they stand for.
  double tolerance = 1e-9 * std::max(1.0, std::fabs(steps));
  steps = std::trunc(steps + (steps < 0 ? -tolerance : tolerance));
  // Clamped because casting a double beyond the int range is undefined.
  if (steps > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (steps < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(steps);
}

// A step of 0.25 gives scale 4, so 2.5 is position 10. Zero, negative or non-finite steps count as
// 1.
double SliderScale(double step) { return step > 0 && std::isfinite(step) ? 1.0 / step : 1.0; }

}  // namespace internal

VOADM_Slider::VOADM_Slider(VOADM_ItemParent* parent, double minimum, double maximum, double step, bool notifyOnChange)
    : VOADM_QMetaObjectProxy(parent, kADMSliderItem), fScale(internal::SliderScale(step)) {
  setOrientation(Qt::Horizontal);
  SetItemKind(kerbix_sdk::kSliderKind);
  SetFont(kADMDefaultFont);
  {
    QSignalBlocker blocker(this);
    setRange(internal::SliderSteps(minimum, fScale), internal::SliderSteps(maximum, fScale));
  }
  // Sliders of many steps are as wide as their steps; those of few keep the standard width.
  int n = static_cast<int>((maximum - minimum) * fScale + 0.01);
  // 100 steps give m = 101 and no change; 200 give 201, so 100 wider. Below 39 or above 255 steps
  // the width stays.
  int m = n >= 39 ? n + 1 : 101;
  if (m < 257) SetWidth(Width() + m - 101);
  ConnectToSlot("2sliderMoved(int)", "1OnSliderMoved()");
  if (notifyOnChange) ConnectToSlot("2valueChanged(int)", "1OnSliderChanged()");
  internal::NoFocusOnPalettes(this);
}

void VOADM_Slider::SetValue(double value) {
  QSignalBlocker blocker(this);
  setValue(internal::SliderSteps(value, fScale));
}

// The argument is a position in steps: 25 in 0 to 100, width 200, left edge 10, gives 60.
int32_t VOADM_Slider::GetXOfValue(int32_t x) {
  int range = maximum() - minimum();
  if (range == 0) return Left();
  return Left() + static_cast<int32_t>(Width() * double(x - minimum()) / range + 0.5);
}

}  // namespace qVOADM
