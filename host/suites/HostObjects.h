// The host's own records behind the handles it gives the plug-in.
#pragma once
#include <string>
#include <vector>

#include "SPTypes.h"
#include "kerbix/CoreRecords.h"
#include "kerbix/Host.h"
#include "kerbix/SuiteRegistry.h"
#include "kerbix/UserRecords.h"

struct _AICursor : kerbix_host::HostObject {};

struct _AIFilePath : kerbix_host::HostObject {
  std::string path;
};

struct _AIUnicodeString : kerbix_host::HostObject {
  static constexpr bool kRecycled = true;
  std::string utf8;
};

struct _AIAppContext : kerbix_host::HostObject {};

namespace kerbix_host {

// A required pointer argument; a null one is a misuse.
inline bool Required(const void* pointer, const char* function) {
  if (pointer) return true;
  H().Violation(std::string(function) + ": null argument");
  return false;
}

// Runs body on the live record of kind T behind a handle, with a required out-pointer; every
// suite that is not about documents checks its arguments through this.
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
