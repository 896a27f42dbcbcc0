// What the Spectrum style draws itself: the primitives, controls and complex controls, each built
// from the drawing routines. Everything else is drawn by the common style.
#include <algorithm>
#include <cmath>

#include <QAbstractScrollArea>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QStyleOption>
#include <QTextEdit>

#include "QSpectrumStyle.h"
#include "SpectrumMetrics.h"
#include "SpectrumStyleProperties.h"

namespace VOADMQtManager {
namespace m = spectrum_metric;
namespace {

bool IsReadOnlyLineEdit(const QWidget* widget) {
  auto* edit = qobject_cast<const QLineEdit*>(widget);
  return edit && edit->isReadOnly();
}

bool IsReadOnlyTextEdit(const QWidget* widget) {
  if (auto* edit = qobject_cast<const QTextEdit*>(widget)) return edit->isReadOnly();
  if (auto* edit = qobject_cast<const QPlainTextEdit*>(widget)) return edit->isReadOnly();
  return false;
}

bool IsInScrollArea(const QWidget* widget) {
  return widget && widget->parentWidget() && qobject_cast<QAbstractScrollArea*>(widget->parentWidget()->parentWidget());
}

class AntialiasedPainter {
 public:
  explicit AntialiasedPainter(QPainter* painter) : iPainter(painter) {
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
  }
  ~AntialiasedPainter() { iPainter->restore(); }
  AntialiasedPainter(const AntialiasedPainter&) = delete;
  AntialiasedPainter& operator=(const AntialiasedPainter&) = delete;

 private:
  QPainter* iPainter;
};

}  // namespace

void QSpectrumStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                   const QWidget* widget) const {
  if (!option || !painter) return;
  const QRect& r = option->rect;
  switch (element) {
    case PE_Frame: {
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
          QRectF bar = frame->frameShape == QFrame::HLine
                           ? QRectF(r.x() + 1, r.y() + r.height() / 2 - 0.75, r.width() - 2, 1.5)
                           : QRectF(r.x() + r.width() / 2 - 0.75, r.y() + 1, 1.5, r.height() - 2);
          painter->fillRect(bar, ResolveControlColor(sFrameCtlColors, 3, option->state, false));
          return;
        }
      }
      if (option->state & (State_Raised | State_Sunken))
        DrawControlFrame(r, option, painter, widget, true);
      else
        DrawFlatFrame(r, option, painter, widget);
      return;
    }
    case PE_FrameGroupBox:
      DrawFrame(r, option, painter, widget, false);
      return;
    case PE_FrameTabWidget: {
      auto* tabs = qstyleoption_cast<const QStyleOptionTabWidgetFrame*>(option);
      QStyleOption copy(*option);
      if (tabs) {
        int down = pixelMetric(PM_TabBarBaseOverlap, option, widget) - tabs->tabBarSize.height() / 2;
        copy.rect.setTop(copy.rect.top() + (widget && widget->property("documentMode").toBool() ? 1 : down));
      }
      DrawFrame(copy.rect, &copy, painter, widget, false);
      return;
    }
    case PE_FrameLineEdit:
    case PE_PanelLineEdit: {
      auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
      QStyleOptionFrame copy;
      if (frame) copy = *frame;
      else copy.QStyleOption::operator=(*option);
      if (IsReadOnlyLineEdit(widget)) copy.state &= ~(State_HasFocus | State_MouseOver);
      if (element == PE_FrameLineEdit) {
        if (copy.lineWidth > 0) DrawControlFrame(copy.rect, &copy, painter, widget, false);
        return;
      }
      DrawInputControlBackground(copy.rect, &copy, painter, widget, copy.lineWidth > 0);
      if (copy.lineWidth > 0) proxy()->drawPrimitive(PE_FrameLineEdit, &copy, painter, widget);
      return;
    }
    case PE_FrameMenu: {
      QStyleOption copy(*option);
      copy.state |= State_Enabled;
      DrawFlatFrame(r, &copy, painter, widget);
      return;
    }
    case PE_PanelButtonTool: {
      int hint = widget ? widget->property(style_property::kButtonStyleHint).toInt() : 0;
      if (hint == 1)
        DrawMultiButtonFrame(r, option, painter, widget,
                             widget->property(style_property::kMultiButtonStyleHint).toInt());
      else if (hint == 2)
        DrawMiniButtonFrame(r.adjusted(0, -1, 0, 1), option, painter, widget, true);
      else
        DrawMultiButtonFrame(r.adjusted(1, 1, -1, -1), option, painter, widget, 0);
      return;
    }
    case PE_IndicatorArrowDown:
    case PE_IndicatorSpinDown:
    case PE_IndicatorSpinMinus:
      DrawArrow(QRectF(r), Qt::DownArrow, option, painter, false);
      return;
    case PE_IndicatorArrowUp:
    case PE_IndicatorSpinUp:
    case PE_IndicatorSpinPlus:
      DrawArrow(QRectF(r), Qt::UpArrow, option, painter, false);
      return;
    case PE_IndicatorArrowLeft:
      DrawArrow(QRectF(r), Qt::LeftArrow, option, painter, false);
      return;
    case PE_IndicatorArrowRight:
      DrawArrow(QRectF(r), Qt::RightArrow, option, painter, false);
      return;
    case PE_IndicatorBranch: {
      if (option->state & State_Selected) painter->fillRect(r, option->palette.highlight());
      if (!(option->state & State_Children)) return;
      bool open = option->state & State_Open;
      QSize box = open ? QSize(7, 5) : QSize(5, 7);
      QRectF area(r.x() + 2 + (r.width() - box.width()) / 2, r.y() + (r.height() - box.height()) / 2, box.width(),
                  box.height());
      DrawArrow(area, open ? Qt::DownArrow : Qt::RightArrow, option, painter, false);
      return;
    }
    case PE_IndicatorCheckBox:
    case PE_IndicatorItemViewItemCheck: {
      AntialiasedPainter aa(painter);
      bool hiDpi = painter->device() && painter->device()->devicePixelRatioF() > 1.0;
      QColor indicator = ResolveControlColor(sIndicatorCtlColors, 2, option->state, true);
      painter->setPen(MakePen(indicator, 1));
      painter->setBrush(Qt::NoBrush);
      double radius = hiDpi ? 1.5 : 0.4;
      painter->drawRoundedRect(QRectF(r.x() + 1.5, r.y() + 1.5, r.width() - 3, r.height() - 3), radius, radius);
      bool on = option->state & State_On, partial = option->state & State_NoChange;
      painter->fillRect(r.adjusted(2, 2, -2, -2), on || partial ? indicator : sWindowBgColor);
      if (on) {
        static const QPointF kMark[] = {{2.8, 7.5}, {6.2, 10.8}, {11.1, 5.2}, {9.8, 3.9}, {6.1, 8.3}, {4.1, 6.3}};
        QPolygonF mark;
        for (const QPointF& p : kMark) mark << p + QPointF(r.topLeft());
        painter->setBrush(sWindowBgColor);
        if (hiDpi)
          painter->setPen(Qt::NoPen);
        else
          painter->setPen(MakePen(sWindowBgColor, 0.2));
        painter->drawPolygon(mark);
      } else if (partial) {
        painter->fillRect(QRectF(r.x() + 3.1, r.y() + 6, r.width() - 6.2, r.height() - 12), sWindowBgColor);
      }
      return;
    }
    case PE_IndicatorRadioButton: {
      AntialiasedPainter aa(painter);
      bool hiDpi = painter->device() && painter->device()->devicePixelRatioF() > 1.0;
      bool on = option->state & State_On;
      QRectF disk(r.x() + 1, r.y() + 1, r.width() - 1, r.height() - 1);
      painter->setPen(Qt::NoPen);
      painter->setBrush(ResolveControlColor(sIndicatorCtlColors, 2, option->state, true));
      QRectF outer = on ? disk.adjusted(0.3, 0.3, -0.3, -0.3) : disk;
      painter->drawEllipse(outer);
      double inner = on ? 4.2 : (hiDpi ? 1.0 : 1.2);
      painter->setBrush(sWindowBgColor);
      painter->drawEllipse(outer.adjusted(inner, inner, -inner, -inner));
      return;
    }
    case PE_IndicatorHeaderArrow: {
      auto* header = qstyleoption_cast<const QStyleOptionHeader*>(option);
      if (!header || header->sortIndicator == QStyleOptionHeader::None) return;
      DrawArrow(QRectF(r), header->sortIndicator == QStyleOptionHeader::SortDown ? Qt::UpArrow : Qt::DownArrow,
                option, painter, false);
      return;
    }
    case PE_IndicatorMenuCheckMark: {
      if (!sCheckMarkPixmap || sCheckMarkPixmap->isNull()) UpdatePixmaps();
      if (!sCheckMarkPixmap) return;
      QSize logical;
      QPixmap mark = GetIconPixmap(QIcon(*sCheckMarkPixmap), QSize(13, 13), &logical, widget,
                                   option->state & State_Enabled, false);
      if (mark.isNull()) return;
      painter->drawPixmap(QRect(QPoint(r.x() + (r.width() - logical.width()) / 2, r.y() + (r.height() - logical.height()) / 2),
                                logical),
                          mark);
      return;
    }
    case PE_IndicatorToolBarSeparator: {
      double ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
      painter->save();
      painter->setPen(MakePen(sFrameCtlColors[kNormal], 1.0 / ratio));
      double y = (r.top() + r.bottom()) / 2 + 0.5;
      painter->drawLine(QPointF(r.left() + 3, y), QPointF(r.right() - 3, y));
      painter->restore();
      return;
    }
    case PE_PanelTipLabel:
      painter->fillRect(r, option->palette.toolTipBase());
      return;
    case PE_IndicatorItemViewItemDrop:
      if (r.height() <= 0) {
        painter->fillRect(r.adjusted(0, -1, 0, 1), sFocusColor);
      } else {
        painter->save();
        painter->setPen(MakePen(sFocusColor, 1));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5));
        painter->restore();
      }
      return;
    case PE_FrameDefaultButton:
    case PE_FrameFocusRect:
    case PE_FrameButtonTool:
    case PE_FrameTabBarBase:
    case PE_IndicatorProgressChunk:
      return;
    default:
      QCommonStyle::drawPrimitive(element, option, painter, widget);
  }
}

void QSpectrumStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                 const QWidget* widget) const {
  if (!option || !painter) return;
  const QRect& r = option->rect;
  switch (element) {
    case CE_PushButtonBevel: {
      auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
      if (button && (button->features & QStyleOptionButton::Flat)) return;
      DrawButtonFrame(r, option, painter, widget, true);
      return;
    }
    case CE_PushButtonLabel:
      DrawPushButtonLabel(option, painter, widget);
      return;
    case CE_TabBarTabShape: {
      auto* tab = qstyleoption_cast<const QStyleOptionTab*>(option);
      if (!tab) return;
      QRect shape = r;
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
      if (tab->documentMode) shape.setBottom(shape.bottom() + 3);
      QStyleOptionTab copy(*tab);
      if (tab->state & State_Selected) {
        copy.state |= State_On;
        copy.state &= ~(State_Sunken | State_HasFocus | State_MouseOver);
      }
      painter->save();
      painter->setClipRect(r);
      DrawMultiButtonFrame(shape, &copy, painter, widget, neighbours);
      painter->restore();
      return;
    }
    case CE_TabBarTabLabel: {
      auto* tab = qstyleoption_cast<const QStyleOptionTab*>(option);
      if (!tab) return;
      QStyleOptionTab copy(*tab);
      if (tab->position == QStyleOptionTab::Beginning) copy.rect.adjust(0, 0, 2, 0);
      else if (tab->position == QStyleOptionTab::Middle) copy.rect.adjust(-1, 0, 2, 0);
      else if (tab->position == QStyleOptionTab::End) copy.rect.adjust(-1, 0, 0, 0);
      if (tab->documentMode) copy.rect.adjust(0, 0, 0, 3);
      QCommonStyle::drawControl(element, &copy, painter, widget);
      return;
    }
    case CE_ProgressBarGroove: {
      AntialiasedPainter aa(painter);
      double radius = (r.bottom() - r.top()) / 2.0;
      painter->setPen(MakePen(ResolveControlColor(sControlFrameCtlColors, 3, option->state, false), 1));
      painter->setBrush(Qt::NoBrush);
      painter->drawRoundedRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5), 0.9 * radius, radius, Qt::AbsoluteSize);
      return;
    }
    case CE_ProgressBarContents:
      DrawProgressBarContents(option, painter, widget);
      return;
    case CE_ProgressBarLabel: {
      auto* bar = qstyleoption_cast<const QStyleOptionProgressBar*>(option);
      if (!bar || !(bar->state & State_Horizontal) || !bar->textVisible) return;
      drawItemText(painter, r, Qt::AlignCenter | Qt::TextSingleLine, bar->palette, bar->state & State_Enabled,
                   bar->text, QPalette::Text);
      return;
    }
    case CE_MenuItem:
      DrawMenuItem(option, painter, widget);
      return;
    case CE_ToolButtonLabel:
      DrawToolButtonLabel(option, painter, widget);
      return;
    case CE_HeaderSection: {
      QRect section = AdjustHeaderSectionRect(r, option, widget);
      auto* header = qstyleoption_cast<const QStyleOptionHeader*>(option);
      QColor fill = option->palette.color(QPalette::Window);
      if (header && header->sortIndicator != QStyleOptionHeader::None)
        fill = BlendColors(fill, option->palette.color(QPalette::WindowText), 0.1);
      painter->fillRect(section, fill);
      bool separator = widget && widget->property(style_property::kHasFrameAsSeparator).toBool();
      QColor outline = separator ? ResolveControlColor(sFrameCtlColors, 3, option->state, false)
                                 : ResolveControlColor(sControlFrameCtlColors, 3, option->state, true);
      painter->save();
      painter->setPen(MakePen(outline, 1));
      painter->setBrush(Qt::NoBrush);
      painter->drawRect(QRectF(section).adjusted(0.5, 0.5, -0.5, -0.5));
      painter->restore();
      return;
    }
    case CE_HeaderLabel: {
      auto* header = qstyleoption_cast<const QStyleOptionHeader*>(option);
      if (!header) return;
      QRect rect = r;
      if (!header->icon.isNull()) {
        int size = pixelMetric(PM_SmallIconSize, option, widget);
        QPixmap pixmap = header->icon.pixmap(QSize(size, size), header->state & State_Enabled ? QIcon::Normal
                                                                                             : QIcon::Disabled);
        QRect iconRect = alignedRect(header->direction, header->iconAlignment, QSize(size, size), rect);
        painter->save();
        painter->setClipRect(rect);
        painter->drawPixmap(iconRect, pixmap);
        painter->restore();
        rect.setLeft(iconRect.right() + 2);
      }
      drawItemText(painter, rect, header->textAlignment, header->palette, header->state & State_Enabled, header->text,
                   QPalette::ButtonText);
      return;
    }
    case CE_SizeGrip: {
      if (!sSizeGripPixmap || sSizeGripPixmap->isNull()) UpdatePixmaps();
      if (!sSizeGripPixmap) return;
      QSize logical;
      QPixmap grip = GetIconPixmap(QIcon(*sSizeGripPixmap), QSize(10, 10), &logical, widget, true, false);
      painter->drawPixmap(QPoint(r.right() - logical.width(), r.bottom() - logical.height()), grip);
      return;
    }
    case CE_ScrollBarAddLine:
    case CE_ScrollBarSubLine: {
      auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
      bool horizontal = bar ? bar->orientation == Qt::Horizontal : (option->state & State_Horizontal);
      double thickness = horizontal ? r.height() : r.width();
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
      Qt::ArrowType arrow = horizontal ? (add != (option->direction == Qt::RightToLeft) ? Qt::RightArrow : Qt::LeftArrow)
                                       : (add ? Qt::DownArrow : Qt::UpArrow);
      DrawArrow(box, arrow, option, painter, true);
      return;
    }
    case CE_ScrollBarSlider: {
      AntialiasedPainter aa(painter);
      auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
      bool horizontal = bar ? bar->orientation == Qt::Horizontal : (option->state & State_Horizontal);
      double sx = r.width(), sy = r.height();
      double rx = std::max(0.35 * sx, sx * 0.5 - 1), ry = std::max(0.35 * sy, sy * 0.5 - 1);
      if (horizontal) rx = std::min(rx, 0.9 * ry);
      else ry = std::min(ry, 0.9 * rx);
      painter->setPen(Qt::NoPen);
      painter->setBrush(ResolveControlColor(sScrollBarBodyCltColors, 3, option->state, false));
      painter->drawRoundedRect(QRectF(r), rx, ry, Qt::AbsoluteSize);
      return;
    }
    case CE_ScrollBarAddPage:
    case CE_ScrollBarSubPage:
    case CE_ScrollBarFirst:
    case CE_ScrollBarLast:
      return;
    case CE_ComboBoxLabel: {
      auto* combo = qstyleoption_cast<const QStyleOptionComboBox*>(option);
      if (!combo) return;
      QRect field = subControlRect(CC_ComboBox, combo, SC_ComboBoxEditField, widget);
      painter->save();
      painter->setClipRect(field);
      int textLeft = field.left() + 1;
      if (!combo->currentIcon.isNull()) {
        QRect iconBox(field.left(), field.top(), combo->iconSize.width() + 4, field.height());
        if (combo->editable) painter->fillRect(iconBox, combo->palette.base());
        QPixmap pixmap = GetIconPixmap(combo->currentIcon, combo->iconSize, nullptr, widget,
                                       combo->state & State_Enabled, false);
        QRect at = alignedRect(combo->direction, Qt::AlignCenter, pixmap.deviceIndependentSize().toSize(), iconBox);
        painter->drawPixmap(at, pixmap);
        textLeft = iconBox.right() + 2;
      }
      if (!combo->editable && !combo->currentText.isEmpty()) {
        QRect text(QPoint(textLeft, field.top()), QPoint(field.right() - 1, field.bottom()));
        drawItemText(painter, visualRect(combo->direction, field, text), Qt::AlignLeft | Qt::AlignVCenter,
                     combo->palette, combo->state & State_Enabled, combo->currentText, QPalette::ButtonText);
      }
      painter->restore();
      return;
    }
    case CE_ShapedFrame: {
      auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
      if (!frame) return;
      QStyleOptionFrame copy(*frame);
      if (IsReadOnlyTextEdit(widget)) copy.state &= ~State_HasFocus;
      drawPrimitive(PE_Frame, &copy, painter, widget);
      return;
    }
    default:
      QCommonStyle::drawControl(element, option, painter, widget);
  }
}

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
  if (focused && !(state & State_Sunken) && !flat) {
    text = sFocusTextColor;
  } else if (modal && (state & State_Enabled) && ((state & State_Sunken) || (state & State_MouseOver))) {
    text = sWindowBgColor;
  }
  if ((state & State_Enabled)) palette.setColor(QPalette::ButtonText, text);

  int flags = Qt::AlignVCenter | Qt::TextSingleLine;
  flags |= styleHint(SH_UnderlineShortcut, option, widget) ? Qt::TextShowMnemonic : Qt::TextHideMnemonic;
  QSize logical;
  QPixmap pixmap;
  if (!button->icon.isNull())
    pixmap = GetIconPixmap(button->icon, button->iconSize, &logical, widget, state & State_Enabled, state & State_On);
  int textWidth = button->text.isEmpty() ? 0 : button->fontMetrics.horizontalAdvance(button->text);
  int gap = !pixmap.isNull() && textWidth ? 4 : 0;
  int total = logical.width() + gap + textWidth;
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

void QSpectrumStyle::DrawProgressBarContents(const QStyleOption* option, QPainter* painter,
                                             const QWidget* widget) const {
  auto* bar = qstyleoption_cast<const QStyleOptionProgressBar*>(option);
  if (!bar || !(bar->state & State_Enabled)) return;
  const QRect& r = bar->rect;
  bool vertical = !(bar->state & State_Horizontal);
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
  if (minimum == 0 && maximum == 0) {
    painter->setBrush(sProgressBarCtlColor);
    painter->drawPath(shape);
    qint64 t = GetAnimationTime(widget);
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
  int64_t filled = std::clamp<int64_t>((progress - minimum) * length / (maximum - minimum), 0, length);
  if (filled <= 0) return;
  QRect part;
  int f = static_cast<int>(filled);
  if (vertical)
    part = reverse ? QRect(r.left(), r.bottom() - f + 1, r.width(), f) : QRect(r.left(), r.top(), r.width(), f);
  else
    part = reverse ? QRect(r.right() - f + 1, r.top(), f, r.height()) : QRect(r.left(), r.top(), f, r.height());
  painter->setClipRect(part, Qt::IntersectClip);
  painter->setBrush(sProgressBarCtlColor);
  painter->drawPath(shape);
}

void QSpectrumStyle::DrawMenuItem(const QStyleOption* option, QPainter* painter, const QWidget* widget) const {
  auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
  if (!item) return;
  const QRect& r = item->rect;
  bool selected = (item->state & State_Selected) && (item->state & State_Enabled);
  painter->fillRect(r, selected ? item->palette.highlight() : item->palette.base());
  if (item->menuItemType == QStyleOptionMenuItem::Separator) {
    drawPrimitive(PE_IndicatorToolBarSeparator, option, painter, widget);
    return;
  }
  int iconWidth = item->maxIconWidth;
  if (!item->icon.isNull()) {
    QPixmap pixmap = GetIconPixmap(item->icon, QSize(iconWidth, iconWidth), nullptr, widget,
                                   item->state & State_Enabled, item->checked);
    QRect column(QPoint(r.left() + 18, r.top()), QPoint(r.left() + iconWidth + 17, r.bottom()));
    QRect at = alignedRect(item->direction, Qt::AlignCenter, pixmap.deviceIndependentSize().toSize(), column);
    painter->drawPixmap(at, pixmap);
  }
  QPalette palette = item->palette;
  QPalette::ColorRole role = selected ? QPalette::HighlightedText : QPalette::Text;
  if (item->checked) {
    const QWidget* outer = widget;
    while (outer && qobject_cast<const QMenu*>(outer->parentWidget())) outer = outer->parentWidget();
    if (outer && outer->property(style_property::kIsDropDownMenu).toBool()) palette.setColor(role, sFocusColor);
    QStyleOptionMenuItem mark(*item);
    mark.rect = QRect(r.left(), r.top(), m::kCheckColumn, r.height());
    drawPrimitive(PE_IndicatorMenuCheckMark, &mark, painter, widget);
  }
  QString text = item->text;
  int tab = text.indexOf(QLatin1Char('\t'));
  if (tab >= 0) text.truncate(tab);
  QRect textRect(QPoint(r.left() + iconWidth + 18, r.top()), QPoint(r.right() - 12, r.bottom()));
  drawItemText(painter, visualRect(item->direction, r, textRect), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
               palette, item->state & State_Enabled, text, role);
  if (item->menuItemType == QStyleOptionMenuItem::SubMenu) {
    QRect box(r.right() - 11, r.top() + (r.height() - 7) / 2, 5, 7);
    DrawArrow(QRectF(visualRect(item->direction, r, box)),
              item->direction == Qt::RightToLeft ? Qt::LeftArrow : Qt::RightArrow, option, painter, false);
  }
}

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
      QRect iconRows(QPoint(r.left(), r.top()), QPoint(r.right(), r.top() + h + 5));
      painter->drawPixmap(alignedRect(tool->direction, Qt::AlignCenter, logical, iconRows), pixmap);
      QRect textRows(QPoint(r.left(), r.top() + h + 5), QPoint(r.right(), r.bottom() - 1));
      drawItemText(painter, textRows, Qt::AlignCenter | Qt::TextShowMnemonic, tool->palette, enabled, tool->text,
                   QPalette::ButtonText);
      return;
    }
    case Qt::ToolButtonTextBesideIcon: {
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

void QSpectrumStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                                        const QWidget* widget) const {
  if (!option || !painter) return;
  switch (control) {
    case CC_SpinBox:
      DrawSpinBox(option, painter, widget);
      return;
    case CC_ComboBox:
      DrawComboBox(option, painter, widget);
      return;
    case CC_ScrollBar:
      DrawScrollBar(option, painter, widget);
      return;
    case CC_Slider:
      DrawSlider(option, painter, widget);
      return;
    case CC_ToolButton:
      DrawToolButton(option, painter, widget);
      return;
    case CC_GroupBox:
      DrawGroupBox(option, painter, widget);
      return;
    default:
      QCommonStyle::drawComplexControl(control, option, painter, widget);
  }
}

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
      bool enabledStep = spin->stepEnabled & (sub == SC_SpinBoxUp ? QAbstractSpinBox::StepUpEnabled
                                                                   : QAbstractSpinBox::StepDownEnabled);
      if (!enabledStep) arrow.state &= ~State_Enabled;
      bool active = spin->activeSubControls & sub;
      bool pressed = active && (spin->state & State_Sunken);
      arrow.state &= ~(State_Sunken | State_On);
      if (pressed) arrow.state |= State_On;
      if (!active) arrow.state &= ~State_MouseOver;
      painter->save();
      painter->setPen(MakePen(sControlFrameCtlColors[kNormal], 1));
      painter->drawLine(QPointF(area.right() + 0.5, area.top() + 0.5), QPointF(area.right() + 0.5, area.bottom() + 0.5));
      painter->restore();
      QRect fill = sub == SC_SpinBoxUp ? QRect(QPoint(area.left() + 1, area.top() + 1), QPoint(area.right() - 1, area.bottom()))
                                       : QRect(QPoint(area.left() + 1, area.top()), QPoint(area.right() - 1, area.bottom() - 1));
      painter->fillRect(fill, pressed ? sMultiButtonBodyCtlColors[kPressed]
                                      : ResolveControlColor(sControlBodyCtlColors, 3, arrow.state, false));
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

void QSpectrumStyle::DrawComboBox(const QStyleOptionComplex* option, QPainter* painter, const QWidget* widget) const {
  auto* combo = qstyleoption_cast<const QStyleOptionComboBox*>(option);
  if (!combo) return;
  QRect arrowArea = subControlRect(CC_ComboBox, combo, SC_ComboBoxArrow, widget);
  if (combo->editable) {
    DrawInputControlBackground(subControlRect(CC_ComboBox, combo, SC_ComboBoxEditField, widget), combo, painter,
                               widget, false);
    DrawControlBackground(arrowArea, combo, painter, widget, false);
    painter->save();
    painter->setPen(MakePen(ResolveControlColor(sControlFrameCtlColors, 3, combo->state, false), 1));
    painter->drawLine(QPointF(arrowArea.left() + 0.5, arrowArea.top()), QPointF(arrowArea.left() + 0.5, arrowArea.bottom() + 1));
    painter->restore();
  } else {
    DrawControlBackground(combo->rect, combo, painter, widget, combo->frame);
  }
  QPoint centre = arrowArea.center();
  DrawArrow(QRectF(centre.x() - 2, centre.y() - 1, 7, 5), Qt::DownArrow, combo, painter, false);
  if (combo->frame) DrawControlFrame(combo->rect, combo, painter, widget, false);
}

void QSpectrumStyle::DrawScrollBar(const QStyleOptionComplex* option, QPainter* painter, const QWidget* widget) const {
  auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
  if (!bar) return;
  bool inArea = IsInScrollArea(widget);
  QRect body = inArea ? bar->rect : bar->rect.adjusted(1, 1, -1, -1);
  QStyleOptionSlider quiet(*bar);
  quiet.state &= ~State_MouseOver;
  painter->fillRect(body, ResolveControlColor(sControlBodyCtlColors, 3, quiet.state, false));
  const std::pair<SubControl, ControlElement> parts[] = {
      {SC_ScrollBarSlider, CE_ScrollBarSlider}, {SC_ScrollBarAddLine, CE_ScrollBarAddLine},
      {SC_ScrollBarSubLine, CE_ScrollBarSubLine}};
  for (const auto& [sub, element] : parts) {
    QStyleOptionSlider part(*bar);
    part.rect = subControlRect(CC_ScrollBar, bar, sub, widget);
    if (!part.rect.isValid()) continue;
    if (!(bar->activeSubControls & sub)) part.state &= ~(State_MouseOver | State_Sunken);
    drawControl(element, &part, painter, widget);
  }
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
    painter->drawEllipse(QRectF(handle).adjusted(-2, -2, 2, 2));
    painter->setBrush(ResolveControlColor(sIndicatorCtlColors, 2, state, true));
    painter->drawEllipse(QRectF(handle));
  }
}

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
  QRect box(QPoint(tool->rect.right() + e - mi + 7, tool->rect.bottom() + e - mi + 9),
            QPoint(tool->rect.right() + e - 1, tool->rect.bottom() + e - 1));
  QStyleOption arrow(*tool);
  arrow.rect = box;
  painter->save();
  painter->setOpacity(painter->opacity() * 0.8);
  drawPrimitive(PE_IndicatorArrowDown, &arrow, painter, widget);
  painter->restore();
}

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
    box.QStyleOption::operator=(*group);
    box.rect = check;
    drawPrimitive(PE_IndicatorCheckBox, &box, painter, widget);
  }
}

}  // namespace VOADMQtManager
