// What every document suite checks before it touches the model: the current document, handles
// the host gave out and that belong to it, out-pointers, and host strings.
#pragma once
#include <string>

#include "HostObjects.h"
#include "kerbix/Document.h"

namespace kerbix_host {

inline Host& H() { return *Host::Current(); }

// The current document; null (and *err = kNoDocumentErr) when none is open.
inline _AIDocument* CurrentDocument(AIErr* err) {
  _AIDocument* doc = H().Docs().Current();
  if (!doc) *err = kNoDocumentErr;
  return doc;
}

// A required pointer argument; a null one is a misuse.
inline bool Required(const void* pointer, const char* function) {
  if (pointer) return true;
  H().Violation(std::string(function) + ": null argument");
  return false;
}

// Art and layer handles: live, and of the current document, whose art the suites work on.
template <class T>
T* InCurrent(const void* handle, const char* function) {
  T* record = H().Lookup<T>(handle, function);
  if (!record) return nullptr;
  if (record->document != H().Docs().Current()) {
    H().Violation(std::string(function) + ": handle of a document that is not the current one");
    return nullptr;
  }
  return record;
}

inline bool ReadString(AIUnicodeStringRef string, const char* function, std::string& out) {
  auto* record = H().Lookup<_AIUnicodeString>(string, function);
  if (!record) return false;
  out = record->utf8;
  return true;
}

inline bool WriteString(AIUnicodeStringRef string, const char* function, const std::string& text) {
  auto* record = H().Lookup<_AIUnicodeString>(string, function);
  if (!record) return false;
  record->utf8 = text;
  return true;
}

// A memory-suite handle of size bytes, which the plug-in disposes through "AI MdMemory Suite".
void* NewMemoryHandle(size_t size);

// Each family of document suites registers its tables here.
void RegisterArtSuites();
void RegisterLayerSuites();
void RegisterColorSuites();
void RegisterDocumentSuites();
void RegisterDictionarySuites();
void RegisterSupportSuites();

}  // namespace kerbix_host
