/*
 * The application's style: it sends widgets that belong to the Spectrum look to that style and
 * draws the rest natively with small corrections. polish makes the choice per widget. A widget
 * that cannot be decided yet gets the native look and is queued, and RepolishUnresolvedWidgets
 * tries it again from the event loop. The pending list and set are filled together and cleared
 * together.
 */
#include "QAppStyle.h"

#include <algorithm>

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QStyleOption>
#include <QWidget>

#include "QSpectrumStyle.h"
#include "VOADMQtManager.h"

namespace VOADMQtManager {

QAppStyle::QAppStyle() : QProxyStyle(QtManager::CreateNativeStyleInstance(nullptr)) {}

bool QAppStyle::event(QEvent* event) {
  // QProxyStyle passes events to its base style. The queued call of RepolishUnresolvedWidgets
  // arrives as a MetaCall meant for this object, so it has to be handled here.
  if (event->type() == QEvent::MetaCall) return QObject::event(event);
  return QProxyStyle::event(event);
}

void QAppStyle::polish(QWidget* widget) {
  if (!widget) return;
  QtManager::TraceWidget(widget);
  if (!QSpectrumStyle::ShouldRetainNativeStyle(widget)) {
    bool resolved = false;
    if (QStyle* spectrum = QSpectrumStyle::RedirectStyle(widget, this, &resolved)) {
      spectrum->polish(widget);
      return;
    }
    // A widget still undecided in the queued pass keeps the native look: queueing it again would
    // repolish it for ever and the host's loop would never become idle.
    if (!resolved && !iRepolishing && !iPendingSet.contains(widget)) {
      // One queued call serves the whole batch, so it is posted just for the first entry.
      bool first = iPending.isEmpty();
      iPending.append(widget);
      iPendingSet.insert(widget);
      if (first) QMetaObject::invokeMethod(this, "RepolishUnresolvedWidgets", Qt::QueuedConnection);
    }
  }
  QProxyStyle::polish(widget);
}

// Gathers the waiting widgets and their polished descendants without duplicates, orders them
// parents first, then unpolishes and polishes them again.
void QAppStyle::RepolishUnresolvedWidgets() {
  struct Entry {
    QPointer<QWidget> widget;
    int depth = -1;
  };
  QList<Entry> collected;
  QSet<const QWidget*> pending = iPendingSet;
  QSet<const QWidget*> seen;
  for (const QPointer<QWidget>& widget : iPending) {
    // Gone before this pass: nothing to repolish.
    if (!widget || !widget->testAttribute(Qt::WA_WState_Polished) || seen.contains(widget)) continue;
    collected.append({widget});
    seen.insert(widget);
    for (QWidget* child : widget->findChildren<QWidget*>()) {
      // A child that is itself pending is left to its own turn in the outer loop.
      if (!child->testAttribute(Qt::WA_WState_Polished) || pending.contains(child) || seen.contains(child)) continue;
      collected.append({child});
      seen.insert(child);
    }
  }
  // Emptied before repolishing starts, so widgets queued after this pass begin a new batch and
  // post a new call.
  iPending.clear();
  iPendingSet.clear();
  for (Entry& entry : collected) {
    entry.depth = 0;
    // Depth is the number of ancestors: a dialog without a parent has 0, a group box in it 1, a
    // button in that box 2.
    for (QWidget* p = entry.widget ? entry.widget->parentWidget() : nullptr; p; p = p->parentWidget()) ++entry.depth;
  }
  std::stable_sort(collected.begin(), collected.end(), [](const Entry& a, const Entry& b) { return a.depth < b.depth; });
  iRepolishing = true;
  for (const Entry& entry : collected) {
    QWidget* widget = entry.widget;
    // Polishing an earlier widget may have deleted this one; the QPointer is null then.
    if (!widget) continue;
    widget->style()->unpolish(widget);
    // The polish event runs polishing through the application style again, which now knows the
    // widget's dialog.
    QEvent polish(QEvent::Polish);
    // Sent, not posted, so that polish runs while iRepolishing is still set.
    QCoreApplication::sendEvent(widget, &polish);
    if (widget->isVisible()) widget->update();
  }
  iRepolishing = false;
}

void QAppStyle::drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& palette, bool enabled,
                             const QString& text, QPalette::ColorRole role) const {
  QString shown = text;
  if (!(flags & (Qt::TextWordWrap | Qt::TextWrapAnywhere)) && role != QPalette::ButtonText && !shown.isEmpty()) {
    QFontMetrics metrics = painter->fontMetrics();
    int overflow = metrics.horizontalAdvance(shown) - rect.width();
    // An overflow up to the width of the last character is tolerated. With a last character 6
    // wide, text 103 wide in a 100 wide rectangle stays whole, while text 108 wide is elided.
    if (overflow > 0 && overflow > metrics.horizontalAdvance(shown.back()))
      shown = metrics.elidedText(shown, Qt::ElideRight, rect.width());
  }
  QProxyStyle::drawItemText(painter, rect, flags, palette, enabled, shown, role);
}

void QAppStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                              const QWidget* widget) const {
  // A tool button can ask for its arrow with an invalid rectangle, which means there is no place
  // for it.
  if (element == PE_IndicatorArrowDown && widget && widget->inherits("QToolButton") && option &&
      !option->rect.isValid())
    return;
  QProxyStyle::drawPrimitive(element, option, painter, widget);
}

int QAppStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const {
  // Zero keeps a button's label and icon still while it is pressed.
  if (metric == PM_ButtonShiftHorizontal || metric == PM_ButtonShiftVertical) return 0;
  return QProxyStyle::pixelMetric(metric, option, widget);
}

int QAppStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                         QStyleHintReturn* returnData) const {
  // A left click on a slider's groove moves the handle straight to that point instead of by a
  // page.
  if (hint == SH_Slider_AbsoluteSetButtons) return Qt::LeftButton;
  if (hint == SH_ComboBox_Popup) {
    // The popup hint must come from the style that draws the combo box. RedirectStyle takes
    // non-const pointers, hence the casts.
    if (QStyle* spectrum = QSpectrumStyle::RedirectStyle(const_cast<QWidget*>(widget), const_cast<QAppStyle*>(this),
                                                         nullptr))
      return spectrum->styleHint(hint, option, widget, returnData);
  }
  return QProxyStyle::styleHint(hint, option, widget, returnData);
}

QPixmap QAppStyle::generatedIconPixmap(QIcon::Mode mode, const QPixmap& pixmap, const QStyleOption* option) const {
  // Returned unchanged, so a selected icon gets no highlight tint.
  if (mode == QIcon::Selected) return pixmap;
  if (mode == QIcon::Disabled) return QSpectrumStyle::DisabledPixmap(pixmap);
  return QProxyStyle::generatedIconPixmap(mode, pixmap, option);
}

}  // namespace VOADMQtManager
