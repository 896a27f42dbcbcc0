// Feeds arbitrary bytes as a document's packet to the readers of the product's properties and to
// the rewriting of its character references for the XMP toolkit.
#include <cstdint>
#include <string>

#include "XMPElementText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string packet(reinterpret_cast<const char*>(data), size);
  std::string value;
  for (const char* name : {"cutter:JobName", "cutter:Copies", "cutter:Material", "xmp:CutterMaterial"})
    XMPElementText::Find(packet, name, value);
  (void)XMPElementText::DecodeCharacterReferences(packet);
  (void)XMPElementText::DecimalCharacterReferences(packet);
  return 0;
}
