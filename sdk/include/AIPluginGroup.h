// "AI Plugin Group Suite": plug-in art, which shows a result made from art the user edits.
#pragma once
#include "AIDocumentTypes.h"

#define kAIPluginGroupSuite "AI Plugin Group Suite"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct AIPluginGroupSuite {
  // The group the user edits; null when there is none.
  // Host: art checked, edit required.
  AIErr (*GetPluginArtEditArt)(AIArtHandle pluginArt, AIArtHandle* editArt);
  // The group the document shows; null when there is none.
  // Host: art checked, result required.
  AIErr (*GetPluginArtResultArt)(AIArtHandle pluginArt, AIArtHandle* resultArt);
} AIPluginGroupSuite;

#ifdef __cplusplus
}
#endif
