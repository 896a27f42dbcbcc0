// The Spectrum style's drawing routines: frames, button bodies, arrows, item text with elision and
// tab stops, and icon pixmaps. The primitives and controls are built from these.
#include <algorithm>
#include <cmath>

#include <QComboBox>
#include <QIcon>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOption>
#include <QTextLayout>
#include <QTextOption>

#include "QSpectrumStyle.h"
#include "QStyleSelector.h"
#include "SpectrumStyleProperties.h"

namespace VOADMQtManager {
namespace {

// Antialiasing on (or off) for a routine's duration, unless the debug option forbids it.
class Antialiasing {
 public:
  // The old hint is read in the initialiser list, before the body changes it.
  Antialiasing(QPainter* painter, bool on) : iPainter(painter), iWas(painter->testRenderHint(QPainter::Antialiasing)) {
    painter->setRenderHint(QPainter::Antialiasing, on && !QStyleSelector::sAntialiasingDisabled);
  }
  // Callers create this object before painter->save(), so restore() runs first and the earlier
  // hint is put back last.
  ~Antialiasing() { iPainter->setRenderHint(QPainter::Antialiasing, iWas); }
  Antialiasing(const Antialiasing&) = delete;
  Antialiasing& operator=(const Antialiasing&) = delete;

 private:
  QPainter* iPainter;
  bool iWas;
};

// Fractional insets put a thin pen on pixel centres. A 20 by 10 rectangle at the origin inset by
// 1.5 becomes 17 by 7 at (1.5, 1.5), and a 1 px pen then fills whole pixels along the straight
// edges.
QRectF Inset(const QRect& r, double by) {
  return QRectF(r.x() + by, r.y() + by, r.width() - 2 * by, r.height() - 2 * by);
}

bool HasFocus(const QStyleOption* option) { return option && (option->state & QStyle::State_HasFocus); }

// A painter without a device counts as standard density.
bool IsHiDpi(const QPainter* painter) { return painter->device() && painter->device()->devicePixelRatioF() > 1.0; }

// A 1 px rounded outline inset 1.5, after a 2 px ring of window colour when asked.
void StrokeRoundedFrame(QPainter* painter, const QRect& rect, const QColor& color, bool eraseRing) {
  Antialiasing aa(painter, true);
  painter->save();
  painter->setBrush(Qt::NoBrush);
  if (eraseRing) {
    // A 2 px pen centred 1 px inside the edge covers the two outermost pixels. The coloured
    // outline lies on the inner one of these, so the ring has to be drawn first.
    painter->setPen(QSpectrumStyle::MakePen(QSpectrumStyle::WindowBackgroundColor(), 2));
    painter->drawRect(QRectF(rect.x() + 1, rect.y() + 1, rect.width() - 2, rect.height() - 2));
  }
  painter->setPen(QSpectrumStyle::MakePen(color, 1));
  painter->drawRoundedRect(Inset(rect, 1.5), 1.5, 1.5);
  painter->restore();
}

}  // namespace

// Works for any rectangle, but option must not be null, since its state selects the colour.
void QSpectrumStyle::DrawFrame(const QRect& rect, const QStyleOption* option, QPainter* painter, const QWidget*,
                               bool eraseRing) const {
  StrokeRoundedFrame(painter, rect, ResolveControlColor(sFrameCtlColors, 3, option->state, false), eraseRing);
}

void QSpectrumStyle::DrawControlFrame(const QRect& rect, const QStyleOption* option, QPainter* painter,
                                      const QWidget* widget, bool eraseRing) const {
  // A widget can ask through this property for the plain frame colours of DrawFrame. Without a
  // widget the control colours apply.
  bool separator = widget && widget->property(style_property::kHasFrameAsSeparator).toBool();
  QColor color = separator ? ResolveControlColor(sFrameCtlColors, 3, option->state, false)
                           : ResolveControlColor(sControlFrameCtlColors, 3, option->state, true);
  StrokeRoundedFrame(painter, rect, color, eraseRing);
}

void QSpectrumStyle::DrawFlatFrame(const QRect& rect, const QStyleOption* option, QPainter* painter,
                                   const QWidget*) const {
  // A square 1 px border lies exactly on the pixel grid, so smoothing is switched off.
  Antialiasing aa(painter, false);
  painter->save();
  painter->setPen(MakePen(ResolveControlColor(sControlFrameCtlColors, 3, option->state, false), 1));
  painter->setBrush(Qt::NoBrush);
  painter->drawRect(Inset(rect, 0.5));
  painter->restore();
}

void QSpectrumStyle::DrawMiniButtonFrame(const QRect& rect, const QStyleOption* option, QPainter* painter,
                                         const QWidget*, bool halfTone) const {
  Antialiasing aa(painter, true);
  QColor body = ResolveControlColor(sMiniButtonBodyCtlColors, 5, option->state, false);
  // The half tone lies midway between the window background and the body colour for the current
  // state.
  if (halfTone) body = BlendColors(sWindowBgColor, body, 0.5);
  // The fill covers the whole rectangle, and the border is then drawn over its outermost pixel.
  painter->fillRect(rect, body);
  painter->save();
  painter->setPen(MakePen(ResolveControlColor(sControlFrameCtlColors, 3, option->state, true), 1));
  painter->setBrush(Qt::NoBrush);
  painter->drawRect(Inset(rect, 0.5));
  painter->restore();
}

void QSpectrumStyle::DrawInputControlBackground(const QRect& rect, const QStyleOption* option, QPainter* painter,
                                                const QWidget*, bool inset) const {
  // The 2 px margin is the space the rounded frame and its ring occupy, so the fill leaves them
  // intact: 20 by 10 becomes 16 by 6.
  QRect r = inset ? rect.adjusted(2, 2, -2, -2) : rect;
  // Active stands for keyboard focus here, not for an active window. This is what makes the Active
  // colours set by FocusEvent appear while a field is being edited.
  QPalette::ColorGroup group = !(option->state & State_Enabled) ? QPalette::Disabled
                               : HasFocus(option)               ? QPalette::Active
                                                                : QPalette::Inactive;
  painter->fillRect(r, option->palette.brush(group, QPalette::Base));
}

void QSpectrumStyle::DrawControlBackground(const QRect& rect, const QStyleOption* option, QPainter* painter,
                                           const QWidget*, bool inset) const {
  QRect r = inset ? rect.adjusted(2, 2, -2, -2) : rect;
  QStyle::State state = option->state;
  // A focused control gets the same body as one under the mouse. The change is made to a copy, so
  // the caller's option stays as it was.
  if (state & State_HasFocus) state |= State_MouseOver;
  painter->fillRect(r, ResolveControlColor(sControlBodyCtlColors, 3, state, false));
}

void QSpectrumStyle::DrawButtonFrame(const QRect& rect, const QStyleOption* option, QPainter* painter,
                                     const QWidget* widget, bool useFocus) const {
  Antialiasing aa(painter, true);
  bool isDefault = widget && widget->property(style_property::kIsDefault).toBool();
  double pen = isDefault ? 2 : 1;
  // Keeps the outer edge of the stroke 1 px inside the rectangle for both pens: the inset is 1.5
  // for a 1 px pen and 2 for a 2 px pen.
  double inset = widget ? pen / 2 + 1 : 1.5;
  QRectF shape = Inset(rect, inset);
  const QStyle::State state = option->state;
  painter->save();
  if (widget && widget->property(style_property::kIsModalButton).toBool()) {
    QPalette::ColorGroup group = (state & State_Enabled) ? QPalette::Active : QPalette::Disabled;
    QColor body = option->palette.color(group, QPalette::Button);
    QColor outline = option->palette.color(group, QPalette::ButtonText);
    // The order sets the priority: pressed wins over focus, and focus over hover. A disabled
    // button matches none of these and keeps the colours of the Disabled group.
    if ((state & State_Enabled) && (state & State_Sunken)) {
      body = outline = sIndicatorCtlColors[kNormal];
    } else if ((state & State_Enabled) && (state & State_HasFocus)) {
      body = outline = sFocusColor;
    } else if ((state & State_Enabled) && (state & State_MouseOver)) {
      body = outline;
    }
    // Half the height less the inset gives fully rounded ends, up to a limit of 20. A height of 30
    // with inset 1.5 gives 13.5, while a height of 60 would give 28.5 and is held at 20.
    double radius = std::min(rect.height() / 2.0 - inset, 20.0);
    painter->setPen(MakePen(outline, pen));
    painter->setBrush(body);
    painter->drawRoundedRect(shape, 0.9 * radius, radius, Qt::AbsoluteSize);
  } else {
    painter->setPen(MakePen(ResolveControlColor(sButtonFrameCtlColors, 4, state, true), pen));
    painter->setBrush(ResolveControlColor(sButtonBodyCtlColors, 5, state, useFocus));
    painter->drawRoundedRect(shape, 1.5, 1.5);
  }
  painter->restore();
}

// neighbours is a set of bits for the sides where another button adjoins: 1 left, 2 right, 4 top,
// 8 bottom. Zero means a button standing alone, which also gets different outline handling.
void QSpectrumStyle::DrawMultiButtonFrame(const QRect& rect, const QStyleOption* option, QPainter* painter,
                                          const QWidget*, int neighbours) const {
  Antialiasing aa(painter, true);
  const QStyle::State state = option->state;
  QColor body = ResolveControlColor(sMultiButtonBodyCtlColors, 5, state, false);
  QColor outline = ResolveControlColor(sButtonFrameCtlColors, 3, state, neighbours == 0);
  if (neighbours == 0 && !(state & State_Enabled)) outline = BlendColors(sWindowBgColor, outline, 0.5);

  // QRect::right() and bottom() name the last pixel, so adding 0.5 gives its centre. For a
  // rectangle 20 wide at the origin the outline runs from 0.5 to 19.5.
  const double x1 = rect.left() + 0.5, y1 = rect.top() + 0.5, x2 = rect.right() + 0.5, y2 = rect.bottom() + 0.5;
  const bool left = neighbours & 1, right = neighbours & 2, top = neighbours & 4, bottom = neighbours & 8;
  // A corner is round only if both sides meeting there are free. With neighbours 1 the two right
  // corners are round, and with 3 none are.
  const bool roundTL = !(left || top), roundTR = !(right || top), roundBR = !(right || bottom),
             roundBL = !(left || bottom);
  constexpr double r = 1.5;
  QPainterPath path;
  // The outline runs clockwise from the top left. Qt counts angles counter-clockwise, hence the
  // sweeps of -90, and each arc begins where the line before it ends.
  path.moveTo(roundTL ? QPointF(x1 + r, y1) : QPointF(x1, y1));
  if (roundTR) {
    path.lineTo(x2 - r, y1);
    path.arcTo(QRectF(x2 - 2 * r, y1, 2 * r, 2 * r), 90, -90);
  } else {
    path.lineTo(x2, y1);
  }
  if (roundBR) {
    path.lineTo(x2, y2 - r);
    path.arcTo(QRectF(x2 - 2 * r, y2 - 2 * r, 2 * r, 2 * r), 0, -90);
  } else {
    path.lineTo(x2, y2);
  }
  if (roundBL) {
    path.lineTo(x1 + r, y2);
    path.arcTo(QRectF(x1, y2 - 2 * r, 2 * r, 2 * r), 270, -90);
  } else {
    path.lineTo(x1, y2);
  }
  if (roundTL) {
    path.lineTo(x1, y1 + r);
    path.arcTo(QRectF(x1, y1, 2 * r, 2 * r), 180, -90);
  }
  path.closeSubpath();

  painter->save();
  // With a button above, the top pixel row is clipped away so that this button does not paint its
  // own edge there. Intersecting keeps a clip already set by the caller.
  if (top) painter->setClipRect(QRectF(rect.left(), rect.top() + 1, rect.width(), rect.height()), Qt::IntersectClip);
  painter->setPen(MakePen(outline, 1));
  painter->setBrush(body);
  painter->drawPath(path);
  // Within a group, focus shows as a line along the bottom edge. Its ends move in by one more
  // pixel at a round corner: for pixels 0 to 19 it spans 1.5 to 18.5, or 2.5 to 17.5 with both
  // corners round.
  if (neighbours && (state & State_HasFocus)) {
    painter->setPen(MakePen(sFocusColor, 1));
    painter->drawLine(QPointF(rect.left() + (roundBL ? 2.5 : 1.5), y2), QPointF(rect.right() - (roundBR ? 1.5 : 0.5), y2));
  }
  painter->restore();
}

void QSpectrumStyle::DrawArrow(const QRectF& rect, Qt::ArrowType arrow, const QStyleOption* option,
                               QPainter* painter, bool scrollBar) const {
  if (arrow == Qt::NoArrow) return;
  const bool vertical = arrow == Qt::UpArrow || arrow == Qt::DownArrow;
  // The side along the arrow's base decides the look: above 5 it is an open stroked chevron,
  // otherwise a small filled triangle. The chevron's box shrinks by half a pixel on each side to
  // leave room for the pen.
  double b = vertical ? rect.width() : rect.height();
  QRectF box = rect;
  if (b > 5) box = QRectF(rect.x() + 0.5, rect.y() + 0.5, rect.width() - 1, rect.height() - 1);
  // Base : height = 12 : 5, the base along the box's width for up and down arrows.
  double ratio = vertical ? 5.0 / 12.0 : 12.0 / 5.0;  // height / width of the arrow's box
  // Fits the width first and falls back to the height. A down arrow in 13 by 13 has a box of 12 by
  // 12 and becomes 12 by 5. A left arrow would need a height of 28.8, so it is held at 12 and its
  // width becomes 5.
  double w = box.width(), h = w * ratio;
  if (h > box.height()) {
    h = box.height();
    w = h / ratio;
  }
  QRectF fit(box.x() + (box.width() - w) / 2, box.y() + (box.height() - h) / 2, w, h);
  QPointF g = fit.topLeft(), f = fit.bottomRight(), c = fit.center();
  // The tip is the middle point in each case, so the unclosed path forms a chevron.
  QPointF points[3];
  switch (arrow) {
    case Qt::UpArrow:
      points[0] = {g.x(), f.y()}, points[1] = {c.x(), g.y()}, points[2] = {f.x(), f.y()};
      break;
    case Qt::DownArrow:
      points[0] = {f.x(), g.y()}, points[1] = {c.x(), f.y()}, points[2] = {g.x(), g.y()};
      break;
    case Qt::LeftArrow:
      points[0] = {f.x(), f.y()}, points[1] = {g.x(), c.y()}, points[2] = {f.x(), g.y()};
      break;
    // Only the right arrow gets here, because NoArrow has returned at the top.
    default:
      points[0] = {g.x(), g.y()}, points[1] = {f.x(), c.y()}, points[2] = {g.x(), f.y()};
      break;
  }
  QColor color = scrollBar ? ResolveControlColor(sScrollBarArrowCltColors, 3, option->state, false)
                           : ResolveControlColor(sArrowIndicatorCtlColors, 3, option->state, false);
  Antialiasing aa(painter, true);
  painter->save();
  QPainterPath path;
  path.moveTo(points[0]);
  path.lineTo(points[1]);
  path.lineTo(points[2]);
  if (b > 5) {
    // Dense screens use a thinner line in logical pixels, the same for scroll bars and other
    // arrows.
    double width = IsHiDpi(painter) ? 1.0 : scrollBar ? 1.2 : 1.4;
    painter->setPen(MakePen(color, width));
    painter->setBrush(Qt::NoBrush);
  } else {
    path.closeSubpath();
    painter->setPen(Qt::NoPen);
    painter->setBrush(color);
  }
  painter->drawPath(path);
  painter->restore();
}

// ---------------------------------------------------------------- item text

void QSpectrumStyle::drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& palette,
                                  bool enabled, const QString& text, QPalette::ColorRole role) const {
  QString shown = text;
  // The signature carries no widget, so it is taken from the paint device. When painting to a
  // pixmap it stays null, and tab stops are then unknown.
  const QWidget* widget = painter->device() && painter->device()->devType() == QInternal::Widget
                              ? static_cast<const QWidget*>(painter->device())
                              : nullptr;
  bool wraps = flags & (Qt::TextWordWrap | Qt::TextWrapAnywhere);
  // Text in the ButtonText role is not shortened, except in a combo box, where it is.
  bool buttonText = role == QPalette::ButtonText && !qobject_cast<const QComboBox*>(widget);
  QVariant tabs = widget ? widget->property(style_property::kTextTabulation) : QVariant();
  QList<int> stops;
  for (const QVariant& stop : tabs.toList()) stops.append(stop.toInt());
  if (!wraps && !buttonText && !shown.isEmpty()) {
    QFontMetrics metrics = painter->fontMetrics();
    if (shown.contains(QLatin1Char('\t'))) {
      QList<int> relative;
      // Stops are held in the coordinates of the rectangle's parent space, while the measurement
      // starts at zero: a stop at 120 with the rectangle at 20 becomes 100.
      for (int stop : stops) relative.append(stop - rect.left());
      auto width = [&](const QString& candidate) {
        // Qt expects the tab array to end with a zero, so at most 63 stops are used and one place
        // is kept for the terminator.
        int expand[64];
        int n = 0;
        for (int stop : relative)
          if (n < 63) expand[n++] = stop;
        expand[n] = 0;
        return metrics.boundingRect(QRect(0, 0, 1 << 20, rect.height()), Qt::TextExpandTabs, candidate, 0,
                                    n ? expand : nullptr)
            .width();
      };
      // elidedText takes no tab stops, so text with tabs is shortened by hand. Each round drops
      // one character and puts an ellipsis in the last place: "abcd" becomes "ab…", then "a…". It
      // stops at one character even if that is still too wide.
      while (shown.size() > 1 && width(shown) > rect.width()) {
        shown.chop(1);
        shown[shown.size() - 1] = QChar(0x2026);
      }
    } else {
      int overflow = metrics.horizontalAdvance(shown) - rect.width();
      // An overflow no wider than the last character is tolerated. Text of 105 in a width of 100
      // whose last character takes 6 stays whole, since an ellipsis would cost more than it saves.
      if (overflow > 0 && overflow > metrics.horizontalAdvance(shown.back()))
        shown = metrics.elidedText(shown, Qt::ElideRight, rect.width());
    }
  }
  // Setting the property is enough for this path, even with an empty list of stops.
  if (widget && tabs.isValid()) {
    DrawTabularItemText(painter, rect, flags, palette, enabled, shown, role, stops);
    return;
  }
  QCommonStyle::drawItemText(painter, rect, flags, palette, enabled, shown, role);
}

// Draws with a QTextOption, because the common style's text drawing has no place for custom tab
// stops.
void QSpectrumStyle::DrawTabularItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& palette,
                                         bool enabled, const QString& text, QPalette::ColorRole role,
                                         const QList<int>& tabStops) const {
  if (text.isEmpty()) return;
  // There is no save() here, so the pen is put back by hand at the end.
  QPen previous = painter->pen();
  if (role != QPalette::NoRole) {
    QPalette::ColorGroup group = enabled ? QPalette::Current : QPalette::Disabled;
    painter->setPen(QPen(palette.brush(group, role), previous.widthF(), Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
  }
  // Only the alignment bits are carried over. Other flags are dropped, so an ampersand meant as a
  // mnemonic is drawn as it stands.
  QTextOption textOption(static_cast<Qt::Alignment>(flags & (Qt::AlignHorizontal_Mask | Qt::AlignVertical_Mask)));
  QList<QTextOption::Tab> tabs;
  for (int stop : tabStops) tabs.append(QTextOption::Tab(stop - rect.left(), QTextOption::LeftTab));
  textOption.setTabs(tabs);
  painter->drawText(QRectF(rect), text, textOption);
  painter->setPen(previous);
}

// ---------------------------------------------------------------- icons

QPixmap QSpectrumStyle::GetIconPixmap(const QIcon& icon, const QSize& size, QSize* logicalSize, const QWidget*,
                                      bool enabled, bool on) {
  QIcon::Mode mode = enabled ? QIcon::Normal : QIcon::Disabled;
  QIcon::State state = on ? QIcon::On : QIcon::Off;
  // Sizes of the normal picture are considered too, since Qt can derive a disabled one from it
  // when the icon brings none.
  QList<QSize> sizes = icon.availableSizes(QIcon::Normal, QIcon::Off) + icon.availableSizes(mode, state);
  QSize chosen;
  // Takes the largest size by area that fits in both directions, so a small picture is not
  // enlarged. From 16, 24 and 32, a request for 20 gives 16. If none fits, the requested size
  // itself is used.
  for (const QSize& candidate : sizes)
    if (candidate.width() <= size.width() && candidate.height() <= size.height() &&
        (!chosen.isValid() || candidate.width() * candidate.height() > chosen.width() * chosen.height()))
      chosen = candidate;
  if (!chosen.isValid()) chosen = size;
  QPixmap pixmap = icon.pixmap(chosen, mode, state);
  if (logicalSize) {
    // The pixmap counts device pixels, and callers that lay out need logical ones: 48 at a ratio
    // of 2 is reported as 24.
    double ratio = pixmap.devicePixelRatio() > 0 ? pixmap.devicePixelRatio() : 1.0;
    *logicalSize = QSize(static_cast<int>(std::lround(pixmap.width() / ratio)),
                         static_cast<int>(std::lround(pixmap.height() / ratio)));
  }
  return pixmap;
}

}  // namespace VOADMQtManager
