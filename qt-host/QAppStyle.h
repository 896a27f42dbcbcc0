// The application style: a proxy over the native style, so that widgets outside the toolkit's
// dialogs keep the native look, while every widget on a Spectrum dialog is handed to the Spectrum
// style the first time it is polished. Widgets not yet parented are polished again later.
#pragma once
#include <QList>
#include <QPointer>
#include <QProxyStyle>
#include <QSet>

namespace VOADMQtManager {

class QAppStyle : public QProxyStyle {
  Q_OBJECT

 public:
  QAppStyle();

  bool event(QEvent* event) override;
  void polish(QWidget* widget) override;
  using QProxyStyle::polish;
  void drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& palette, bool enabled,
                    const QString& text, QPalette::ColorRole role = QPalette::NoRole) const override;
  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
  int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                  const QWidget* widget = nullptr) const override;
  int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
                QStyleHintReturn* returnData = nullptr) const override;
  QPixmap generatedIconPixmap(QIcon::Mode mode, const QPixmap& pixmap, const QStyleOption* option) const override;

  int PendingCount() const { return static_cast<int>(iPending.size()); }

 public slots:
  void RepolishUnresolvedWidgets();

 private:
  // Guarded: a pending widget may be destroyed before the queued pass.
  QList<QPointer<QWidget>> iPending;
  QSet<const QWidget*> iPendingSet;
  bool iRepolishing = false;
};

}  // namespace VOADMQtManager
