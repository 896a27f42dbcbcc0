// "AI Color Conversion Suite" with the formulas AIColorConversion.h gives, and "Override AI Color
// Conversion Suite" with the names of the host's profiles. Each conversion goes to the call log as
// "convert-color SRC DST".
#include <algorithm>
#include <cmath>

#include "AIColorConversion.h"
#include "DocumentSuiteHelpers.h"
#include "kerbix/SuiteFamilies.h"

namespace kerbix_host {
namespace {

// Converts sample colours between gray, RGB, CMYK and Lab, and names the host's working profiles.
// ConvertSampleColor cuts the input to the range of its space, turns it into RGB with ToRGB and
// from there into the target with FromRGB, so each space needs formulas to and from RGB only.
// Components run from 0 to 1, except in Lab, where the first runs from 0 to 100 and the others
// from -128 to 127. The gamut flag goes false when the input, or the RGB made from Lab, has to be
// cut.
struct RGB {
  double r = 0, g = 0, b = 0;
};

// Zero stands for a space without formulas here, which ConvertSampleColor refuses.
size_t Components(AIColorConversionSpaceValue space) {
  switch (space) {
    case kAIGrayColorSpace:
      return 1;
    case kAIRGBColorSpace:
    case kAILabColorSpace:
      return 3;
    case kAICMYKColorSpace:
      return 4;
    default:
      return 0;
  }
}

double Clamp(double v, double low, double high) { return std::min(std::max(v, low), high); }

// The D65 white point.
constexpr double kXn = 0.95047, kYn = 1.0, kZn = 1.08883;
// Where the Lab curve passes from cube root to straight line: LabF switches at the cube of this,
// about 0.008856, LabFInverse at about 0.2069.
constexpr double kDelta = 6.0 / 29.0;

// Compand and Linearise undo each other, and their limits belong together: 12.92 * 0.0031308 is
// about 0.04045.
double Compand(double linear) { return linear <= 0.0031308 ? 12.92 * linear : 1.055 * std::pow(linear, 1 / 2.4) - 0.055; }
double Linearise(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }
double LabF(double t) { return t > kDelta * kDelta * kDelta ? std::cbrt(t) : t / (3 * kDelta * kDelta) + 4.0 / 29.0; }
double LabFInverse(double t) { return t > kDelta ? t * t * t : 3 * kDelta * kDelta * (t - 4.0 / 29.0); }

// Lab 100, 0, 0 gives fy = 116 / 116 = 1, hence the white point itself and RGB of about 1, 1, 1.
RGB LabToRGB(const double* lab, bool* inGamut) {
  double fy = (lab[0] + 16) / 116;
  double x = kXn * LabFInverse(fy + lab[1] / 500);
  double y = kYn * LabFInverse(fy);
  double z = kZn * LabFInverse(fy - lab[2] / 200);
  double linear[3] = {3.2404542 * x - 1.5371385 * y - 0.4985314 * z, -0.9692660 * x + 1.8760108 * y + 0.0415560 * z,
                      0.0556434 * x - 0.2040259 * y + 1.0572252 * z};
  double out[3];
  for (int i = 0; i < 3; ++i) {
    double c = Compand(std::max(linear[i], 0.0));
    // Tests the linear value from before the cut to zero, which would hide a negative. The margin
    // keeps rounding at black or white from counting as out of gamut.
    if (linear[i] < -1e-6 || c > 1 + 1e-6) *inGamut = false;
    out[i] = Clamp(c, 0, 1);
  }
  return {out[0], out[1], out[2]};
}

void RGBToLab(const RGB& rgb, double* lab) {
  double r = Linearise(rgb.r), g = Linearise(rgb.g), b = Linearise(rgb.b);
  double x = 0.4124564 * r + 0.3575761 * g + 0.1804375 * b;
  double y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b;
  double z = 0.0193339 * r + 0.1191920 * g + 0.9503041 * b;
  double fy = LabF(y / kYn);
  lab[0] = Clamp(116 * fy - 16, 0, 100);
  lab[1] = Clamp(500 * (LabF(x / kXn) - fy), -128, 127);
  lab[2] = Clamp(200 * (fy - LabF(z / kZn)), -128, 127);
}

RGB ToRGB(AIColorConversionSpaceValue space, const double* in, bool* inGamut) {
  switch (space) {
    case kAIGrayColorSpace:
      return {in[0], in[0], in[0]};
    case kAICMYKColorSpace:
      // Cyan 0.5 with black 0.2 gives red 0.5 * 0.8 = 0.4.
      return {(1 - in[0]) * (1 - in[3]), (1 - in[1]) * (1 - in[3]), (1 - in[2]) * (1 - in[3])};
    case kAILabColorSpace:
      return LabToRGB(in, inGamut);
    default:
      return {in[0], in[1], in[2]};
  }
}

void FromRGB(AIColorConversionSpaceValue space, const RGB& rgb, double* out) {
  switch (space) {
    case kAIGrayColorSpace:
      out[0] = 0.2126 * rgb.r + 0.7152 * rgb.g + 0.0722 * rgb.b;
      break;
    case kAICMYKColorSpace: {
      double k = 1 - std::max({rgb.r, rgb.g, rgb.b});
      // Pure black would divide by zero below, so its three inks are set to 0.
      bool black = k >= 1;
      out[0] = black ? 0 : (1 - rgb.r - k) / (1 - k);
      out[1] = black ? 0 : (1 - rgb.g - k) / (1 - k);
      out[2] = black ? 0 : (1 - rgb.b - k) / (1 - k);
      out[3] = k;
      break;
    }
    case kAILabColorSpace:
      RGBToLab(rgb, out);
      break;
    default:
      out[0] = rgb.r;
      out[1] = rgb.g;
      out[2] = rgb.b;
  }
}

AIErr ConvertSampleColor(AIColorConversionSpaceValue srcSpace, const AISampleComponent* srcColor,
                         AIColorConversionSpaceValue dstSpace, AISampleComponent* dstColor, int32_t options,
                         AIBoolean* inGamut) {
  if (!Required(srcColor, "ConvertSampleColor") || !Required(dstColor, "ConvertSampleColor"))
    return kSPBadParameterError;
  size_t from = Components(srcSpace), to = Components(dstSpace);
  if (!from || !to || options != kAIColorConvertDefaultOptions) return kSPBadParameterError;
  double in[4];
  bool gamut = true;
  for (size_t i = 0; i < from; ++i) {
    // Clamp lets NaN through, since every comparison with it is false, so it has to be stopped
    // here.
    if (!std::isfinite(srcColor[i])) {
      H().Violation("ConvertSampleColor: component " + std::to_string(i) + " is not finite");
      return kSPBadParameterError;
    }
    bool lab = srcSpace == kAILabColorSpace;
    double low = lab ? (i == 0 ? 0 : -128) : 0, high = lab ? (i == 0 ? 100 : 127) : 1;
    in[i] = Clamp(srcColor[i], low, high);
    if (in[i] != srcColor[i]) gamut = false;
  }
  double out[4];
  // The way through RGB would not give the same inks back: CMYK 0.5, 0.5, 0.5, 0 would return as
  // 0, 0, 0, 0.5.
  if (srcSpace == dstSpace) std::copy(in, in + from, out);
  else FromRGB(dstSpace, ToRGB(srcSpace, in, &gamut), out);
  for (size_t i = 0; i < to; ++i) dstColor[i] = static_cast<AISampleComponent>(out[i]);
  if (inGamut) *inGamut = gamut;
  H().Log("convert-color " + std::to_string(srcSpace) + " " + std::to_string(dstSpace));
  return kSPNoError;
}

const AIColorConversionSuite kColorConversion = {ConvertSampleColor};

AIErr GetProfileName(int32_t profile, AIUnicodeStringRef name) {
  const char* text = profile == kAIRGBWorkingProfile    ? "sRGB IEC61966-2.1"
                     : profile == kAICMYKWorkingProfile ? "Kerbix Host CMYK"
                     : profile == kAIGrayWorkingProfile ? "Kerbix Host Gray"
                                                        : nullptr;
  if (!text) return kSPBadParameterError;
  return WriteString(name, "GetProfileName", text) ? kSPNoError : kSPBadHandleError;
}

const OverrideAIColorConversionSuite kOverrideColorConversion = {GetProfileName};

}  // namespace

std::vector<SuiteRow> ColorConversionSuiteRows() {
  return {
      {kAIColorConversionSuite, &kColorConversion},
      {kOverrideAIColorConversionSuite, &kOverrideColorConversion},
  };
}

}  // namespace kerbix_host
