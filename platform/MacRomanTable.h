// The MacRoman character set of the text converter service.
#pragma once
#include <cstdint>

namespace platform {

// The Unicode character of every MacRoman byte; 0x00 to 0x7F are ASCII.
extern const uint16_t kMacRomanToUnicode[256];

}  // namespace platform
