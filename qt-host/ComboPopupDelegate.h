// The rows of every combo-box popup list in the Spectrum look: the current entry in the focus
// colour with a check mark, section titles in bold without indent, separators as thin lines and
// columns at the combo box's tab stops.
#pragma once
#include <QItemDelegate>
#include <QTextOption>

#include "QSpectrumStyle.h"

namespace VOADMQtManager {

class QSpectrumStyle::ComboPopupDelegate : public QItemDelegate {
 public:
  explicit ComboPopupDelegate(QObject* view) : QItemDelegate(view) {}
  ~ComboPopupDelegate() override = default;

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

  QList<QTextOption::Tab> computeTabs(const QStyleOptionViewItem& option) const;
  static bool isSeparator(const QModelIndex& index);
  static bool isSectionTitle(const QModelIndex& index);
  // Every size of the icon recoloured in one colour, its alpha kept.
  static QIcon colorizeIcon(const QIcon& icon, const QColor& color, const QSize& size);

 protected:
  void drawDisplay(QPainter* painter, const QStyleOptionViewItem& option, const QRect& rect,
                   const QString& text) const override;
  void drawDecoration(QPainter* painter, const QStyleOptionViewItem& option, const QRect& rect,
                      const QPixmap& pixmap) const override;

 private:
  QTextOption TextOption(const QStyleOptionViewItem& option) const;
};

}  // namespace VOADMQtManager
