// "AI Matching Art Suite": art of the current document picked by its attributes.
#pragma once
#include "AIDocumentTypes.h"

#define kAIMatchingArtSuite "AI Matching Art Suite"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct AIMatchingArtSuite {
  // The selected art, in document order (layers top to bottom, each layer's art front to back,
  // containers before their contents), as a memory-suite handle to an array of count art handles
  // that the caller disposes; with none selected, count is 0 and matches null.
  // Host: matches and count required; no document; the caller disposes matches (MdMemory).
  AIErr (*GetSelectedArt)(AIArtHandle*** matches, int32_t* count);
} AIMatchingArtSuite;

#ifdef __cplusplus
}
#endif
