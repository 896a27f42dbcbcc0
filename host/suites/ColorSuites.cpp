// "AI Custom Color Suite", "AI Swatch List Suite" and "AI Swatch Group Suite".
#include <algorithm>
#include <cstring>

#include "AICustomColor.h"
#include "AISwatchGroup.h"
#include "AISwatchList.h"
#include "DocumentSuiteHelpers.h"
#include "kerbix/ArtTree.h"
#include "kerbix/DocumentColors.h"
#include "kerbix/DocumentRecords.h"
#include "kerbix/Documents.h"
#include "kerbix/SuiteFamilies.h"

namespace kerbix_host {
namespace {

// ---- custom colours

template <class Body>
AIErr WithColor(AICustomColorHandle handle, const char* function, Body body) {
  // The entries below check their other arguments inside the body, which receives the record, so
  // the handle is dealt with first.
  return WithCurrent<_AICustomColor>(handle, function, body);
}

// The kinds a custom colour may be defined in; a definition of any other kind is refused before a
// record is made or changed.
bool ValidDefinition(const AICustomColor* color) {
  return color->kind == kCustomFourColor || color->kind == kCustomThreeColor || color->kind == kCustomLabColor;
}

// The result is cleared before anything can fail, so an error after that leaves the caller with
// null. The colour is made last, when name, document and definition have all passed.
AIErr NewCustomColorFn(const AICustomColor* color, AIUnicodeStringRef name, AICustomColorHandle* customColor) {
  if (!Required(color, "NewCustomColor") || !Required(customColor, "NewCustomColor")) return kSPBadParameterError;
  *customColor = nullptr;
  std::string text;
  if (!ReadString(name, "NewCustomColor", text)) return kSPBadHandleError;
  AIErr err = kSPNoError;
  _AIDocument* doc = CurrentDocument(&err);
  if (!doc) return err;
  if (!ValidDefinition(color)) return kSPBadParameterError;
  *customColor = NewCustomColor(doc, *color, text);
  return kSPNoError;
}

AIErr DeleteCustomColorFn(AICustomColorHandle customColor) {
  return WithColor(customColor, "DeleteCustomColor", [](_AICustomColor* c) { return DeleteCustomColor(c); });
}

AIErr GetCustomColor(AICustomColorHandle customColor, AICustomColor* color) {
  return WithColor(customColor, "GetCustomColor", [&](_AICustomColor* c) {
    if (!Required(color, "GetCustomColor")) return kSPBadParameterError;
    *color = c->definition;
    return kSPNoError;
  });
}

AIErr SetCustomColor(AICustomColorHandle customColor, const AICustomColor* color) {
  return WithColor(customColor, "SetCustomColor", [&](_AICustomColor* c) {
    if (!Required(color, "SetCustomColor")) return kSPBadParameterError;
    if (!ValidDefinition(color)) return kSPBadParameterError;
    // Reached only with a valid definition, so a refused one leaves the old in place. Besides the
    // document change, a property change is signalled, which SetCustomColorName does not do.
    c->definition = *color;
    Changed(c->document);
    PropertiesChanged(c->document);
    return kSPNoError;
  });
}

AIErr GetCustomColorName(AICustomColorHandle customColor, AIUnicodeStringRef name) {
  return WithColor(customColor, "GetCustomColorName", [&](_AICustomColor* c) {
    return WriteString(name, "GetCustomColorName", c->name) ? kSPNoError : kSPBadHandleError;
  });
}

AIErr SetCustomColorName(AICustomColorHandle customColor, AIUnicodeStringRef name) {
  return WithColor(customColor, "SetCustomColorName", [&](_AICustomColor* c) {
    std::string text;
    // Read into a local text first, so a name that cannot be read leaves the colour's own as it
    // was.
    if (!ReadString(name, "SetCustomColorName", text)) return kSPBadHandleError;
    c->name = text;
    Changed(c->document);
    return kSPNoError;
  });
}

// Compares the whole name exactly, upper and lower case included.
bool NameTaken(const _AIDocument* doc, const std::string& name) {
  for (const _AICustomColor* c : doc->customColors)
    if (c->name == name) return true;
  return false;
}

// The string is both the wish and the answer: it is read, made unique among the document's custom
// colours and written back. Nothing is created or reserved, so two calls with the same text and no
// new colour between them give the same name.
AIErr NewCustomColorName(AIUnicodeStringRef name) {
  std::string text;
  if (!ReadString(name, "NewCustomColorName", text)) return kSPBadHandleError;
  AIErr err = kSPNoError;
  _AIDocument* doc = CurrentDocument(&err);
  if (!doc) return err;
  std::string candidate = text;
  // The number is added to the original text, not to the last candidate: with "Blue" and "Blue 2"
  // taken, the answer is "Blue 3" and not "Blue 2 3".
  for (int n = 2; NameTaken(doc, candidate); ++n) candidate = text + " " + std::to_string(n);
  WriteString(name, "NewCustomColorName", candidate);
  return kSPNoError;
}

AIErr CountCustomColors(int32_t* count) {
  if (!Required(count, "CountCustomColors")) return kSPBadParameterError;
  AIErr err = kSPNoError;
  // Without a document the count is still written, as 0, and the error from CurrentDocument is
  // returned with it.
  _AIDocument* doc = CurrentDocument(&err);
  *count = doc ? static_cast<int32_t>(doc->customColors.size()) : 0;
  return err;
}

AIErr GetNthCustomColor(int32_t n, AICustomColorHandle* customColor) {
  if (!Required(customColor, "GetNthCustomColor")) return kSPBadParameterError;
  *customColor = nullptr;
  AIErr err = kSPNoError;
  _AIDocument* doc = CurrentDocument(&err);
  if (!doc) return err;
  // Positions count from 0, and one outside the list is an error here, whereas GetNthSwatch
  // answers it with null.
  if (n < 0 || n >= static_cast<int32_t>(doc->customColors.size())) return kSPBadParameterError;
  *customColor = doc->customColors[static_cast<size_t>(n)];
  return kSPNoError;
}

AIErr GetCustomColorByName(AIUnicodeStringRef name, AICustomColorHandle* customColor) {
  if (!Required(customColor, "GetCustomColorByName")) return kSPBadParameterError;
  *customColor = nullptr;
  std::string text;
  if (!ReadString(name, "GetCustomColorByName", text)) return kSPBadHandleError;
  AIErr err = kSPNoError;
  _AIDocument* doc = CurrentDocument(&err);
  if (!doc) return err;
  // The first match in list order wins. No match is no error: the caller gets kSPNoError and a
  // null handle, and must test the handle.
  for (_AICustomColor* c : doc->customColors)
    if (c->name == text) {
      *customColor = c;
      break;
    }
  return kSPNoError;
}

AIErr ConvertToNonGlobal(AICustomColorHandle customColor, AIReal tint, AIColor* color) {
  return WithColor(customColor, "ConvertToNonGlobal", [&](_AICustomColor* c) {
    if (!Required(color, "ConvertToNonGlobal")) return kSPBadParameterError;
    *color = NonGlobal(c, tint);
    return kSPNoError;
  });
}

AIErr GetCurrentRegistrationColor(AICustomColorHandle* customColor) {
  if (!Required(customColor, "GetCurrentRegistrationColor")) return kSPBadParameterError;
  *customColor = nullptr;
  AIErr err = kSPNoError;
  _AIDocument* doc = CurrentDocument(&err);
  if (!doc) return err;
  *customColor = doc->registration;
  // A document without a registration colour gives null and kSPNotFoundError, unlike a failed
  // search by name, which returns no error.
  return doc->registration ? kSPNoError : kSPNotFoundError;
}

AIErr NewRegistrationColor(AICustomColorHandle* customColor, AIReal cyan, AIReal magenta, AIReal yellow, AIReal black,
                           AICustomColorTag kind) {
  if (!Required(customColor, "NewRegistrationColor")) return kSPBadParameterError;
  *customColor = nullptr;
  AIErr err = kSPNoError;
  _AIDocument* doc = CurrentDocument(&err);
  if (!doc) return err;
  AICustomColor definition{};
  definition.kind = kind;
  definition.flag = kCustomRegistrationColor;
  // The kind decides how the numbers are read: for a three-component colour, cyan, magenta and
  // yellow fill the three rgb fields in that order and black is ignored. Lab, which NewCustomColor
  // accepts, is refused here, before a record is made.
  if (kind == kCustomFourColor) definition.c.f = {cyan, magenta, yellow, black};
  else if (kind == kCustomThreeColor) definition.c.rgb = {cyan, magenta, yellow};
  else return kSPBadParameterError;
  std::string name = "[Registration]";
  // Counts up as NewCustomColorName does: the second colour becomes "[Registration] 2".
  for (int n = 2; NameTaken(doc, name); ++n) name = "[Registration] " + std::to_string(n);
  // The new colour takes over as the document's registration colour. An earlier one is not removed
  // here, which is why its name may still be taken.
  doc->registration = NewCustomColor(doc, definition, name);
  *customColor = doc->registration;
  return kSPNoError;
}

AIErr ValidateCustomColor(AICustomColorHandle customColor, AIBoolean* valid) {
  if (!Required(valid, "ValidateCustomColor")) return kSPBadParameterError;
  // Asking is what this call is for: an unknown handle is an answer, not a misuse.
  _AIDocument* doc = H().Docs().Current();
  *valid = false;
  // The handle is only compared with the document's records and never read through, so it may
  // point at anything. Without a document the answer stays false, again with no error.
  if (doc)
    for (const _AICustomColor* c : doc->customColors)
      if (c == customColor) *valid = true;
  return kSPNoError;
}

AIErr HasExternalUses(AICustomColorHandle customColor, AIBoolean* hasUses) {
  return WithColor(customColor, "HasExternalUses", [&](_AICustomColor* c) {
    if (!Required(hasUses, "HasExternalUses")) return kSPBadParameterError;
    *hasUses = CustomColorInUse(c);
    return kSPNoError;
  });
}

// The entries are matched to the suite's fields by position alone. GetCustomColorName and
// SetCustomColorName have the same type, so swapping them would still compile; keep the order of
// the suite's declaration.
const AICustomColorSuite kCustomColorSuiteTable = {NewCustomColorFn,
                                         DeleteCustomColorFn,
                                         GetCustomColor,
                                         SetCustomColor,
                                         GetCustomColorName,
                                         SetCustomColorName,
                                         NewCustomColorName,
                                         CountCustomColors,
                                         GetNthCustomColor,
                                         GetCustomColorByName,
                                         ConvertToNonGlobal,
                                         GetCurrentRegistrationColor,
                                         NewRegistrationColor,
                                         ValidateCustomColor,
                                         HasExternalUses};

// ---- swatch lists: any open document's, not only the current one's

_AISwatchList* ListOf(AISwatchListRef list, const char* function) { return H().Lookup<_AISwatchList>(list, function); }
// Null means the handle names no swatch, and callers answer with kSPBadHandleError before they
// touch anything else.
_AISwatch* SwatchOf(AISwatchRef swatch, const char* function) { return H().Lookup<_AISwatch>(swatch, function); }

AIErr GetSwatchList(AIDocumentHandle document, AISwatchListRef* list) {
  if (!Required(list, "GetSwatchList")) return kSPBadParameterError;
  *list = nullptr;
  _AIDocument* doc = nullptr;
  // A null document stands for the current one. A given handle is looked up instead, so it need
  // not be the current document's.
  if (document) {
    doc = H().Lookup<_AIDocument>(document, "GetSwatchList");
    if (!doc) return kSPBadHandleError;
  } else {
    AIErr err = kSPNoError;
    doc = CurrentDocument(&err);
    if (!doc) return err;
  }
  *list = doc->swatches;
  return kSPNoError;
}

// The list is checked before the result pointer, so with a bad list handle *count is not written.
AIErr CountSwatches(AISwatchListRef list, int32_t* count) {
  _AISwatchList* l = ListOf(list, "CountSwatches");
  if (!l) return kSPBadHandleError;
  if (!Required(count, "CountSwatches")) return kSPBadParameterError;
  *count = static_cast<int32_t>(l->swatches.size());
  return kSPNoError;
}

// An empty list gives null and no error, so a walk can begin here, go on with GetNextSwatch and
// stop at the first null.
AIErr GetFirstSwatch(AISwatchListRef list, AISwatchRef* swatch) {
  _AISwatchList* l = ListOf(list, "GetFirstSwatch");
  if (!l) return kSPBadHandleError;
  if (!Required(swatch, "GetFirstSwatch")) return kSPBadParameterError;
  *swatch = l->swatches.empty() ? nullptr : l->swatches.front();
  return kSPNoError;
}

AIErr GetNextSwatch(AISwatchRef swatch, AISwatchRef* next) {
  _AISwatch* s = SwatchOf(swatch, "GetNextSwatch");
  if (!s) return kSPBadHandleError;
  if (!Required(next, "GetNextSwatch")) return kSPBadParameterError;
  // A swatch does not know its position, so it is searched for from the front at each step; for a
  // long list, GetNthSwatch reaches each position directly. The last swatch has null as its next.
  auto& all = s->list->swatches;
  auto it = std::find(all.begin(), all.end(), s);
  *next = it == all.end() || it + 1 == all.end() ? nullptr : *(it + 1);
  return kSPNoError;
}

// A position below 0 or past the end gives null with kSPNoError, so the handle has to be tested,
// not the error.
AIErr GetNthSwatch(AISwatchListRef list, int32_t n, AISwatchRef* swatch) {
  _AISwatchList* l = ListOf(list, "GetNthSwatch");
  if (!l) return kSPBadHandleError;
  if (!Required(swatch, "GetNthSwatch")) return kSPBadParameterError;
  *swatch = n >= 0 && n < static_cast<int32_t>(l->swatches.size()) ? l->swatches[static_cast<size_t>(n)] : nullptr;
  return kSPNoError;
}

// The kind says which member of the colour's data counts, so only that member is compared, once
// the kinds agree.
bool SameColor(const AIColor& a, const AIColor& b) {
  if (a.kind != b.kind) return false;
  switch (a.kind) {
    case kGrayColor:
      return a.c.g.gray == b.c.g.gray;
    case kFourColor:
      // Compares the bytes, with no tolerance: colours that differ by a rounding error do not
      // match.
      return std::memcmp(&a.c.f, &b.c.f, sizeof a.c.f) == 0;
    case kThreeColor:
      return std::memcmp(&a.c.rgb, &b.c.rgb, sizeof a.c.rgb) == 0;
    case kCustomColor:
      // Two tints of the same custom colour are different colours here.
      return a.c.c.color == b.c.c.color && a.c.c.tint == b.c.c.tint;
    case kPattern:
      return a.c.p.pattern == b.c.p.pattern;
    // Kinds without a case of their own match on the kind alone.
    default:
      return true;
  }
}

AIErr GetSwatchByColor(AISwatchListRef list, const AIColor* color, AISwatchRef* swatch) {
  _AISwatchList* l = ListOf(list, "GetSwatchByColor");
  if (!l) return kSPBadHandleError;
  if (!Required(color, "GetSwatchByColor") || !Required(swatch, "GetSwatchByColor")) return kSPBadParameterError;
  *swatch = nullptr;
  // Several swatches may hold the same colour; the first in the list is returned, or null without
  // an error.
  for (_AISwatch* s : l->swatches)
    if (SameColor(s->color, *color)) {
      *swatch = s;
      break;
    }
  return kSPNoError;
}

// Serves both searches by name. A null kind accepts any colour; otherwise a swatch with the right
// name but another kind is passed over and the search goes on behind it.
AIErr FindSwatch(AISwatchListRef list, AIUnicodeStringRef name, const AIColorTag* kind, AISwatchRef* swatch,
                 const char* function) {
  _AISwatchList* l = ListOf(list, function);
  if (!l) return kSPBadHandleError;
  if (!Required(swatch, function)) return kSPBadParameterError;
  *swatch = nullptr;
  std::string text;
  if (!ReadString(name, function, text)) return kSPBadHandleError;
  for (_AISwatch* s : l->swatches)
    if (s->name == text && (!kind || s->color.kind == *kind)) {
      *swatch = s;
      break;
    }
  return kSPNoError;
}

AIErr GetSwatchByName(AISwatchListRef list, AIUnicodeStringRef name, AISwatchRef* swatch) {
  return FindSwatch(list, name, nullptr, swatch, "GetSwatchByName");
}

AIErr GetSwatchByNameAndType(AISwatchListRef list, AIUnicodeStringRef name, AIColorTag kind, AISwatchRef* swatch) {
  return FindSwatch(list, name, &kind, swatch, "GetSwatchByNameAndType");
}

// A negative n appends: with five swatches, -1 becomes position 5. Any other n goes to NewSwatch
// as given, without a range check here.
AIErr InsertNthSwatch(AISwatchListRef list, int32_t n, AISwatchRef* swatch) {
  _AISwatchList* l = ListOf(list, "InsertNthSwatch");
  if (!l) return kSPBadHandleError;
  if (!Required(swatch, "InsertNthSwatch")) return kSPBadParameterError;
  *swatch = NewSwatch(l, n < 0 ? l->swatches.size() : static_cast<size_t>(n));
  return kSPNoError;
}

// Takes the swatch out of its list, disposes of the record and, if asked, deletes the custom
// colour it showed.
void Remove(_AISwatch* s, bool deleteCustomColor) {
  // List and colour are taken from the record now, because both are still needed after Dispose,
  // when s must not be read any more.
  _AISwatchList* l = s->list;
  const AIColor color = s->color;
  // The list lets go of the swatch before the record is disposed of, so it never holds a disposed
  // one.
  l->swatches.erase(std::remove(l->swatches.begin(), l->swatches.end(), s), l->swatches.end());
  H().Dispose(s);
  // The colour may have been deleted before its swatch, so only one still marked alive is deleted.
  if (deleteCustomColor && color.kind == kCustomColor && color.c.c.color->alive) DeleteCustomColor(color.c.c.color);
  Changed(l->document);
}

AIErr RemoveNthSwatch(AISwatchListRef list, int32_t n) {
  _AISwatchList* l = ListOf(list, "RemoveNthSwatch");
  if (!l) return kSPBadHandleError;
  // Unlike InsertNthSwatch, a negative position has no meaning of its own here and is refused.
  if (n < 0 || n >= static_cast<int32_t>(l->swatches.size())) return kSPBadParameterError;
  // The custom colour behind the swatch stays in the document; only RemoveSwatch can take it
  // along.
  Remove(l->swatches[static_cast<size_t>(n)], false);
  return kSPNoError;
}

AIErr RemoveSwatch(AISwatchListRef list, AISwatchRef swatch, AIBoolean deleteCustomColor) {
  _AISwatchList* l = ListOf(list, "RemoveSwatch");
  _AISwatch* s = SwatchOf(swatch, "RemoveSwatch");
  if (!l || !s) return kSPBadHandleError;
  // Remove works on the swatch's own list, so without this test a swatch would vanish from a list
  // the caller did not name.
  if (s->list != l) {
    H().Violation("RemoveSwatch: swatch of another list");
    return kSPBadParameterError;
  }
  Remove(s, deleteCustomColor != 0);
  return kSPNoError;
}

AIErr GetAIColor(AISwatchRef swatch, AIColor* color) {
  _AISwatch* s = SwatchOf(swatch, "GetAIColor");
  if (!s) return kSPBadHandleError;
  if (!Required(color, "GetAIColor")) return kSPBadParameterError;
  *color = s->color;
  return kSPNoError;
}

AIErr SetAIColor(AISwatchRef swatch, const AIColor* color) {
  _AISwatch* s = SwatchOf(swatch, "SetAIColor");
  if (!s) return kSPBadHandleError;
  if (!Required(color, "SetAIColor")) return kSPBadParameterError;
  // Checked against the document that owns the swatch, which need not be the current one. A
  // refused colour leaves the swatch as it was.
  if (!CheckColor(s->list->document, *color, "SetAIColor")) return kSPBadParameterError;
  s->color = *color;
  Changed(s->list->document);
  return kSPNoError;
}

// The names of swatches and swatch groups.
template <class T>
AIErr GetNameOf(const void* handle, AIUnicodeStringRef name, const char* function) {
  T* record = H().Lookup<T>(handle, function);
  if (!record) return kSPBadHandleError;
  return WriteString(name, function, record->name) ? kSPNoError : kSPBadHandleError;
}

// T needs a name and a list that leads to its document, which swatches and swatch groups both
// have. The caller's function name is passed along so that lookup and string reading work under
// the name of the entry called.
template <class T>
AIErr SetNameOf(const void* handle, AIUnicodeStringRef name, const char* function) {
  T* record = H().Lookup<T>(handle, function);
  if (!record) return kSPBadHandleError;
  std::string text;
  // A name that cannot be read ends the call before the record changes or the document is marked
  // as changed.
  if (!ReadString(name, function, text)) return kSPBadHandleError;
  record->name = text;
  Changed(record->list->document);
  return kSPNoError;
}

AIErr GetSwatchName(AISwatchRef swatch, AIUnicodeStringRef name) {
  return GetNameOf<_AISwatch>(swatch, name, "GetSwatchName");
}

AIErr SetSwatchName(AISwatchRef swatch, AIUnicodeStringRef name) {
  return SetNameOf<_AISwatch>(swatch, name, "SetSwatchName");
}

// Filled by position, like the custom colour table: GetSwatchName and SetSwatchName have the same
// type and could be swapped without a compile error.
const AISwatchListSuite kSwatchList = {GetSwatchList,   CountSwatches,    GetFirstSwatch,   GetNextSwatch,
                                       GetNthSwatch,    GetSwatchByColor, GetSwatchByName,  GetSwatchByNameAndType,
                                       InsertNthSwatch, RemoveNthSwatch,  RemoveSwatch,     GetAIColor,
                                       SetAIColor,      GetSwatchName,    SetSwatchName};

// ---- swatch groups

_AISwatchGroup* GroupOf(AISwatchGroupRef group, const char* function) {
  return H().Lookup<_AISwatchGroup>(group, function);
}

AIErr NewSwatchGroupFn(AISwatchListRef list, int32_t kind, int32_t position, AISwatchGroupRef* group) {
  _AISwatchList* l = ListOf(list, "NewSwatchGroup");
  if (!l) return kSPBadHandleError;
  if (!Required(group, "NewSwatchGroup")) return kSPBadParameterError;
  // Tested before NewSwatchGroup runs, so a kind outside these two adds no group. The position is
  // handed on as it came.
  if (kind != kAISwatchGroupGeneric && kind != kAISwatchGroupColorOnly) return kSPBadParameterError;
  *group = NewSwatchGroup(l, kind, position);
  return kSPNoError;
}

AIErr GetSwatchGroupByName(AISwatchListRef list, AIUnicodeStringRef name, AISwatchGroupRef* group) {
  _AISwatchList* l = ListOf(list, "GetSwatchGroupByName");
  if (!l) return kSPBadHandleError;
  if (!Required(group, "GetSwatchGroupByName")) return kSPBadParameterError;
  *group = nullptr;
  std::string text;
  if (!ReadString(name, "GetSwatchGroupByName", text)) return kSPBadHandleError;
  // Groups may share a name; the first in the list is returned, and null without an error if there
  // is none.
  for (_AISwatchGroup* g : l->groups)
    if (g->name == text) {
      *group = g;
      break;
    }
  return kSPNoError;
}

AIErr CountSwatchGroups(AISwatchListRef list, int32_t* count) {
  _AISwatchList* l = ListOf(list, "CountSwatchGroups");
  if (!l) return kSPBadHandleError;
  if (!Required(count, "CountSwatchGroups")) return kSPBadParameterError;
  *count = static_cast<int32_t>(l->groups.size());
  return kSPNoError;
}

AIErr GetNthSwatchGroup(AISwatchListRef list, int32_t n, AISwatchGroupRef* group) {
  _AISwatchList* l = ListOf(list, "GetNthSwatchGroup");
  if (!l) return kSPBadHandleError;
  if (!Required(group, "GetNthSwatchGroup")) return kSPBadParameterError;
  *group = nullptr;
  // An error here, while GetNthGroupSwatch answers a position outside its range with null and no
  // error.
  if (n < 0 || n >= static_cast<int32_t>(l->groups.size())) return kSPBadParameterError;
  *group = l->groups[static_cast<size_t>(n)];
  return kSPNoError;
}

AIErr GetSwatchGroupName(AISwatchGroupRef group, AIUnicodeStringRef name) {
  return GetNameOf<_AISwatchGroup>(group, name, "GetSwatchGroupName");
}

AIErr SetSwatchGroupName(AISwatchGroupRef group, AIUnicodeStringRef name) {
  return SetNameOf<_AISwatchGroup>(group, name, "SetSwatchGroupName");
}

// The number comes from SwatchesOf at each call, so it follows swatches being added or removed.
AIErr CountGroupSwatches(AISwatchGroupRef group, int32_t* count) {
  _AISwatchGroup* g = GroupOf(group, "SwatchGroup CountSwatches");
  if (!g) return kSPBadHandleError;
  if (!Required(count, "SwatchGroup CountSwatches")) return kSPBadParameterError;
  *count = static_cast<int32_t>(SwatchesOf(g).size());
  return kSPNoError;
}

// n counts within the group, not within the list: 0 is the group's first swatch, wherever that
// stands in the list.
AIErr GetNthGroupSwatch(AISwatchGroupRef group, int32_t n, AISwatchRef* swatch) {
  _AISwatchGroup* g = GroupOf(group, "SwatchGroup GetNthSwatch");
  if (!g) return kSPBadHandleError;
  if (!Required(swatch, "SwatchGroup GetNthSwatch")) return kSPBadParameterError;
  std::vector<_AISwatch*> swatches = SwatchesOf(g);
  *swatch = n >= 0 && n < static_cast<int32_t>(swatches.size()) ? swatches[static_cast<size_t>(n)] : nullptr;
  return kSPNoError;
}

AIErr NewGroupSwatch(AISwatchGroupRef group, const AIColor* color, int32_t position, AISwatchRef* swatch) {
  _AISwatchGroup* g = GroupOf(group, "SwatchGroup NewSwatch");
  if (!g) return kSPBadHandleError;
  if (!Required(color, "SwatchGroup NewSwatch") || !Required(swatch, "SwatchGroup NewSwatch"))
    return kSPBadParameterError;
  *swatch = nullptr;
  // Comes before the insertion, so a refused colour leaves the list unchanged and the result null.
  if (!CheckColor(g->list->document, *color, "SwatchGroup NewSwatch")) return kSPBadParameterError;
  // In the list: before the group's swatch at that position, or after its last one.
  std::vector<_AISwatch*> members = SwatchesOf(g);
  auto& all = g->list->swatches;
  // Turns a position in the group into one in the list. With the list A, B, C, D and the members B
  // and D, position 1 gives 3, right before D, while -1 or 2 gives 4, right after it. A group
  // without members gets its first swatch at the end of the list.
  size_t at = all.size();
  if (position >= 0 && static_cast<size_t>(position) < members.size())
    at = static_cast<size_t>(std::find(all.begin(), all.end(), members[static_cast<size_t>(position)]) - all.begin());
  else if (!members.empty())
    at = static_cast<size_t>(std::find(all.begin(), all.end(), members.back()) - all.begin()) + 1;
  _AISwatch* s = NewSwatch(g->list, at);
  // NewSwatch is told only the list and the place, so the group is set here; without it the swatch
  // would stand among the members and not be one.
  s->group = g;
  s->color = *color;
  // A swatch of a custom colour starts out with that colour's name; for other kinds the name
  // NewSwatch left is kept. SetCustomColorName does not touch swatches, so the two names can
  // differ later.
  if (color->kind == kCustomColor) s->name = color->c.c.color->name;
  *swatch = s;
  return kSPNoError;
}

const AISwatchGroupSuite kSwatchGroup = {NewSwatchGroupFn,   GetSwatchGroupByName, CountSwatchGroups,
                                         GetNthSwatchGroup,  GetSwatchGroupName,   SetSwatchGroupName,
                                         CountGroupSwatches, GetNthGroupSwatch,    NewGroupSwatch};

}  // namespace

// The rows hold pointers to the tables above, which are constants at namespace scope and so
// outlast the returned vector.
std::vector<SuiteRow> ColorSuiteRows() {
  return {
      {kAICustomColorSuite, &kCustomColorSuiteTable},
      {kAISwatchListSuite, &kSwatchList},
      {kAISwatchGroupSuite, &kSwatchGroup},
  };
}

}  // namespace kerbix_host
