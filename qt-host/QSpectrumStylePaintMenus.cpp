// The Spectrum style's menus and lists: menu items and their marks, drop-down lists, header
// sections, and the indicators of item views.
#include <QComboBox>
#include <QMenu>
#include <QPainter>
#include <QStyleOption>

#include "QSpectrumStyle.h"
#include "SpectrumMetrics.h"
#include "SpectrumStyleProperties.h"

namespace VOADMQtManager {
namespace m = spectrum_metric;
namespace {

// A 1 px outline just inside the rectangle.
void OutlineInside(QPainter* painter, const QRect& rect, const QColor& colour) {
  painter->save();
  painter->setPen(QSpectrumStyle::MakePen(colour, 1));
  // drawRect also fills with the current brush, so the brush is cleared to leave the interior as
  // it was.
  painter->setBrush(Qt::NoBrush);
  // A pen is centred on its path, so without the inset half of it would fall outside. For a 10 px
  // wide rectangle the path runs from 0.5 to 9.5 and the ink from 0 to 10.
  painter->drawRect(QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5));
  painter->restore();
}

}  // namespace

void QSpectrumStyle::DrawMenuFrame(const QStyleOption* option, QPainter* painter, const QWidget* widget) const {
  const QRect& r = option->rect;
  QStyleOption copy(*option);
  // Set on a copy, so the frame is painted with the enabled state even when the menu itself is
  // disabled.
  copy.state |= State_Enabled;
  DrawFlatFrame(r, &copy, painter, widget);
}

// Fills the selection background first, also for rows without children, so that the highlight
// reaches across the indentation. Only rows with children then get an arrow, down when open and
// right when closed.
void QSpectrumStyle::DrawBranchIndicator(const QStyleOption* option, QPainter* painter) const {
  const QRect& r = option->rect;
  if (option->state & State_Selected) painter->fillRect(r, option->palette.highlight());
  if (!(option->state & State_Children)) return;
  bool open = option->state & State_Open;
  QSize box = open ? QSize(7, 5) : QSize(5, 7);
  // The arrow sits 2 px right of centre. In a 20 px square cell the open arrow, 7 by 5, starts at
  // 8, 7 and the closed one, 5 by 7, at 9, 6.
  QRectF area(r.x() + 2 + (r.width() - box.width()) / 2, r.y() + (r.height() - box.height()) / 2, box.width(),
              box.height());
  DrawArrow(area, open ? Qt::DownArrow : Qt::RightArrow, option, painter, false);
}

void QSpectrumStyle::DrawHeaderArrow(const QStyleOption* option, QPainter* painter) const {
  const QRect& r = option->rect;
  auto* header = qstyleoption_cast<const QStyleOptionHeader*>(option);
  if (!header || header->sortIndicator == QStyleOptionHeader::None) return;
  // The names run opposite to the arrows: Qt's header view reports an ascending sort as SortDown,
  // which is drawn here as an arrow pointing up.
  DrawArrow(QRectF(r), header->sortIndicator == QStyleOptionHeader::SortDown ? Qt::UpArrow : Qt::DownArrow,
            option, painter, false);
}

void QSpectrumStyle::DrawMenuCheckMark(const QStyleOption* option, QPainter* painter, const QWidget* widget) const {
  const QRect& r = option->rect;
  // The shared pixmap is made on first use and again if it is found empty. The pointer is tested
  // once more afterwards, because the next step dereferences it.
  if (!sCheckMarkPixmap || sCheckMarkPixmap->isNull()) UpdatePixmaps();
  if (!sCheckMarkPixmap) return;
  QSize logical;
  // Going through GetIconPixmap lets the mark follow the item's enabled state. It is centred by
  // its logical size, which on a dense screen is smaller than its pixel size.
  QPixmap mark = GetIconPixmap(QIcon(*sCheckMarkPixmap), QSize(13, 13), &logical, widget,
                               option->state & State_Enabled, false);
  if (mark.isNull()) return;
  painter->drawPixmap(QRect(QPoint(r.x() + (r.width() - logical.width()) / 2, r.y() + (r.height() - logical.height()) / 2),
                            logical),
                      mark);
}

// Draws a horizontal line, inset by 3 px at both ends. DrawMenuItem also uses this primitive for
// menu separators, so a change here shows up in menus too.
void QSpectrumStyle::DrawToolBarSeparator(const QStyleOption* option, QPainter* painter) const {
  const QRect& r = option->rect;
  double ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
  painter->save();
  // Dividing by the ratio gives a line one device pixel thick: 0.5 logical pixels at a ratio of 2.
  painter->setPen(MakePen(sFrameCtlColors[kNormal], 1.0 / ratio));
  double y = (r.top() + r.bottom()) / 2 + 0.5;
  painter->drawLine(QPointF(r.left() + 3, y), QPointF(r.right() - 3, y));
  painter->restore();
}

void QSpectrumStyle::DrawItemDropIndicator(const QStyleOption* option, QPainter* painter) const {
  const QRect& r = option->rect;
  // An empty height marks a gap between two items, and growing it by 1 px up and down turns it
  // into a 2 px bar. A rectangle with height is a target item and gets an outline.
  if (r.height() <= 0)
    painter->fillRect(r.adjusted(0, -1, 0, 1), sFocusColor);
  else
    OutlineInside(painter, r, sFocusColor);
}

// Fills and outlines the same adjusted rectangle, the outline last so that the fill can't cover
// it. A sorted section blends some of its text colour into the fill, with a weight of 0.1, to
// stand out from the others.
void QSpectrumStyle::DrawHeaderSection(const QStyleOption* option, QPainter* painter, const QWidget* widget) const {
  const QRect& r = option->rect;
  QRect section = AdjustHeaderSectionRect(r, option, widget);
  auto* header = qstyleoption_cast<const QStyleOptionHeader*>(option);
  QColor fill = option->palette.color(QPalette::Window);
  if (header && header->sortIndicator != QStyleOptionHeader::None)
    fill = BlendColors(fill, option->palette.color(QPalette::WindowText), 0.1);
  painter->fillRect(section, fill);
  // The property selects the general frame colours for the outline in place of the control frame
  // colours. Without a widget the control frame colours are used.
  bool separator = widget && widget->property(style_property::kHasFrameAsSeparator).toBool();
  QColor outline = separator ? ResolveControlColor(sFrameCtlColors, 3, option->state, false)
                             : ResolveControlColor(sControlFrameCtlColors, 3, option->state, true);
  OutlineInside(painter, section, outline);
}

// Places the icon first and gives the text what is left to its right. The clip, set for the icon
// alone, keeps it within a section narrower than the icon.
void QSpectrumStyle::DrawHeaderLabel(const QStyleOption* option, QPainter* painter, const QWidget* widget) const {
  const QRect& r = option->rect;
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
    // right() is the icon's last column, so a 16 px icon at 0 ends at 15 and the text starts at
    // 17, with one empty column between.
    rect.setLeft(iconRect.right() + 2);
  }
  drawItemText(painter, rect, header->textAlignment, header->palette, header->state & State_Enabled, header->text,
               QPalette::ButtonText);
}

// Draws the current icon and, if the box isn't editable, the current text. An editable box shows
// its text in its own line edit, so drawing it here would double it. The clip keeps both inside
// the edit field.
void QSpectrumStyle::DrawComboBoxLabel(const QStyleOption* option, QPainter* painter, const QWidget* widget) const {
  auto* combo = qstyleoption_cast<const QStyleOptionComboBox*>(option);
  if (!combo) return;
  QRect field = subControlRect(CC_ComboBox, combo, SC_ComboBoxEditField, widget);
  painter->save();
  painter->setClipRect(field);
  int textLeft = field.left() + 1;
  if (!combo->currentIcon.isNull()) {
    // The icon gets 2 px of room on each side. With a 16 px icon in a field starting at 0 the box
    // covers columns 0 to 19, and the text starts at 21 instead of 1.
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
}

// Paints an item from left to right: a column for the check mark, one for the icon, the text, and
// a strip at the right for the submenu arrow. The background is filled first for every item,
// separators included, and a disabled item isn't highlighted.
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
    // The icon column is as wide as the menu's widest icon, so the texts line up from item to
    // item. With 16 px it covers offsets 18 to 33 and the text starts at 34, whether or not this
    // item has an icon.
    QRect column(QPoint(r.left() + 18, r.top()), QPoint(r.left() + iconWidth + 17, r.bottom()));
    QRect at = alignedRect(item->direction, Qt::AlignCenter, pixmap.deviceIndependentSize().toSize(), column);
    painter->drawPixmap(at, pixmap);
  }
  QPalette palette = item->palette;
  QPalette::ColorRole role = selected ? QPalette::HighlightedText : QPalette::Text;
  if (item->checked) {
    // Climbs through parent menus to the outermost one, since only that menu's kIsDropDownMenu
    // property is read. If it is set, the checked item's text takes the focus colour, in submenus
    // as well. A null widget skips this.
    const QWidget* outer = widget;
    while (outer && qobject_cast<const QMenu*>(outer->parentWidget())) outer = outer->parentWidget();
    if (outer && outer->property(style_property::kIsDropDownMenu).toBool()) palette.setColor(role, sFocusColor);
    QStyleOptionMenuItem mark(*item);
    mark.rect = QRect(r.left(), r.top(), m::kCheckColumn, r.height());
    drawPrimitive(PE_IndicatorMenuCheckMark, &mark, painter, widget);
  }
  QString text = item->text;
  // Qt puts the shortcut after a tab in the item's text. Only the part before it is drawn, so
  // "Open\tCtrl+O" shows as "Open".
  int tab = text.indexOf(QLatin1Char('\t'));
  if (tab >= 0) text.truncate(tab);
  QRect textRect(QPoint(r.left() + iconWidth + 18, r.top()), QPoint(r.right() - 12, r.bottom()));
  drawItemText(painter, visualRect(item->direction, r, textRect), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
               palette, item->state & State_Enabled, text, role);
  if (item->menuItemType == QStyleOptionMenuItem::SubMenu) {
    // The arrow takes the columns from right - 11 to right - 7, just past the text, which ends at
    // right - 12. For right-to-left menus the box is mirrored and the arrow itself also turned
    // round.
    QRect box(r.right() - 11, r.top() + (r.height() - 7) / 2, 5, 7);
    DrawArrow(QRectF(visualRect(item->direction, r, box)),
              item->direction == Qt::RightToLeft ? Qt::LeftArrow : Qt::RightArrow, option, painter, false);
  }
}

// An editable box gets an input field and a button side by side, with a line between them, and any
// other box a single control background. The arrow and the frame come after these fills in both
// cases, so neither is painted over.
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
  // The arrow is 7 by 5 and placed from the area's integer centre. For an area covering 0 to 19
  // both ways the centre is 9, so the arrow starts at 7 across and 8 down.
  DrawArrow(QRectF(centre.x() - 2, centre.y() - 1, 7, 5), Qt::DownArrow, combo, painter, false);
  if (combo->frame) DrawControlFrame(combo->rect, combo, painter, widget, false);
}

}  // namespace VOADMQtManager
