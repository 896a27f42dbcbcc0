// "AI Command Manager Suite": acquired with the framework's base suites; nothing of it is called yet.
#pragma once
#include "SPTypes.h"

#define kAICommandManagerSuite "AI Command Manager Suite"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct AICommandManagerSuite {
  // Looks a host command up by its name.
  AIErr (*GetCommandIDFromName)(const char* name, int32_t* commandID);
} AICommandManagerSuite;

#ifdef __cplusplus
}
#endif
