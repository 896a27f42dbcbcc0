// Feeds arbitrary bytes as a bundle's picture index and turns every entry into its paths.
#include <cstdint>
#include <string>

#include "Qel_PictureIndex.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Qel_PictureIndex::Map map;
  Qel_PictureIndex::Parse(std::string(reinterpret_cast<const char*>(data), size), map);
  for (const auto& entry : map) (void)Qel_PictureIndex::DoubleResolutionPath(entry.second);
  return 0;
}
