// The progress bar item: a value shown between a minimum and a maximum, with or without its text.
#pragma once
#include <QProgressBar>

#include "VOADM_Item.h"

namespace qVOADM {

class VOADM_ProgressBar : public VOADM_QMetaObjectProxy<VOADM_Item, QProgressBar> {
 public:
  VOADM_ProgressBar(VOADM_ItemParent* parent, int32_t minimum, int32_t maximum, bool showText);

  void SetValue(int32_t value) { setValue(value); }
};

}  // namespace qVOADM
