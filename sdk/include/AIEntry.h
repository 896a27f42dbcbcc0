// "AI Entry Suite": single values for dictionaries and arrays (see AIDictionary.h for references).
#pragma once
#include "AIDictionary.h"

#define kAIEntrySuite "AI Entry Suite"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct AIEntrySuite {
  AIErr (*AddRef)(AIEntryRef entry);
  AIErr (*Release)(AIEntryRef entry);
  AIErr (*GetType)(AIEntryRef entry, AIEntryType* type);
  // The array the entry holds, as a new array reference; kWrongEntryType for other values.
  AIErr (*ToArray)(AIEntryRef entry, AIArrayRef* array);
  // A new entry holding the array.
  AIErr (*FromArray)(AIArrayRef array, AIEntryRef* entry);
} AIEntrySuite;

#ifdef __cplusplus
}
#endif
