// The slider: a value range in any step over Qt's integer slider. A value is held as the whole
// number of steps it holds; the user's drag notifies as an intermediate change, every value
// change of the user's as a change when asked; values set by the program never notify.
#pragma once
#include <QSlider>

#include "VOADM_Item.h"

namespace qVOADM {

namespace internal {
// The whole number of steps in value x scale, truncated toward zero; a product that lies within
// rounding noise below a whole number (0.29 x 100) counts as that number.
int SliderSteps(double value, double scale);
// 1 / step; a step that is not above 0 counts as 1.
double SliderScale(double step);
}  // namespace internal

class VOADM_Slider : public VOADM_QMetaObjectProxy<VOADM_Item, QSlider> {
 public:
  VOADM_Slider(VOADM_ItemParent* parent, double minimum, double maximum, double step, bool notifyOnChange);

  double GetValue() const { return value() / fScale; }
  void SetValue(double value);
  double GetMinimum() const { return minimum() / fScale; }
  double GetMaximum() const { return maximum() / fScale; }
  // In Qt's integer units.
  void SetTickInterval(int interval) { setTickInterval(interval); }
  void EnableTicks() { setTickPosition(QSlider::TicksAbove); }
  // The x of a value given in Qt's integer units; the item's left for an empty range.
  int32_t GetXOfValue(int32_t x);

 private:
  double fScale;
};

}  // namespace qVOADM
