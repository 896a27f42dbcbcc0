// "AI Runtime Suite": what the host tells about itself.
#pragma once
#include "SPTypes.h"

#define kAIRuntimeSuite "AI Runtime Suite"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct AIRuntimeSuite {
  // The host's version: major.minor.revision.
  AIErr (*GetAppMajorVersion)(int32_t* major);
  AIErr (*GetAppMinorVersion)(int32_t* minor);
  AIErr (*GetAppRevisionVersion)(int32_t* revision);
} AIRuntimeSuite;

#ifdef __cplusplus
}
#endif
