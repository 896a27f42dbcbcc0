#include "VOADM_Dimensions.h"

namespace qVOADM {

VOADM_Dimensions::VOADM_Dimensions(bool isModal)
    : editTextAllowance(6),
      editHeight(isModal ? 20 : 16),
      unused1(isModal ? 20 : 16),
      dropDownHeight(isModal ? 20 : 16),
      editGap(isModal ? 7 : 4),
      paragraphHeight(isModal ? 14 : 12),
      unused2(isModal ? 14 : 12),
      labelGap(4),
      unused3(isModal ? 27 : 16),
      pushButtonTextAllowance(14),
      pushButtonHeight(isModal ? 22 : 19),
      pushButtonVerticalGap(isModal ? 7 : 4),
      pushButtonHorizontalGap(isModal ? 7 : 6),
      minimumPushButtonWidth(isModal ? 71 : 50),
      checkMarkWidth(isModal ? 18 : 16),
      checkBoxHeight(isModal ? 14 : 13),
      checkBoxGap(isModal ? 5 : 4),
      topMargin(isModal ? 12 : 4),
      sideMargin(isModal ? 12 : 4),
      unused4(isModal ? 7 : 4),
      standardGap(isModal ? 7 : 4),
      pictureAllowance(6),
      sliderExtraWidth(10),
      sliderHeight(9),
      unused5(206),
      groupTitleInset(isModal ? 21 : 9),
      groupInset(isModal ? 11 : 6),
      scrollBarThickness(isModal ? 17 : 15),
      modal(isModal) {}

}  // namespace qVOADM
