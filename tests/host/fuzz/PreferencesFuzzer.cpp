// Feeds arbitrary bytes to the preferences file's reader and writes what it kept back out.
#include <cstdint>
#include <string>

#include "kerbix/Preferences.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kerbix_host::Preferences prefs;
  std::string error;
  if (prefs.Read(std::string(reinterpret_cast<const char*>(data), size), &error)) {
    std::string text = prefs.Text();
    kerbix_host::Preferences again;
    // What was written is read back whole.
    if (!again.Read(text, &error) || again.Text() != text) __builtin_trap();
  }
  return 0;
}
