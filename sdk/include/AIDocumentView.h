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
  // The view's zoom factor (1: one point a pixel); a new one must be above 0.
  AIErr (*GetDocumentViewZoom)(AIDocumentViewHandle view, AIReal* zoom);
  AIErr (*SetDocumentViewZoom)(AIDocumentViewHandle view, AIReal zoom);
} AIDocumentViewSuite;

#ifdef __cplusplus
}
#endif
