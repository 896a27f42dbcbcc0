/*
 * Draws and measures the rows of a combo box's popup list. A row's kind comes from marker text in
 * its accessible description, and paint takes a separate path for a separator, a row without a
 * view and an ordinary row or title. For the last it lays out icon and text with the base class's
 * doLayout, then hands the rectangles to drawDecoration and drawDisplay. sizeHint and drawDisplay
 * both take their wrap mode and tab stops from TextOption. Colours and fonts are changed on a copy
 * of the option, so the caller's option stays as it was for the check mark.
 */
#include "ComboPopupDelegate.h"

#include <cmath>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLoggingCategory>
#include <QPainter>
#include <QTextLayout>

#include "SpectrumMetrics.h"
#include "SpectrumStyleProperties.h"

Q_LOGGING_CATEGORY(lcComboPopup, "kerbix.combopopup")

namespace VOADMQtManager {
namespace {

// The popup's view sits in a container widget whose parent is the combo box, so the box is the
// view's grandparent. Gives null for any other nesting.
const QWidget* ComboOf(const QWidget* view) {
  const QWidget* parent = view ? view->parentWidget() : nullptr;
  return parent ? qobject_cast<const QComboBox*>(parent->parentWidget()) : nullptr;
}

QStyle* StyleOf(const QStyleOptionViewItem& option) {
  return option.widget ? option.widget->style() : QApplication::style();
}

}  // namespace

bool QSpectrumStyle::ComboPopupDelegate::isSeparator(const QModelIndex& index) {
  return index.data(Qt::AccessibleDescriptionRole).toString() == QLatin1String(style_property::kSeparatorRow);
}

bool QSpectrumStyle::ComboPopupDelegate::isSectionTitle(const QModelIndex& index) {
  return index.data(Qt::AccessibleDescriptionRole).toString() == QLatin1String(style_property::kSectionTitleRow);
}

// Turns the combo box's tab stops into positions relative to where the text starts, by taking off
// the space in front of it. With a margin of 2 and a 16 wide icon the indent is 16 + 6 + 4 = 26,
// so a stop at 100 becomes 74; without an icon the indent is 4 and it becomes 96. The view itself
// is asked for the property when it is not inside a combo box.
QList<QTextOption::Tab> QSpectrumStyle::ComboPopupDelegate::computeTabs(const QStyleOptionViewItem& option) const {
  QList<QTextOption::Tab> tabs;
  const QWidget* combo = ComboOf(option.widget);
  if (!combo) combo = option.widget;
  QVariant stops = combo ? combo->property(style_property::kTextTabulation) : QVariant();
  if (!stops.isValid()) return tabs;
  QStyle* style = StyleOf(option);
  int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, &option, option.widget);
  int indent = margin + 2;
  if (option.features & QStyleOptionViewItem::HasDecoration) {
    int width = option.decorationSize.isValid() ? option.decorationSize.width()
                                                : style->pixelMetric(QStyle::PM_SmallIconSize, &option, option.widget);
    indent = width + 3 * margin + 4;
  }
  for (const QVariant& stop : stops.toList()) tabs.append(QTextOption::Tab(stop.toInt() - indent, QTextOption::LeftTab));
  return tabs;
}

// Eliding and wrapping exclude each other here: text that may not be elided wraps at words, other
// text stays on one line and is shortened in drawDisplay.
QTextOption QSpectrumStyle::ComboPopupDelegate::TextOption(const QStyleOptionViewItem& option) const {
  QTextOption text(option.displayAlignment);
  text.setWrapMode(option.textElideMode == Qt::ElideNone ? QTextOption::WordWrap : QTextOption::NoWrap);
  text.setTabs(computeTabs(option));
  return text;
}

void QSpectrumStyle::ComboPopupDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                               const QModelIndex& index) const {
  // A row without its view cannot reach the combo box: draw it as a plain row.
  if (!option.widget) {
    qCDebug(lcComboPopup) << "combo popup row without a widget";
    QItemDelegate::paint(painter, option, index);
    return;
  }
  QStyle* style = option.widget->style();
  // Tested before the highlight is filled, so a separator under the pointer does not light up.
  if (isSeparator(index)) {
    style->drawPrimitive(QStyle::PE_IndicatorToolBarSeparator, &option, painter, option.widget);
    return;
  }
  // The full row is filled, check column included, because the copy made below is narrower than
  // the row.
  if (option.state & QStyle::State_Selected) painter->fillRect(option.rect, option.palette.highlight());

  auto* combo = qobject_cast<const QComboBox*>(ComboOf(option.widget));
  // The mere presence of a value under kNoCheckMarkRole suppresses the mark, even if that value is
  // false.
  bool current = combo && index.row() == combo->currentIndex() && !index.data(style_property::kNoCheckMarkRole).isValid();
  bool title = isSectionTitle(index);
  bool hilite = combo && combo->property(style_property::kHiliteActiveIcon).toBool();

  QStyleOptionViewItem copy(option);
  if (title)
    copy.font.setWeight(QFont::Bold);
  else
    copy.rect.setLeft(copy.rect.left() + spectrum_metric::kCheckColumn);
  // Both text roles are set because drawDisplay picks one of them by selection state; the current
  // entry thus keeps the focus colour under the highlight too.
  if (current) {
    copy.palette.setColor(QPalette::Active, QPalette::Text, sFocusColor);
    copy.palette.setColor(QPalette::HighlightedText, sFocusColor);
    if (hilite) {
      QSize size = copy.decorationSize.isValid() ? copy.decorationSize : QSize(16, 16);
      copy.icon = colorizeIcon(qvariant_cast<QIcon>(index.data(Qt::DecorationRole)), sFocusColor, size);
    }
  }
  // The item delegate reads the row's data itself; a recoloured icon replaces the decoration.
  QRect checkRect;
  // Rectangles left at their default are invalid, and doLayout reserves no room for those: none
  // for a check box, and none for a decoration when the row has no icon.
  QRect displayRect, decorationRect;
  QString text = index.data(Qt::DisplayRole).toString();
  QIcon icon = !copy.icon.isNull() ? copy.icon : qvariant_cast<QIcon>(index.data(Qt::DecorationRole));
  QPixmap pixmap;
  if (!icon.isNull()) {
    // computeTabs reads this flag later through drawDisplay, so without it the tab stops would
    // ignore the icon's width.
    copy.features |= QStyleOptionViewItem::HasDecoration;
    QSize size = copy.decorationSize.isValid() ? copy.decorationSize : QSize(16, 16);
    pixmap = GetIconPixmap(icon, size, nullptr, option.widget, option.state & QStyle::State_Enabled,
                           index.data(Qt::CheckStateRole).toInt() == Qt::Checked);
    decorationRect = QRect(QPoint(0, 0), size);
  }
  copy.features |= QStyleOptionViewItem::HasDisplay;
  displayRect = copy.rect;
  doLayout(copy, &checkRect, &decorationRect, &displayRect, false);
  if (!pixmap.isNull()) drawDecoration(painter, copy, decorationRect, pixmap);
  drawDisplay(painter, copy, displayRect, text);

  // A title starts at the row's left edge and has no check column, so a mark there would cover its
  // text. The mark uses the original option, whose rectangle is not shifted.
  if (current && !title) {
    QStyleOptionViewItem mark(option);
    mark.rect = QRect(option.rect.left(), option.rect.top(), spectrum_metric::kCheckColumn, option.rect.height());
    style->drawPrimitive(QStyle::PE_IndicatorMenuCheckMark, &mark, painter, option.widget);
  }
}

QSize QSpectrumStyle::ComboPopupDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  if (isSeparator(index)) return QSize(5, 5);
  QStyleOptionViewItem copy(option);
  // Bold text is wider, so a title has to be measured in the weight paint uses.
  if (isSectionTitle(index)) copy.font.setWeight(QFont::Bold);
  QTextOption text = TextOption(copy);
  QTextLayout layout(index.data(Qt::DisplayRole).toString(), copy.font);
  layout.setTextOption(text);
  layout.beginLayout();
  qreal width = 0, height = 0;
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    // A practically unlimited line width lets naturalTextWidth report what the text needs without
    // wrapping.
    line.setLineWidth(1e9);
    width = std::max(width, line.naturalTextWidth());
    height += line.height();
    if (text.wrapMode() == QTextOption::NoWrap) break;
  }
  layout.endLayout();
  // Rounded up, since a width of 41.2 cut to 41 would leave the text too little room.
  QSize content(static_cast<int>(std::ceil(width)), static_cast<int>(std::ceil(height)));
  QStyle* style = StyleOf(option);
  QSize size = style->sizeFromContents(QStyle::CT_ItemViewItem, &copy, content, option.widget);
  int fontHeight = QFontMetrics(copy.font).height();
  // Room for the check column is added to what the style asks for. The height has a floor: with a
  // font height of 15 and a styled height of 14 the row gets max(21, 18) = 21.
  return QSize(size.width() + spectrum_metric::kCheckColumn, std::max(fontHeight + 6, size.height() + 4));
}

// Called by paint with the text rectangle from doLayout. Shortens the text if eliding is on,
// stacks its lines from zero to learn their total height, then draws the block centred vertically.
void QSpectrumStyle::ComboPopupDelegate::drawDisplay(QPainter* painter, const QStyleOptionViewItem& option,
                                                     const QRect& rect, const QString& text) const {
  QTextOption textOption = TextOption(option);
  QString shown = text;
  if (option.textElideMode != Qt::ElideNone)
    shown = QFontMetrics(option.font).elidedText(text, option.textElideMode, rect.width());
  QTextLayout layout(shown, option.font);
  layout.setTextOption(textOption);
  layout.beginLayout();
  qreal y = 0;
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(rect.width());
    line.setPosition(QPointF(0, y));
    y += line.height();
    if (textOption.wrapMode() == QTextOption::NoWrap) break;
  }
  layout.endLayout();
  painter->save();
  bool selected = option.state & QStyle::State_Selected;
  // The Active colours are used whatever the window's state, which matches paint setting the
  // Active text colour for the current entry.
  painter->setPen(option.palette.color(QPalette::Active, selected ? QPalette::HighlightedText : QPalette::Text));
  // In a rectangle 20 high, text 14 high starts 3 down. Text taller than the rectangle starts at
  // its top, so the first line stays visible.
  qreal top = rect.top() + std::max<qreal>(0, (rect.height() - y) / 2);
  layout.draw(painter, QPointF(rect.left(), top));
  painter->restore();
}

void QSpectrumStyle::ComboPopupDelegate::drawDecoration(QPainter* painter, const QStyleOptionViewItem& option,
                                                        const QRect& rect, const QPixmap& pixmap) const {
  if (!option.widget) {
    qCDebug(lcComboPopup) << "combo popup decoration without a widget";
    QItemDelegate::drawDecoration(painter, option, rect, pixmap);
    return;
  }
  if (pixmap.isNull()) {
    QItemDelegate::drawDecoration(painter, option, rect, pixmap);
    return;
  }
  // Centring needs the size in logical units: a 32 pixel pixmap at a ratio of 2 is 16 wide and
  // starts 2 in from the left of a 20 wide rectangle.
  QSize logical = pixmap.deviceIndependentSize().toSize();
  QPoint at(rect.x() + (rect.width() - logical.width()) / 2, rect.y() + (rect.height() - logical.height()) / 2);
  painter->drawPixmap(at, pixmap);
}

QIcon QSpectrumStyle::ComboPopupDelegate::colorizeIcon(const QIcon& icon, const QColor& color, const QSize& size) {
  if (icon.isNull()) return icon;
  QList<QSize> sizes = icon.availableSizes(QIcon::Normal, QIcon::Off);
  // An icon that lists no sizes, as a scalable one may, is rendered once at the requested size, or
  // at 16 by 16 if that is invalid.
  if (sizes.isEmpty()) sizes.append(size.isValid() ? size : QSize(16, 16));
  QIcon result;
  for (const QSize& s : sizes) {
    QPixmap pixmap = icon.pixmap(s, QIcon::Normal, QIcon::Off);
    QImage image(pixmap.size(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels; they must be cleared or they would show through where
    // the icon is transparent.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.drawPixmap(0, 0, pixmap);
    // SourceIn keeps the alpha already in the image and replaces its colour, so soft edges survive
    // the fill.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(image.rect(), color);
    // Painting has to end before the image is converted below.
    painter.end();
    result.addPixmap(QPixmap::fromImage(image), QIcon::Normal, QIcon::Off);
  }
  return result;
}

}  // namespace VOADMQtManager
