// "AI Blend Style Suite": how art blends with what lies below it.
#pragma once
#include "AIDocumentTypes.h"

#define kAIBlendStyleSuite "AI Blend Style Suite"

typedef int32_t AIBlendingMode;
#define kAINormalBlendingMode 0
#define kAIMultiplyBlendingMode 1
#define kAIScreenBlendingMode 2

typedef int32_t AIKnockout;
#define kAIKnockoutOff 0
#define kAIKnockoutOn 1
#define kAIKnockoutInherit 2

#ifdef __cplusplus
extern "C" {
#endif

typedef struct AIBlendStyleSuite {
  // Host: art checked, mode required.
  AIErr (*GetBlendingMode)(AIArtHandle art, AIBlendingMode* mode);
  // Host: art checked; kAINotEditableError.
  AIErr (*SetBlendingMode)(AIArtHandle art, AIBlendingMode mode);
  // 0 transparent to 1 opaque.
  // Host: art checked, opacity required.
  AIErr (*GetOpacity)(AIArtHandle art, AIReal* opacity);
  // Host: art checked; outside 0..1 (or NaN): kSPBadParameterError, no violation; kAINotEditableError.
  AIErr (*SetOpacity)(AIArtHandle art, AIReal opacity);
  // Host: art checked, knockout required.
  AIErr (*GetKnockout)(AIArtHandle art, AIKnockout* knockout);
  // Host: art checked, isolated required.
  AIErr (*GetIsolated)(AIArtHandle art, AIBoolean* isolated);
  // Host: art checked, alphaIsShape required.
  AIErr (*GetAlphaIsShape)(AIArtHandle art, AIBoolean* alphaIsShape);
} AIBlendStyleSuite;

#ifdef __cplusplus
}
#endif
