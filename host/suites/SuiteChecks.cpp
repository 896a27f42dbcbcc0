/*
 * Copies text out with its terminating zero, setting the needed size first so that refused calls
 * report it.
 */
#include "SuiteChecks.h"

namespace kerbix_host {

AIErr CopyOut(const std::string& text, char* buffer, size_t size, size_t* needed) {
  if (needed) *needed = text.size() + 1;
  if (!buffer || size < text.size() + 1) return kSPBufferTooSmallError;
  text.copy(buffer, text.size());
  buffer[text.size()] = '\0';
  return kSPNoError;
}

}  // namespace kerbix_host
