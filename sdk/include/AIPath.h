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
  // Host: count required, path checked; not a path: kAIWrongArtTypeError.
  AIErr (*GetPathSegmentCount)(AIArtHandle path, int16_t* count);
  // Adds segments at the end or drops them from the end; new segments are corners at the last anchor.
  // Host: path checked; not a path: kAIWrongArtTypeError; a negative count kSPBadParameterError; kAINotEditableError.
  AIErr (*SetPathSegmentCount)(AIArtHandle path, int16_t count);
  // count segments from segNumber on; kSPBadParameterError when they run past the end.
  // Host: path checked, segments required when count > 0; a range past the end: kSPBadParameterError.
  AIErr (*GetPathSegments)(AIArtHandle path, int16_t segNumber, int16_t count, AIPathSegment* segments);
  // Sets count segments from segNumber on; the path grows when they run past its end.
  // Host: path checked, segments required when count > 0; a point not finite is a violation.
  AIErr (*SetPathSegments)(AIArtHandle path, int16_t segNumber, int16_t count, const AIPathSegment* segments);
  // Host: closed required, path checked; not a path: kAIWrongArtTypeError.
  AIErr (*GetPathClosed)(AIArtHandle path, AIBoolean* closed);
  // Host: path checked; not a path: kAIWrongArtTypeError; kAINotEditableError.
  AIErr (*SetPathClosed)(AIArtHandle path, AIBoolean closed);
  // Host: isGuide required, path checked; not a path: kAIWrongArtTypeError.
  AIErr (*GetPathIsGuide)(AIArtHandle path, AIBoolean* isGuide);
  // Host: path checked; not a path: kAIWrongArtTypeError; kAINotEditableError.
  AIErr (*SetPathIsGuide)(AIArtHandle path, AIBoolean isGuide);
} AIPathSuite;

#ifdef __cplusplus
}
#endif
