/*
 * Copies one byte beyond the length, so the terminating zero comes along even for an empty text.
 */
#include "VOADM_HeapCopy.h"

#include <cstring>

namespace qVOADM {
namespace internal {

char* HeapCopy(const char* text) {
  if (!text) return nullptr;
  size_t n = std::strlen(text);
  char* copy = new char[n + 1];
  std::memcpy(copy, text, n + 1);
  return copy;
}

}  // namespace internal
}  // namespace qVOADM
