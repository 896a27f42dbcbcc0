/*
 * Keeps a measured value and the text of an edit field in step through callbacks, without knowing
 * the widget. Parse() goes from text to value and hands the result to SetDimension(), which clips
 * it to the limits and writes the text back. Placeholders are looked up by exact text or value
 * before a number is read or formatted. Text that fails to parse leaves the last good value, and a
 * step that is carried out ends in Parse(), so Parsed is emitted after it.
 */
#include "VOADM_DimensionController.h"

#include <cmath>
#include <utility>

#include <QRegularExpressionValidator>

namespace qVOADM {

DimensionController::DimensionController(TextGetter getter, TextSetter setter, TextSetter setterWithoutParse,
                                         const Dimension& initial, bool honourScale)
    : fGetText(std::move(getter)),
      fSetText(std::move(setter)),
      fSetTextWithoutParse(std::move(setterWithoutParse)),
      fHonourScale(honourScale) {
  if (initial.Magnitude() != 0.0)
    SetDimension(initial, false);
  else if (fSetText)
    fSetText(DimensionAsString(initial, -1, honourScale));
}

void DimensionController::SetDimension(const Dimension& d, bool silent) {
  // A placeholder's value may lie outside the limits, so it is not clipped.
  fDimension = IsPlaceholderValue(d.Magnitude()) ? d : GetClippedDimension(d);
  // Silent changes the value but leaves the typed text as it stands.
  if (silent) return;
  QString text = GetStringFromDimension();
  if (!fGetText || fGetText() != text) {
    if (fSetTextWithoutParse) fSetTextWithoutParse(text);
  }
}

void DimensionController::SetMagnitude(double magnitude) { SetDimension(Dimension(magnitude, fDimension.Units()), false); }

// The units stay as they are: one inch given while they are points becomes 72 points.
void DimensionController::SetMagnitudeInUnits(const Dimension& d) { SetMagnitude(d.ValueExpressedIn(fDimension.Units())); }

void DimensionController::ChangeUnits(ADMUnits units) { SetDimension(fDimension.ExpressedIn(units), false); }

Dimension DimensionController::GetDimensionFromString() const {
  QString text = fGetText ? fGetText() : QString();
  ADMUnits units = fDimension.Units();
  auto placeholder = fValuesByText.find(text);
  if (placeholder != fValuesByText.end()) return Dimension(placeholder->second, units);
  return DimensionFromString(text, units, fOldValue ? fOldValue(units) : 0.0, fHonourScale);
}

QString DimensionController::GetStringFromDimension() const {
  auto placeholder = fTextsByValue.find(fDimension.Magnitude());
  if (placeholder != fTextsByValue.end()) return placeholder->second;
  return DimensionAsString(fDimension, fPrecision, fHonourScale);
}

// The limits are in points, the result in the units of d: with an upper limit of 72, 2 inches is
// 144 points and comes back as 1 inch.
Dimension DimensionController::GetClippedDimension(const Dimension& d) const {
  double points = d.Points();
  if (points < fLowerLimit) return Dimension(fLowerLimit, kADMPointUnits).ExpressedIn(d.Units());
  if (points > fUpperLimit) return Dimension(fUpperLimit, kADMPointUnits).ExpressedIn(d.Units());
  return d;
}

bool DimensionController::InRange(const Dimension& d) const {
  double points = d.Points();
  return fLowerLimit <= points && points <= fUpperLimit;
}

bool DimensionController::IsTextValid() const {
  QString text = fGetText ? fGetText() : QString();
  // The range is not tested here, only whether the text can be read.
  if (fValuesByText.count(text)) return true;
  return !DimensionFromString(text, fDimension.Units(), 0.0, fHonourScale).Failed();
}

void DimensionController::AddPlaceholderForValue(const QString& text, double value) {
  // emplace keeps the first pair: if two texts are added for -1, both are read as -1, but the
  // first is shown.
  fValuesByText.emplace(text, value);
  fTextsByValue.emplace(value, text);
}

void DimensionController::BindOldValueFunction(OldValueFunction function) { fOldValue = std::move(function); }

void DimensionController::Parse(bool silent) {
  Dimension d = GetDimensionFromString();
  // After a failed parse the last value is set again, which puts its text back unless silent.
  SetDimension(d.Failed() ? fDimension : d, silent);
  emit Parsed();
}

void DimensionController::FormatImmediate() {
  if (fSetText) fSetText(DimensionAsString(fDimension, fPrecision, fHonourScale));
}

void DimensionController::StepBy(double step) {
  if (std::fabs(step) < 1e-10) return;
  double value = fDimension.Magnitude();
  double size = std::fabs(step);
  // Goes to the next multiple of the step: 7.3 with step 2 gives 8, with step -2 gives 6. At 8 the
  // multiple is the value itself, so the step is added and gives 10.
  double target = step > 0.0 ? std::ceil(value / size) * size : std::floor(value / size) * size;
  if (std::fabs(target - value) < 1e-10) target = value + step;
  QString text = DimensionAsString(Dimension(target, fDimension.Units()), fPrecision, fHonourScale);
  if ((!fGetText || fGetText() != text) && fSetTextWithoutParse) fSetTextWithoutParse(text);
  Parse();
}

void DimensionController::IncreaseByOne() {
  // The 5e-5 makes up for rounding: 3.99999 counts as 4 and goes to 5, while 3.4 goes to 4.
  SetDimension(Dimension(std::floor(fDimension.Magnitude() + 1.0 + 5e-5), fDimension.Units()), false);
  Parse();
}

void DimensionController::DecreaseByOne() {
  SetDimension(Dimension(std::ceil(fDimension.Magnitude() - 1.0 - 5e-5), fDimension.Units()), false);
  Parse();
}

void DimensionController::IncreaseByTen() {
  double a = std::floor(fDimension.Magnitude() + 10.0 + 5e-5);
  // 23 gives 33, less the remainder 3, so 30.
  SetDimension(Dimension(a - std::fmod(a, 10.0), fDimension.Units()), false);
  Parse();
}

// The mirror of IncreaseByTen: from the ceiling of v - 10 to the multiple of ten toward zero.
void DimensionController::DecreaseByTen() {
  double a = std::ceil(fDimension.Magnitude() - 10.0 - 5e-5);
  SetDimension(Dimension(a - std::fmod(a, 10.0), fDimension.Units()), false);
  Parse();
}

QRegularExpressionValidator* DimensionController::CreateValidator(QObject* parent) const {
  return new QRegularExpressionValidator(DimensionPattern(), parent);
}

}  // namespace qVOADM
