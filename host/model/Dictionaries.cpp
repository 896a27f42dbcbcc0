// Dictionaries and arrays of a document: made, copied, counted and released.
#include <utility>

#include "kerbix/ArtTree.h"
#include "kerbix/Dictionaries.h"
#include "kerbix/DocumentRecords.h"
#include "kerbix/Host.h"

namespace kerbix_host {
namespace {

}  // namespace

// ---------------------------------------------------------------- dictionaries

_AIDictionary* NewDictionary(_AIDocument* doc, bool recorded) {
  // The recorded flag decides whether later edits count as changes of the document:
  // DictionaryChanged passes them on only when it is set.
  auto* dict = H().Make<_AIDictionary>();
  dict->document = doc;
  dict->recorded = recorded;
  return dict;
}

_AIArray* NewArray(_AIDocument* doc, bool recorded) {
  auto* array = H().Make<_AIArray>();
  array->document = doc;
  array->recorded = recorded;
  return array;
}

// A value that holds neither a dictionary nor an array counts nothing. ReleaseValue is the
// counterpart that gives the reference back.
void Retain(const DictValue& value) {
  if (value.dictionary) ++value.dictionary->refs;
  if (value.array) ++value.array->refs;
}

void ReleaseValue(const DictValue& value) {
  if (value.dictionary) ReleaseDictionary(value.dictionary);
  if (value.array) ReleaseArray(value.array);
}

// Drops one reference and disposes at zero: with refs at 2 the first call leaves 1 and returns,
// the second goes on. A record already disposed is left alone.
void ReleaseDictionary(_AIDictionary* dict) {
  if (!dict->alive || --dict->refs > 0) return;
  // The entries are moved out because they are still needed once the record is disposed. Releasing
  // them last means a nested value that leads back here finds the record no longer alive and
  // stops.
  auto entries = std::move(dict->entries);
  dict->entries.clear();
  H().Dispose(dict);
  for (auto& [key, value] : entries) ReleaseValue(value);
}

void ReleaseArray(_AIArray* array) {
  if (!array->alive || --array->refs > 0) return;
  auto items = std::move(array->items);
  array->items.clear();
  H().Dispose(array);
  for (auto& value : items) ReleaseValue(value);
}

// Reassigns a value with everything nested in it; without the recursion, inner containers would
// still report changes to their former document. Reference counts stay as they are.
void Adopt(const DictValue& value, _AIDocument* doc, bool recorded) {
  if (value.dictionary) {
    value.dictionary->document = doc;
    value.dictionary->recorded = recorded;
    for (auto& [key, v] : value.dictionary->entries) Adopt(v, doc, recorded);
  }
  if (value.array) {
    value.array->document = doc;
    value.array->recorded = recorded;
    for (auto& v : value.array->items) Adopt(v, doc, recorded);
  }
}

namespace {

DictValue CopyValue(const DictValue& value, _AIDocument* doc, bool recorded);

_AIArray* CopyArray(const _AIArray* array, _AIDocument* doc, bool recorded) {
  _AIArray* copy = NewArray(doc, recorded);
  for (const auto& v : array->items) copy->items.push_back(CopyValue(v, doc, recorded));
  return copy;
}

DictValue CopyValue(const DictValue& value, _AIDocument* doc, bool recorded) {
  // The plain copy still points at the source's containers; the next lines replace those pointers
  // with deep copies.
  DictValue copy = value;
  if (value.dictionary) copy.dictionary = CopyDictionary(value.dictionary, doc, recorded);
  if (value.array) copy.array = CopyArray(value.array, doc, recorded);
  return copy;
}

}  // namespace

_AIDictionary* CopyDictionary(const _AIDictionary* dict, _AIDocument* doc, bool recorded) {
  _AIDictionary* copy = NewDictionary(doc, recorded);
  for (const auto& [key, value] : dict->entries) copy->entries[key] = CopyValue(value, doc, recorded);
  return copy;
}

void DictionaryChanged(const _AIDictionary* dict) {
  if (dict->document && dict->recorded) Changed(dict->document);
}

void ArrayChanged(const _AIArray* array) {
  if (array->document && array->recorded) Changed(array->document);
}

}  // namespace kerbix_host
