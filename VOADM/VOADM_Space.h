// A spacer that tells its dialog when it is clicked.
#pragma once
#include "VOADM_CustomItem.h"

namespace qVOADM {

class VOADM_Space : public VOADM_CustomItem {
 public:
  explicit VOADM_Space(VOADM_ItemParent* parent) : VOADM_CustomItem(parent) {}

  // A button going down notifies kind 2 (the dialog's OnItemChanged) inside the application
  // context; the answer is false for every action.
  bool Track(IADMTracker& tracker) override;
};

}  // namespace qVOADM
