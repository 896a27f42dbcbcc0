// "AI Real Math Suite": rectangle arithmetic. Rectangles have the y axis up (bottom < top); one
// with left > right or bottom > top is empty (see AIDocumentTypes.h).
#pragma once
#include "AIDocumentTypes.h"

#define kAIRealMathSuite "AI Real Math Suite"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct AIRealMathSuite {
  // The smallest rectangle holding both; when one is empty, the other.
  // Host: a, b and result required (nothing written).
  void (*AIRealRectUnion)(const AIRealRect* a, const AIRealRect* b, AIRealRect* result);
  // The common part of both, written in any case; true when it is not empty (touching
  // rectangles have a common edge or corner).
  // Host: a, b and result required (false).
  AIBoolean (*AIRealRectIntersect)(const AIRealRect* a, const AIRealRect* b, AIRealRect* result);
  // True when inner lies inside outer, edges included.
  // Host: inner and outer required (false).
  AIBoolean (*AIRealRectInAIRealRect)(const AIRealRect* inner, const AIRealRect* outer);
} AIRealMathSuite;

#ifdef __cplusplus
}
#endif
