// "AI Entry Suite": single values for dictionaries and arrays (see AIDictionary.h for references).
#pragma once
#include "AIDictionary.h"

#define kAIEntrySuite "AI Entry Suite"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct AIEntrySuite {
  // Host: entry checked.
  AIErr (*AddRef)(AIEntryRef entry);
  // Host: entry checked; the last release frees it.
  AIErr (*Release)(AIEntryRef entry);
  // Host: entry checked, type required.
  AIErr (*GetType)(AIEntryRef entry, AIEntryType* type);
  // The array the entry holds, as a new array reference; kWrongEntryType for other values.
  // Host: entry checked, array required; the caller releases the array.
  AIErr (*ToArray)(AIEntryRef entry, AIArrayRef* array);
  // A new entry holding the array.
  // Host: array checked, entry required; the caller releases the entry.
  AIErr (*FromArray)(AIArrayRef array, AIEntryRef* entry);
} AIEntrySuite;

#ifdef __cplusplus
}
#endif
