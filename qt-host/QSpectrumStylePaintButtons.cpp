// The Spectrum style's buttons: push buttons, tool buttons and their menu indicator, check boxes
// and radio buttons.
#include <algorithm>

#include <QPainter>
#include <QStyleOption>

#include "AntialiasedPainter.h"
#include "QSpectrumStyle.h"
#include "SpectrumMetrics.h"
#include "SpectrumStyleProperties.h"

namespace VOADMQtManager {
namespace m = spectrum_metric;

// Picks a frame from the widget's kButtonStyleHint property. Hint 1 draws a segment of a button
// group and passes the group position on from kMultiButtonStyleHint. Hint 2 draws the mini frame,
// one pixel taller at the top and at the bottom. Anything else draws a lone button, inset by one
// pixel on each side, with 0 for no neighbours.
void QSpectrumStyle::DrawToolButtonPanel(const QStyleOption* option, QPainter* painter, const QWidget* widget) const {
  const QRect& r = option->rect;
  // A null widget and an unset property both give 0 and so take the last branch. Hint 1 therefore
  // implies a non-null widget, which is why that branch reads another property without a check.
  int hint = widget ? widget->property(style_property::kButtonStyleHint).toInt() : 0;
  if (hint == 1)
    DrawMultiButtonFrame(r, option, painter, widget,
                         widget->property(style_property::kMultiButtonStyleHint).toInt());
  else if (hint == 2)
    DrawMiniButtonFrame(r.adjusted(0, -1, 0, 1), option, painter, widget, true);
  else
    DrawMultiButtonFrame(r.adjusted(1, 1, -1, -1), option, painter, widget, 0);
}

// Builds the box in layers, each covering part of the last: a rounded outline, a fill flush with
// its inner edge, then a tick or a bar in the window colour. The order matters, because the fill
// would hide a mark drawn earlier.
void QSpectrumStyle::DrawCheckIndicator(const QStyleOption* option, QPainter* painter) const {
  const QRect& r = option->rect;
  AntialiasedPainter aa(painter);
  bool hiDpi = painter->device() && painter->device()->devicePixelRatioF() > 1.0;
  QColor indicator = ResolveControlColor(sIndicatorCtlColors, 2, option->state, true);
  painter->setPen(MakePen(indicator, 1));
  painter->setBrush(Qt::NoBrush);
  double radius = hiDpi ? 1.5 : 0.4;
  // The half-pixel offsets centre the 1 px pen on a pixel row. For a 14 px box the outline runs
  // from 1.5 to 12.5 and inks pixels 1 and 12, so the fill below, inset by 2, covers exactly
  // pixels 2 to 11.
  painter->drawRoundedRect(QRectF(r.x() + 1.5, r.y() + 1.5, r.width() - 3, r.height() - 3), radius, radius);
  bool on = option->state & State_On, partial = option->state & State_NoChange;
  painter->fillRect(r.adjusted(2, 2, -2, -2), on || partial ? indicator : sWindowBgColor);
  // State_On is tested first, so an option that also carries State_NoChange shows the tick and not
  // the bar.
  if (on) {
    // The points are pixel offsets from the top left corner and aren't scaled. They reach 11.1
    // across and 10.8 down, so if the indicator's size changes, this table has to change with it.
    static const QPointF kMark[] = {{2.8, 7.5}, {6.2, 10.8}, {11.1, 5.2}, {9.8, 3.9}, {6.1, 8.3}, {4.1, 6.3}};
    QPolygonF mark;
    for (const QPointF& p : kMark) mark << p + QPointF(r.topLeft());
    painter->setBrush(sWindowBgColor);
    // The pen still holds the indicator colour from the outline and has to be replaced, or the
    // tick would get an edge in that colour. At a device pixel ratio of 1 a 0.2 px pen in the
    // tick's own colour thickens it slightly.
    if (hiDpi)
      painter->setPen(Qt::NoPen);
    else
      painter->setPen(MakePen(sWindowBgColor, 0.2));
    painter->drawPolygon(mark);
  } else if (partial) {
    // The bar's height is what remains after 6 px above and 6 below: 2 px in a 14 px box, and
    // nothing in a 12 px one.
    painter->fillRect(QRectF(r.x() + 3.1, r.y() + 6, r.width() - 6.2, r.height() - 12), sWindowBgColor);
  }
}

// Makes the ring from two filled ellipses, without a pen: a disk in the indicator colour, then a
// smaller one in the window colour on top. The inset of the second sets the thickness of the ring.
void QSpectrumStyle::DrawRadioIndicator(const QStyleOption* option, QPainter* painter) const {
  const QRect& r = option->rect;
  AntialiasedPainter aa(painter);
  bool hiDpi = painter->device() && painter->device()->devicePixelRatioF() > 1.0;
  bool on = option->state & State_On;
  QRectF disk(r.x() + 1, r.y() + 1, r.width() - 1, r.height() - 1);
  painter->setPen(Qt::NoPen);
  painter->setBrush(ResolveControlColor(sIndicatorCtlColors, 2, option->state, true));
  QRectF outer = on ? disk.adjusted(0.3, 0.3, -0.3, -0.3) : disk;
  painter->drawEllipse(outer);
  // For a 14 px rectangle the disk is 13 px wide. Checked, it shrinks to 12.4 and the 4.2 inset
  // leaves a 4 px dot in a thick ring. Unchecked at ratio 1, the 1.2 inset leaves a 10.6 px hole
  // in a thin ring.
  double inner = on ? 4.2 : (hiDpi ? 1.0 : 1.2);
  painter->setBrush(sWindowBgColor);
  painter->drawEllipse(outer.adjusted(inner, inner, -inner, -inner));
}

void QSpectrumStyle::DrawPushButtonBevel(const QStyleOption* option, QPainter* painter, const QWidget* widget) const {
  const QRect& r = option->rect;
  auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
  // A flat button gets no frame in any state. An option that isn't a QStyleOptionButton fails the
  // cast, skips this test and still gets its frame.
  if (button && (button->features & QStyleOptionButton::Flat)) return;
  DrawButtonFrame(r, option, painter, widget, true);
}

// Lays out icon and text as one centred group, in left-to-right coordinates, and mirrors each part
// with visualRect just before drawing. Pressed or checked buttons shift the content first, and a
// menu takes its indicator's width off the right, so the group centres in what is left.
void QSpectrumStyle::DrawPushButtonLabel(const QStyleOption* option, QPainter* painter, const QWidget* widget) const {
  auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
  if (!button) return;
  QRect content = subElementRect(SE_PushButtonContents, option, widget);
  if (button->state & (State_Sunken | State_On))
    content.translate(pixelMetric(PM_ButtonShiftHorizontal, option, widget),
                      pixelMetric(PM_ButtonShiftVertical, option, widget));
  if (button->features & QStyleOptionButton::HasMenu) content.setRight(content.right() - m::kMenuButtonIndicator);

  const State state = button->state;
  bool flat = button->features & QStyleOptionButton::Flat;
  bool modal = widget && widget->property(style_property::kIsModalButton).toBool();
  QPalette palette = button->palette;
  QPalette::ColorRole role = QPalette::ButtonText;
  QColor text = palette.color(QPalette::ButtonText);
  bool focused = (state & State_HasFocus) && (state & State_Enabled);
  // Focus is tested before the modal colour, so a focused modal button under the mouse keeps the
  // focus colour. Once it is pressed, or if it is flat, the first test fails and the modal rule
  // can apply.
  if (focused && !(state & State_Sunken) && !flat) {
    text = sFocusTextColor;
  } else if (modal && (state & State_Enabled) && ((state & State_Sunken) || (state & State_MouseOver))) {
    text = sWindowBgColor;
  }
  // setColor without a colour group writes the role for all groups, so a disabled button leaves
  // its palette as it came.
  if ((state & State_Enabled)) palette.setColor(QPalette::ButtonText, text);

  int flags = Qt::AlignVCenter | Qt::TextSingleLine;
  flags |= styleHint(SH_UnderlineShortcut, option, widget) ? Qt::TextShowMnemonic : Qt::TextHideMnemonic;
  // Without an icon this stays at QSize's default of -1 by -1. That does no harm, since the text
  // is then centred in the whole content rectangle and the computed left edge isn't used.
  QSize logical;
  QPixmap pixmap;
  if (!button->icon.isNull())
    pixmap = GetIconPixmap(button->icon, button->iconSize, &logical, widget, state & State_Enabled, state & State_On);
  int textWidth = button->text.isEmpty() ? 0 : button->fontMetrics.horizontalAdvance(button->text);
  int gap = !pixmap.isNull() && textWidth ? 4 : 0;
  int total = logical.width() + gap + textWidth;
  // With 100 px of content, a 16 px icon, the 4 px gap and 40 px of text, the group is 60 wide:
  // the icon starts 20 px in and the text 40 px in. The lower limit of 0 keeps a group that is too
  // wide from starting left of the content.
  int left = content.left() + std::max(0, (content.width() - total) / 2);
  if (!pixmap.isNull()) {
    QRect at(QPoint(left, content.top() + (content.height() - logical.height()) / 2), logical);
    painter->drawPixmap(visualRect(button->direction, content, at), pixmap);
    left += logical.width() + gap;
  }
  if (!button->text.isEmpty()) {
    QRect textRect(QPoint(left, content.top()), QPoint(content.right(), content.bottom()));
    if (pixmap.isNull()) {
      textRect = content;
      flags |= Qt::AlignHCenter;
    } else {
      flags |= Qt::AlignLeft;
    }
    drawItemText(painter, visualRect(button->direction, content, textRect), flags, palette, state & State_Enabled,
                 button->text, role);
  }
}

// Text alone is centred over the whole button, and a missing icon forces that layout whatever the
// button style says. With an icon, the style decides whether the text goes below it, beside it or
// is left out.
void QSpectrumStyle::DrawToolButtonLabel(const QStyleOption* option, QPainter* painter, const QWidget* widget) const {
  auto* tool = qstyleoption_cast<const QStyleOptionToolButton*>(option);
  if (!tool) return;
  const QRect& r = tool->rect;
  bool enabled = tool->state & State_Enabled;
  bool textOnly = tool->icon.isNull() || tool->toolButtonStyle == Qt::ToolButtonTextOnly;
  if (textOnly) {
    drawItemText(painter, r, Qt::AlignCenter | Qt::TextShowMnemonic, tool->palette, enabled, tool->text,
                 QPalette::ButtonText);
    return;
  }
  QSize logical;
  QPixmap pixmap = GetIconPixmap(tool->icon, tool->iconSize.boundedTo(r.size()), &logical, widget, enabled,
                                 tool->state & State_On);
  int w = logical.width(), h = logical.height();
  switch (tool->toolButtonStyle) {
    case Qt::ToolButtonTextUnderIcon: {
      // A QRect made from two points includes both. With a 16 px icon at top 0 the rows are 0 to
      // 21, which centres the icon 3 px down.
      QRect iconRows(QPoint(r.left(), r.top()), QPoint(r.right(), r.top() + h + 5));
      painter->drawPixmap(alignedRect(tool->direction, Qt::AlignCenter, logical, iconRows), pixmap);
      QRect textRows(QPoint(r.left(), r.top() + h + 5), QPoint(r.right(), r.bottom() - 1));
      drawItemText(painter, textRows, Qt::AlignCenter | Qt::TextShowMnemonic, tool->palette, enabled, tool->text,
                   QPalette::ButtonText);
      return;
    }
    case Qt::ToolButtonTextBesideIcon: {
      // With a 16 px icon at left 0 the icon gets columns 0 to 23 and sits 4 px in, and the text
      // starts at 24. Both rectangles are worked out left to right and mirrored once, across the
      // whole button.
      QRect iconColumns(QPoint(r.left(), r.top()), QPoint(r.left() + w + 7, r.bottom()));
      painter->drawPixmap(visualRect(tool->direction, r, alignedRect(Qt::LeftToRight, Qt::AlignCenter, logical, iconColumns)),
                          pixmap);
      QRect textColumns(QPoint(r.left() + w + 8, r.top()), r.bottomRight());
      drawItemText(painter, visualRect(tool->direction, r, textColumns),
                   Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, tool->palette, enabled, tool->text,
                   QPalette::ButtonText);
      return;
    }
    default:
      painter->drawPixmap(alignedRect(tool->direction, Qt::AlignCenter, logical, r), pixmap);
      (void)h;
  }
}

// Leaves the button to QCommonStyle, except when it has a menu but no separate menu section. Then
// the base class gets a copy without HasMenu, so that it doesn't draw its own arrow, and a
// smaller, fainter one is added in the bottom right corner.
void QSpectrumStyle::DrawToolButton(const QStyleOptionComplex* option, QPainter* painter, const QWidget* widget) const {
  auto* tool = qstyleoption_cast<const QStyleOptionToolButton*>(option);
  if (!tool) return;
  bool ownIndicator = (tool->features & QStyleOptionToolButton::HasMenu) &&
                      !(tool->features & QStyleOptionToolButton::MenuButtonPopup);
  if (!ownIndicator) {
    QCommonStyle::drawComplexControl(CC_ToolButton, option, painter, widget);
    return;
  }
  QStyleOptionToolButton copy(*tool);
  copy.features &= ~QStyleOptionToolButton::HasMenu;
  QCommonStyle::drawComplexControl(CC_ToolButton, &copy, painter, widget);
  int hint = widget ? widget->property(style_property::kButtonStyleHint).toInt() : 0;
  int e = hint == 0 ? -3 : -2;
  const int mi = m::kMenuButtonIndicator;
  // The box comes out mi - 7 wide and mi - 9 high. Its last column lies 4 px inside the button's
  // right edge for hint 0 and 3 px inside for the other hints.
  QRect box(QPoint(tool->rect.right() + e - mi + 7, tool->rect.bottom() + e - mi + 9),
            QPoint(tool->rect.right() + e - 1, tool->rect.bottom() + e - 1));
  QStyleOption arrow(*tool);
  arrow.rect = box;
  painter->save();
  // Multiplying keeps an opacity the caller has already set: 0.5 becomes 0.4 instead of jumping to
  // 0.8.
  painter->setOpacity(painter->opacity() * 0.8);
  drawPrimitive(PE_IndicatorArrowDown, &arrow, painter, widget);
  painter->restore();
}

}  // namespace VOADMQtManager
