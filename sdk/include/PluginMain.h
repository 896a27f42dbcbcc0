// The plug-in's one entry point and its table of suites, both exported by the bundle.
#pragma once
#include "SPTypes.h"

#ifdef __cplusplus
extern "C" {
#endif

// Every host message: caller and selector name it, message points at a record that begins
// with SPMessageData. Returns 0 or a host error code.
// Host: called on its one thread; the record is the host's, valid during the call; notifications
// queued meanwhile and hit results end when the outermost message returns.
typedef SPErr (*PluginMainProc)(const char* caller, const char* selector, void* message);

#define kPluginMainSymbol "PluginMain"
#define kAIimportsSymbol "AIimports"

// One entry of the plug-in's suite table.
typedef struct ImportSuite {
  const char* name;    // the suite's host name
  int32_t version;     // the version asked for
  void* suite;         // address of the process-wide pointer the code calls through
  uint8_t inList;      // whether the suite is on the acquire list
} ImportSuite;

#ifdef __cplusplus
}
#endif
