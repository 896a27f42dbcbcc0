// The argument checks every suite that is not about documents makes, and the one way text is
// copied out to the plug-in.
#pragma once
#include <cstddef>
#include <string>

#include "SPTypes.h"
#include "kerbix/Host.h"

namespace kerbix_host {

// A required pointer argument; a null one is a misuse.
inline bool Required(const void* pointer, const char* function) {
  if (pointer) return true;
  H().Violation(std::string(function) + ": null argument");
  return false;
}

// Runs body on the live record of kind T behind a handle, with a required out-pointer.
template <class T, class Out, class Body>
AIErr WithRecord(const void* handle, const char* function, Out* out, Body body) {
  T* record = H().Lookup<T>(handle, function);
  if (!record) return kSPBadHandleError;
  if (!Required(out, function)) return kSPBadParameterError;
  return body(record);
}

// Copies text into the caller's buffer the way every suite does: needed is the size with the
// terminating zero; a buffer that is too small gets nothing and kSPBufferTooSmallError.
AIErr CopyOut(const std::string& text, char* buffer, size_t size, size_t* needed);

}  // namespace kerbix_host
