// "AI User Suite": the parts of the host's user interface services the plug-in calls.
#pragma once
#include "SPTypes.h"

#define kAIUserSuite "AI User Suite"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct _AICursor* AICursorResourceMgr;

typedef struct AIUserSuite {
  // A cursor object that shows the plug-in's own cursor pictures.
  AIErr (*CreateCursorResourceMgr)(SPPluginRef plugin, AICursorResourceMgr* manager);
  // Shows the bundle's cursor picture of that resource id.
  AIErr (*SetCursor)(int32_t resourceID, AICursorResourceMgr manager);
  AIErr (*DisposeCursorResourceMgr)(AICursorResourceMgr manager);
} AIUserSuite;

#ifdef __cplusplus
}
#endif
