// The scroll bar item. Its value, like every value the program sets, is set with the widget's
// signals blocked: only the user's changes notify.
#pragma once
#include <QScrollBar>

#include "VOADM_Item.h"

namespace qVOADM {

class VOADM_ScrollBar : public VOADM_QMetaObjectProxy<VOADM_Item, QScrollBar> {
 public:
  VOADM_ScrollBar(VOADM_ItemParent* parent, double minimum, double maximum, bool vertical, bool notifyOnChange);

  int32_t GetIntValue() const { return value(); }
  void SetIntValue(int32_t value);
  void SetMinIntValue(int32_t value);
  void SetMaxIntValue(int32_t value);
  int32_t GetMaxIntValue() const { return maximum(); }
  void SetSmallIncrement(int32_t step) { setSingleStep(step); }
  void SetLargeIncrement(int32_t step) { setPageStep(step); }
};

}  // namespace qVOADM
