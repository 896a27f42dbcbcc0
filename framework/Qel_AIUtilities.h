// Static host utilities: paths and files.
#pragma once
#include <cstddef>

#include "SPTypes.h"
#include "ai/FilePath.h"

class Qel_AIUtilities {
 public:
  // The path's text as UTF-8 into buffer; 'SMAL' when it needs more than size bytes.
  static AIErr GetUTF8PathFromAIPath(ai::FilePath const& path, char* buffer, size_t size);
  // The plug-in bundle's folder as UTF-8 into buffer.
  static AIErr GetPluginFileSpecification(SPPluginRef plugin, char* buffer, size_t size);
};
