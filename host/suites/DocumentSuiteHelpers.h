// What every document suite checks before it touches the model: the current document, handles
// the host gave out and that belong to it, out-pointers, and host strings.
#pragma once
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include "AIDocument.h"
#include "SuiteChecks.h"
#include "SuiteRecords.h"
#include "kerbix/DocumentRecords.h"
#include "kerbix/Documents.h"

namespace kerbix_host {

// The current document; null (and *err = kNoDocumentErr) when none is open.
inline _AIDocument* CurrentDocument(AIErr* err) {
  _AIDocument* doc = H().Docs().Current();
  if (!doc) *err = kNoDocumentErr;
  return doc;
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

// Runs body on the record of a live handle of the current document.
template <class T, class Body>
AIErr WithCurrent(const void* handle, const char* function, Body body) {
  T* record = InCurrent<T>(handle, function);
  if (!record) return kSPBadHandleError;
  return body(record);
}

// The same with a required out-pointer.
template <class T, class Out, class Body>
AIErr WithCurrent(const void* handle, const char* function, Out* out, Body body) {
  T* record = InCurrent<T>(handle, function);
  if (!record) return kSPBadHandleError;
  if (!Required(out, function)) return kSPBadParameterError;
  return body(record);
}

// Coordinates, sizes, angles and matrices from the plug-in: a number that is not finite is a misuse,
// refused before anything is stored (it could neither be measured nor saved).
inline bool Finite(const char* function, std::initializer_list<double> values) {
  for (double v : values)
    if (!std::isfinite(v)) {
      H().Violation(std::string(function) + ": a number that is not finite");
      return false;
    }
  return true;
}

inline bool Finite(const char* function, const AIRealPoint& p) { return Finite(function, {p.h, p.v}); }

inline bool Finite(const char* function, const AIRealRect& r) {
  return Finite(function, {r.left, r.top, r.right, r.bottom});
}

inline bool Finite(const char* function, const AIRealMatrix& m) {
  return Finite(function, {m.a, m.b, m.c, m.d, m.tx, m.ty});
}

// The item step places after item in list (before it for a negative step); null past the ends.
template <class List, class T>
typename List::value_type StepInList(const List& list, const T* item, int step) {
  auto it = std::find(list.begin(), list.end(), item);
  if (it == list.end()) return nullptr;
  std::ptrdiff_t at = (it - list.begin()) + step;
  if (at < 0 || at >= static_cast<std::ptrdiff_t>(list.size())) return nullptr;
  return list[static_cast<size_t>(at)];
}

// A string passed in; a null one is the empty text, as an empty ai::UnicodeString holds none.
inline bool ReadString(AIUnicodeStringRef string, const char* function, std::string& out) {
  if (!string) {
    out.clear();
    return true;
  }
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

// The document suite's write (AIDocument.h), PdfWriteSuite.cpp.
AIErr WriteDocumentWithOptions(AIFilePathRef file, const char* formatName, int32_t formatOptions,
                               AIBoolean replaceExisting, AIBoolean rememberOptions,
                               const AIDocumentWriteOptions* options);

}  // namespace kerbix_host
