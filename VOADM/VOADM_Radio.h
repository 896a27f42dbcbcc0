// The radio button. Buttons that share a parent widget exclude each other; those made in a radio
// group exclude only each other.
#pragma once
#include <QRadioButton>

#include "VOADM_Item.h"

namespace qVOADM {

class VOADM_Radio : public VOADM_QMetaObjectProxy<VOADM_Item, QRadioButton> {
 public:
  // The parent may be a radio group.
  VOADM_Radio(VOADM_ItemParent* parent, const char* text);

  bool GetValue() const { return isChecked(); }
  void SetValue(bool checked);
  // The horizontal offset of the text from the widget's left edge, in points.
  int32_t GetOffsetToText();
};

namespace internal {
// Adds the button to the given parent's button group when the parent is a radio group.
void JoinRadioGroup(VOADM_ItemParent* parent, QAbstractButton* button);
}  // namespace internal

}  // namespace qVOADM
