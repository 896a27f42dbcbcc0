#include "QAIPaletteWidget.h"

#include <QVariant>

namespace qVOADM {

QAIPaletteWidget::QAIPaletteWidget(AIPanelPlatformWindow nativeView) : QWidget(nullptr), fNativeView(nativeView) {
  setAttribute(Qt::WA_DontCreateNativeAncestors, true);
  setAutoFillBackground(true);
  setWindowFlags(windowFlags() | Qt::Tool);
  // Standing in the panel's view: the host finds the widget by the view's handle.
  if (fNativeView)
    setProperty(kAIPanelViewProperty, QVariant::fromValue<qulonglong>(reinterpret_cast<quintptr>(fNativeView)));
}

// Leaving the panel's view: the host no longer finds the widget.
QAIPaletteWidget::~QAIPaletteWidget() { setProperty(kAIPanelViewProperty, QVariant()); }

void QAIPaletteWidget::setGeometry(const QRect& rect) {
  if (rect != geometry()) QWidget::setGeometry(rect);
}

bool QAIPaletteWidget::focusNextPrevChild(bool next) {
  QWidget* focused = focusWidget();
  bool moved = QWidget::focusNextPrevChild(next);
  if (!moved && focused) return (focused->focusPolicy() & Qt::TabFocus) != 0;
  return moved;
}

}  // namespace qVOADM
