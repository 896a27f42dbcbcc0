/*
 * A drop-down list that stores its tab stops as a property on itself and on its popup view, and
 * widens the popup to the left.
 */
#include "VOADM_TabDropDownList.h"

#include <QAbstractItemView>
#include <QVariantList>

#include "VOADM_Properties.h"

namespace qVOADM {

VOADM_TabDropDownList::VOADM_TabDropDownList(VOADM_ItemParent* parent, const std::vector<int>& tabStops)
    : VOADM_DropDownList(parent) {
  SetTabStops(tabStops);
}

void VOADM_TabDropDownList::SetTabStops(const std::vector<int>& tabStops) {
  QVariantList stops;
  for (int stop : tabStops) stops.push_back(stop);
  setProperty(property::kTextTabulation, stops);
  if (view()) view()->setProperty(property::kTextTabulation, stops);
}

bool VOADM_TabDropDownList::AdjustPopupGeometry(QRect& rect, int surplus) {
  // The popup's left edge goes 16 left of the list. List at 300, popup at 290: reach is 6, and of
  // a surplus of 20 the remaining 14 go to the right.
  int reach = rect.left() - (mapToGlobal(QPoint(0, 0)).x() - 16);
  rect.setLeft(rect.left() - reach);
  if (surplus > reach) rect.setRight(rect.right() + surplus - reach);
  return true;
}

}  // namespace qVOADM
