#include "VOADM_TabListEntry.h"

#include "VOADM_TabListBox.h"

namespace qVOADM {

VOADM_TabListEntry::VOADM_TabListEntry(VOADM_TabListBox* list) : VOADM_ListEntry(list), fTabList(list) {}

VOADM_TabListEntry::VOADM_TabListEntry(int32_t index, VOADM_TabListBox* list)
    : VOADM_ListEntry(index, list), fTabList(list) {}

void VOADM_TabListEntry::GetElemRect(IADMRect rowRect, int column, IADMRect& out) const {
  auto position = [](int stop) { return stop & ~VOADM_TabListBox::kFixedColumnBit; };
  int count = fTabList ? fTabList->fColumnCount : 0;
  out = rowRect;
  if (column > 0 && column - 1 < count) out.left = position(fTabList->fTabStops[column - 1]);
  if (column < count - 1) out.right = position(fTabList->fTabStops[column]);
}

}  // namespace qVOADM
