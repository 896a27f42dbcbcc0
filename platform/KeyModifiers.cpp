/*
 * Parses the held modifier keys from the environment on each call, giving 0 when the text is
 * unset, empty or not wholly a number.
 */
#include "KeyModifiers.h"
#include "HostSettings.h"

#include <cstdlib>

namespace platform {

uint32_t CurrentKeyModifiers() {
  const char* value = std::getenv(kerbix_sdk::kKeyModifiersSetting);
  if (!value || !*value) return 0;
  char* end = nullptr;
  unsigned long bits = std::strtoul(value, &end, 0);
  if (end == value || *end != '\0') return 0;
  return static_cast<uint32_t>(bits);
}

}  // namespace platform
