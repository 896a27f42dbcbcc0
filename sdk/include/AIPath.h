// "AI Path Suite": the segments of a path.
#pragma once
#include "AIDocumentTypes.h"

#define kAIPathSuite "AI Path Suite"

#ifdef __cplusplus
extern "C" {
#endif

// An anchor with the handles of the curves coming in and going out.
typedef struct AIPathSegment {
  AIRealPoint p, in, out;
  AIBoolean corner;  // the handles need not be in line
} AIPathSegment;

typedef struct AIPathSuite {
  AIErr (*GetPathSegmentCount)(AIArtHandle path, int16_t* count);
  // Adds segments at the end or drops them from the end; new segments are corners at the last anchor.
  AIErr (*SetPathSegmentCount)(AIArtHandle path, int16_t count);
  // count segments from segNumber on; kSPBadParameterError when they run past the end.
  AIErr (*GetPathSegments)(AIArtHandle path, int16_t segNumber, int16_t count, AIPathSegment* segments);
  // Sets count segments from segNumber on; the path grows when they run past its end.
  AIErr (*SetPathSegments)(AIArtHandle path, int16_t segNumber, int16_t count, const AIPathSegment* segments);
  AIErr (*GetPathClosed)(AIArtHandle path, AIBoolean* closed);
  AIErr (*SetPathClosed)(AIArtHandle path, AIBoolean closed);
  AIErr (*GetPathIsGuide)(AIArtHandle path, AIBoolean* isGuide);
  AIErr (*SetPathIsGuide)(AIArtHandle path, AIBoolean isGuide);
} AIPathSuite;

#ifdef __cplusplus
}
#endif
