// The fixed layout metrics of the two dialog kinds: modal dialogs, and palettes with the simple
// non-modal dialogs. Values in points.
#pragma once
#include <cstdint>

#include "VOADM_Types.h"

namespace qVOADM {

class VOADM_Item;

class VOADM_Dimensions {
 public:
  explicit VOADM_Dimensions(bool modal);

  int32_t GetTopMargin(VOADM_Item* = nullptr) const { return topMargin; }
  int32_t GetBottomMargin(VOADM_Item* = nullptr) const { return sideMargin; }
  int32_t GetLeftMargin(VOADM_Item* = nullptr) const { return sideMargin; }
  int32_t GetRightMargin(VOADM_Item* = nullptr) const { return sideMargin; }

  // The standard gaps between the first item and the second, beside it or below it.
  int32_t GetHSpace(VOADM_Item* first, VOADM_Item* second) const;
  int32_t GetVSpace(VOADM_Item* first, VOADM_Item* second) const;
  // The item's size for its kind and caption (h width, v height); kinds without a default keep
  // their size.
  void GetDefaultSize(VOADM_Item* item, IADMPoint& size) const;
  // The width of the item's text, and its count of lines.
  int32_t GetItemCaptionWidth(VOADM_Item* item) const;
  int32_t GetItemCaptionHeight(VOADM_Item* item) const;
  // The width of the text in the item's font; 250 when the item cannot measure it.
  int32_t GetTextWidth(VOADM_Item* item, const char* text) const;
  // Wide enough for so many digits.
  int32_t GetNumericEditWidth(VOADM_Item* item, int32_t digits) const;
  int32_t GetParagraphHeight(VOADM_Item* = nullptr, int32_t = 0) const { return paragraphHeight; }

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
