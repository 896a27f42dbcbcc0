// "AI Document View Suite": the window onto the current document. A null view is the current view.
#pragma once
#include "AIDocumentTypes.h"

#define kAIDocumentViewSuite "AI Document View Suite"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct AIDocumentViewSuite {
  // Artwork coordinates (points, y up) to window pixels (y down), rounded to the nearest pixel.
  AIErr (*ArtworkPointToViewPoint)(AIDocumentViewHandle view, const AIRealPoint* artworkPoint, AIPoint* viewPoint);
} AIDocumentViewSuite;

#ifdef __cplusplus
}
#endif
