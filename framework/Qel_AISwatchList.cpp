/*
 * Wraps the host's swatch and swatch group suites so that a missing suite, a null handle or a host
 * error ends in a null result, a zero count or an error code. Qel_AISwatch works on one swatch and
 * Qel_AISwatchList on the list of one document, whose lookups by name all end in a host string
 * passed to the suite. Qel_AISwatchUtils builds on both: it looks for a swatch or group in the
 * current document first and makes one only when the lookup finds nothing.
 */
#include "Qel_AISwatchList.h"

#include <cstring>
#include <string>

#include "Qel_AICustomColor.h"
#include "Qel_HostText.h"
#include "SuitePointers.h"

namespace {
// Returned by the methods that give an AIErr when the handle or the swatch list suite is null,
// before any host call is made.
constexpr AIErr kNoSwatch = 1;
}

// ---- swatch

AIErr Qel_AISwatch::GetAIColor(AIColor& color) {
  if (!fSwatch || !sAISwatchList) return kNoSwatch;
  return sAISwatchList->GetAIColor(fSwatch, &color);
}

AIErr Qel_AISwatch::SetAIColor(const AIColor& color) {
  if (!fSwatch || !sAISwatchList) return kNoSwatch;
  return sAISwatchList->SetAIColor(fSwatch, &color);
}

AIErr Qel_AISwatch::GetSwatchName(ai::UnicodeString& name) {
  if (!fSwatch || !sAISwatchList) return kNoSwatch;
  // The host fills a separate string, which is moved into name only on success, so a failed call
  // leaves the caller's name as it was.
  std::unique_ptr<ai::UnicodeString> out = Qel_NewHostString();
  if (!out) return kSPOutOfMemoryError;
  AIErr err = sAISwatchList->GetSwatchName(fSwatch, out->ref());
  if (err == 0) name = std::move(*out);
  return err;
}

AIErr Qel_AISwatch::SetSwatchName(const ai::UnicodeString& name) {
  if (!fSwatch || !sAISwatchList) return kNoSwatch;
  return sAISwatchList->SetSwatchName(fSwatch, name.ref());
}

AIErr Qel_AISwatch::GetSwatchNameUTF8(char* buffer, size_t size) {
  ai::UnicodeString name;
  if (AIErr err = GetSwatchName(name)) return err;
  std::string text;
  if (!Qel_ReadHostString(name, text)) return kSPBadParameterError;
  // The terminating zero needs room too: a name of 5 bytes needs a size of at least 6. A name that
  // does not fit is refused whole, not cut.
  if (!buffer || text.size() + 1 > size) return kSPBufferTooSmallError;
  std::memcpy(buffer, text.c_str(), text.size() + 1);
  return 0;
}

AIErr Qel_AISwatch::SetSwatchNameUTF8(const char* name) {
  // A null name is treated as an empty one, so the swatch is given an empty name and not left
  // alone.
  std::unique_ptr<ai::UnicodeString> text = Qel_NewHostString(name ? name : "");
  if (!text) return kSPOutOfMemoryError;
  return SetSwatchName(*text);
}

// ---- list

Qel_AISwatchList::Qel_AISwatchList(AIDocumentHandle document) {
  // The list is fetched once, here. A nonzero host result puts fList back to null, which the other
  // methods test before they use it.
  if (!sAISwatchList || sAISwatchList->GetSwatchList(document, &fList)) fList = nullptr;
}

int32_t Qel_AISwatchList::CountSwatches() {
  int32_t count = 0;
  // Zero stands for a failure as well as for an empty list; GetList tells whether there is a list
  // at all.
  if (!fList || !sAISwatchList || sAISwatchList->CountSwatches(fList, &count)) return 0;
  return count;
}

AISwatchRef Qel_AISwatchList::GetFirstSwatch() {
  AISwatchRef swatch = nullptr;
  if (!fList || !sAISwatchList || sAISwatchList->GetFirstSwatch(fList, &swatch)) return nullptr;
  return swatch;
}

AISwatchRef Qel_AISwatchList::GetNextSwatch(AISwatchRef swatch) {
  AISwatchRef next = nullptr;
  if (!fList || !swatch || !sAISwatchList || sAISwatchList->GetNextSwatch(swatch, &next)) return nullptr;
  return next;
}

AISwatchRef Qel_AISwatchList::GetNthSwatch(int32_t n) {
  AISwatchRef swatch = nullptr;
  if (!fList || !sAISwatchList || sAISwatchList->GetNthSwatch(fList, n, &swatch)) return nullptr;
  return swatch;
}

AISwatchRef Qel_AISwatchList::GetSwatchByColor(const AIColor& color) {
  AISwatchRef swatch = nullptr;
  if (!fList || !sAISwatchList || sAISwatchList->GetSwatchByColor(fList, &color, &swatch)) return nullptr;
  return swatch;
}

AISwatchRef Qel_AISwatchList::InsertNthSwatch(int32_t n) {
  AISwatchRef swatch = nullptr;
  if (!fList || !sAISwatchList || sAISwatchList->InsertNthSwatch(fList, n, &swatch)) return nullptr;
  return swatch;
}

AIErr Qel_AISwatchList::RemoveNthSwatch(int32_t n) {
  if (!fList || !sAISwatchList) return kNoSwatch;
  return sAISwatchList->RemoveNthSwatch(fList, n);
}

AIErr Qel_AISwatchList::RemoveSwatch(AISwatchRef swatch, bool deleteCustomColor) {
  if (!fList || !sAISwatchList) return kNoSwatch;
  return sAISwatchList->RemoveSwatch(fList, swatch, deleteCustomColor);
}

AISwatchRef Qel_AISwatchList::GetSwatchByName(const ai::UnicodeString& name) {
  AISwatchRef swatch = nullptr;
  if (!fList || !sAISwatchList || sAISwatchList->GetSwatchByName(fList, name.ref(), &swatch)) return nullptr;
  return swatch;
}

AISwatchRef Qel_AISwatchList::GetSwatchByNameUTF8(const char* name) {
  std::unique_ptr<ai::UnicodeString> text = Qel_NewHostString(name ? name : "");
  return text ? GetSwatchByName(*text) : nullptr;
}

AISwatchRef Qel_AISwatchList::GetSwatchByName(const char* name) {
  std::string utf8;
  // Text in the platform encoding becomes UTF-8, then a host string, then goes to the host lookup;
  // a failed conversion counts as not found.
  return Qel_PlatformToUTF8(name, utf8) ? GetSwatchByNameUTF8(utf8.c_str()) : nullptr;
}

AISwatchRef Qel_AISwatchList::GetSwatchByNameAndType(const ai::UnicodeString& name, AIColorTag kind) {
  AISwatchRef swatch = nullptr;
  if (!fList || !sAISwatchList || sAISwatchList->GetSwatchByNameAndType(fList, name.ref(), kind, &swatch))
    return nullptr;
  return swatch;
}

AISwatchRef Qel_AISwatchList::GetSwatchByNameUTF8AndType(const char* name, AIColorTag kind) {
  std::unique_ptr<ai::UnicodeString> text = Qel_NewHostString(name ? name : "");
  return text ? GetSwatchByNameAndType(*text, kind) : nullptr;
}

AISwatchRef Qel_AISwatchList::GetSwatchByNameAndType(const char* name, AIColorTag kind) {
  std::string utf8;
  return Qel_PlatformToUTF8(name, utf8) ? GetSwatchByNameUTF8AndType(utf8.c_str(), kind) : nullptr;
}

// ---- utilities

AISwatchGroupRef Qel_AISwatchUtils::EnsureSwatchGroupByName(const ai::UnicodeString& name) {
  Qel_AISwatchList list;
  if (!list.GetList() || !sAISwatchGroup) return nullptr;
  AISwatchGroupRef group = nullptr;
  // A success code alone is not enough: the group must also be non-null, otherwise a new one is
  // made below.
  if (sAISwatchGroup->GetSwatchGroupByName(list.GetList(), name.ref(), &group) == 0 && group) return group;
  if (sAISwatchGroup->NewSwatchGroup(list.GetList(), kAISwatchGroupGeneric, -1, &group) || !group) return nullptr;
  if (sAISwatchGroup->SetSwatchGroupName(group, name.ref())) return nullptr;
  return group;
}

AISwatchRef Qel_AISwatchUtils::EnsureCustomSwatch(AIColorWrapper& record, const char* groupName) {
  Qel_AISwatchList list;
  // The kind is part of the search, so a swatch of the same name with another kind of colour does
  // not stop a custom-colour swatch from being made.
  if (AISwatchRef found = list.GetSwatchByNameAndType(record.name, kCustomColor)) {
    // The swatch in the document wins over the record: its colour replaces the record's, and the
    // record no longer asks for a custom colour to be made.
    record.isCustomDataModel = false;
    Qel_AISwatch(found).GetAIColor(record.color);
    return found;
  }
  std::string groupUTF8;
  std::unique_ptr<ai::UnicodeString> groupText;
  // The group is needed only for a new swatch, so a group name that cannot be converted does no
  // harm when the swatch was found above.
  if (Qel_PlatformToUTF8(groupName, groupUTF8)) groupText = Qel_NewHostString(groupUTF8);
  AISwatchGroupRef group = groupText ? EnsureSwatchGroupByName(*groupText) : nullptr;
  if (!group || !sAISwatchGroup) return nullptr;
  if (record.isCustomDataModel) {
    // The custom colour has to exist before the swatch, because the colour given to NewSwatch
    // below refers to it by handle.
    Qel_AICustomColorHandle custom(record.customColor, record.name);
    // Without its custom colour the swatch would show a colour that refers to nothing.
    if (!custom.GetHandle()) return nullptr;
    record.color = AIColor{};
    record.color.kind = kCustomColor;
    record.color.c.c.color = custom.GetHandle();
    record.color.c.c.tint = 0;
    // record.color now holds the finished colour, so a later call with the same record does not
    // make the custom colour again.
    record.isCustomDataModel = false;
  }
  AISwatchRef swatch = nullptr;
  if (sAISwatchGroup->NewSwatch(group, &record.color, 0, &swatch) || !swatch) return nullptr;
  Qel_AISwatch(swatch).SetSwatchName(record.name);
  return swatch;
}
