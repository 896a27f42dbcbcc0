// "AI Art Style Suite": the art made from another art's appearance.
#pragma once
#include "AIDocumentTypes.h"

#define kAIArtStyleSuite "AI Art Style Suite"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct AIArtStyleSuite {
  // The styled art made from the art's appearance; the art itself when its appearance is its style.
  // Host: art checked, styled required.
  AIErr (*GetArtStyledArt)(AIArtHandle art, AIArtHandle* styledArt);
} AIArtStyleSuite;

#ifdef __cplusplus
}
#endif
