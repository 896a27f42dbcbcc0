// A nine-point reference selector: three rows of three squares, one of them selected.
#pragma once
#include <cstdint>

#include "SPTypes.h"
#include "VOADM_CustomItem.h"

namespace qVOADM {

// Row by row from the top left.
enum PointAlignmentPos : int32_t {
  kTopLeft = 0,
  kTopCenter = 1,
  kTopRight = 2,
  kMiddleLeft = 3,
  kMiddleCenter = 4,
  kMiddleRight = 5,
  kBottomLeft = 6,
  kBottomCenter = 7,
  kBottomRight = 8,
};

class VOADM_9PointSel : public VOADM_CustomItem {
 public:
  // Top left selected, 19 x 19 points.
  explicit VOADM_9PointSel(VOADM_ItemParent* parent);

  PointAlignmentPos GetSelection() const { return fSelection; }
  void SetSelection(PointAlignmentPos position);

  // A release or a double click selects the square under the point and notifies the dialog.
  bool Track(IADMTracker& tracker) override;
  void Draw(IADMDrawer& drawer) override;

  // Moves the reference point (x, y) of a box of that size from one of the nine positions to
  // another.
  static void ConvertPosition(PointAlignmentPos from, PointAlignmentPos to, AIReal& x, AIReal& y, AIReal& width,
                              AIReal& height);

 private:
  PointAlignmentPos fSelection = kTopLeft;
};

}  // namespace qVOADM
