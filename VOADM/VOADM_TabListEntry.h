// An entry of a tab list box: a row without text whose subclass draws its columns into the
// rectangles the list's stops give.
#pragma once
#include "VOADM_ListEntry.h"

namespace qVOADM {

class VOADM_TabListBox;

class VOADM_TabListEntry : public VOADM_ListEntry {
 public:
  explicit VOADM_TabListEntry(VOADM_TabListBox* list);
  // A negative index: the sorted place.
  VOADM_TabListEntry(int32_t index, VOADM_TabListBox* list);

  // The column's rectangle inside the row's; the last column ends at the row's right edge.
  void GetElemRect(IADMRect rowRect, int column, IADMRect& out) const;
  // The standard row: the selection from column firstColumn on, the grid lines in the control
  // frame colour, and the drawer's colour left for the row's text.
  void DrawFrame(IADMDrawer& drawer, int firstColumn);

 private:
  VOADM_TabListBox* fTabList;
};

}  // namespace qVOADM
