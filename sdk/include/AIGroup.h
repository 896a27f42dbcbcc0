// "AI Group Suite": clip groups. In a clip group the clipping paths (attribute kArtIsClipMask)
// mask the group's other art.
#pragma once
#include "AIDocumentTypes.h"

#define kAIGroupSuite "AI Group Suite"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct AIGroupSuite {
  // Host: group checked, clipped required; not a group: kAIWrongArtTypeError.
  AIErr (*GetGroupClipped)(AIArtHandle group, AIBoolean* clipped);
  // Host: group checked; not a group or a layer group: kAIWrongArtTypeError; kAINotEditableError.
  AIErr (*SetGroupClipped)(AIArtHandle group, AIBoolean clipped);
} AIGroupSuite;

#ifdef __cplusplus
}
#endif
