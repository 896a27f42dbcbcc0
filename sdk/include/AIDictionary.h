// "AI Dictionary Suite": keyed values kept with a document or an art. Dictionaries, arrays and
// entries are counted references: every handle the host gives out is one reference, which the
// plug-in gives back with Release; a handle dies with its last reference.
#pragma once
#include "AIDocumentTypes.h"
#include "AIUnicodeString.h"

#define kAIDictionarySuite "AI Dictionary Suite"

// Kinds of value an entry holds.
typedef int32_t AIEntryType;
#define kNoType 0
#define kIntegerType 1
#define kBooleanType 2
#define kRealType 3
#define kStringType 4  // a UTF-8 byte string
#define kDictType 5
#define kArrayType 6
#define kUnicodeStringType 7

#define kNoSuchKey ((AIErr)0x6E4B6579)    /* 'nKey' the dictionary has no entry of that key */
#define kWrongEntryType ((AIErr)0x77547970) /* 'wTyp' the entry holds another kind of value */

#ifdef __cplusplus
extern "C" {
#endif

typedef const char* AIDictKey;

typedef struct AIDictionarySuite {
  // A new, empty dictionary that belongs to nobody.
  // Host: dictionary required; the caller holds its one reference and releases it.
  AIErr (*CreateDictionary)(AIDictionaryRef* dictionary);
  // Host: dictionary checked.
  AIErr (*AddRef)(AIDictionaryRef dictionary);
  // Host: dictionary checked; the last release frees it and what it holds.
  AIErr (*Release)(AIDictionaryRef dictionary);
  // Host: dictionary checked, size required.
  AIErr (*Size)(AIDictionaryRef dictionary, int32_t* size);
  // Host: dictionary checked, key required (empty: a violation), known required.
  AIErr (*IsKnown)(AIDictionaryRef dictionary, AIDictKey key, AIBoolean* known);
  // Host: dictionary checked, key required (empty: a violation); kNoSuchKey.
  AIErr (*DeleteEntry)(AIDictionaryRef dictionary, AIDictKey key);
  // Host: dictionary checked, key required (empty: a violation), type required; kNoSuchKey.
  AIErr (*GetEntryType)(AIDictionaryRef dictionary, AIDictKey key, AIEntryType* type);
  // The entry of that key as a new entry reference.
  // Host: dictionary checked, key required (empty: a violation), entry required; kNoSuchKey; the caller releases it.
  AIErr (*GetEntry)(AIDictionaryRef dictionary, AIDictKey key, AIEntryRef* entry);
  // Stores the entry's value under key; the caller keeps its reference.
  // Host: dictionary, entry checked, key required (empty: a violation); holding itself: kSPBadParameterError.
  AIErr (*SetEntry)(AIDictionaryRef dictionary, AIDictKey key, AIEntryRef entry);
  // Host: dictionary checked, key required (empty: a violation), value required; kNoSuchKey, kWrongEntryType.
  AIErr (*GetIntegerEntry)(AIDictionaryRef dictionary, AIDictKey key, int32_t* value);
  // Host: dictionary checked, key required (empty: a violation).
  AIErr (*SetIntegerEntry)(AIDictionaryRef dictionary, AIDictKey key, int32_t value);
  // Host: as GetIntegerEntry.
  AIErr (*GetBooleanEntry)(AIDictionaryRef dictionary, AIDictKey key, AIBoolean* value);
  // Host: as SetIntegerEntry.
  AIErr (*SetBooleanEntry)(AIDictionaryRef dictionary, AIDictKey key, AIBoolean value);
  // Host: as GetIntegerEntry.
  AIErr (*GetRealEntry)(AIDictionaryRef dictionary, AIDictKey key, AIReal* value);
  // Host: as SetIntegerEntry.
  AIErr (*SetRealEntry)(AIDictionaryRef dictionary, AIDictKey key, AIReal value);
  // Host: as GetIntegerEntry; value checked too.
  AIErr (*GetUnicodeStringEntry)(AIDictionaryRef dictionary, AIDictKey key, AIUnicodeStringRef value);
  // Host: as SetIntegerEntry; value checked when not null (null is empty); copied.
  AIErr (*SetUnicodeStringEntry)(AIDictionaryRef dictionary, AIDictKey key, AIUnicodeStringRef value);
} AIDictionarySuite;

#ifdef __cplusplus
}
#endif
