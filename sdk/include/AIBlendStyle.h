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
  AIErr (*GetBlendingMode)(AIArtHandle art, AIBlendingMode* mode);
  AIErr (*SetBlendingMode)(AIArtHandle art, AIBlendingMode mode);
  // 0 transparent to 1 opaque.
  AIErr (*GetOpacity)(AIArtHandle art, AIReal* opacity);
  AIErr (*SetOpacity)(AIArtHandle art, AIReal opacity);
  AIErr (*GetKnockout)(AIArtHandle art, AIKnockout* knockout);
  AIErr (*GetIsolated)(AIArtHandle art, AIBoolean* isolated);
  AIErr (*GetAlphaIsShape)(AIArtHandle art, AIBoolean* alphaIsShape);
} AIBlendStyleSuite;

#ifdef __cplusplus
}
#endif
