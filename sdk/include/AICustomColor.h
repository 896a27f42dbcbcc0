// "AI Custom Color Suite": the custom (global) colours of the current document.
#pragma once
#include "AIColor.h"
#include "AIUnicodeString.h"

#define kAICustomColorSuite "AI Custom Color Suite"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct AICustomColorSuite {
  // A new custom colour of the current document; names need not be unique.
  AIErr (*NewCustomColor)(const AICustomColor* color, AIUnicodeStringRef name, AICustomColorHandle* customColor);
  // Deletes it; every path style and swatch using it gets its process colour at the same tint.
  AIErr (*DeleteCustomColor)(AICustomColorHandle customColor);
  AIErr (*GetCustomColor)(AICustomColorHandle customColor, AICustomColor* color);
  AIErr (*SetCustomColor)(AICustomColorHandle customColor, const AICustomColor* color);
  AIErr (*GetCustomColorName)(AICustomColorHandle customColor, AIUnicodeStringRef name);
  AIErr (*SetCustomColorName)(AICustomColorHandle customColor, AIUnicodeStringRef name);
  // Replaces name by itself when no custom colour has it, else by the first of "name 2", "name 3", ...
  // that none has.
  AIErr (*NewCustomColorName)(AIUnicodeStringRef name);
  AIErr (*CountCustomColors)(int32_t* count);
  // kSPBadParameterError when there is no n-th colour.
  AIErr (*GetNthCustomColor)(int32_t n, AICustomColorHandle* customColor);
  // The first custom colour of exactly that name; null when none.
  AIErr (*GetCustomColorByName)(AIUnicodeStringRef name, AICustomColorHandle* customColor);
  // The colour as a process colour (CMYK, RGB or, for Lab, RGB) with the tint applied.
  AIErr (*ConvertToNonGlobal)(AICustomColorHandle customColor, AIReal tint, AIColor* color);
  // The registration colour that the document uses.
  AIErr (*GetCurrentRegistrationColor)(AICustomColorHandle* customColor);
  // A new registration colour (kind kCustomFourColor or kCustomThreeColor; RGB takes the first
  // three components), which becomes the current one.
  AIErr (*NewRegistrationColor)(AICustomColorHandle* customColor, AIReal cyan, AIReal magenta, AIReal yellow,
                                AIReal black, AICustomColorTag kind);
  // Whether the handle is a live custom colour of the current document; never a violation.
  AIErr (*ValidateCustomColor)(AICustomColorHandle customColor, AIBoolean* valid);
  // Whether something outside the swatches (a path style) uses it.
  AIErr (*HasExternalUses)(AICustomColorHandle customColor, AIBoolean* hasUses);
} AICustomColorSuite;

#ifdef __cplusplus
}
#endif
