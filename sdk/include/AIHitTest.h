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
  // Host: point and hit required; a point not finite is a violation; art checked when not null; no document.
  AIErr (*HitTest)(AIArtHandle art, const AIRealPoint* point, int32_t request, AIHitRef* hit);
  // Whether the answer found art.
  // Host: hit checked (null, never given or released: a violation, answering false).
  AIBoolean (*IsHit)(AIHitRef hit);
  // The art found, null without a hit.
  // Host: hit checked as in IsHit (a bad one answers null).
  AIArtHandle (*GetHitArt)(AIHitRef hit);
  // Host: hit checked as in IsHit; the result is dead afterwards.
  void (*Release)(AIHitRef hit);
} AIHitTestSuite;

#ifdef __cplusplus
}
#endif
