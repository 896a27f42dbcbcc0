/*
 * Holds the register-mark settings and converts them to and from the plain appearance that gets
 * drawn. Action and quantity stay behind in the option, since they concern placement and not
 * looks.
 */
#include "CutOption.h"

#include "Utilities.h"

AIColor RegmarkBlack() {
  AIColor color{};
  color.kind = kFourColor;
  color.c.f = AIFourColorStyle{0, 0, 0, 1};
  return color;
}

AIColor RegmarkNoColor() {
  AIColor color{};
  color.kind = kNoneColor;
  return color;
}

CutOption::CutOption()
    : quantity(Utilities::SliderValueToQuantity(kDefaultSliderValue)), fill(RegmarkBlack()), stroke(RegmarkNoColor()) {}

RegmarkAppearance CutOption::getAppearance() const {
  RegmarkAppearance appearance;
  appearance.shape = shape;
  appearance.size = size;
  appearance.strokeWeight = strokeWeight;
  appearance.fill = fill;
  appearance.stroke = stroke;
  return appearance;
}

RegmarkAppearance CutOption::getScaledAppearance() const {
  RegmarkAppearance appearance = getAppearance();
  // Only the lengths are scaled, in a copy: at scale 10 a size of 17.01 becomes 1.70 while the
  // option keeps 17.01.
  const double scale = Utilities::GetDocumentScale();
  appearance.size /= scale;
  appearance.strokeWeight /= scale;
  return appearance;
}

void CutOption::setAppearance(const RegmarkAppearance& appearance) {
  shape = appearance.shape;
  size = appearance.size;
  strokeWeight = appearance.strokeWeight;
  fill = appearance.fill;
  stroke = appearance.stroke;
}

void CutOption::ValidateAppearance(RegmarkAppearance& appearance) {
  if (appearance.strokeWeight == 0 && appearance.shape == kRegmarkCross) appearance.strokeWeight = kDefaultStrokeWeight;
}

double CutOption::GetOuterSize(const RegmarkAppearance& appearance) {
  switch (appearance.shape) {
    case kRegmarkRound:
      return appearance.size + appearance.strokeWeight;
    case kRegmarkCross:
      // A stroked cross grows by the weight on both sides: the default 6 mm with 1 mm takes 8 mm,
      // where a round mark takes 7 mm.
      return appearance.stroke.kind == kNoneColor ? appearance.size : appearance.size + 2 * appearance.strokeWeight;
    default:
      return 0;
  }
}
