// The record every host message begins with, and the callers and selectors of the interface.
#pragma once
#include "SPTypes.h"

#ifdef __cplusplus
extern "C" {
#endif

struct SPBasicSuite;

typedef struct SPMessageData {
  int32_t SPCheck;              // kSPValidSPMessageData when the record is sound
  SPPluginRef self;             // the host's reference to this plug-in
  void* globals;                // the plug-in's globals, kept by the host between messages
  struct SPBasicSuite* basic;   // the host's basic suite
} SPMessageData;

#ifdef __cplusplus
}
#endif

#define kSPInterfaceCaller "SP Interface"
#define kSPInterfaceStartupSelector "Startup"
#define kSPInterfaceShutdownSelector "Shutdown"
