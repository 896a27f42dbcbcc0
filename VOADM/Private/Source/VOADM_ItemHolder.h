// What frames and groups share as items that hold other items: their margins, their bounds,
// and clicks that pass through them while they are empty.
#pragma once
#include "VOADM_ItemParent.h"

class QChildEvent;

namespace qVOADM {
namespace internal {

// The group margins of the holder's dialog (VOADM_ItemParent::InitializeGroupMargins). The widget is polished and lets clicks through until it holds a
// widget.
void InitializeItemHolder(VOADM_Item& item, VOADM_ItemParent& holder);
// Once a child widget is added, the holder takes clicks itself (so its children get them).
void ItemHolderChildEvent(QWidget* widget, QChildEvent* event);
// A holder that lets clicks through keeps its own native window, if any, out of the way as well.
void ItemHolderShown(QWidget* widget);

}  // namespace internal
}  // namespace qVOADM
