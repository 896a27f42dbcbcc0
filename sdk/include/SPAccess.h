// "SP Access Suite": the host's access record of a plug-in.
#pragma once
#include "SPTypes.h"

#define kSPAccessSuite "SP Access Suite"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct SPAccessSuite {
  // The access record of the plug-in; null when the host keeps none for it.
  // Host: access required (nulled first); plugin checked against the loaded plug-in's reference.
  SPErr (*GetPluginAccess)(SPPluginRef plugin, SPAccessRef* access);
} SPAccessSuite;

#ifdef __cplusplus
}
#endif
