// Check boxes: the two-state toggle and the three-state one. A click reaches the dialog as the
// user's change; setting the value from the program does not.
#pragma once
#include <QCheckBox>

#include "VOADM_Item.h"

namespace qVOADM {

class VOADM_Toggle : public VOADM_QMetaObjectProxy<VOADM_Item, QCheckBox> {
 public:
  VOADM_Toggle(VOADM_ItemParent* parent, const char* text, bool localise = true);

  bool GetValue() const { return isChecked(); }
  void SetValue(bool checked);
  // The horizontal offset of the text from the widget's left edge, in points.
  int32_t GetOffsetToText();
};

class VOADM_3StateToggle : public VOADM_Toggle {
 public:
  VOADM_3StateToggle(VOADM_ItemParent* parent, const char* text, bool localise = true);

  // 0 unchecked, 1 partially checked, 2 checked.
  int32_t GetValue() const;
  void SetValue(int32_t state);
  // Without it a click goes from unchecked straight to checked.
  void AllowPartialCheck(bool allow) { fPartialCheckAllowed = allow; }
  bool IsPartialCheckAllowed() const { return fPartialCheckAllowed; }

 protected:
  void nextCheckState() override;

 private:
  bool fPartialCheckAllowed = false;
};

}  // namespace qVOADM
