// "AI Runtime Suite": what the host tells about itself.
#pragma once
#include "SPTypes.h"

#define kAIRuntimeSuite "AI Runtime Suite"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct AIRuntimeSuite {
  // The host's version: major.minor.revision.
  // Host: major required.
  AIErr (*GetAppMajorVersion)(int32_t* major);
  // Host: minor required.
  AIErr (*GetAppMinorVersion)(int32_t* minor);
  // Host: revision required.
  AIErr (*GetAppRevisionVersion)(int32_t* revision);
} AIRuntimeSuite;

#ifdef __cplusplus
}
#endif
