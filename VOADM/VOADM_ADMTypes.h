// The toolkit's plain value types that the framework's utilities fill: unit codes and screen
// colours.
#pragma once
#include <cstdint>

// A unit code of the toolkit (1 pt, 2 in, 3 mm, 4 cm, 5 pc, 6 %, 7 degrees, 10 px, ...).
typedef int32_t ADMUnits;

// A screen colour: three 16-bit channels, 0 to 65535.
struct ADMRGBColor {
  uint16_t red = 0;
  uint16_t green = 0;
  uint16_t blue = 0;
};
