// "AI Color Conversion Suite": the host's conversions of sample colours between colour spaces,
// and "Override AI Color Conversion Suite": the names of its colour profiles.
//
// Samples are floats: grey one value (0 black, 1 white), RGB three and CMYK four values from 0 to
// 1, Lab three values (L 0 to 100, a and b -128 to 127). Values outside these ranges are taken at
// the nearest end. The host's formulas:
// - grey g to RGB (g, g, g); RGB to grey 0.2126 R + 0.7152 G + 0.0722 B;
// - CMYK to RGB R = (1 - C)(1 - K), G = (1 - M)(1 - K), B = (1 - Y)(1 - K);
// - RGB to CMYK K = 1 - max(R, G, B), then C = (1 - R - K) / (1 - K) and likewise M and Y (all 0
//   for black);
// - Lab and RGB through CIE XYZ with the D65 white point (0.95047, 1, 1.08883), the sRGB
//   primaries and the sRGB transfer curve; an RGB result outside 0 to 1 is clipped and reported
//   out of gamut;
// - every other pair through RGB (grey to CMYK thus gives K = 1 - g); a space to itself copies.
#pragma once
#include "AIUnicodeString.h"

#define kAIColorConversionSuite "AI Color Conversion Suite"
#define kOverrideAIColorConversionSuite "Override AI Color Conversion Suite"

#ifdef __cplusplus
extern "C" {
#endif

typedef float AISampleComponent;

typedef int32_t AIColorConversionSpaceValue;
#define kAIGrayColorSpace 1
#define kAIRGBColorSpace 2
#define kAICMYKColorSpace 4
#define kAILabColorSpace 7

// Options of a conversion; the host knows only its defaults.
#define kAIColorConvertDefaultOptions 0

// The host's colour profiles.
#define kAIRGBWorkingProfile 1
#define kAICMYKWorkingProfile 2
#define kAIGrayWorkingProfile 3

typedef struct AIColorConversionSuite {
  // Converts one sample colour; inGamut (may be null) tells whether it lay within the target
  // space. kSPBadParameterError for an unknown space, other options, or a sample that is no number.
  // Host: both colours required; a non-finite component is a violation; kSPBadParameterError for other spaces.
  AIErr (*ConvertSampleColor)(AIColorConversionSpaceValue srcSpace, const AISampleComponent* srcColor,
                              AIColorConversionSpaceValue dstSpace, AISampleComponent* dstColor, int32_t options,
                              AIBoolean* inGamut);
} AIColorConversionSuite;

typedef struct OverrideAIColorConversionSuite {
  // The name of a colour profile of the host; kSPBadParameterError for an unknown profile.
  // Host: name checked; a profile but the three working ones answers kSPBadParameterError.
  AIErr (*GetProfileName)(int32_t profile, AIUnicodeStringRef name);
} OverrideAIColorConversionSuite;

#ifdef __cplusplus
}
#endif
