#include "AIColorWrapper.h"

#include "AIColorUtils.h"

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
      // The colour utilities' conversion, so that one Lab colour gives one RGB everywhere.
      result = AIColorUtils::GetRGBColor(customColor.c.lab);
      break;
    default:
      result.kind = kNoneColor;
  }
  return result;
}
