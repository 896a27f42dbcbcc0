// "AI Placed Suite": placed files.
#pragma once
#include "AIDocumentTypes.h"

#define kAIPlacedSuite "AI Placed Suite"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct AIPlacedSuite {
  // The art the placed file shows; null when the host keeps none for it.
  // Host: placed checked, content required.
  AIErr (*GetPlacedChild)(AIArtHandle placed, AIArtHandle* content);
} AIPlacedSuite;

#ifdef __cplusplus
}
#endif
