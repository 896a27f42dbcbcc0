// Placing items by hand: the alignment bits and their order, placement with the standard gaps of
// both metric sets, and the margins of item parents.
#include <memory>
#include <utility>

#include "ItemFixture.h"

namespace toolkit_test {
namespace {

using qVOADM::IADMRect;
using qVOADM::VOADM_Item;

struct AlignCase {
  const char* what;
  int32_t flags;
  IADMRect expected;
};

// The rectangle 10 x 20 at (100, 200) aligned to the reference from (0, 0) to (25, 51).
TEST(Alignment, EachBitAndTheirOrder) {
  const IADMRect start{100, 200, 110, 220};
  const IADMRect reference{0, 0, 25, 51};
  const AlignCase cases[] = {
      {"marker only", 0x400, {100, 200, 110, 220}},
      {"move left", 0x401, {0, 200, 10, 220}},
      {"move right", 0x402, {15, 200, 25, 220}},
      {"same left stretches", 0x404, {0, 200, 110, 220}},
      {"same right", 0x408, {100, 200, 25, 220}},
      {"centre horizontally", 0x410, {7, 200, 17, 220}},
      {"move top", 0x420, {100, 0, 110, 20}},
      {"move bottom", 0x440, {100, 31, 110, 51}},
      {"same top", 0x480, {100, 0, 110, 220}},
      {"same bottom", 0x500, {100, 200, 110, 51}},
      {"centre vertically", 0x600, {100, 15, 110, 35}},
      // Later bits win on an edge: 0x4, 0x8, 0x1, 0x2, 0x10.
      {"same left and right", 0x40C, {0, 200, 25, 220}},
      {"move left after same right", 0x409, {0, 200, 10, 220}},
      {"move right after move left", 0x403, {15, 200, 25, 220}},
      {"centre after every other", 0x41F, {7, 200, 17, 220}},
      {"move left after same left and right keeps the width taken first", 0x40D, {0, 200, 10, 220}},
      // The same for the vertical bits: 0x80, 0x100, 0x20, 0x40, 0x200.
      {"same top and bottom", 0x580, {100, 0, 110, 51}},
      {"move bottom after move top", 0x460, {100, 31, 110, 51}},
      {"centre after every other vertical", 0x7E0, {100, 15, 110, 35}},
      {"both directions", 0x411 | 0x40, {7, 31, 17, 51}},
  };
  for (const AlignCase& c : cases) {
    IADMRect rect = start;
    VOADM_Item::AlignRectToRect(rect, reference, c.flags);
    EXPECT_EQ(rect, c.expected) << c.what;
  }
}

// The names the dialogs place their items by: the marker with the bit of each effect.
TEST(Alignment, EachNamedFlagIsTheMarkerWithItsBit) {
  const std::pair<int32_t, int32_t> cases[] = {
      {qVOADM::kADMMoveLeft, 0x401},   {qVOADM::kADMMoveRight, 0x402},          {qVOADM::kADMSameLeft, 0x404},
      {qVOADM::kADMSameRight, 0x408},  {qVOADM::kADMCenterHorizontally, 0x410}, {qVOADM::kADMMoveTop, 0x420},
      {qVOADM::kADMMoveBottom, 0x440}, {qVOADM::kADMSameTop, 0x480},            {qVOADM::kADMSameBottom, 0x500},
      {qVOADM::kADMCenterVertically, 0x600},
  };
  for (const auto& [named, value] : cases) EXPECT_EQ(named, value);
}

TEST(Alignment, CentringRoundsTowardZero) {
  IADMRect rect{0, 0, 10, 10};
  VOADM_Item::AlignRectToRect(rect, IADMRect{-25, -25, 0, 0}, 0x610);
  EXPECT_EQ(rect, (IADMRect{-17, -17, -7, -7}));  // -35 / 2 is -17
}

TEST(AlignmentDeathTest, FlagsWithoutTheMarkerStop) {
  IADMRect rect{0, 0, 10, 10};
  EXPECT_DEATH(VOADM_Item::AlignRectToRect(rect, rect, 0x3FF), "false");
}

struct GapCase {
  int first, second;
  int modalGap, paletteGap;
};

// PutUnder and PutRight with the standard gap between two kinds, in both dialog kinds.
TEST_F(Toolkit, PlacingWithTheStandardGapsOfBothMetricSets) {
  const GapCase under[] = {
      {qVOADM::kADMCheckBoxItem, qVOADM::kADMCheckBoxItem, 5, 4},
      {qVOADM::kADMRadioButtonItem, qVOADM::kADMRadioButtonItem, 5, 4},
      {qVOADM::kADMTextEditItem, qVOADM::kADMTextEditItem, 7, 4},
      {qVOADM::kADMTextPushButtonItem, qVOADM::kADMTextPushButtonItem, 7, 4},
      {qVOADM::kADMCheckBoxItem, qVOADM::kADMRadioButtonItem, 7, 4},
      {qVOADM::kADMLabelItem, qVOADM::kADMTextEditItem, 7, 4},
  };
  const GapCase right[] = {
      {qVOADM::kADMLabelItem, qVOADM::kADMTextEditItem, 4, 4},
      {qVOADM::kADMLabelItem, qVOADM::kADMLabelItem, 4, 4},
      {qVOADM::kADMTextPushButtonItem, qVOADM::kADMTextPushButtonItem, 7, 6},
      {qVOADM::kADMTextEditItem, qVOADM::kADMLabelItem, 7, 4},
      {qVOADM::kADMCheckBoxItem, qVOADM::kADMCheckBoxItem, 7, 4},
  };
  for (bool modal : {true, false}) {
    std::unique_ptr<WindowDialog> dialog(modal ? new WindowDialog : new PaletteWindow);
    dialog->resize(400, 300);
    for (const GapCase& c : under) {
      auto* a = new KindItem(dialog.get(), Kind(c.first));
      auto* b = new KindItem(dialog.get(), Kind(c.second));
      a->SetBoundsRect({20, 30, 80, 50});
      b->SetBoundsRect({3, 0, 40, 10});
      a->PutUnder(b);
      EXPECT_EQ(b->Top(), 50 + (modal ? c.modalGap : c.paletteGap)) << c.first << " over " << c.second;
      EXPECT_EQ(b->Left(), 3);  // flags 0x400: no alignment
      EXPECT_EQ(b->Width(), 37);
      a->PutAbove(b);
      EXPECT_EQ(b->Bottom(), 30 - (modal ? c.modalGap : c.paletteGap));
    }
    for (const GapCase& c : right) {
      auto* a = new KindItem(dialog.get(), Kind(c.first));
      auto* b = new KindItem(dialog.get(), Kind(c.second));
      a->SetBoundsRect({20, 30, 80, 50});
      b->SetBoundsRect({0, 5, 40, 15});
      a->PutRight(b);
      EXPECT_EQ(b->Left(), 80 + (modal ? c.modalGap : c.paletteGap)) << c.first << " beside " << c.second;
      EXPECT_EQ(b->Top(), 5);
      // PutLeft asks for the gap with the other item first: the same pair, the same gap.
      b->PutLeft(a);
      EXPECT_EQ(a->Right(), b->Left() - (modal ? c.modalGap : c.paletteGap));
    }
  }
}

TEST_F(Toolkit, PlacingAlignsFirstAndTakesAGivenGap) {
  WindowDialog dialog;
  dialog.resize(300, 300);
  auto* a = new KindItem(&dialog, qVOADM::kADMLabelItem);
  auto* b = new KindItem(&dialog, qVOADM::kADMLabelItem);
  a->SetBoundsRect({20, 30, 80, 50});
  b->SetBoundsRect({0, 0, 30, 10});
  a->PutUnder(b, qVOADM::kADMSameLeft | qVOADM::kADMSameRight, 3);
  EXPECT_EQ(b->Left(), 20);
  EXPECT_EQ(b->Right(), 80);
  EXPECT_EQ(b->Top(), 53);
  EXPECT_EQ(b->Height(), 10);
  a->PutRight(b, 0x420, 0);  // its top moved to a's top first
  EXPECT_EQ(b->Left(), 80);
  EXPECT_EQ(b->Top(), 30);
}

TEST_F(Toolkit, AligningItemsToTheirUnionAndToTheParent) {
  WindowDialog dialog;
  dialog.resize(200, 100);
  dialog.SetMargins({10, 8, 6, 4});
  auto* a = new KindItem(&dialog, qVOADM::kADMLabelItem);
  auto* b = new KindItem(&dialog, qVOADM::kADMLabelItem);
  a->SetBoundsRect({20, 30, 50, 40});
  b->SetBoundsRect({40, 60, 90, 70});
  a->AlignItems(qVOADM::kADMSameLeft, a, b);
  EXPECT_EQ(a->Left(), 20);
  EXPECT_EQ(b->Left(), 20);
  EXPECT_EQ(b->Right(), 90);
  a->AlignToParent(0x402 | 0x40);  // right and bottom of the margin rectangle
  EXPECT_EQ(a->Right(), 194);
  EXPECT_EQ(a->Bottom(), 96);
  // The parent grows around the item, its margins kept.
  b->SetBoundsRect({10, 8, 250, 150});
  b->AlignParent(qVOADM::kADMSameRight | qVOADM::kADMSameBottom);
  EXPECT_EQ(dialog.size(), QSize(256, 154));
}

TEST_F(Toolkit, MarginsOfItemParents) {
  WindowDialog modal;
  PaletteWindow palette;
  qVOADM::IADMRect margins;
  modal.InitializeDialogMargins(modal.GetDimensions());
  modal.GetMargins(margins);
  EXPECT_EQ(margins, (IADMRect{12, 12, 12, 12}));
  palette.InitializeDialogMargins(palette.GetDimensions());
  palette.GetMargins(margins);
  EXPECT_EQ(margins, (IADMRect{4, 4, 4, 4}));
  modal.InitializeGroupMargins(modal.GetDimensions());
  modal.GetMargins(margins);
  EXPECT_EQ(margins, (IADMRect{11, 5, 11, 11}));
  palette.InitializeGroupMargins(palette.GetDimensions());
  palette.GetMargins(margins);
  EXPECT_EQ(margins, (IADMRect{6, 3, 6, 6}));

  // Each member on its own is clamped at 0 by SetMargins; SetMargin keeps what it is given.
  const IADMRect given[] = {{-1, 2, 3, 4}, {1, -2, 3, 4}, {1, 2, -3, 4}, {1, 2, 3, -4}};
  const IADMRect stored[] = {{0, 2, 3, 4}, {1, 0, 3, 4}, {1, 2, 0, 4}, {1, 2, 3, 0}};
  for (int i = 0; i < 4; ++i) {
    palette.SetMargins(given[i]);
    palette.GetMargins(margins);
    EXPECT_EQ(margins, stored[i]) << i;
  }
  palette.SetMargin(-3);
  palette.GetMargins(margins);
  EXPECT_EQ(margins, (IADMRect{-3, -3, -3, -3}));

  // The margin rectangle and the inner sizes.
  modal.resize(200, 100);
  modal.SetMargins({10, 8, 6, 4});
  IADMRect inner;
  modal.GetLocalMarginRect(inner);
  EXPECT_EQ(inner, (IADMRect{10, 8, 194, 96}));
  EXPECT_EQ(modal.InnerWidth(), 184);
  EXPECT_EQ(modal.InnerHeight(), 88);
  modal.SetInnerWidth(50);
  modal.SetInnerHeight(20);
  EXPECT_EQ(modal.size(), QSize(66, 32));
}

}  // namespace
}  // namespace toolkit_test
