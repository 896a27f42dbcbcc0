// The Spectrum style's frames and fields: frames of every shape, line edits, spin boxes, group
// boxes, and the tabs with the frame of their tab widget.
#include <QAbstractSpinBox>
#include <QFrame>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QStyleOption>
#include <QTextEdit>

#include "AntialiasedPainter.h"
#include "QSpectrumStyle.h"

namespace VOADMQtManager {
namespace {

// False for a null widget or one of another class, since qobject_cast gives null for both. Callers
// can pass the style's widget argument unchecked.
bool IsReadOnlyLineEdit(const QWidget* widget) {
  auto* edit = qobject_cast<const QLineEdit*>(widget);
  return edit && edit->isReadOnly();
}

// QTextEdit and QPlainTextEdit don't derive from one another, so each needs its own cast.
bool IsReadOnlyTextEdit(const QWidget* widget) {
  if (auto* edit = qobject_cast<const QTextEdit*>(widget)) return edit->isReadOnly();
  if (auto* edit = qobject_cast<const QPlainTextEdit*>(widget)) return edit->isReadOnly();
  return false;
}

}  // namespace

// Maps the QFrame shape in the option to one of the style's frame painters, and draws the two line
// shapes itself. An option that isn't a QStyleOptionFrame draws nothing.
void QSpectrumStyle::DrawFramePrimitive(const QStyleOption* option, QPainter* painter, const QWidget* widget) const {
  const QRect& r = option->rect;
  auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
  if (!frame) return;
  switch (frame->frameShape) {
    case QFrame::NoFrame:
      return;
    case QFrame::Box:
      DrawFrame(r, option, painter, widget, true);
      return;
    case QFrame::Panel:
      DrawFlatFrame(r, option, painter, widget);
      return;
    case QFrame::WinPanel:
      DrawControlFrame(r, option, painter, widget, true);
      return;
    case QFrame::StyledPanel:
      DrawControlFrame(r, option, painter, widget, false);
      return;
    case QFrame::HLine:
    case QFrame::VLine: {
      AntialiasedPainter aa(painter);
      // The bar is 1.5 px thick, stops 1 px short of both ends and is centred with integer
      // division: a height of 5 gives 2, so it runs from 1.25 to 2.75.
      QRectF bar = frame->frameShape == QFrame::HLine
                       ? QRectF(r.x() + 1, r.y() + r.height() / 2 - 0.75, r.width() - 2, 1.5)
                       : QRectF(r.x() + r.width() / 2 - 0.75, r.y() + 1, 1.5, r.height() - 2);
      painter->fillRect(bar, ResolveControlColor(sFrameCtlColors, 3, option->state, false));
      return;
    }
  }
  // Reached only for a shape value that none of the cases lists. The raised or sunken state then
  // chooses between a control frame and a flat one.
  if (option->state & (State_Raised | State_Sunken))
    DrawControlFrame(r, option, painter, widget, true);
  else
    DrawFlatFrame(r, option, painter, widget);
}

// Moves only the top edge of the frame, on a copy of the option, and then draws it. If the cast
// fails, the frame fills the rectangle as given.
void QSpectrumStyle::DrawTabWidgetFrame(const QStyleOption* option, QPainter* painter, const QWidget* widget) const {
  auto* tabs = qstyleoption_cast<const QStyleOptionTabWidgetFrame*>(option);
  QStyleOption copy(*option);
  if (tabs) {
    // Normally negative, which moves the top edge up. With an overlap of 3 and a tab bar 24 px
    // high it is 3 - 12 = -9, so the frame starts 9 px higher. Document mode ignores it and moves
    // the edge 1 px down.
    int down = pixelMetric(PM_TabBarBaseOverlap, option, widget) - tabs->tabBarSize.height() / 2;
    copy.rect.setTop(copy.rect.top() + (widget && widget->property("documentMode").toBool() ? 1 : down));
  }
  DrawFrame(copy.rect, &copy, painter, widget, false);
}

// Serves two requests. PE_FrameLineEdit draws just the frame. Any other element draws the
// background and then asks proxy() for PE_FrameLineEdit, so a proxy style can still replace the
// frame. A line width of 0 means no frame in both.
void QSpectrumStyle::DrawLineEdit(PrimitiveElement element, const QStyleOption* option,
                                  QPainter* painter, const QWidget* widget) const {
  auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
  // Starts with a line width of 0. An option that fails the cast fills in only the common fields,
  // and so gets a background but no frame.
  QStyleOptionFrame copy;
  if (frame) copy = *frame;
  else copy.QStyleOption::operator=(*option);
  // A read-only field shows neither focus nor hover. The copy is changed before both paths, so the
  // background and the frame agree.
  if (IsReadOnlyLineEdit(widget)) copy.state &= ~(State_HasFocus | State_MouseOver);
  if (element == PE_FrameLineEdit) {
    if (copy.lineWidth > 0) DrawControlFrame(copy.rect, &copy, painter, widget, false);
    return;
  }
  DrawInputControlBackground(copy.rect, &copy, painter, widget, copy.lineWidth > 0);
  if (copy.lineWidth > 0) proxy()->drawPrimitive(PE_FrameLineEdit, &copy, painter, widget);
}

// Draws a tab as a segment of a button group. The shape may be larger than the tab, and the clip
// to the tab's own rectangle cuts off what sticks out.
void QSpectrumStyle::DrawTabShape(const QStyleOption* option, QPainter* painter, const QWidget* widget) const {
  const QRect& r = option->rect;
  auto* tab = qstyleoption_cast<const QStyleOptionTab*>(option);
  if (!tab) return;
  QRect shape = r;
  // A bit mask for the segment frame: 1 for a tab before this one, 2 for a tab after it. A middle
  // tab has both and gets 3, and a single tab keeps 0.
  int neighbours = 0;
  switch (tab->position) {
    case QStyleOptionTab::Beginning:
      neighbours = 2;
      shape.setRight(shape.right() + 1);
      break;
    case QStyleOptionTab::Middle:
      neighbours = 3;
      shape.setRight(shape.right() + 1);
      break;
    case QStyleOptionTab::End:
      neighbours = 1;
      break;
    default:
      break;
  }
  // The three extra rows fall outside the clip, so in document mode the tab's bottom edge isn't
  // seen.
  if (tab->documentMode) shape.setBottom(shape.bottom() + 3);
  QStyleOptionTab copy(*tab);
  // The selected tab is painted as a checked button. Pressed, focus and hover are removed so that
  // they can't alter that look.
  if (tab->state & State_Selected) {
    copy.state |= State_On;
    copy.state &= ~(State_Sunken | State_HasFocus | State_MouseOver);
  }
  painter->save();
  painter->setClipRect(r);
  DrawMultiButtonFrame(shape, &copy, painter, widget, neighbours);
  painter->restore();
}

// Shifts the label by resizing its rectangle, and leaves the drawing to QCommonStyle. Centred
// content moves by half the change: 2 px more on the right moves the first tab's label 1 px right,
// and 3 px more at the bottom moves a document mode label 1.5 px down.
void QSpectrumStyle::DrawTabLabel(const QStyleOption* option, QPainter* painter, const QWidget* widget) const {
  auto* tab = qstyleoption_cast<const QStyleOptionTab*>(option);
  if (!tab) return;
  QStyleOptionTab copy(*tab);
  if (tab->position == QStyleOptionTab::Beginning) copy.rect.adjust(0, 0, 2, 0);
  else if (tab->position == QStyleOptionTab::Middle) copy.rect.adjust(-1, 0, 2, 0);
  else if (tab->position == QStyleOptionTab::End) copy.rect.adjust(-1, 0, 0, 0);
  if (tab->documentMode) copy.rect.adjust(0, 0, 0, 3);
  QCommonStyle::drawControl(CE_TabBarTabLabel, &copy, painter, widget);
}

// Takes the focus state from read-only text edits and passes the option on as PE_Frame. Hover
// stays, unlike in DrawLineEdit.
void QSpectrumStyle::DrawShapedFrame(const QStyleOption* option, QPainter* painter, const QWidget* widget) const {
  auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
  if (!frame) return;
  QStyleOptionFrame copy(*frame);
  if (IsReadOnlyTextEdit(widget)) copy.state &= ~State_HasFocus;
  drawPrimitive(PE_Frame, &copy, painter, widget);
}

// Paints from the inside out: the field's background, then each step button, then the frame around
// the whole control, so that the fills can't cover the frame.
void QSpectrumStyle::DrawSpinBox(const QStyleOptionComplex* option, QPainter* painter, const QWidget* widget) const {
  auto* spin = qstyleoption_cast<const QStyleOptionSpinBox*>(option);
  if (!spin) return;
  DrawInputControlBackground(subControlRect(CC_SpinBox, spin, SC_SpinBoxEditField, widget), spin, painter, widget,
                             false);
  if (spin->buttonSymbols != QAbstractSpinBox::NoButtons) {
    for (SubControl sub : {SC_SpinBoxUp, SC_SpinBoxDown}) {
      QRect area = subControlRect(CC_SpinBox, spin, sub, widget);
      if (!area.isValid()) continue;
      QStyleOptionSpinBox arrow(*spin);
      arrow.rect = area;
      // Each button is enabled on its own, so at the maximum only the up button looks disabled.
      bool enabledStep = spin->stepEnabled & (sub == SC_SpinBoxUp ? QAbstractSpinBox::StepUpEnabled
                                                                   : QAbstractSpinBox::StepDownEnabled);
      if (!enabledStep) arrow.state &= ~State_Enabled;
      bool active = spin->activeSubControls & sub;
      bool pressed = active && (spin->state & State_Sunken);
      // The option's pressed and hover states belong to the whole control. They are cleared here
      // and given back only to the button named in activeSubControls, with a press expressed as
      // State_On.
      arrow.state &= ~(State_Sunken | State_On);
      if (pressed) arrow.state |= State_On;
      if (!active) arrow.state &= ~State_MouseOver;
      painter->save();
      painter->setPen(MakePen(sControlFrameCtlColors[kNormal], 1));
      painter->drawLine(QPointF(area.right() + 0.5, area.top() + 0.5), QPointF(area.right() + 0.5, area.bottom() + 0.5));
      painter->restore();
      // The fill leaves out the outer columns and the outer row of each button, but not the row
      // where the two meet. For an area spanning columns 80 to 99 it covers 81 to 98, and column
      // 99 keeps the line drawn above.
      QRect fill = sub == SC_SpinBoxUp ? QRect(QPoint(area.left() + 1, area.top() + 1), QPoint(area.right() - 1, area.bottom()))
                                       : QRect(QPoint(area.left() + 1, area.top()), QPoint(area.right() - 1, area.bottom() - 1));
      painter->fillRect(fill, pressed ? sMultiButtonBodyCtlColors[kPressed]
                                      : ResolveControlColor(sControlBodyCtlColors, 3, arrow.state, false));
      // Reuses the option for the glyph, after the fill has taken its colour from it. A button of
      // 20 by 12 px leaves 10 by 6 for the arrow or sign.
      arrow.rect = area.adjusted(5, 3, -5, -3);
      bool plus = spin->buttonSymbols == QAbstractSpinBox::PlusMinus;
      PrimitiveElement glyph = sub == SC_SpinBoxUp ? (plus ? PE_IndicatorSpinPlus : PE_IndicatorSpinUp)
                                                   : (plus ? PE_IndicatorSpinMinus : PE_IndicatorSpinDown);
      drawPrimitive(glyph, &arrow, painter, widget);
    }
  }
  if (spin->frame) {
    QStyleOptionSpinBox frame(*spin);
    auto* box = qobject_cast<const QAbstractSpinBox*>(widget);
    if (box && box->isReadOnly()) frame.state &= ~State_HasFocus;
    DrawControlFrame(spin->rect, &frame, painter, widget, false);
  }
}

// Draws the frame with a gap for the title, then the title text, then the check box. Each part
// depends on its own subControls bit, so a caller can ask for any one of them alone.
void QSpectrumStyle::DrawGroupBox(const QStyleOptionComplex* option, QPainter* painter, const QWidget* widget) const {
  auto* group = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
  if (!group) return;
  QRect label = subControlRect(CC_GroupBox, group, SC_GroupBoxLabel, widget);
  QRect check = subControlRect(CC_GroupBox, group, SC_GroupBoxCheckBox, widget);
  if (group->subControls & SC_GroupBoxFrame) {
    QStyleOptionFrame frame;
    frame.QStyleOption::operator=(*group);
    frame.features = group->features;
    frame.lineWidth = group->lineWidth;
    frame.midLineWidth = group->midLineWidth;
    frame.rect = subControlRect(CC_GroupBox, group, SC_GroupBoxFrame, widget);
    painter->save();
    // Cuts the title out of the clip so that the frame's line doesn't run through it. The hole
    // spans the label and the check box, if shown, plus 2 px on both sides: a title from 10 to 60
    // clears 8 to 62. With neither text nor check box the frame stays closed.
    QRegion region(group->rect);
    QRect title = label;
    if (group->subControls & SC_GroupBoxCheckBox) title = title.united(check);
    if (!group->text.isEmpty() || (group->subControls & SC_GroupBoxCheckBox))
      region -= QRegion(title.adjusted(-2, 0, 2, 0));
    painter->setClipRegion(region);
    drawPrimitive(PE_FrameGroupBox, &frame, painter, widget);
    painter->restore();
  }
  if ((group->subControls & SC_GroupBoxLabel) && !group->text.isEmpty()) {
    int flags = group->textAlignment | Qt::AlignHCenter;
    flags |= styleHint(SH_UnderlineShortcut, option, widget) ? Qt::TextShowMnemonic : Qt::TextHideMnemonic;
    drawItemText(painter, label, flags, group->palette, group->state & State_Enabled, group->text,
                 QPalette::WindowText);
  }
  if (group->subControls & SC_GroupBoxCheckBox) {
    QStyleOptionButton box;
    // Copies the common fields of the group option, including the state, so State_On or
    // State_NoChange on the group decides which mark the box shows.
    box.QStyleOption::operator=(*group);
    box.rect = check;
    drawPrimitive(PE_IndicatorCheckBox, &box, painter, widget);
  }
}

}  // namespace VOADMQtManager
