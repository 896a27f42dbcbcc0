// "AI Document View Suite": the window onto the current document. A null view is the current view.
#pragma once
#include "AIDocumentTypes.h"

#define kAIDocumentViewSuite "AI Document View Suite"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct AIDocumentViewSuite {
  // Artwork coordinates (points, y up) to window pixels (y down), rounded to the nearest pixel.
  // Host: both points required; view checked, null: the current one (no document).
  AIErr (*ArtworkPointToViewPoint)(AIDocumentViewHandle view, const AIRealPoint* artworkPoint, AIPoint* viewPoint);
  // The artwork point in the view's centre, and the zoom (window pixels per point).
  // Host: center required; view checked, null: the current one (no document).
  AIErr (*GetDocumentViewCenter)(AIDocumentViewHandle view, AIRealPoint* center);
  // Host: center required and finite (else a violation); view as GetDocumentViewCenter.
  AIErr (*SetDocumentViewCenter)(AIDocumentViewHandle view, const AIRealPoint* center);
  // Host: zoom required; view as GetDocumentViewCenter.
  AIErr (*GetDocumentViewZoom)(AIDocumentViewHandle view, AIReal* zoom);
  // Zooms above 0 only.
  // Host: view as GetDocumentViewCenter; a zoom not above 0 or not finite: kSPBadParameterError only.
  AIErr (*SetDocumentViewZoom)(AIDocumentViewHandle view, AIReal zoom);
  // The artwork the window shows, in artwork coordinates (top above bottom).
  // Host: bounds required; view as GetDocumentViewCenter.
  AIErr (*GetDocumentViewBounds)(AIDocumentViewHandle view, AIRealRect* bounds);
} AIDocumentViewSuite;

#ifdef __cplusplus
}
#endif
