// "AI Mask Suite": opacity masks. A mask is a counted reference (see AIDictionary.h).
#pragma once
#include "AIDocumentTypes.h"

#define kAIMaskSuite "AI Mask Suite"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct AIMaskSuite {
  // The art's opacity mask; null when it has none.
  // Host: art checked, mask required (null without one); the caller releases it.
  AIErr (*GetMask)(AIArtHandle art, AIMaskRef* mask);
  // Host: mask checked.
  AIErr (*Release)(AIMaskRef mask);
  // The art that makes the mask.
  // Host: mask checked, art required.
  AIErr (*GetArt)(AIMaskRef mask, AIArtHandle* art);
} AIMaskSuite;

#ifdef __cplusplus
}
#endif
