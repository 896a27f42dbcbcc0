// "AI Dictionary Suite", "AI Entry Suite" and "AI Array Suite": counted references to keyed and
// ordered values; a change to a dictionary of a document (or of its art) is a change to it.
#include "AIArray.h"
#include "AIDictionary.h"
#include "AIEntry.h"
#include "DocumentSuiteHelpers.h"
#include "kerbix/Dictionaries.h"
#include "kerbix/DocumentRecords.h"
#include "kerbix/SuiteFamilies.h"

namespace kerbix_host {
namespace {

// Gives plug-ins dictionaries, arrays and entries as counted handles. An entry is a box around one
// value and carries values between containers. Dictionary setters build or take a value and pass
// it to Store, while the getters find theirs through Fetch. A container or entry that holds a
// value keeps its own reference to the dictionary or array inside, so a value is retained when
// copied in and released when dropped. Changes to a container end with DictionaryChanged or
// ArrayChanged.
_AIDictionary* DictOf(AIDictionaryRef dictionary, const char* function) {
  return H().Lookup<_AIDictionary>(dictionary, function);
}

bool Key(AIDictKey key, const char* function) {
  if (!Required(key, function)) return false;
  if (*key == '\0') {
    H().Violation(std::string(function) + ": empty key");
    return false;
  }
  return true;
}

// Whether holding value would make the dictionary hold itself.
bool Contains(const DictValue& value, const void* target, int depth = 0) {
  // Nesting deeper than 1000 levels is treated as a cycle, which bounds the recursion; the callers
  // then refuse the value.
  if (depth > 1000) return true;
  if (value.dictionary) {
    // If B already holds A, storing B in A walks from B to its entries, meets A and returns true.
    // Such a loop has to be refused because its counted references would keep each other above
    // zero.
    if (value.dictionary == target) return true;
    for (const auto& [key, v] : value.dictionary->entries)
      if (Contains(v, target, depth + 1)) return true;
  }
  if (value.array) {
    if (value.array == target) return true;
    for (const auto& v : value.array->items)
      if (Contains(v, target, depth + 1)) return true;
  }
  return false;
}

// Stores a copy of value (one more reference to what it holds) under key.
AIErr Store(_AIDictionary* dict, const std::string& key, const DictValue& value) {
  // Refused before a reference is taken or the dictionary touched, so there is nothing to undo.
  if (Contains(value, dict)) return kSPBadParameterError;
  // The new reference is taken before the old value is released. Storing again an array that this
  // key already holds, with 2 references, goes to 3 and back to 2, and never passes through a
  // state where the array could be freed.
  Retain(value);
  Adopt(value, dict->document, dict->recorded);
  auto it = dict->entries.find(key);
  if (it != dict->entries.end()) {
    // The old value is copied out and its slot overwritten before the release, so the dictionary
    // never points at something already freed.
    DictValue old = it->second;
    it->second = value;
    ReleaseValue(old);
  } else {
    dict->entries[key] = value;
  }
  DictionaryChanged(dict);
  return kSPNoError;
}

// The value of key when it is of that type.
AIErr Fetch(AIDictionaryRef dictionary, AIDictKey key, AIEntryType type, const void* out, const char* function,
            const DictValue** value) {
  // The value handed back points into the dictionary's own storage, so callers must copy from it
  // before that entry is changed or deleted.
  _AIDictionary* dict = DictOf(dictionary, function);
  if (!dict) return kSPBadHandleError;
  if (!Key(key, function) || !Required(out, function)) return kSPBadParameterError;
  auto it = dict->entries.find(key);
  if (it == dict->entries.end()) return kNoSuchKey;
  // kNoType accepts whatever is stored. Otherwise the types must match exactly: GetRealEntry on a
  // key set by SetIntegerEntry returns kWrongEntryType, with no conversion.
  if (type != kNoType && it->second.type != type) return kWrongEntryType;
  *value = &it->second;
  return kSPNoError;
}

// Counted references, the same for dictionaries and arrays.
void ReleaseRecord(_AIDictionary* dictionary) { ReleaseDictionary(dictionary); }
void ReleaseRecord(_AIArray* array) { ReleaseArray(array); }
size_t SizeOf(const _AIDictionary* dictionary) { return dictionary->entries.size(); }
size_t SizeOf(const _AIArray* array) { return array->items.size(); }

template <class T>
AIErr AddRefOf(const void* handle, const char* function) {
  T* record = H().Lookup<T>(handle, function);
  if (!record) return kSPBadHandleError;
  ++record->refs;
  return kSPNoError;
}

// T selects the ReleaseRecord overload. There is none for _AIEntry, so EntryRelease does its own
// counting.
template <class T>
AIErr ReleaseOf(const void* handle, const char* function) {
  T* record = H().Lookup<T>(handle, function);
  if (!record) return kSPBadHandleError;
  ReleaseRecord(record);
  return kSPNoError;
}

template <class T>
AIErr SizeOfHandle(const void* handle, int32_t* size, const char* function) {
  T* record = H().Lookup<T>(handle, function);
  if (!record) return kSPBadHandleError;
  if (!Required(size, function)) return kSPBadParameterError;
  *size = static_cast<int32_t>(SizeOf(record));
  return kSPNoError;
}

// A new dictionary starts with no document. When it is later stored in another container, the
// holder's document is passed to Adopt along with it.
AIErr CreateDictionary(AIDictionaryRef* dictionary) {
  if (!Required(dictionary, "CreateDictionary")) return kSPBadParameterError;
  *dictionary = NewDictionary(nullptr, true);
  return kSPNoError;
}

AIErr DictAddRef(AIDictionaryRef dictionary) { return AddRefOf<_AIDictionary>(dictionary, "Dictionary AddRef"); }
AIErr DictRelease(AIDictionaryRef dictionary) { return ReleaseOf<_AIDictionary>(dictionary, "Dictionary Release"); }
AIErr Size(AIDictionaryRef dictionary, int32_t* size) {
  return SizeOfHandle<_AIDictionary>(dictionary, size, "Dictionary Size");
}

// An absent key is a normal answer here, false with kSPNoError, where the getters return
// kNoSuchKey.
AIErr IsKnown(AIDictionaryRef dictionary, AIDictKey key, AIBoolean* known) {
  _AIDictionary* dict = DictOf(dictionary, "Dictionary IsKnown");
  if (!dict) return kSPBadHandleError;
  if (!Key(key, "Dictionary IsKnown") || !Required(known, "Dictionary IsKnown")) return kSPBadParameterError;
  *known = dict->entries.count(key) > 0;
  return kSPNoError;
}

AIErr DeleteEntry(AIDictionaryRef dictionary, AIDictKey key) {
  _AIDictionary* dict = DictOf(dictionary, "Dictionary DeleteEntry");
  if (!dict) return kSPBadHandleError;
  if (!Key(key, "Dictionary DeleteEntry")) return kSPBadParameterError;
  auto it = dict->entries.find(key);
  if (it == dict->entries.end()) return kNoSuchKey;
  // Copied first because erase destroys the slot, and released only once the dictionary no longer
  // refers to it.
  DictValue old = it->second;
  dict->entries.erase(it);
  ReleaseValue(old);
  DictionaryChanged(dict);
  return kSPNoError;
}

AIErr GetEntryType(AIDictionaryRef dictionary, AIDictKey key, AIEntryType* type) {
  const DictValue* value = nullptr;
  AIErr err = Fetch(dictionary, key, kNoType, type, "Dictionary GetEntryType", &value);
  if (err == kSPNoError) *type = value->type;
  return err;
}

// The entry is a snapshot with its own reference. Setting the key to another value later does not
// alter it, but a dictionary or array inside is shared, not cloned. On failure the out-pointer is
// left as it was, unlike in ArrayGet.
AIErr GetEntry(AIDictionaryRef dictionary, AIDictKey key, AIEntryRef* entry) {
  const DictValue* value = nullptr;
  AIErr err = Fetch(dictionary, key, kNoType, entry, "Dictionary GetEntry", &value);
  if (err != kSPNoError) return err;
  auto* record = H().Make<_AIEntry>();
  record->value = *value;
  Retain(record->value);
  *entry = record;
  return kSPNoError;
}

// The entry stays with the caller, who still has to release it; Store takes a separate reference
// for the dictionary.
AIErr SetEntry(AIDictionaryRef dictionary, AIDictKey key, AIEntryRef entry) {
  _AIDictionary* dict = DictOf(dictionary, "Dictionary SetEntry");
  if (!dict) return kSPBadHandleError;
  if (!Key(key, "Dictionary SetEntry")) return kSPBadParameterError;
  auto* record = H().Lookup<_AIEntry>(entry, "Dictionary SetEntry");
  if (!record) return kSPBadHandleError;
  return Store(dict, key, record->value);
}

// The callback fills the one field that goes with type, and the others keep their defaults. Store
// does not compare types, so setting a real on a key that held an integer replaces both value and
// type.
template <class T>
AIErr SetSimple(AIDictionaryRef dictionary, AIDictKey key, AIEntryType type, T set, const char* function) {
  _AIDictionary* dict = DictOf(dictionary, function);
  if (!dict) return kSPBadHandleError;
  if (!Key(key, function)) return kSPBadParameterError;
  DictValue value;
  value.type = type;
  set(value);
  return Store(dict, key, value);
}

AIErr GetIntegerEntry(AIDictionaryRef dictionary, AIDictKey key, int32_t* out) {
  const DictValue* value = nullptr;
  AIErr err = Fetch(dictionary, key, kIntegerType, out, "GetIntegerEntry", &value);
  if (err == kSPNoError) *out = static_cast<int32_t>(value->integer);
  return err;
}

AIErr SetIntegerEntry(AIDictionaryRef dictionary, AIDictKey key, int32_t in) {
  return SetSimple(dictionary, key, kIntegerType, [&](DictValue& v) { v.integer = in; }, "SetIntegerEntry");
}

AIErr GetBooleanEntry(AIDictionaryRef dictionary, AIDictKey key, AIBoolean* out) {
  const DictValue* value = nullptr;
  AIErr err = Fetch(dictionary, key, kBooleanType, out, "GetBooleanEntry", &value);
  if (err == kSPNoError) *out = value->boolean;
  return err;
}

AIErr SetBooleanEntry(AIDictionaryRef dictionary, AIDictKey key, AIBoolean in) {
  // Nonzero input is normalised to true, so 2 is stored the same as 1.
  return SetSimple(dictionary, key, kBooleanType, [&](DictValue& v) { v.boolean = in != 0; }, "SetBooleanEntry");
}

AIErr GetRealEntry(AIDictionaryRef dictionary, AIDictKey key, AIReal* out) {
  const DictValue* value = nullptr;
  AIErr err = Fetch(dictionary, key, kRealType, out, "GetRealEntry", &value);
  if (err == kSPNoError) *out = value->real;
  return err;
}

AIErr SetRealEntry(AIDictionaryRef dictionary, AIDictKey key, AIReal in) {
  return SetSimple(dictionary, key, kRealType, [&](DictValue& v) { v.real = in; }, "SetRealEntry");
}

AIErr GetUnicodeStringEntry(AIDictionaryRef dictionary, AIDictKey key, AIUnicodeStringRef out) {
  const DictValue* value = nullptr;
  AIErr err = Fetch(dictionary, key, kUnicodeStringType, out, "GetUnicodeStringEntry", &value);
  if (err != kSPNoError) return err;
  // A null out was already refused by Fetch as a bad parameter; a handle that Lookup rejects fails
  // here as a bad handle.
  return WriteString(out, "GetUnicodeStringEntry", value->text) ? kSPNoError : kSPBadHandleError;
}

AIErr SetUnicodeStringEntry(AIDictionaryRef dictionary, AIDictKey key, AIUnicodeStringRef in) {
  std::string text;
  // Read before the dictionary is looked up, so a bad string is reported first. A null string
  // reads as empty text, so the key is set to "" and not deleted.
  if (!ReadString(in, "SetUnicodeStringEntry", text)) return kSPBadHandleError;
  return SetSimple(dictionary, key, kUnicodeStringType, [&](DictValue& v) { v.text = text; }, "SetUnicodeStringEntry");
}

// The initialisers are positional and must follow the member order of AIDictionarySuite. Swapping
// two functions with the same signature, such as DictAddRef and DictRelease, would still compile.
const AIDictionarySuite kDictionary = {CreateDictionary, DictAddRef,      DictRelease,     Size,
                                       IsKnown,          DeleteEntry,     GetEntryType,    GetEntry,
                                       SetEntry,         GetIntegerEntry, SetIntegerEntry, GetBooleanEntry,
                                       SetBooleanEntry,  GetRealEntry,    SetRealEntry,    GetUnicodeStringEntry,
                                       SetUnicodeStringEntry};

// ---- entries

_AIEntry* EntryOf(AIEntryRef entry, const char* function) { return H().Lookup<_AIEntry>(entry, function); }

AIErr EntryAddRef(AIEntryRef entry) { return AddRefOf<_AIEntry>(entry, "Entry AddRef"); }

AIErr EntryRelease(AIEntryRef entry) {
  _AIEntry* e = EntryOf(entry, "Entry Release");
  if (!e) return kSPBadHandleError;
  if (--e->refs <= 0) {
    // Saved before Dispose, because the record must not be read afterwards. With refs at 2, a
    // release just leaves 1 and the value keeps its reference; the release that reaches 0 gives it
    // up.
    DictValue value = e->value;
    H().Dispose(e);
    ReleaseValue(value);
  }
  return kSPNoError;
}

AIErr EntryGetType(AIEntryRef entry, AIEntryType* type) {
  _AIEntry* e = EntryOf(entry, "Entry GetType");
  if (!e) return kSPBadHandleError;
  if (!Required(type, "Entry GetType")) return kSPBadParameterError;
  *type = e->value.type;
  return kSPNoError;
}

AIErr ToArray(AIEntryRef entry, AIArrayRef* array) {
  _AIEntry* e = EntryOf(entry, "Entry ToArray");
  if (!e) return kSPBadHandleError;
  if (!Required(array, "Entry ToArray")) return kSPBadParameterError;
  *array = nullptr;
  if (e->value.type != kArrayType) return kWrongEntryType;
  // The caller gets a reference of its own, so the array outlives the entry and has to be released
  // through ArrayRelease.
  ++e->value.array->refs;
  *array = e->value.array;
  return kSPNoError;
}

// The entry shares the array, so a later append through the array handle is visible through the
// entry too. The caller's own reference is not used up and must still be released.
AIErr FromArray(AIArrayRef array, AIEntryRef* entry) {
  auto* a = H().Lookup<_AIArray>(array, "Entry FromArray");
  if (!a) return kSPBadHandleError;
  if (!Required(entry, "Entry FromArray")) return kSPBadParameterError;
  auto* record = H().Make<_AIEntry>();
  record->value.type = kArrayType;
  record->value.array = a;
  Retain(record->value);
  *entry = record;
  return kSPNoError;
}

const AIEntrySuite kEntry = {EntryAddRef, EntryRelease, EntryGetType, ToArray, FromArray};

// ---- arrays

_AIArray* ArrayOf(AIArrayRef array, const char* function) { return H().Lookup<_AIArray>(array, function); }

AIErr CreateArray(AIArrayRef* array) {
  if (!Required(array, "CreateArray")) return kSPBadParameterError;
  *array = NewArray(nullptr, true);
  return kSPNoError;
}

AIErr ArrayAddRef(AIArrayRef array) { return AddRefOf<_AIArray>(array, "Array AddRef"); }
AIErr ArrayRelease(AIArrayRef array) { return ReleaseOf<_AIArray>(array, "Array Release"); }
AIErr ArraySize(AIArrayRef array, int32_t* size) { return SizeOfHandle<_AIArray>(array, size, "Array Size"); }

AIErr ArrayGet(AIArrayRef array, int32_t i, AIEntryRef* entry) {
  _AIArray* a = ArrayOf(array, "Array Get");
  if (!a) return kSPBadHandleError;
  if (!Required(entry, "Array Get")) return kSPBadParameterError;
  *entry = nullptr;
  // With 3 items, 0 to 2 are valid; -1 and 3 are refused, and the entry has already been set to
  // null.
  if (i < 0 || i >= static_cast<int32_t>(a->items.size())) return kSPBadParameterError;
  auto* record = H().Make<_AIEntry>();
  // A retained copy, not a pointer into items, so a later append that moves the vector's storage
  // cannot disturb the entry.
  record->value = a->items[static_cast<size_t>(i)];
  Retain(record->value);
  *entry = record;
  return kSPNoError;
}

AIErr ArrayAppend(AIArrayRef array, AIEntryRef entry) {
  _AIArray* a = ArrayOf(array, "Array Append");
  _AIEntry* e = EntryOf(entry, "Array Append");
  if (!a || !e) return kSPBadHandleError;
  // Catches direct and nested loops: appending an entry made by FromArray from this same array
  // matches at once.
  if (Contains(e->value, a)) return kSPBadParameterError;
  // This reference belongs to the array; the entry keeps its own and the caller still releases it.
  Retain(e->value);
  Adopt(e->value, a->document, a->recorded);
  a->items.push_back(e->value);
  ArrayChanged(a);
  return kSPNoError;
}

const AIArraySuite kArray = {CreateArray, ArrayAddRef, ArrayRelease, ArraySize, ArrayGet, ArrayAppend};

}  // namespace

// The rows point at the constant tables above, which live as long as the program, so the pointers
// stay valid after the vector is gone.
std::vector<SuiteRow> DictionarySuiteRows() {
  return {
      {kAIDictionarySuite, &kDictionary},
      {kAIEntrySuite, &kEntry},
      {kAIArraySuite, &kArray},
  };
}

}  // namespace kerbix_host
