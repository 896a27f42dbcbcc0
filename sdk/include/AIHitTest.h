// "AI Hit Test Suite": what art lies under a document point.
#pragma once
#include "AIDocumentTypes.h"

#define kAIHitTestSuite "AI Hit Test Suite"

// Requests: what counts as a hit.
#define kAllHitRequest 7  // fills and strokes of any art

#ifdef __cplusplus
extern "C" {
#endif

typedef struct _AIHitRef* AIHitRef;

typedef struct AIHitTestSuite {
  // Tests the art (all art of the current document for null) at the point. The answer lives until
  // it is released or the message in which it was asked ends.
  AIErr (*HitTest)(AIArtHandle art, const AIRealPoint* point, int32_t request, AIHitRef* hit);
  // Whether the answer found art.
  AIBoolean (*IsHit)(AIHitRef hit);
  // The art found, null without a hit.
  AIArtHandle (*GetHitArt)(AIHitRef hit);
  void (*Release)(AIHitRef hit);
} AIHitTestSuite;

#ifdef __cplusplus
}
#endif
