/*
 * Draws a small horizontal slider as a ramp from white to a colour, with a thumb picture below it,
 * and handles the mouse itself. Values are whole steps inside Qt, converted from doubles with
 * fScale. A press or drag maps x to a step, painting maps the step back to a thumb position, and
 * the release reports through OnSliderChanged.
 */
#include "VOADM_TintSlider.h"

#include <algorithm>
#include <cmath>

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalBlocker>

#include "IADMDrawer.h"
#include "VOADMQtManager.h"
#include "VOADM_ButtonKinds.h"
#include "VOADM_Image.h"
#include "VOADM_Slider.h"
#include "WindowAutomation.h"

namespace qVOADM {

namespace {
constexpr int kThumbPicture = 16089;
constexpr int kRampInset = 5;
}  // namespace

VOADM_TintSlider::VOADM_TintSlider(VOADM_ItemParent* parent, const _t_ADMRGBColor& colour, double minimum,
                                   double maximum, double step, bool notifyOnChange)
    : VOADM_QMetaObjectProxy(parent, kADMSliderItem), fColor(colour), fScale(internal::SliderScale(step)) {
  setOrientation(Qt::Horizontal);
  SetItemKind(kerbix_sdk::kSliderKind);
  SetFont(kADMDefaultFont);
  {
    QSignalBlocker blocker(this);
    setRange(internal::SliderSteps(minimum, fScale), internal::SliderSteps(maximum, fScale));
  }
  setFixedSize(80, 13);
  fThumb = VOADM_LoadImage(kThumbPicture, this);
  ConnectToSlot("2sliderMoved(int)", "1OnSliderMoved()");
  if (notifyOnChange) ConnectToSlot("2valueChanged(int)", "1OnSliderChanged()");
  internal::NoFocusOnPalettes(this);
}

VOADM_TintSlider::~VOADM_TintSlider() { VOADM_DestroyImage(fThumb); }

void VOADM_TintSlider::SetValue(double v) {
  QSignalBlocker blocker(this);
  setValue(internal::SliderSteps(v, fScale));
}

void VOADM_TintSlider::SetColor(const _t_ADMRGBColor& colour) {
  fColor = colour;
  update();
}

QRect VOADM_TintSlider::RampRect() const {
  // The ramp takes the upper half but leaves at least 8 below it: at the fixed 80 by 13, min(6, 5)
  // gives rows 0 to 4 and columns 5 to 74.
  int bottom = std::min(height() / 2, height() - 8);
  return QRect(QPoint(kRampInset, 0), QPoint(width() - kRampInset - 1, bottom - 1));
}

int VOADM_TintSlider::ValueOfX(int x) const {
  int room = width() - 2 * kRampInset;
  if (room <= 0) return minimum();
  // With a width of 80, room is 70, so x = 40 gives the middle of the range. An x beyond the ramp
  // gives a step outside the range, which setSliderPosition() bounds.
  return minimum() + static_cast<int>(std::lround(double(x - kRampInset) * (maximum() - minimum()) / room));
}

void VOADM_TintSlider::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && isEnabled()) {
    fDragging = true;
    setSliderPosition(ValueOfX(event->position().toPoint().x()));
  }
  event->accept();
}

void VOADM_TintSlider::mouseMoveEvent(QMouseEvent* event) {
  if (fDragging) setSliderPosition(ValueOfX(event->position().toPoint().x()));
  event->accept();
}

void VOADM_TintSlider::mouseReleaseEvent(QMouseEvent* event) {
  if (fDragging) {
    fDragging = false;
    // Runs at the end of a drag even when the constructor did not connect valueChanged.
    CallSlot("OnSliderChanged");
  }
  event->accept();
}

void VOADM_TintSlider::paintEvent(QPaintEvent*) {
  IADMDrawer drawer(this);
  DrawInsideContext(*this, drawer);
}

void VOADM_TintSlider::Draw(IADMDrawer& drawer) {
  if (!IsVisible()) return;
  const QRect ramp = RampRect();
  QLinearGradient gradient(ramp.topLeft(), ramp.topRight());
  gradient.setColorAt(0, Qt::white);
  // The channels have 16 bits and QColor takes 8: 65535 becomes 255.
  gradient.setColorAt(1, QColor(fColor.red >> 8, fColor.green >> 8, fColor.blue >> 8));
  drawer.GetQPainter()->fillRect(ramp, gradient);
  const IADMRect frame = Qt2ADMRect(ramp);
  drawer.SetADMColor(kADMControlFrameColor);
  drawer.DrawRect(frame);
  const int range = maximum() - minimum();
  // On a ramp 70 wide with a range of 0 to 100, value 50 gives 34.5, rounded to 35. An empty range
  // is caught first, as it would divide by zero.
  const int offset =
      range == 0 ? 0 : static_cast<int>(std::lround(double(value() - minimum()) * (ramp.width() - 1) / range));
  drawer.DrawIcon(fThumb, {frame.left + offset - kRampInset, frame.bottom});
}

}  // namespace qVOADM
