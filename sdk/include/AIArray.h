// "AI Array Suite": ordered values for dictionaries (see AIDictionary.h for references).
#pragma once
#include "AIDictionary.h"

#define kAIArraySuite "AI Array Suite"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct AIArraySuite {
  // Host: array required; the caller holds its one reference and releases it.
  AIErr (*CreateArray)(AIArrayRef* array);
  // Host: array checked.
  AIErr (*AddRef)(AIArrayRef array);
  // Host: array checked; the last release frees it and what it holds.
  AIErr (*Release)(AIArrayRef array);
  // Host: array checked, size required.
  AIErr (*Size)(AIArrayRef array, int32_t* size);
  // The i-th value as a new entry reference.
  // Host: array checked, entry required; i outside 0..size-1: kSPBadParameterError; the caller releases it.
  AIErr (*Get)(AIArrayRef array, int32_t i, AIEntryRef* entry);
  // Appends the entry's value; the caller keeps its reference.
  // Host: array and entry checked; a value holding the array answers kSPBadParameterError.
  AIErr (*Append)(AIArrayRef array, AIEntryRef entry);
} AIArraySuite;

#ifdef __cplusplus
}
#endif
