// Host colours as screen colours for the toolkit and as the host's own RGB colours. Every
// conversion between colour spaces is the host's ("AI Color Conversion Suite", default options);
// custom colours are read through "AI Custom Color Suite".
//
// A colour becomes an RGB sample by its kind: grey through its lightness (1 - grey), CMYK as its
// four values, RGB as it is, none as white, a custom colour by its definition (CMYK values
// multiplied by 1 - tint unless the tint is ignored; RGB and Lab without the tint), any other
// kind (patterns, gradients) as black. A sample value v becomes the 16-bit channel trunc(v x 65535).
//
// Operations that return a code return the conversion's error, '!IMP' for a custom colour that
// cannot be read, else 0; those that return a colour or a lightness give the zero value when a
// conversion fails.
#pragma once
#include <cstdint>

#include "AIColor.h"
#include "SPTypes.h"
#include "VOADM_ADMTypes.h"

class AIColorUtils {
 public:
  static AIErr GetADMRGBColor(AIColor const& color, ADMRGBColor& out, bool ignoreTint);
  static AIErr GetADMRGBColor(AICustomColor const& color, ADMRGBColor& out);
  // As GetADMRGBColor with the tint; RGB colours (and custom colours of RGB kind) then go to
  // CMYK and back, so that the screen shows the printable colour.
  static AIErr GetADMRGBColorInGamut(AIColor const& color, ADMRGBColor& out);

  static AIErr GetAIRGBColor(AIColor const& color, AIRGBColor& out, bool ignoreTint);
  static AIErr GetAIRGBColor(AICustomColor const& color, AIRGBColor& out);
  // The definition of a custom colour handle, as the form above.
  static AIErr GetAIRGBColor(void* customColor, AIRGBColor& out);

  // An RGB colour (kind 5): of the Lab values, and of a colour with its tint.
  static AIColor GetRGBColor(AILabColorStyle const& lab);
  static AIColor GetRGBColor(AIColor const& color);

  // The flag word of a custom colour's definition; 0 for other kinds or when it cannot be read.
  static int32_t GetCustomColorFlag(AIColor const& color);

  static ADMRGBColor GetADMBlackColor();
  static ADMRGBColor GetADMLightGrayColor();
  static ADMRGBColor GetADMWhiteColor();
  // Screen colours of pure inks and of a CMYK sample of four values from 0 to 1.
  static ADMRGBColor GetADMRGBColorFromCyan();
  static ADMRGBColor GetADMRGBColorFromMagenta();
  static ADMRGBColor GetADMRGBColorFromYellow();
  static ADMRGBColor GetADMRGBColorFromBlack();
  static ADMRGBColor GetADMRGBColorFromCMYK(const float* cmyk);

  // The L value (0 to 100) of a colour in Lab: grey, CMYK and RGB colours converted, custom
  // colours by their definition (a Lab one gives its own L, without tint); 0 for other kinds.
  static float GetLightness(AIColor const& color);
  static float GetCyanLightness();
  static float GetMagentaLightness();
  static float GetYellowLightness();
  static float GetBlackLightness();
  static float GetLightnessFromCMYK(const float* cmyk);

  // In place: RGB values to CMYK; Lab values to RGB and then to CMYK.
  static AIErr ConvertRGBToCMYK(AICustomColorUnion& color);
  static AIErr ConvertLABToCMYK(AICustomColorUnion& color);
  // An RGB or Lab definition becomes CMYK (the kind too); a CMYK one stays as it is, one of an
  // unknown kind too (kSPBadParameterError).
  static AIErr ConvertToCMYK(AICustomColor& color);
};
