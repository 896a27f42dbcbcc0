// "SP Plug-ins Suite": what the host knows of a loaded plug-in.
#pragma once
#include "SPTypes.h"

#define kSPPluginsSuite "SP Plug-ins Suite"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct SPPluginsSuite {
  // Sets the name the host shows for the plug-in.
  SPErr (*SetPluginName)(SPPluginRef plugin, const char* name);
  // The name set before, or the bundle's name.
  SPErr (*GetPluginName)(SPPluginRef plugin, const char** name);
  // The plug-in bundle's folder.
  SPErr (*GetPluginFilePath)(SPPluginRef plugin, SPPlatformFileReference* file);
} SPPluginsSuite;

#ifdef __cplusplus
}
#endif
