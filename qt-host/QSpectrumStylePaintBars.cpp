// The Spectrum style's bars: scroll bars, sliders, progress bars and the size grip.
#include <algorithm>

#include <QAbstractScrollArea>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QSlider>
#include <QStyleOption>

#include "AntialiasedPainter.h"
#include "QSpectrumStyle.h"
#include "SpectrumMetrics.h"

namespace VOADMQtManager {
namespace m = spectrum_metric;
namespace {

// Has to agree with the test used for the scroll bar geometry, since DrawScrollBar insets its body
// by the same pixel that ScrollBarRect leaves around the parts.
bool IsInScrollArea(const QWidget* widget) {
  return widget && widget->parentWidget() && qobject_cast<QAbstractScrollArea*>(widget->parentWidget()->parentWidget());
}

}  // namespace

void QSpectrumStyle::DrawProgressBarGroove(const QStyleOption* option, QPainter* painter) const {
  const QRect& r = option->rect;
  AntialiasedPainter aa(painter);
  double radius = (r.bottom() - r.top()) / 2.0;
  painter->setPen(MakePen(ResolveControlColor(sControlFrameCtlColors, 3, option->state, false), 1));
  painter->setBrush(Qt::NoBrush);
  // The half pixel inset puts the one pixel pen on pixel centres, which keeps the straight edges
  // crisp under antialiasing. For a bar 20 high the outline is 19 high and the radius 9.5, exactly
  // half of it.
  painter->drawRoundedRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5), 0.9 * radius, radius, Qt::AbsoluteSize);
}

void QSpectrumStyle::DrawProgressBarLabel(const QStyleOption* option, QPainter* painter) const {
  const QRect& r = option->rect;
  auto* bar = qstyleoption_cast<const QStyleOptionProgressBar*>(option);
  // Vertical bars get no text, nor do bars whose text is hidden.
  if (!bar || !(bar->state & State_Horizontal) || !bar->textVisible) return;
  drawItemText(painter, r, Qt::AlignCenter | Qt::TextSingleLine, bar->palette, bar->state & State_Enabled,
               bar->text, QPalette::Text);
}

void QSpectrumStyle::DrawSizeGrip(const QStyleOption* option, QPainter* painter, const QWidget* widget) const {
  const QRect& r = option->rect;
  // The pixmap is loaded on first use, and again if it was left null. The second check covers the
  // case where loading sets no pointer.
  if (!sSizeGripPixmap || sSizeGripPixmap->isNull()) UpdatePixmaps();
  if (!sSizeGripPixmap) return;
  QSize logical;
  QPixmap grip = GetIconPixmap(QIcon(*sSizeGripPixmap), QSize(10, 10), &logical, widget, true, false);
  // Positions are in logical pixels, so the logical size filled in by GetIconPixmap is used and
  // not the pixmap's own. For a width of 10 and right() at 99 the grip covers columns 89 to 98.
  painter->drawPixmap(QPoint(r.right() - logical.width(), r.bottom() - logical.height()), grip);
}

void QSpectrumStyle::DrawScrollBarArrow(ControlElement element, const QStyleOption* option,
                                        QPainter* painter) const {
  const QRect& r = option->rect;
  auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
  bool horizontal = bar ? bar->orientation == Qt::Horizontal : (option->state & State_Horizontal);
  double thickness = horizontal ? r.height() : r.width();
  // The margin grows with the thickness up to 3 pixels: 9 or less gives 0, 11 gives 1 and 15 gives
  // 3. The arrow is then at most 0.4 times as long as it is wide and centred along the bar, so 9
  // across gives 3.6.
  double t = std::clamp((thickness - 9) * 0.5, 0.0, 3.0);
  QRectF box = QRectF(r).adjusted(t, t, -t, -t);
  if (horizontal) {
    double across = box.height(), length = std::min(box.width(), 0.4 * across);
    box = QRectF(box.center().x() - length / 2, box.y(), length, across);
  } else {
    double across = box.width(), length = std::min(box.height(), 0.4 * across);
    box = QRectF(box.x(), box.center().y() - length / 2, across, length);
  }
  bool add = element == CE_ScrollBarAddLine;
  // The comparison flips a horizontal arrow in right-to-left layouts, where subControlRect has
  // already swapped the buttons' places. Vertical bars do not depend on the direction.
  Qt::ArrowType arrow = horizontal ? (add != (option->direction == Qt::RightToLeft) ? Qt::RightArrow : Qt::LeftArrow)
                                   : (add ? Qt::DownArrow : Qt::UpArrow);
  DrawArrow(box, arrow, option, painter, true);
}

void QSpectrumStyle::DrawScrollBarSlider(const QStyleOption* option, QPainter* painter) const {
  const QRect& r = option->rect;
  AntialiasedPainter aa(painter);
  auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
  bool horizontal = bar ? bar->orientation == Qt::Horizontal : (option->state & State_Horizontal);
  double sx = r.width(), sy = r.height();
  // The radius across the bar is nearly half the thickness, and the one along it is then tied to
  // 0.9 of that so a long slider keeps short round ends. A horizontal slider of 60 x 10 has ry = 4
  // and rx = 3.6 instead of 29.
  double rx = std::max(0.35 * sx, sx * 0.5 - 1), ry = std::max(0.35 * sy, sy * 0.5 - 1);
  if (horizontal) rx = std::min(rx, 0.9 * ry);
  else ry = std::min(ry, 0.9 * rx);
  painter->setPen(Qt::NoPen);
  painter->setBrush(ResolveControlColor(sScrollBarBodyCltColors, 3, option->state, false));
  painter->drawRoundedRect(QRectF(r), rx, ry, Qt::AbsoluteSize);
}

void QSpectrumStyle::DrawProgressBarContents(const QStyleOption* option, QPainter* painter,
                                             const QWidget* widget) const {
  auto* bar = qstyleoption_cast<const QStyleOptionProgressBar*>(option);
  if (!bar || !(bar->state & State_Enabled)) return;
  const QRect& r = bar->rect;
  bool vertical = !(bar->state & State_Horizontal);
  // Right-to-left layout and inversion cancel each other out for horizontal bars. The direction
  // plays no part in vertical ones.
  bool reverse = (bar->direction == Qt::RightToLeft) != bar->invertedAppearance;
  if (vertical) reverse = !bar->invertedAppearance;  // from the bottom unless inverted
  double radius = (vertical ? r.width() : r.height()) / 2.0;
  QPainterPath shape;
  if (vertical)
    shape.addRoundedRect(QRectF(r), radius, 0.9 * radius, Qt::AbsoluteSize);
  else
    shape.addRoundedRect(QRectF(r), 0.9 * radius, radius, Qt::AbsoluteSize);

  AntialiasedPainter aa(painter);
  painter->setPen(Qt::NoPen);
  const int64_t minimum = bar->minimum, maximum = bar->maximum, progress = bar->progress;
  // A range of 0 to 0 is Qt's sign for a busy bar of unknown length. The plain colour goes under
  // the stripes, and the stripes move because the brush origin is shifted.
  if (minimum == 0 && maximum == 0) {
    painter->setBrush(sProgressBarCtlColor);
    painter->drawPath(shape);
    qint64 t = GetAnimationTime(widget);
    // Multiplying before dividing keeps the sub-period steps that integer division would lose. The
    // modulo brings the shift back to 0 after one full period, where the pattern repeats, so the
    // motion has no jump.
    int shift = static_cast<int>((t * m::kBarberPolePeriod / m::kBarberPoleMilliseconds) % m::kBarberPolePeriod);
    if (reverse) shift = -shift;
    QBrush pole = sProgressBarBarberPoleCtlColor;
    painter->setBrushOrigin(vertical ? QPointF(0, shift) : QPointF(shift, 0));
    painter->setBrush(pole);
    painter->drawPath(shape);
    return;
  }
  // A range of one value (minimum equal to maximum) shows nothing rather than dividing by zero.
  if (maximum <= minimum) return;
  int64_t length = vertical ? r.height() : r.width();
  // For a range of 0 to 200, a progress of 50 and 120 pixels this gives 30. Progress below the
  // minimum, as QProgressBar has after a reset, clamps to 0 and draws nothing.
  int64_t filled = std::clamp<int64_t>((progress - minimum) * length / (maximum - minimum), 0, length);
  if (filled <= 0) return;
  QRect part;
  int f = static_cast<int>(filled);
  if (vertical)
    part = reverse ? QRect(r.left(), r.bottom() - f + 1, r.width(), f) : QRect(r.left(), r.top(), r.width(), f);
  else
    part = reverse ? QRect(r.right() - f + 1, r.top(), f, r.height()) : QRect(r.left(), r.top(), f, r.height());
  // The whole rounded shape is filled through a clip, so the bar's ends stay round and the moving
  // edge straight, even for a few pixels. Intersecting keeps any clip already set on the painter.
  painter->setClipRect(part, Qt::IntersectClip);
  painter->setBrush(sProgressBarCtlColor);
  painter->drawPath(shape);
}

void QSpectrumStyle::DrawScrollBar(const QStyleOptionComplex* option, QPainter* painter, const QWidget* widget) const {
  auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
  if (!bar) return;
  bool inArea = IsInScrollArea(widget);
  QRect body = inArea ? bar->rect : bar->rect.adjusted(1, 1, -1, -1);
  QStyleOptionSlider quiet(*bar);
  // The body is painted without the hover state, so that only the part under the mouse lights up.
  quiet.state &= ~State_MouseOver;
  painter->fillRect(body, ResolveControlColor(sControlBodyCtlColors, 3, quiet.state, false));
  const std::pair<SubControl, ControlElement> parts[] = {
      {SC_ScrollBarSlider, CE_ScrollBarSlider}, {SC_ScrollBarAddLine, CE_ScrollBarAddLine},
      {SC_ScrollBarSubLine, CE_ScrollBarSubLine}};
  for (const auto& [sub, element] : parts) {
    QStyleOptionSlider part(*bar);
    // The rectangles come from the same method Qt uses for hit testing, already mirrored for
    // right-to-left. The slider has none when the range is empty and is skipped.
    part.rect = subControlRect(CC_ScrollBar, bar, sub, widget);
    if (!part.rect.isValid()) continue;
    // Hover and press belong to the whole bar, so they are taken away from the parts that are not
    // active.
    if (!(bar->activeSubControls & sub)) part.state &= ~(State_MouseOver | State_Sunken);
    drawControl(element, &part, painter, widget);
  }
  // Drawn last so that it lies over the body and the parts. The square outline in the window
  // colour clears the corners before the rounded frame goes on top.
  if (!inArea) {
    AntialiasedPainter aa(painter);
    QRectF outline = QRectF(bar->rect).adjusted(0.5, 0.5, -0.5, -0.5);
    painter->setBrush(Qt::NoBrush);
    painter->setPen(MakePen(sWindowBgColor, 1));
    painter->drawRect(outline);
    painter->setPen(MakePen(ResolveControlColor(sControlFrameCtlColors, 3, bar->state, false), 1));
    painter->drawRoundedRect(outline, 1.5, 1.5);
  }
}

void QSpectrumStyle::DrawSlider(const QStyleOptionComplex* option, QPainter* painter, const QWidget* widget) const {
  auto* slider = qstyleoption_cast<const QStyleOptionSlider*>(option);
  if (!slider) return;
  if (slider->subControls & SC_SliderGroove)
    painter->fillRect(subControlRect(CC_Slider, slider, SC_SliderGroove, widget),
                      ResolveControlColor(sSliderGroove, 3, slider->state, false));
  if ((slider->subControls & SC_SliderTickmarks) && slider->tickPosition != QSlider::NoTicks) {
    // The tick marks are left to QCommonStyle, using a copy restricted to them so that it paints
    // no groove or handle and the caller's option stays unchanged.
    QStyleOptionSlider ticks(*slider);
    ticks.subControls = SC_SliderTickmarks;
    ticks.palette.setColor(QPalette::WindowText, slider->palette.color(QPalette::Dark));
    QCommonStyle::drawComplexControl(CC_Slider, &ticks, painter, widget);
  }
  if (slider->subControls & SC_SliderHandle) {
    QRect handle = subControlRect(CC_Slider, slider, SC_SliderHandle, widget);
    QStyle::State state = slider->state & ~State_Sunken;
    if (!(slider->activeSubControls & SC_SliderHandle)) state &= ~State_MouseOver;
    AntialiasedPainter aa(painter);
    painter->setPen(Qt::NoPen);
    painter->setBrush(sWindowBgColor);
    // A circle two pixels larger in the window colour cuts a gap into the groove around the
    // handle: a 14 pixel handle gets an 18 pixel disc beneath it. It must therefore come after the
    // groove and before the handle.
    painter->drawEllipse(QRectF(handle).adjusted(-2, -2, 2, 2));
    painter->setBrush(ResolveControlColor(sIndicatorCtlColors, 2, state, true));
    painter->drawEllipse(QRectF(handle));
  }
}

}  // namespace VOADMQtManager
