// The layout metrics of both dialog kinds: the standard gaps between kinds and the default sizes
// of the kinds.
#include <memory>

#include "ItemFixture.h"
#include "VOADM_ModalDialog.h"

namespace toolkit_test {
namespace {

using qVOADM::IADMPoint;
using qVOADM::VOADM_Dimensions;

// Compares the gaps and default sizes given by two metric objects, one taken from the modal dialog
// class and one from the non-modal class. The tables carry the expected numbers for both sets side
// by side, and the loops put the same temporary item to both objects, so a difference comes from
// the metric set and not from the item. Where a result depends on a caption, the expected number
// is built from a width the item measures itself, which keeps it independent of the font.
const VOADM_Dimensions& Modal() { return qVOADM::VOADM_ModalDialog::GetModalDimensions(); }
const VOADM_Dimensions& Palette() { return qVOADM::VOADM_NonModalDialog::GetPaletteDimensions(); }

// The pair is ordered: a label followed by a text edit has a modal horizontal gap of 4, the
// reverse order 7. Kinds are plain ints so that a bare number such as 36 can be listed too.
struct SpaceCase {
  int first, second;
  int modalH, paletteH, modalV, paletteV;
};

TEST_F(Toolkit, GapsBetweenKindsInBothMetricSets) {
  // In the modal set a vertical gap of 5 needs two check boxes or two radio buttons; a mixed pair
  // falls back to 7. The palette set departs from 4 just once, with 6 between two text push
  // buttons side by side.
  const SpaceCase cases[] = {
      {qVOADM::kADMLabelItem, qVOADM::kADMTextEditItem, 4, 4, 7, 4},
      {qVOADM::kADMLabelItem, qVOADM::kADMLabelItem, 4, 4, 7, 4},
      {qVOADM::kADMTextEditItem, qVOADM::kADMLabelItem, 7, 4, 7, 4},
      {qVOADM::kADMTextPushButtonItem, qVOADM::kADMTextPushButtonItem, 7, 6, 7, 4},
      {qVOADM::kADMTextPushButtonItem, qVOADM::kADMPicturePushButtonItem, 7, 4, 7, 4},
      {qVOADM::kADMCheckBoxItem, qVOADM::kADMCheckBoxItem, 7, 4, 5, 4},
      {qVOADM::kADMRadioButtonItem, qVOADM::kADMRadioButtonItem, 7, 4, 5, 4},
      {qVOADM::kADMCheckBoxItem, qVOADM::kADMRadioButtonItem, 7, 4, 7, 4},
      {qVOADM::kADMTextEditItem, qVOADM::kADMTextEditItem, 7, 4, 7, 4},
      {qVOADM::kADMTextEditItem, 36, 7, 4, 7, 4},
      {qVOADM::kADMTextEditItem, qVOADM::kADMReadOnlyTextEditItem, 7, 4, 7, 4},
      {qVOADM::kADMListBoxItem, qVOADM::kADMSliderItem, 7, 4, 7, 4},
  };
  WindowDialog dialog;
  for (const SpaceCase& c : cases) {
    // Both items are destroyed at the end of the pass, before their parent dialog, so the dialog
    // never tries to delete an object on the stack.
    KindItem a(&dialog, Kind(c.first)), b(&dialog, Kind(c.second));
    EXPECT_EQ(Modal().GetHSpace(&a, &b), c.modalH) << c.first << ", " << c.second;
    EXPECT_EQ(Palette().GetHSpace(&a, &b), c.paletteH) << c.first << ", " << c.second;
    EXPECT_EQ(Modal().GetVSpace(&a, &b), c.modalV) << c.first << ", " << c.second;
    EXPECT_EQ(Palette().GetVSpace(&a, &b), c.paletteV) << c.first << ", " << c.second;
  }
}

struct SizeCase {
  int kind;
  IADMPoint modal, palette;
};

// Default sizes of kinds with an empty caption (whose width is 0, one line).
TEST_F(Toolkit, DefaultSizesByKind) {
  // With no caption the text adds nothing, so a check box is 18 or 16 wide, and a push button
  // falls back to its minimum of 71 or 50.
  const SizeCase cases[] = {
      {qVOADM::kADMPicturePushButtonItem, {6, 7}, {6, 7}},
      {qVOADM::kADMPictureLabelItem, {0, 1}, {0, 1}},
      {qVOADM::kADMDropDownListItem, {71, 20}, {50, 16}},
      {13, {71, 20}, {50, 16}},
      {qVOADM::kADMScrollBarItem, {17, 17}, {15, 15}},
      {qVOADM::kADMSliderItem, {111, 9}, {111, 9}},
      {qVOADM::kADMCheckBoxItem, {18, 14}, {16, 13}},
      {qVOADM::kADMRadioButtonItem, {18, 14}, {16, 13}},
      {qVOADM::kADMTextEditItem, {40, 20}, {32, 16}},
      {27, {71, 20}, {50, 16}},
      {qVOADM::kADMTextPushButtonItem, {71, 22}, {50, 19}},
      {qVOADM::kADMLabelItem, {0, 14}, {0, 12}},
      {qVOADM::kADMListBoxItem, {33, 44}, {33, 44}},  // no default: kept
      {qVOADM::kADMFrameItem, {33, 44}, {33, 44}},
  };
  WindowDialog dialog;
  for (const SizeCase& c : cases) {
    KindItem item(&dialog, Kind(c.kind));
    // No default in the table uses 33 or 44, so getting them back shows that the kind left the
    // item's current size alone.
    item.Size(33, 44);
    IADMPoint size;
    Modal().GetDefaultSize(&item, size);
    EXPECT_EQ(size.h, c.modal.h) << c.kind;
    EXPECT_EQ(size.v, c.modal.v) << c.kind;
    Palette().GetDefaultSize(&item, size);
    EXPECT_EQ(size.h, c.palette.h) << c.kind;
    EXPECT_EQ(size.v, c.palette.v) << c.kind;
  }
}

TEST_F(Toolkit, DefaultSizesFollowTheCaption) {
  WindowDialog dialog;
  const char* longCaption = "A caption far wider than any minimum width of a push button";
  KindItem button(&dialog, qVOADM::kADMTextPushButtonItem, longCaption);
  int32_t width = button.GetTextBoundsWidth(longCaption);
  // The minimum width must not win here, or the sum of caption and 14 would never show: a caption
  // of 50 would give 64 and be raised to 71.
  ASSERT_GT(width, 71);
  IADMPoint size;
  Modal().GetDefaultSize(&button, size);
  EXPECT_EQ(size.h, width + 14);
  KindItem check(&dialog, qVOADM::kADMCheckBoxItem, longCaption);
  Palette().GetDefaultSize(&check, size);
  EXPECT_EQ(size.h, width + 16);
  // A label is as high as its lines.
  KindItem label(&dialog, qVOADM::kADMLabelItem, "one\ntwo\nthree");
  Modal().GetDefaultSize(&label, size);
  EXPECT_EQ(size.v, 3 * 14);
  // The caption height is a count of lines, not pixels; the pixel height above is this 3 times the
  // modal line height of 14.
  EXPECT_EQ(Modal().GetItemCaptionHeight(&label), 3);
}

TEST_F(Toolkit, TextWidthsOfItems) {
  WindowDialog dialog;
  KindItem edit(&dialog, qVOADM::kADMTextEditItem);
  int32_t four = edit.GetTextBoundsWidth("0000,");
  // The width is that of four zeros and one comma, plus 6; with no digits only the comma and the 6
  // remain.
  EXPECT_EQ(Modal().GetNumericEditWidth(&edit, 4), 6 + four);
  // Fewer than one digit counts as none.
  EXPECT_EQ(Modal().GetNumericEditWidth(&edit, -3), 6 + edit.GetTextBoundsWidth(","));
  // Shows that the measured width really grows with the digits, which the equalities above would
  // not reveal if measuring gave a constant.
  EXPECT_GT(four, edit.GetTextBoundsWidth("00,"));
  // An item that cannot measure reports 250.
  EXPECT_EQ(edit.GetTextBoundsWidth(nullptr), -1);
  // The -1 of a failed measurement is replaced by 250 here and does not reach the caller as a
  // width.
  EXPECT_EQ(Modal().GetTextWidth(&edit, nullptr), 250);
  EXPECT_EQ(Modal().GetParagraphHeight(&edit, 0), 14);
  EXPECT_EQ(Palette().GetParagraphHeight(&edit, 0), 12);
}

}  // namespace
}  // namespace toolkit_test
