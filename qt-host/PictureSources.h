// Where the built-in pictures come from: the host's own bundles, by identifier, or the pictures
// compiled into the plug-in.
#pragma once
#include <cstdint>
#include <string>

namespace VOADMQtManager {

enum PictureSource : int32_t { kHostApplication = 0, kHostFramework = 1, kHostPlugin = 2, kCompiledIn = 3 };

// The identifier of the host bundle that holds pictures of that source and bundle part; empty
// for compiled-in pictures.
inline std::string PictureBundleIdentifier(PictureSource source, const char* part) {
  switch (source) {
    case kHostApplication:
      return "com.adobe.illustrator";
    case kHostFramework:
      return std::string("com.adobe.") + (part ? part : "") + ".framework";
    case kHostPlugin:
      return std::string("com.adobe.illustrator.plugins.") + (part ? part : "");
    case kCompiledIn:
      break;
  }
  return std::string();
}

}  // namespace VOADMQtManager
