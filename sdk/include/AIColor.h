// Colour values: the colour of a fill or stroke, and the definition of a custom (global) colour.
#pragma once
#include "AIDocumentTypes.h"

#ifdef __cplusplus
extern "C" {
#endif

// Kinds of AIColor. The stand-in host holds grey, CMYK, pattern, custom, RGB and none colours;
// it refuses gradients (it keeps no gradients).
typedef int16_t AIColorTag;
#define kGrayColor 0
#define kFourColor 1
#define kPattern 2
#define kCustomColor 3
#define kGradient 4
#define kThreeColor 5
#define kNoneColor 6

typedef struct AIGrayColorStyle {
  AIReal gray;  // 0 white, 1 black
} AIGrayColorStyle;

typedef struct AIFourColorStyle {
  AIReal cyan, magenta, yellow, black;  // 0 to 1
} AIFourColorStyle;

typedef struct AIThreeColorStyle {
  AIReal red, green, blue;  // 0 to 1
} AIThreeColorStyle;

typedef struct AICustomColorStyle {
  AICustomColorHandle color;
  AIReal tint;  // 0 the full colour, 1 white
} AICustomColorStyle;

typedef struct AIPatternStyle {
  AIPatternHandle pattern;
  AIRealMatrix transform;
} AIPatternStyle;

typedef struct AIGradientStyle {
  void* gradient;
  AIRealPoint origin;
  AIReal angle, length;
} AIGradientStyle;

typedef union AIColorUnion {
  AIGrayColorStyle g;
  AIFourColorStyle f;
  AIThreeColorStyle rgb;
  AICustomColorStyle c;
  AIPatternStyle p;
  AIGradientStyle b;
} AIColorUnion;

typedef struct AIColor {
  AIColorTag kind;
  AIColorUnion c;
} AIColor;

// Kinds of a custom colour's definition.
typedef int16_t AICustomColorTag;
#define kCustomFourColor 0
#define kCustomThreeColor 1
#define kCustomLabColor 2

// Flags of a custom colour.
typedef int16_t AICustomColorFlags;
#define kCustomSpotColor 0x1
#define kCustomRegistrationColor 0x2

typedef struct AILabColorStyle {
  AIReal l, a, b;  // L 0 to 100, a and b -128 to 127
} AILabColorStyle;

typedef union AICustomColorUnion {
  AIFourColorStyle f;
  AIThreeColorStyle rgb;
  AILabColorStyle lab;
} AICustomColorUnion;

typedef struct AICustomColor {
  AICustomColorTag kind;
  AICustomColorUnion c;
  AICustomColorFlags flag;
} AICustomColor;

#ifdef __cplusplus
}
#endif
