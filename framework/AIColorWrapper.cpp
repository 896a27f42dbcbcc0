#include "AIColorWrapper.h"

#include <algorithm>
#include <cmath>

namespace {

// CIE Lab (D50 white, the host's) to sRGB fractions clamped to 0..1.
AIThreeColorStyle LabToRGB(const AILabColorStyle& lab) {
  auto finv = [](double t) { return t > 6.0 / 29 ? t * t * t : 3 * (6.0 / 29) * (6.0 / 29) * (t - 4.0 / 29); };
  double fy = (lab.l + 16) / 116;
  double x = 0.9642 * finv(fy + lab.a / 500);
  double y = 1.0 * finv(fy);
  double z = 0.8251 * finv(fy - lab.b / 200);
  // Bradford-adapted D50 XYZ to linear sRGB.
  double r = 3.1338561 * x - 1.6168667 * y - 0.4906146 * z;
  double g = -0.9787684 * x + 1.9161415 * y + 0.0334540 * z;
  double b = 0.0719453 * x - 0.2289914 * y + 1.4052427 * z;
  auto encode = [](double v) {
    v = std::clamp(v, 0.0, 1.0);
    return v <= 0.0031308 ? 12.92 * v : 1.055 * std::pow(v, 1 / 2.4) - 0.055;
  };
  return AIThreeColorStyle{encode(r), encode(g), encode(b)};
}

}  // namespace

AIColor AIColorWrapper::GetAIColor() const {
  if (!isCustomDataModel) return color;
  AIColor result{};
  switch (customColor.kind) {
    case kCustomThreeColor:
      result.kind = kThreeColor;
      result.c.rgb = customColor.c.rgb;
      break;
    case kCustomFourColor:
      result.kind = kFourColor;
      result.c.f = customColor.c.f;
      break;
    case kCustomLabColor:
      result.kind = kThreeColor;
      result.c.rgb = LabToRGB(customColor.c.lab);
      break;
    default:
      result.kind = kNoneColor;
  }
  return result;
}
