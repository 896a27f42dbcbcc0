// "AI Context Suite": the application context a plug-in works in outside a host message.
#pragma once
#include "SPTypes.h"

#define kAIContextSuite "AI Context Suite"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct _AIAppContext* AIAppContextHandle;

typedef struct AIContextSuite {
  // Pushes a context for the plug-in; pops must come in reverse order.
  AIErr (*PushAppContext)(SPPluginRef plugin, AIAppContextHandle* context);
  AIErr (*PopAppContext)(AIAppContextHandle context);
  // Allows (or stops allowing) every change to documents; previous is the former setting.
  AIErr (*AllowAllChanges)(AIBoolean allow, AIBoolean* previous);
} AIContextSuite;

#ifdef __cplusplus
}
#endif
