// "AI Swatch Group Suite": named groups of a swatch list.
#pragma once
#include "AIColor.h"
#include "AIUnicodeString.h"

#define kAISwatchGroupSuite "AI Swatch Group Suite"

// Kinds of swatch group.
#define kAISwatchGroupGeneric 0  // any swatches
#define kAISwatchGroupColorOnly 1

#ifdef __cplusplus
extern "C" {
#endif

typedef struct AISwatchGroupSuite {
  // A new, unnamed group at position in the list of groups (-1 or past the end: at the end).
  // Host: list checked, group required; another kind answers kSPBadParameterError.
  AIErr (*NewSwatchGroup)(AISwatchListRef list, int32_t kind, int32_t position, AISwatchGroupRef* group);
  // The first group of exactly that name; null when none.
  // Host: list checked, group required, name checked when not null.
  AIErr (*GetSwatchGroupByName)(AISwatchListRef list, AIUnicodeStringRef name, AISwatchGroupRef* group);
  // Host: list checked, count required.
  AIErr (*CountSwatchGroups)(AISwatchListRef list, int32_t* count);
  // Host: list checked, group required; n past the end answers kSPBadParameterError.
  AIErr (*GetNthSwatchGroup)(AISwatchListRef list, int32_t n, AISwatchGroupRef* group);
  // Host: group and name checked.
  AIErr (*GetSwatchGroupName)(AISwatchGroupRef group, AIUnicodeStringRef name);
  // Host: group checked, name when not null (null is empty).
  AIErr (*SetSwatchGroupName)(AISwatchGroupRef group, AIUnicodeStringRef name);
  // Host: group checked, count required.
  AIErr (*CountSwatches)(AISwatchGroupRef group, int32_t* count);
  // Host: group checked, swatch required; n past the end gives null.
  AIErr (*GetNthSwatch)(AISwatchGroupRef group, int32_t n, AISwatchRef* swatch);
  // A new swatch of that colour in the group, at position among the group's swatches (0 first;
  // -1 or past the end: after the last); named after the custom colour it shows, else unnamed.
  // Host: group checked, color and swatch required; a colour of another document is a violation.
  AIErr (*NewSwatch)(AISwatchGroupRef group, const AIColor* color, int32_t position, AISwatchRef* swatch);
} AISwatchGroupSuite;

#ifdef __cplusplus
}
#endif
