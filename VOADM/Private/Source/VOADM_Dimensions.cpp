/*
 * Holds the layout metrics of a dialog and derives gaps and default sizes of items from them. The
 * constructor picks one of two sets, with the larger value for modal dialogs where they differ,
 * and the other methods only read it. GetHSpace() and GetVSpace() choose a gap by the kinds of two
 * neighbours; GetDefaultSize() joins the metrics with the measured caption. Kinds without a rule
 * of their own get the standard gap and keep their size.
 */
#include "VOADM_Dimensions.h"

#include <algorithm>
#include <initializer_list>
#include <string>

#include "VOADM_Item.h"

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

namespace qVOADM {
namespace {

// Null matches no kind, so the gap methods need no null test of their own.
bool Is(VOADM_Item* item, int32_t type) { return item && item->IsItemType(static_cast<ADMItemType>(type)); }
bool IsAny(VOADM_Item* item, std::initializer_list<int32_t> types) {
  for (int32_t type : types)
    if (Is(item, type)) return true;
  return false;
}

// Kinds the metrics name that no item of the toolkit has.
constexpr int32_t kPictureKind6 = 6, kPictureKind8 = 8, kDropDownKind13 = 13, kEditKind27 = 27, kEditKind36 = 36;

constexpr size_t kCaptionBuffer = 500;

std::string CaptionOf(VOADM_Item* item) {
  char buffer[kCaptionBuffer];
  // An empty start makes a null item give an empty caption.
  buffer[0] = '\0';
  if (item) item->GetText(buffer, sizeof buffer, true);
  return buffer;
}

}  // namespace

int32_t VOADM_Dimensions::GetHSpace(VOADM_Item* first, VOADM_Item* second) const {
  // A label keeps 4 before whatever follows. Two push buttons are 7 apart in a modal dialog and 6
  // otherwise; other pairs get 7 or 4.
  if (Is(first, kADMLabelItem)) return labelGap;
  if (Is(first, kADMTextPushButtonItem) && Is(second, kADMTextPushButtonItem)) return pushButtonHorizontalGap;
  return standardGap;
}

int32_t VOADM_Dimensions::GetVSpace(VOADM_Item* first, VOADM_Item* second) const {
  // Both must be of one kind: a check box above a radio button gets standardGap, 7 in a modal
  // dialog, not checkBoxGap, 5.
  if ((Is(first, kADMCheckBoxItem) && Is(second, kADMCheckBoxItem)) ||
      (Is(first, kADMRadioButtonItem) && Is(second, kADMRadioButtonItem)))
    return checkBoxGap;
  if (IsAny(first, {kADMTextEditItem, kEditKind36}) && IsAny(second, {kADMTextEditItem, kEditKind36})) return editGap;
  if (Is(first, kADMTextPushButtonItem) && Is(second, kADMTextPushButtonItem)) return pushButtonVerticalGap;
  return standardGap;
}

int32_t VOADM_Dimensions::GetItemCaptionWidth(VOADM_Item* item) const {
  return GetTextWidth(item, CaptionOf(item).c_str());
}

// The result is a count of lines, not pixels: one newline gives 2, an empty caption 1.
// GetDefaultSize() multiplies it by paragraphHeight for labels, so two lines in a modal dialog are
// 28 high.
int32_t VOADM_Dimensions::GetItemCaptionHeight(VOADM_Item* item) const {
  std::string caption = CaptionOf(item);
  return 1 + static_cast<int32_t>(std::count(caption.begin(), caption.end(), '\n'));
}

int32_t VOADM_Dimensions::GetTextWidth(VOADM_Item* item, const char* text) const {
  int32_t width = item ? item->GetTextBoundsWidth(text) : -1;
  // 250 is used when the item is null or its measurement gives -1.
  return width == -1 ? 250 : width;
}

int32_t VOADM_Dimensions::GetNumericEditWidth(VOADM_Item* item, int32_t digits) const {
  // Negative digits count as 0. Three digits measure "000," and add editTextAllowance, which is 6.
  std::string sample(static_cast<size_t>(std::max(digits, 0)), '0');
  sample += ',';
  return editTextAllowance + GetTextWidth(item, sample.c_str());
}

void VOADM_Dimensions::GetDefaultSize(VOADM_Item* item, IADMPoint& size) const {
  if (!item) return;
  // Kinds that no branch below names keep this present size.
  int32_t width = item->Width(), height = item->Height();
  if (IsAny(item, {kPictureKind6, kADMPicturePushButtonItem, kPictureKind8})) {
    width = GetItemCaptionWidth(item) + pictureAllowance;
    height = GetItemCaptionHeight(item) + pictureAllowance;
  } else if (Is(item, kADMPictureLabelItem)) {
    width = GetItemCaptionWidth(item);
    height = GetItemCaptionHeight(item);
  } else if (IsAny(item, {kDropDownKind13, kADMDropDownListItem})) {
    width = minimumPushButtonWidth;
    height = dropDownHeight;
  } else if (Is(item, kADMScrollBarItem)) {
    width = scrollBarThickness;
    height = scrollBarThickness;
  } else if (Is(item, kADMSliderItem)) {
    width = sliderExtraWidth + 101;
    height = sliderHeight;
  } else if (IsAny(item, {kADMCheckBoxItem, kADMRadioButtonItem})) {
    // A caption 60 wide gives 78 by 14 in a modal dialog.
    width = GetItemCaptionWidth(item) + checkMarkWidth;
    height = checkBoxHeight;
  } else if (IsAny(item, {kADMTextEditItem, kEditKind36})) {
    // The field is at least twice as wide as high, 40 in a modal dialog, so an empty caption still
    // gives a usable field.
    width = std::max(GetItemCaptionWidth(item) + editTextAllowance, 2 * editHeight);
    height = editHeight;
  } else if (Is(item, kEditKind27)) {
    width = minimumPushButtonWidth;
    height = editHeight;
  } else if (Is(item, kADMTextPushButtonItem)) {
    // In a modal dialog a caption 30 wide needs 44 and gets the minimum of 71; one of 80 gets 94.
    width = std::max(GetItemCaptionWidth(item) + pushButtonTextAllowance, minimumPushButtonWidth);
    height = pushButtonHeight;
  } else if (Is(item, kADMLabelItem)) {
    width = GetItemCaptionWidth(item);
    height = paragraphHeight * GetItemCaptionHeight(item);
  }
  size = IADMPoint{width, height};
}

}  // namespace qVOADM
