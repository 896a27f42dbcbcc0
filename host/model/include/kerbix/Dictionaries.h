// The dictionaries and arrays of documents and art, which count their references.
#pragma once

struct _AIArray;
struct _AIDictionary;
struct _AIDocument;

namespace kerbix_host {

struct DictValue;

// ---- dictionaries
_AIDictionary* NewDictionary(_AIDocument* document, bool recorded);
_AIArray* NewArray(_AIDocument* document, bool recorded);
void Retain(const DictValue& value);
void ReleaseValue(const DictValue& value);
void ReleaseDictionary(_AIDictionary* dictionary);
void ReleaseArray(_AIArray* array);
// The value's dictionaries and arrays now count as the document's.
void Adopt(const DictValue& value, _AIDocument* document, bool recorded);
// A deep copy for another owner.
_AIDictionary* CopyDictionary(const _AIDictionary* dictionary, _AIDocument* document, bool recorded);
void DictionaryChanged(const _AIDictionary* dictionary);
void ArrayChanged(const _AIArray* array);

}  // namespace kerbix_host
