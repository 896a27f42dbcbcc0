// Static host utilities: paths, files and the bundle's pictures.
#pragma once
#include <cstddef>
#include <string>

#include "SPTypes.h"
#include "ai/FilePath.h"

class Qel_AIUtilities {
 public:
  // The path's text as UTF-8 into buffer; 'SMAL' when it needs more than size bytes.
  static AIErr GetUTF8PathFromAIPath(ai::FilePath const& path, char* buffer, size_t size);
  // The plug-in bundle's folder as UTF-8 into buffer.
  static AIErr GetPluginFileSpecification(SPPluginRef plugin, char* buffer, size_t size);
  // The system's shared user data folder followed by "/Orbane"; empty when there is none.
  static std::string GetSharedUserFolder();
  // Whether the bundle has both the light (id + 1000) and the dark (id + 2000) picture.
  static bool HasDualPNGResource(SPPluginRef plugin, int32_t id);
};
