/*
 * Computes the column cells of a row in a tabbed list and paints the row's highlight, separator
 * line and column dividers. Both jobs read the owning list's fTabStops, where a stop may carry a
 * flag bit beside its position, so the bit is masked off before a stop serves as a coordinate.
 */
#include "VOADM_TabListEntry.h"

#include "IADMDrawer.h"
#include "VOADM_TabListBox.h"

namespace qVOADM {

VOADM_TabListEntry::VOADM_TabListEntry(VOADM_TabListBox* list) : VOADM_ListEntry(list), fTabList(list) {}

VOADM_TabListEntry::VOADM_TabListEntry(int32_t index, VOADM_TabListBox* list)
    : VOADM_ListEntry(index, list), fTabList(list) {}

void VOADM_TabListEntry::GetElemRect(IADMRect rowRect, int column, IADMRect& out) const {
  auto position = [](int stop) { return stop & ~VOADM_TabListBox::kFixedColumnBit; };
  int count = fTabList ? fTabList->fColumnCount : 0;
  out = rowRect;
  // A column runs from the stop before it to its own stop, and the outer columns keep the row's
  // edges: with stops 50 and 120, a count of 3 and a row from 0 to 200, column 1 gets 50 to 120
  // and column 2 gets 120 to 200.
  if (column > 0 && column - 1 < count) out.left = position(fTabList->fTabStops[column - 1]);
  if (column < count - 1) out.right = position(fTabList->fTabStops[column]);
}

void VOADM_TabListEntry::DrawFrame(IADMDrawer& drawer, int firstColumn) {
  IADMRect row;
  drawer.GetBoundsRect(row);
  drawer.SetClipRect(row);
  const bool selected = IsSelected();
  if (selected) {
    IADMRect first;
    GetElemRect(row, firstColumn, first);
    drawer.SetADMColor(kADMHighlightColor);
    drawer.FillRect(IADMRect{first.left + 1, row.top, row.right, row.bottom});
  }
  drawer.SetADMColor(kADMControlFrameColor);
  const int32_t lastLine = row.bottom - 1;
  if (fTabList && !fTabList->AreEntriesSeparated()) {
    // The last row's line would double the list's own frame.
    IADMRect place;
    GetBoundsRect(place);
    if (place.bottom < fTabList->viewport()->height()) drawer.DrawLine({row.left, lastLine}, {row.right - 1, lastLine});
  }
  const int count = fTabList ? fTabList->fColumnCount : 0;
  for (int i = 0; i <= count - 3; ++i) {
    const int32_t x = fTabList->fTabStops[i] & ~VOADM_TabListBox::kFixedColumnBit;
    drawer.DrawLine({x, row.top}, {x, lastLine});
  }
  drawer.SetADMColor(selected ? kADMHighlightedTextColor : kADMWindowTextColor);
}

}  // namespace qVOADM
