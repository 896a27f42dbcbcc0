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
  AIErr (*CreateDictionary)(AIDictionaryRef* dictionary);
  AIErr (*AddRef)(AIDictionaryRef dictionary);
  AIErr (*Release)(AIDictionaryRef dictionary);
  AIErr (*Size)(AIDictionaryRef dictionary, int32_t* size);
  AIErr (*IsKnown)(AIDictionaryRef dictionary, AIDictKey key, AIBoolean* known);
  AIErr (*DeleteEntry)(AIDictionaryRef dictionary, AIDictKey key);
  AIErr (*GetEntryType)(AIDictionaryRef dictionary, AIDictKey key, AIEntryType* type);
  // The entry of that key as a new entry reference.
  AIErr (*GetEntry)(AIDictionaryRef dictionary, AIDictKey key, AIEntryRef* entry);
  // Stores the entry's value under key; the caller keeps its reference.
  AIErr (*SetEntry)(AIDictionaryRef dictionary, AIDictKey key, AIEntryRef entry);
  AIErr (*GetIntegerEntry)(AIDictionaryRef dictionary, AIDictKey key, int32_t* value);
  AIErr (*SetIntegerEntry)(AIDictionaryRef dictionary, AIDictKey key, int32_t value);
  AIErr (*GetBooleanEntry)(AIDictionaryRef dictionary, AIDictKey key, AIBoolean* value);
  AIErr (*SetBooleanEntry)(AIDictionaryRef dictionary, AIDictKey key, AIBoolean value);
  AIErr (*GetRealEntry)(AIDictionaryRef dictionary, AIDictKey key, AIReal* value);
  AIErr (*SetRealEntry)(AIDictionaryRef dictionary, AIDictKey key, AIReal value);
  AIErr (*GetUnicodeStringEntry)(AIDictionaryRef dictionary, AIDictKey key, AIUnicodeStringRef value);
  AIErr (*SetUnicodeStringEntry)(AIDictionaryRef dictionary, AIDictKey key, AIUnicodeStringRef value);
} AIDictionarySuite;

#ifdef __cplusplus
}
#endif
