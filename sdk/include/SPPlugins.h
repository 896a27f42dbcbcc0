// "SP Plug-ins Suite": what the host knows of a loaded plug-in.
#pragma once
#include "SPTypes.h"

#define kSPPluginsSuite "SP Plug-ins Suite"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct SPPluginsSuite {
  // Sets the name the host shows for the plug-in.
  // Host: plugin checked (the loaded plug-in's reference), name required; the host copies it.
  SPErr (*SetPluginName)(SPPluginRef plugin, const char* name);
  // The name set before, or the bundle's name.
  // Host: plugin checked, name required; the text is the host's, valid until the name is set again.
  SPErr (*GetPluginName)(SPPluginRef plugin, const char** name);
  // The plug-in bundle's folder.
  // Host: plugin checked, file required; kSPBufferTooSmallError for a path longer than the record.
  SPErr (*GetPluginFilePath)(SPPluginRef plugin, SPPlatformFileReference* file);
} SPPluginsSuite;

#ifdef __cplusplus
}
#endif
