/*
 * Makes an empty holder transparent to the mouse at set-up, ends that when a child widget is
 * added, and extends it to the holder's native window while it lasts.
 */
#include "VOADM_ItemHolder.h"

#include <QChildEvent>
#include <QWidget>
#include <QWindow>

#include "VOADM_Dialog.h"
#include "VOADM_Dimensions.h"

namespace qVOADM {
namespace internal {

void InitializeItemHolder(VOADM_Item& item, VOADM_ItemParent& holder) {
  if (VOADM_Dialog* dialog = item.GetVODialog()) holder.InitializeGroupMargins(dialog->GetDimensions());
  QWidget* widget = item.GetWidget();
  widget->ensurePolished();
  widget->setAttribute(Qt::WA_TransparentForMouseEvents, true);
}

void ItemHolderChildEvent(QWidget* widget, QChildEvent* event) {
  if (event->added() && event->child() && event->child()->isWidgetType())
    widget->setAttribute(Qt::WA_TransparentForMouseEvents, false);
}

void ItemHolderShown(QWidget* widget) {
  // internalWinId() only reports an existing native window, whereas winId() would create one.
  if (!widget->testAttribute(Qt::WA_TransparentForMouseEvents) || !widget->internalWinId()) return;
  if (QWindow* window = widget->windowHandle()) window->setFlag(Qt::WindowTransparentForInput, true);
  widget->lower();
}

}  // namespace internal
}  // namespace qVOADM
