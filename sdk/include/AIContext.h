// "AI Context Suite": the host's application context around calls that reach a plug-in outside a
// host message (its run loop, its panel callbacks).
#pragma once
#include "SPTypes.h"

#define kAIContextSuite "AI Context Suite"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct _AIAppContext* AIAppContextHandle;

typedef struct AIContextSuite {
  // Makes the host's application context current for the plug-in; the handle given out pops it.
  // Host: context required (nulled first), plugin checked; the context is popped by the caller.
  AIErr (*PushAppContext)(SPPluginRef plugin, AIAppContextHandle* context);
  // Ends a pushed context; contexts end in the reverse order of their pushes.
  // Host: context checked; popping any but the innermost is a violation (kSPBadParameterError).
  AIErr (*PopAppContext)(AIAppContextHandle context);
  // Allows (or stops allowing) every change to documents; previous is the former setting.
  // Host: previous required.
  AIErr (*AllowAllChanges)(AIBoolean allow, AIBoolean* previous);
} AIContextSuite;

#ifdef __cplusplus
}
#endif
