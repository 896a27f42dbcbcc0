// "AI Group Suite": clip groups. In a clip group the clipping paths (attribute kArtIsClipMask)
// mask the group's other art.
#pragma once
#include "AIDocumentTypes.h"

#define kAIGroupSuite "AI Group Suite"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct AIGroupSuite {
  AIErr (*GetGroupClipped)(AIArtHandle group, AIBoolean* clipped);
  AIErr (*SetGroupClipped)(AIArtHandle group, AIBoolean clipped);
} AIGroupSuite;

#ifdef __cplusplus
}
#endif
