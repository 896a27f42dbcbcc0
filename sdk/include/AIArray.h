// "AI Array Suite": ordered values for dictionaries (see AIDictionary.h for references).
#pragma once
#include "AIDictionary.h"

#define kAIArraySuite "AI Array Suite"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct AIArraySuite {
  AIErr (*CreateArray)(AIArrayRef* array);
  AIErr (*AddRef)(AIArrayRef array);
  AIErr (*Release)(AIArrayRef array);
  AIErr (*Size)(AIArrayRef array, int32_t* size);
  // The i-th value as a new entry reference.
  AIErr (*Get)(AIArrayRef array, int32_t i, AIEntryRef* entry);
  // Appends the entry's value; the caller keeps its reference.
  AIErr (*Append)(AIArrayRef array, AIEntryRef entry);
} AIArraySuite;

#ifdef __cplusplus
}
#endif
