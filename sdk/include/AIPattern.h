// "AI Pattern Suite": the patterns that fill or stroke paths.
#pragma once
#include "AIDocumentTypes.h"

#define kAIPatternSuite "AI Pattern Suite"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct AIPatternSuite {
  // The art a pattern tiles.
  // Host: pattern checked, art required; a symbol: kSPBadParameterError.
  AIErr (*GetPatternArt)(AIPatternHandle pattern, AIArtHandle* art);
} AIPatternSuite;

#ifdef __cplusplus
}
#endif
