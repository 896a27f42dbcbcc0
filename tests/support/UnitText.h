// UTF-16 text of the conversion tests: written as its units, read back up to its zero.
#pragma once
#include <initializer_list>
#include <vector>

#include "SystemTypes.h"

namespace support_test {

using Units = std::vector<UniChar>;

// The units and a zero after them.
inline Units U(std::initializer_list<UniChar> units) {
  Units v(units);
  v.push_back(0);
  return v;
}

// The units of a zero-terminated text, its zero included.
inline Units Read(const UniChar* text) {
  Units v;
  for (; *text; ++text) v.push_back(*text);
  v.push_back(0);
  return v;
}

}  // namespace support_test
