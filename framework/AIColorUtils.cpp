/*
 * Brings host colours down to RGB samples of floats, then to 16-bit screen channels, and measures
 * lightness by going straight to Lab. The screen forms run through ColorAsScreen or
 * DefinitionAsScreen, which get a sample from ColorToRGB or DefinitionToRGB and hand it to
 * ToScreen. Every change of colour space passes through Convert, and every custom colour handle is
 * read through ReadDefinition. Nothing is cached, so each call depends only on its arguments and
 * the host's suites.
 */
#include "AIColorUtils.h"

#include <cmath>

#include "AIColorConversion.h"
#include "AICustomColor.h"
#include "FrameworkErrors.h"
#include "SuitePointers.h"

namespace {

// Four floats, so that one buffer fits CMYK as well as RGB; an RGB sample leaves v[3] unused. A
// fresh sample read as RGB is black.
struct Sample {
  float v[4] = {0, 0, 0, 0};
};

// The arrays must hold as many floats as their space has components: one for grey, three for RGB
// and Lab, four for CMYK.
AIErr Convert(AIColorConversionSpaceValue from, const float* in, AIColorConversionSpaceValue to, float* out) {
  if (!sAIColorConversion) return kSPSuiteNotFoundError;
  // The call wants a place for the gamut answer, but it is dropped: a colour outside the target
  // gamut still counts as converted.
  AIBoolean inGamut = true;
  return sAIColorConversion->ConvertSampleColor(from, in, to, out, kAIColorConvertDefaultOptions, &inGamut);
}

// A colour style's values as samples; CMYK values multiplied by keep.
void Samples(const AIFourColorStyle& f, float keep, float* out) {
  // With a tint of 0.25, keep is 0.75 and a cyan of 0.8 becomes 0.6.
  out[0] = static_cast<float>(f.cyan) * keep;
  out[1] = static_cast<float>(f.magenta) * keep;
  out[2] = static_cast<float>(f.yellow) * keep;
  out[3] = static_cast<float>(f.black) * keep;
}

void Samples(const AIThreeColorStyle& c, float* out) {
  out[0] = static_cast<float>(c.red);
  out[1] = static_cast<float>(c.green);
  out[2] = static_cast<float>(c.blue);
}

void Samples(const AILabColorStyle& lab, float* out) {
  out[0] = static_cast<float>(lab.l);
  out[1] = static_cast<float>(lab.a);
  out[2] = static_cast<float>(lab.b);
}

// The RGB sample of a custom colour's definition; CMYK values lose tint (0 for none).
AIErr DefinitionToRGB(const AICustomColor& color, double tint, Sample& rgb) {
  switch (color.kind) {
    case kCustomFourColor: {
      float cmyk[4];
      Samples(color.c.f, static_cast<float>(1 - tint), cmyk);
      return Convert(kAICMYKColorSpace, cmyk, kAIRGBColorSpace, rgb.v);
    }
    // RGB needs no conversion, so this case succeeds even without the conversion suite.
    case kCustomThreeColor:
      Samples(color.c.rgb, rgb.v);
      return 0;
    case kCustomLabColor: {
      float lab[3];
      Samples(color.c.lab, lab);
      return Convert(kAILabColorSpace, lab, kAIRGBColorSpace, rgb.v);
    }
    default:
      return kQelCustomColorUnreadableErr;
  }
}

// The definition behind a custom colour handle; false when it cannot be read.
bool ReadDefinition(AICustomColorHandle handle, AICustomColor& definition) {
  // The order of the tests matters: the host confirms the handle before the definition is fetched
  // through it. A failed validation call and an answer of "not valid" both end in false.
  AIBoolean valid = false;
  return sAICustomColor && handle && sAICustomColor->ValidateCustomColor(handle, &valid) == 0 && valid &&
         sAICustomColor->GetCustomColor(handle, &definition) == 0;
}

// The core: a colour of any kind as an RGB sample.
AIErr ColorToRGB(const AIColor& color, bool applyTint, Sample& rgb, AICustomColorTag* customKind = nullptr) {
  // customKind is written only once a custom colour has been read, so a caller must give it a
  // value beforehand or look at it only for custom colours.
  switch (color.kind) {
    case kCustomColor: {
      AICustomColor definition{};
      if (!ReadDefinition(color.c.c.color, definition)) return kQelCustomColorUnreadableErr;
      if (customKind) *customKind = definition.kind;
      return DefinitionToRGB(definition, applyTint ? color.c.c.tint : 0, rgb);
    }
    case kGrayColor: {
      // The host's grey counts ink while the sample counts light: a grey of 0.25 goes in as 0.75.
      const float grey = static_cast<float>(1 - color.c.g.gray);
      return Convert(kAIGrayColorSpace, &grey, kAIRGBColorSpace, rgb.v);
    }
    case kFourColor: {
      float cmyk[4];
      Samples(color.c.f, 1, cmyk);
      return Convert(kAICMYKColorSpace, cmyk, kAIRGBColorSpace, rgb.v);
    }
    case kThreeColor:
      Samples(color.c.rgb, rgb.v);
      return 0;
    case kNoneColor:
      rgb.v[0] = rgb.v[1] = rgb.v[2] = 1;
      return 0;
    default:
      rgb.v[0] = rgb.v[1] = rgb.v[2] = 0;
      return 0;
  }
}

// trunc(v x 65535), kept within the 16 bits.
uint16_t Channel(float v) {
  // Written as a negation so that NaN lands here too; converting NaN to an integer would be
  // undefined.
  if (!(v > 0)) return 0;
  double scaled = std::trunc(static_cast<double>(v) * 65535.0);
  // 0.5 scales to 32767.5 and is cut to 32767; 1 and anything above it give 65535 instead of
  // wrapping round.
  return scaled >= 65535 ? 65535 : static_cast<uint16_t>(scaled);
}

template <class Screen>
Screen ToScreen(const Sample& rgb) {
  Screen out;
  out.red = Channel(rgb.v[0]);
  out.green = Channel(rgb.v[1]);
  out.blue = Channel(rgb.v[2]);
  return out;
}

// The output is assigned only on success, so after an error the caller's colour is as it was.
template <class Screen>
AIErr ColorAsScreen(const AIColor& color, bool applyTint, Screen& out) {
  Sample rgb;
  AIErr err = ColorToRGB(color, applyTint, rgb);
  if (err == 0) out = ToScreen<Screen>(rgb);
  return err;
}

template <class Screen>
AIErr DefinitionAsScreen(const AICustomColor& color, Screen& out) {
  Sample rgb;
  // A bare definition comes without a tint, and 0 keeps its CMYK values whole.
  AIErr err = DefinitionToRGB(color, 0, rgb);
  if (err == 0) out = ToScreen<Screen>(rgb);
  return err;
}

ADMRGBColor FromCMYK(float c, float m, float y, float k) {
  const float cmyk[4] = {c, m, y, k};
  return AIColorUtils::GetADMRGBColorFromCMYK(cmyk);
}

// A failed conversion answers 0, which a caller cannot tell from the lightness of black.
float LightnessOf(AIColorConversionSpaceValue space, const float* sample) {
  float lab[3] = {0, 0, 0};
  return Convert(space, sample, kAILabColorSpace, lab) == 0 ? lab[0] : 0;
}

float LightnessOfInk(float c, float m, float y, float k) {
  const float cmyk[4] = {c, m, y, k};
  return AIColorUtils::GetLightnessFromCMYK(cmyk);
}

float LightnessOf(const AIFourColorStyle& f) {
  float cmyk[4];
  Samples(f, 1, cmyk);
  return LightnessOf(kAICMYKColorSpace, cmyk);
}

float LightnessOf(const AIThreeColorStyle& c) {
  float rgb[3];
  Samples(c, rgb);
  return LightnessOf(kAIRGBColorSpace, rgb);
}

AIColor RGBColor(const Sample& rgb) {
  // Zeroed first, so that the parts of the colour not set below hold no leftovers.
  AIColor color{};
  color.kind = kThreeColor;
  color.c.rgb.red = rgb.v[0];
  color.c.rgb.green = rgb.v[1];
  color.c.rgb.blue = rgb.v[2];
  return color;
}

}  // namespace

AIErr AIColorUtils::GetADMRGBColor(AIColor const& color, ADMRGBColor& out, bool ignoreTint) {
  return ColorAsScreen(color, !ignoreTint, out);
}

AIErr AIColorUtils::GetADMRGBColor(AICustomColor const& color, ADMRGBColor& out) {
  return DefinitionAsScreen(color, out);
}

AIErr AIColorUtils::GetADMRGBColorInGamut(AIColor const& color, ADMRGBColor& out) {
  Sample rgb;
  // Only a starting value: it is tested below just for custom colours, and for those ColorToRGB
  // has replaced it by then.
  AICustomColorTag customKind = kCustomFourColor;
  AIErr err = ColorToRGB(color, true, rgb, &customKind);
  if (err != 0) return err;
  // Only colours defined in RGB take the round trip; the others reached RGB by another way and are
  // shown as they came.
  if (color.kind == kThreeColor || (color.kind == kCustomColor && customKind == kCustomThreeColor)) {
    Sample cmyk;
    err = Convert(kAIRGBColorSpace, rgb.v, kAICMYKColorSpace, cmyk.v);
    if (err == 0) err = Convert(kAICMYKColorSpace, cmyk.v, kAIRGBColorSpace, rgb.v);
    if (err != 0) return err;
  }
  out = ToScreen<ADMRGBColor>(rgb);
  return 0;
}

AIErr AIColorUtils::GetAIRGBColor(AIColor const& color, AIRGBColor& out, bool ignoreTint) {
  return ColorAsScreen(color, !ignoreTint, out);
}

AIErr AIColorUtils::GetAIRGBColor(AICustomColor const& color, AIRGBColor& out) { return DefinitionAsScreen(color, out); }

AIErr AIColorUtils::GetAIRGBColor(void* customColor, AIRGBColor& out) {
  AICustomColor definition{};
  // The cast checks nothing, so the handle is put to the host's validation before its definition
  // is used.
  if (!ReadDefinition(static_cast<AICustomColorHandle>(customColor), definition)) return kQelCustomColorUnreadableErr;
  return GetAIRGBColor(definition, out);
}

AIColor AIColorUtils::GetRGBColor(AILabColorStyle const& lab) {
  float in[3];
  Samples(lab, in);
  Sample rgb;
  // Whatever a failed conversion left in the sample is replaced, so the answer is plain black.
  if (Convert(kAILabColorSpace, in, kAIRGBColorSpace, rgb.v) != 0) rgb = Sample();
  return RGBColor(rgb);
}

AIColor AIColorUtils::GetRGBColor(AIColor const& color) {
  Sample rgb;
  if (ColorToRGB(color, true, rgb) != 0) rgb = Sample();
  return RGBColor(rgb);
}

int32_t AIColorUtils::GetCustomColorFlag(AIColor const& color) {
  AICustomColor definition{};
  // The kind is tested first because the handle in the colour's union means something only for a
  // custom colour.
  if (color.kind != kCustomColor || !ReadDefinition(color.c.c.color, definition)) return 0;
  return definition.flag;
}

ADMRGBColor AIColorUtils::GetADMBlackColor() { return ADMRGBColor{0, 0, 0}; }
// 0xCCCC is 52428, which is 80 % of 65535.
ADMRGBColor AIColorUtils::GetADMLightGrayColor() { return ADMRGBColor{0xCCCC, 0xCCCC, 0xCCCC}; }
ADMRGBColor AIColorUtils::GetADMWhiteColor() { return ADMRGBColor{0xFFFF, 0xFFFF, 0xFFFF}; }

// The ink colours are asked of the host on each call rather than stored; if the conversion fails,
// all four come back as black.
ADMRGBColor AIColorUtils::GetADMRGBColorFromCyan() { return FromCMYK(1, 0, 0, 0); }
ADMRGBColor AIColorUtils::GetADMRGBColorFromMagenta() { return FromCMYK(0, 1, 0, 0); }
ADMRGBColor AIColorUtils::GetADMRGBColorFromYellow() { return FromCMYK(0, 0, 1, 0); }
ADMRGBColor AIColorUtils::GetADMRGBColorFromBlack() { return FromCMYK(0, 0, 0, 1); }

ADMRGBColor AIColorUtils::GetADMRGBColorFromCMYK(const float* cmyk) {
  Sample rgb;
  if (!cmyk || Convert(kAICMYKColorSpace, cmyk, kAIRGBColorSpace, rgb.v) != 0) return ADMRGBColor{};
  return ToScreen<ADMRGBColor>(rgb);
}

// Converts from the colour's own space to Lab without the detour through RGB. Unlike the screen
// forms, no colour gives 0 here, not the value of white.
float AIColorUtils::GetLightness(AIColor const& color) {
  switch (color.kind) {
    case kGrayColor: {
      const float grey = static_cast<float>(1 - color.c.g.gray);
      return LightnessOf(kAIGrayColorSpace, &grey);
    }
    case kFourColor:
      return LightnessOf(color.c.f);
    case kThreeColor:
      return LightnessOf(color.c.rgb);
    case kCustomColor: {
      AICustomColor definition{};
      if (!ReadDefinition(color.c.c.color, definition)) return 0;
      // The definition already holds L, so no conversion is needed and the suite may be absent.
      if (definition.kind == kCustomLabColor) return static_cast<float>(definition.c.lab.l);
      if (definition.kind == kCustomFourColor) return LightnessOf(definition.c.f);
      return definition.kind == kCustomThreeColor ? LightnessOf(definition.c.rgb) : 0;
    }
    default:
      return 0;
  }
}

float AIColorUtils::GetCyanLightness() { return LightnessOfInk(1, 0, 0, 0); }
float AIColorUtils::GetMagentaLightness() { return LightnessOfInk(0, 1, 0, 0); }
float AIColorUtils::GetYellowLightness() { return LightnessOfInk(0, 0, 1, 0); }
float AIColorUtils::GetBlackLightness() { return LightnessOfInk(0, 0, 0, 1); }

float AIColorUtils::GetLightnessFromCMYK(const float* cmyk) { return cmyk ? LightnessOf(kAICMYKColorSpace, cmyk) : 0; }

AIErr AIColorUtils::ConvertRGBToCMYK(AICustomColorUnion& color) {
  // The members of the union share storage, so the RGB values are copied out before CMYK is
  // written over them. On an error the union is left alone.
  float rgb[3];
  Samples(color.rgb, rgb);
  float cmyk[4] = {0, 0, 0, 0};
  AIErr err = Convert(kAIRGBColorSpace, rgb, kAICMYKColorSpace, cmyk);
  if (err != 0) return err;
  color.f = AIFourColorStyle{cmyk[0], cmyk[1], cmyk[2], cmyk[3]};
  return 0;
}

AIErr AIColorUtils::ConvertLABToCMYK(AICustomColorUnion& color) {
  float lab[3];
  Samples(color.lab, lab);
  float rgb[3] = {0, 0, 0};
  AIErr err = Convert(kAILabColorSpace, lab, kAIRGBColorSpace, rgb);
  if (err != 0) return err;
  // The RGB values go into the union because ConvertRGBToCMYK takes its input from there.
  color.rgb = AIThreeColorStyle{rgb[0], rgb[1], rgb[2]};
  return ConvertRGBToCMYK(color);
}

AIErr AIColorUtils::ConvertToCMYK(AICustomColor& color) {
  AIErr err = 0;
  if (color.kind == kCustomThreeColor) err = ConvertRGBToCMYK(color.c);
  else if (color.kind == kCustomLabColor) err = ConvertLABToCMYK(color.c);
  else if (color.kind != kCustomFourColor) return kSPBadParameterError;
  // The kind follows the values, so it changes only once the conversion has succeeded.
  if (err == 0) color.kind = kCustomFourColor;
  return err;
}
