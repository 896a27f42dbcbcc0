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
  // Host: color, customColor required, name checked if given; no document; bad kind: kSPBadParameterError.
  AIErr (*NewCustomColor)(const AICustomColor* color, AIUnicodeStringRef name, AICustomColorHandle* customColor);
  // Deletes it; every path style and swatch using it gets its process colour at the same tint.
  // Host: customColor checked (of the current document).
  AIErr (*DeleteCustomColor)(AICustomColorHandle customColor);
  // Host: customColor checked, color required.
  AIErr (*GetCustomColor)(AICustomColorHandle customColor, AICustomColor* color);
  // Host: customColor checked, color required; a bad kind answers kSPBadParameterError (no violation).
  AIErr (*SetCustomColor)(AICustomColorHandle customColor, const AICustomColor* color);
  // Host: customColor and name checked.
  AIErr (*GetCustomColorName)(AICustomColorHandle customColor, AIUnicodeStringRef name);
  // Host: customColor checked, name when not null (null is empty); copied.
  AIErr (*SetCustomColorName)(AICustomColorHandle customColor, AIUnicodeStringRef name);
  // Replaces name by itself when no custom colour has it, else by the first of "name 2", "name 3", ...
  // that none has.
  // Host: name checked when not null; no document.
  AIErr (*NewCustomColorName)(AIUnicodeStringRef name);
  // Host: count required; no document (count 0).
  AIErr (*CountCustomColors)(int32_t* count);
  // kSPBadParameterError when there is no n-th colour.
  // Host: customColor required; no document; n past the end answers kSPBadParameterError.
  AIErr (*GetNthCustomColor)(int32_t n, AICustomColorHandle* customColor);
  // The first custom colour of exactly that name; null when none.
  // Host: customColor required, name checked when not null; no document.
  AIErr (*GetCustomColorByName)(AIUnicodeStringRef name, AICustomColorHandle* customColor);
  // The colour as a process colour (CMYK, RGB or, for Lab, RGB) with the tint applied.
  // Host: customColor checked, color required.
  AIErr (*ConvertToNonGlobal)(AICustomColorHandle customColor, AIReal tint, AIColor* color);
  // The registration colour that the document uses.
  // Host: customColor required; no document; kSPNotFoundError when there is none.
  AIErr (*GetCurrentRegistrationColor)(AICustomColorHandle* customColor);
  // A new registration colour (kind kCustomFourColor or kCustomThreeColor; RGB takes the first
  // three components), which becomes the current one.
  // Host: customColor required; no document; another kind answers kSPBadParameterError.
  AIErr (*NewRegistrationColor)(AICustomColorHandle* customColor, AIReal cyan, AIReal magenta, AIReal yellow,
                                AIReal black, AICustomColorTag kind);
  // Whether the handle is a live custom colour of the current document; never a violation.
  // Host: valid required; customColor is not checked.
  AIErr (*ValidateCustomColor)(AICustomColorHandle customColor, AIBoolean* valid);
  // Whether something outside the swatches (a path style) uses it.
  // Host: customColor checked, hasUses required.
  AIErr (*HasExternalUses)(AICustomColorHandle customColor, AIBoolean* hasUses);
} AICustomColorSuite;

#ifdef __cplusplus
}
#endif
