// A drop-down list whose entries are laid out at tab stops; its popup reaches 16 pixels left of
// the control so that the columns line up.
#pragma once
#include <vector>

#include "VOADM_DropDownList.h"

namespace qVOADM {

class VOADM_TabDropDownList : public VOADM_DropDownList {
 public:
  VOADM_TabDropDownList(VOADM_ItemParent* parent, const std::vector<int>& tabStops);
  void SetTabStops(const std::vector<int>& tabStops);
  bool AdjustPopupGeometry(QRect& rect, int surplus) override;
};

}  // namespace qVOADM
