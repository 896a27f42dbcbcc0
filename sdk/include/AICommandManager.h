// "AI Command Manager Suite": the host's own commands, found by name and run.
#pragma once
#include "SPTypes.h"

#define kAICommandManagerSuite "AI Command Manager Suite"
#define kAIFitInWindowCommand "fitin"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct AICommandManagerSuite {
  // Looks a host command up by its name.
  // Host: name and commandID required; a command but the fit-in one answers kSPBadParameterError.
  AIErr (*GetCommandIDFromName)(const char* name, int32_t* commandID);
  // Runs the command on the current document ("fitin": the view fits the active artboard).
  // Host: an id GetCommandIDFromName did not give is a violation (kSPBadParameterError); no document.
  AIErr (*PerformCommand)(int32_t commandID);
} AICommandManagerSuite;

#ifdef __cplusplus
}
#endif
