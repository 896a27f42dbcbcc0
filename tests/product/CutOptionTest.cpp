// The register-mark options and the quantity slider over the artwork of the current document.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "CutOption.h"
#include "RunningProduct.h"
#include "Utilities.h"
#include "kerbix/Documents.h"

namespace {

constexpr double kMm = kPointsPerMillimetre;

// Starts the product before each test. SliderRange below derives from RunningProduct directly and
// has to call Start itself.
class Option : public RunningProduct {
 protected:
  void SetUp() override {
    RunningProduct::SetUp();
    Start();
  }
};

// The fill is black in each case; for the stroke just the kind is set, so a test that looks at
// stroke components must fill them in.
RegmarkAppearance Appearance(RegmarkShape shape, double size, double strokeWeight, AIColorTag strokeKind) {
  RegmarkAppearance appearance;
  appearance.shape = shape;
  appearance.size = size;
  appearance.strokeWeight = strokeWeight;
  appearance.fill = RegmarkBlack();
  appearance.stroke.kind = strokeKind;
  return appearance;
}

TEST_F(Option, FreshOptionHasTheDefaults) {
  CutOption option;
  EXPECT_EQ(option.shape, kRegmarkRound);
  EXPECT_EQ(option.action, kRegmarkActionCorner);
  // No document, so no artwork: the slider's range is 12 and its middle gives 2 + 5 marks.
  EXPECT_EQ(option.quantity, 7);
  EXPECT_DOUBLE_EQ(option.size, 6 * kMm);
  EXPECT_DOUBLE_EQ(option.strokeWeight, 1 * kMm);
  EXPECT_EQ(option.fill.kind, kFourColor);
  EXPECT_EQ(option.fill.c.f.cyan, 0);
  EXPECT_EQ(option.fill.c.f.magenta, 0);
  EXPECT_EQ(option.fill.c.f.yellow, 0);
  EXPECT_EQ(option.fill.c.f.black, 1);
  EXPECT_EQ(option.stroke.kind, kNoneColor);
}

// The expected size is in millimetres for a mark of size 6 and stroke weight 1.
struct OuterCase {
  RegmarkShape shape;
  AIColorTag strokeKind;
  double millimetres;
};

// GoogleTest finds this overload through the namespace of its argument, so it must stay beside the
// struct; a failing case is then shown by its values and not as raw bytes.
void PrintTo(const OuterCase& c, std::ostream* os) { *os << "shape " << c.shape << " stroke kind " << c.strokeKind; }

class OuterSize : public ::testing::TestWithParam<OuterCase> {};

TEST_P(OuterSize, IsTheSpaceOneMarkTakes) {
  const OuterCase& c = GetParam();
  EXPECT_NEAR(CutOption::GetOuterSize(Appearance(c.shape, 6 * kMm, 1 * kMm, c.strokeKind)), c.millimetres * kMm, 1e-9);
}

// A round mark takes 6 + 1 = 7 whether or not its stroke has a colour. A cross takes 6 + 2 x 1 = 8
// when stroked and just its size of 6 without a stroke. A shape that is neither takes no space.
INSTANTIATE_TEST_SUITE_P(Shapes, OuterSize,
                         ::testing::Values(OuterCase{kRegmarkRound, kNoneColor, 7}, OuterCase{kRegmarkRound, kFourColor, 7},
                                           OuterCase{kRegmarkCross, kFourColor, 8}, OuterCase{kRegmarkCross, kNoneColor, 6},
                                           OuterCase{static_cast<RegmarkShape>(2), kFourColor, 0}));

struct ValidateCase {
  RegmarkShape shape;
  double strokeWeight;
  double validated;
};

void PrintTo(const ValidateCase& c, std::ostream* os) { *os << "shape " << c.shape << " weight " << c.strokeWeight; }

class Validate : public ::testing::TestWithParam<ValidateCase> {};

// A cross with no stroke weight gets 1 mm, which is 72 / 25.4 = 2.8346 points. A round mark keeps
// its zero, and a cross with a thin but positive weight keeps that too. The size is left alone in
// all three cases.
TEST_P(Validate, GivesACrossArms) {
  const ValidateCase& c = GetParam();
  RegmarkAppearance appearance = Appearance(c.shape, 6 * kMm, c.strokeWeight, kFourColor);
  CutOption::ValidateAppearance(appearance);
  EXPECT_DOUBLE_EQ(appearance.strokeWeight, c.validated);
  EXPECT_DOUBLE_EQ(appearance.size, 6 * kMm);
}

INSTANTIATE_TEST_SUITE_P(Weights, Validate,
                         ::testing::Values(ValidateCase{kRegmarkCross, 0, 2.8346456692913384},
                                           ValidateCase{kRegmarkRound, 0, 0},
                                           ValidateCase{kRegmarkCross, 0.5, 0.5}));

TEST_F(Option, ScaledAppearanceIsDividedByTheDocumentScale) {
  ASSERT_EQ(Run("new 1000 1000\n"), "");
  // The scale is set on the host's record before the appearance is asked for. Lengths are divided
  // by it, so the 6 mm mark becomes 0.6 mm in document units; shape and colour kinds pass through
  // unchanged.
  host.Docs().Current()->scale = 10;
  CutOption option;
  option.shape = kRegmarkCross;
  RegmarkAppearance scaled = option.getScaledAppearance();
  EXPECT_EQ(scaled.shape, kRegmarkCross);
  EXPECT_DOUBLE_EQ(scaled.size, 6 * kMm / 10);
  EXPECT_DOUBLE_EQ(scaled.strokeWeight, 1 * kMm / 10);
  EXPECT_EQ(scaled.fill.kind, kFourColor);
  EXPECT_EQ(scaled.stroke.kind, kNoneColor);
  // The record itself keeps its points.
  EXPECT_DOUBLE_EQ(option.getAppearance().size, 6 * kMm);
  EXPECT_EQ(host.Violations(), 0) << FirstViolation();
}

TEST_F(Option, SetAppearanceCopiesShapeSizesAndColours) {
  CutOption option;
  RegmarkAppearance appearance = Appearance(kRegmarkCross, 20, 3, kThreeColor);
  appearance.fill.kind = kNoneColor;
  appearance.stroke.c.rgb = AIThreeColorStyle{1, 0.5, 0};
  option.setAppearance(appearance);
  EXPECT_EQ(option.shape, kRegmarkCross);
  EXPECT_EQ(option.size, 20);
  EXPECT_EQ(option.strokeWeight, 3);
  EXPECT_EQ(option.fill.kind, kNoneColor);
  EXPECT_EQ(option.stroke.kind, kThreeColor);
  // Looks at a component as well as the kind, since a copy of the kind alone would leave the
  // colour's values behind.
  EXPECT_EQ(option.stroke.c.rgb.green, 0.5);
  // The action is no part of an appearance, so it must still be the default.
  EXPECT_EQ(option.action, kRegmarkActionCorner);
}

struct RangeCase {
  const char* script;
  double scale;
  int range;
};

void PrintTo(const RangeCase& c, std::ostream* os) { *os << "range " << c.range << " at scale " << c.scale; }

class SliderRange : public RunningProduct, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(SliderRange, FollowsTheArtworkOutsideTheRegisterMarks) {
  Start();
  const RangeCase& c = GetParam();
  ASSERT_EQ(Run(c.script), "");
  // The script has to run first, as it creates the document that carries the scale. The case with
  // an empty script has none, hence the check.
  if (host.Docs().Current()) host.Docs().Current()->scale = c.scale;
  EXPECT_EQ(Utilities::GetSliderRange(), c.range);
  EXPECT_EQ(host.Violations(), 0) << FirstViolation();
}

// With artwork the range is its longer side divided by 144 points, truncated, but at least 10:
// 2000 / 144 = 13.9 gives 13, while 300 / 144 gives 2 and is raised to 10. Without artwork it is
// 12. The layer of the marks is recognised in any of the spellings used here and does not count,
// so the 2000-point mark in the last case but one leaves the range at 10.
INSTANTIATE_TEST_SUITE_P(
    Artwork, SliderRange,
    ::testing::Values(RangeCase{"", 1, 12},                                           // no document
                      RangeCase{"new 500 500\n", 1, 12},                              // empty layer
                      RangeCase{"new 500 500\nlayer rEgMaRk\nrect M 0 400 400 0\n", 1, 12},  // marks only
                      RangeCase{"new 500 500\nrect A 0 100 300 0\n", 1, 10},          // 300 / 144 truncates to 2
                      RangeCase{"new 3000 3000\nrect A 0 100 2000 0\n", 1, 13},       // wide
                      RangeCase{"new 3000 3000\nrect A 0 2000 100 0\n", 1, 13},       // tall
                      RangeCase{"new 3000 3000\nrect A 0 100 300 0\nlayer Regmark\nrect M 0 2000 2000 0\n", 1, 10},
                      RangeCase{"new 3000 3000\nrect A 0 100 2000 0\n", 10, 138}));   // steps of 14.4 points

TEST_F(Option, MarksOnlyHaveNoArtworkBounds) {
  ASSERT_EQ(Run("new 500 500\nlayer REGMARK\nrect M 0 400 400 0\n"), "");
  AIDoubleRect bounds{};
  EXPECT_EQ(Utilities::GetArtsBounds(bounds), kNoArtworkBoundsErr);
  // The mark drawn before is larger than this rectangle, so bounds equal to the rectangle show
  // that the marks stay out of them.
  ASSERT_EQ(Run("layer Art\nrect A 10 90 50 20\n"), "");
  ASSERT_EQ(Utilities::GetArtsBounds(bounds), 0);
  EXPECT_EQ(bounds.left, 10);
  EXPECT_EQ(bounds.top, 90);
  EXPECT_EQ(bounds.right, 50);
  EXPECT_EQ(bounds.bottom, 20);
}

// The slider runs from 2 marks to the range, so the quantity is 2 + value x (10 - 2), truncated:
// 0.5 gives 2 + 4 = 6, and 0.49 gives 5.92 and so 5. The way back is (quantity - 2) / 8, which
// takes 6 to 0.5.
TEST_F(Option, SliderMapsToQuantityAndBackAtRangeTen) {
  ASSERT_EQ(Run("new 500 500\nrect A 0 100 300 0\n"), "");
  ASSERT_EQ(Utilities::GetSliderRange(), 10);
  EXPECT_EQ(Utilities::SliderValueToQuantity(0), 2);
  EXPECT_EQ(Utilities::SliderValueToQuantity(1), 10);
  EXPECT_EQ(Utilities::SliderValueToQuantity(0.5), 6);
  EXPECT_EQ(Utilities::SliderValueToQuantity(0.49), 5);
  EXPECT_DOUBLE_EQ(Utilities::QuantityToSliderValue(6), 0.5);
  EXPECT_DOUBLE_EQ(Utilities::QuantityToSliderValue(10), 1);
}

}  // namespace
