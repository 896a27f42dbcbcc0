// The fixed layout metrics of the two dialog kinds: modal dialogs, and palettes with the simple
// non-modal dialogs. Values in points.
#pragma once
#include <cstdint>

namespace qVOADM {

class VOADM_Item;

class VOADM_Dimensions {
 public:
  explicit VOADM_Dimensions(bool modal);

  int32_t GetTopMargin(VOADM_Item* = nullptr) const { return topMargin; }
  int32_t GetBottomMargin(VOADM_Item* = nullptr) const { return sideMargin; }
  int32_t GetLeftMargin(VOADM_Item* = nullptr) const { return sideMargin; }
  int32_t GetRightMargin(VOADM_Item* = nullptr) const { return sideMargin; }

  int32_t editTextAllowance;
  int32_t editHeight;
  int32_t unused1;
  int32_t dropDownHeight;
  int32_t editGap;
  int32_t paragraphHeight;
  int32_t unused2;
  int32_t labelGap;
  int32_t unused3;
  int32_t pushButtonTextAllowance;
  int32_t pushButtonHeight;
  int32_t pushButtonVerticalGap;
  int32_t pushButtonHorizontalGap;
  int32_t minimumPushButtonWidth;
  int32_t checkMarkWidth;
  int32_t checkBoxHeight;
  int32_t checkBoxGap;
  int32_t topMargin;
  int32_t sideMargin;
  int32_t unused4;
  int32_t standardGap;
  int32_t pictureAllowance;
  int32_t sliderExtraWidth;
  int32_t sliderHeight;
  int32_t unused5;
  int32_t groupTitleInset;
  int32_t groupInset;
  int32_t scrollBarThickness;
  bool modal;
};

}  // namespace qVOADM
