/*
 * Forwards layer operations to the host's layer and art suites for one stored handle and keeps the
 * latest result code in fLastError. Navigation, flag reads and flag writes share three helpers,
 * each given the suite entry to call, so the one-line methods differ only in that entry and in the
 * default. The handle is not owned: destroying the object leaves the layer in the document. The
 * iterator at the end walks sibling layers from the first one and uses a temporary layer object to
 * test the flags of each.
 */
#include "Qel_AILayer.h"

#include <string>

#include "AIArt.h"
#include "Qel_AIArt.h"
#include "Qel_HostText.h"
#include "SuitePointers.h"

namespace {
constexpr AIErr kNoLayer = 1;
}

Qel_AILayer::Qel_AILayer(AILayerHandle base, int16_t paintOrder) {
  // Set beforehand so that a missing suite reads as a failure; a host call replaces it with its
  // own result.
  fLastError = kNoLayer;
  if (sAILayer) Record(sAILayer->InsertLayer(base, paintOrder, &fLayer));
  // The host writes directly into fLayer, so a failed call must not leave a value there that Ready
  // would accept.
  if (fLastError) fLayer = nullptr;
}

Qel_AILayer::Qel_AILayer(AIArtHandle art, int16_t paintOrder) {
  fLastError = kNoLayer;
  if (sAILayer) Record(sAILayer->InsertLayerAtArt(art, paintOrder, &fLayer));
  if (fLastError) fLayer = nullptr;
}

Qel_AILayer::Qel_AILayer(const char* titleUTF8) {
  // This code also stands when the host string for the title cannot be made, not only when the
  // suite is missing.
  fLastError = kNoLayer;
  if (!sAILayer) return;
  std::unique_ptr<ai::UnicodeString> title = Qel_NewHostString(titleUTF8 ? titleUTF8 : "");
  if (!title) return;
  Record(sAILayer->GetLayerByTitle(&fLayer, title->ref()));
  if (fLastError) fLayer = nullptr;
}

Qel_AILayer::~Qel_AILayer() = default;

// Tells only that there is a handle and a suite, not that the layer still exists; a handle kept
// after its layer was deleted passes. IsValid looks the handle up in the document.
bool Qel_AILayer::Ready() const { return fLayer && sAILayer; }

// The suite is a struct of function pointers, and get names one of its members: sAILayer->*get
// fetches that function, which is then called. Null comes back both for an error and when the host
// reports no such layer; GetLastError tells them apart, being 0 in the second case.
AILayerHandle Qel_AILayer::Navigate(AIErr (*AILayerSuite::*get)(AILayerHandle, AILayerHandle*)) {
  if (!Ready()) {
    Record(kNoLayer);
    return nullptr;
  }
  AILayerHandle out = nullptr;
  if (Record((sAILayer->*get)(fLayer, &out))) return nullptr;
  return out;
}

// The fallback looks like a real answer, so a caller who must know checks GetLastError:
// GetLayerVisible without a layer returns true and records 1. If the host reports success but
// writes nothing, the fallback comes with a last error of 0.
bool Qel_AILayer::Flag(AIErr (*AILayerSuite::*get)(AILayerHandle, AIBoolean*), bool fallback) {
  if (!Ready()) {
    Record(kNoLayer);
    return fallback;
  }
  // A sentinel other than 0 and 1 tells whether the host wrote the flag.
  AIBoolean value = 2;
  if (Record((sAILayer->*get)(fLayer, &value)) || value == 2) return fallback;
  return value != 0;
}

AIErr Qel_AILayer::SetFlag(AIErr (*AILayerSuite::*set)(AILayerHandle, AIBoolean), bool value) {
  if (!Ready()) return Record(kNoLayer);
  return Record((sAILayer->*set)(fLayer, value));
}

// Walks the siblings from the first layer and compares handles. The stored handle itself is never
// passed to the host, so a stale one can be tested. False with last error 0 means not found; false
// with another code means the walk could not be made or finished.
bool Qel_AILayer::IsValid() {
  if (!Ready()) return Record(kNoLayer), false;
  AILayerHandle at = nullptr;
  if (Record(sAILayer->GetFirstLayer(&at))) return false;
  while (at) {
    if (at == fLayer) return true;
    AILayerHandle next = nullptr;
    if (Record(sAILayer->GetNextLayer(at, &next))) return false;
    at = next;
  }
  Record(0);
  return false;
}

AIErr Qel_AILayer::SetCurrentLayer() {
  if (!Ready()) return fLastError;
  return Record(sAILayer->SetCurrentLayer(fLayer));
}

// The handle is cleared after the host call, so later operations on this object stop at Ready
// instead of reaching a deleted layer. The returned code is still that of the deletion.
AIErr Qel_AILayer::DeleteLayer() {
  if (!Ready()) {
    fLayer = nullptr;
    return Record(kNoLayer);
  }
  Record(sAILayer->DeleteLayer(fLayer));
  fLayer = nullptr;
  return fLastError;
}

AIErr Qel_AILayer::DeselectArtOnLayer() {
  if (!Ready()) return Record(kNoLayer);
  return Record(sAILayer->DeselectArtOnLayer(fLayer));
}

AIErr Qel_AILayer::SelectArtOnLayer() {
  if (!Ready()) return Record(kNoLayer);
  return Record(sAILayer->SelectArtOnLayer(fLayer));
}

AIErr Qel_AILayer::ChangeLayerToGroup(AIArtHandle* group) {
  if (!Ready()) return fLastError;
  AIArtHandle made = nullptr;
  Record(sAILayer->ChangeLayerToGroup(fLayer, &made));
  if (group) *group = made;
  return fLastError;
}

AILayerHandle Qel_AILayer::GetNextLayer() { return Navigate(&AILayerSuite::GetNextLayer); }
AILayerHandle Qel_AILayer::GetPrevLayer() { return Navigate(&AILayerSuite::GetPrevLayer); }
AILayerHandle Qel_AILayer::GetLayerFirstChild() { return Navigate(&AILayerSuite::GetLayerFirstChild); }
AILayerHandle Qel_AILayer::GetLayerParent() { return Navigate(&AILayerSuite::GetLayerParent); }
AILayerHandle Qel_AILayer::GetNextPreorderLayer() { return Navigate(&AILayerSuite::GetNextPreorderLayer); }
AILayerHandle Qel_AILayer::GetNextNonChildPreorderLayer() {
  return Navigate(&AILayerSuite::GetNextNonChildPreorderLayer);
}

AIArtHandle Qel_AILayer::GetFirstArtOfLayer() {
  // Goes through the art suite, so the check is for sAIArt and not Ready, which asks for the layer
  // suite.
  if (!fLayer || !sAIArt) return Record(kNoLayer), nullptr;
  AIArtHandle art = nullptr;
  if (Record(sAIArt->GetFirstArtOfLayer(fLayer, &art))) return nullptr;
  return art;
}

// A 0 may mean that the art could not be fetched; GetFirstArtOfLayer has recorded the reason in
// fLastError.
int Qel_AILayer::GetTreeDepth() {
  AIArtHandle art = GetFirstArtOfLayer();
  return art ? Qel_AIArt(art).GetTreeDepth() : 0;
}

AIErr Qel_AILayer::GetLayerTitle(ai::UnicodeString& title) {
  if (!Ready()) return Record(kNoLayer);
  std::unique_ptr<ai::UnicodeString> out = Qel_NewHostString();
  if (!out) return Record(kSPOutOfMemoryError);
  // The title is moved out only on success, so the caller's string is unchanged after an error.
  if (Record(sAILayer->GetLayerTitle(fLayer, out->ref())) == 0) title = std::move(*out);
  return fLastError;
}

AIErr Qel_AILayer::SetLayerTitle(const ai::UnicodeString& title) {
  if (!Ready()) return Record(kNoLayer);
  return Record(sAILayer->SetLayerTitle(fLayer, title.ref()));
}

// Unlike the custom-colour names, a title too long for the buffer is cut and the call still
// answers 0, so the result must not be used to find the layer again by title.
AIErr Qel_AILayer::GetLayerTitleUTF8(char* buffer, size_t size) {
  ai::UnicodeString title;
  if (GetLayerTitle(title)) return fLastError;
  std::string text;
  if (!Qel_ReadHostString(title, text)) return Record(kSPBadParameterError);
  Qel_CopyCut(text, buffer, size, true);
  return fLastError;
}

AIErr Qel_AILayer::GetLayerTitle(char* buffer, size_t size) {
  ai::UnicodeString title;
  if (GetLayerTitle(title)) return fLastError;
  std::string text, platform;
  // Two conversions, host string to UTF-8 and then to the platform's encoding; either failing
  // gives the same code and leaves the buffer unwritten.
  if (!Qel_ReadHostString(title, text) || !Qel_UTF8ToPlatform(text, platform)) return Record(kSPBadParameterError);
  Qel_CopyCut(platform, buffer, size, false);
  return fLastError;
}

AIErr Qel_AILayer::SetLayerTitleUTF8(const char* title) {
  if (!Ready()) return Record(kNoLayer);
  std::unique_ptr<ai::UnicodeString> text = Qel_NewHostString(title ? title : "");
  if (!text) return Record(kSPOutOfMemoryError);
  return SetLayerTitle(*text);
}

AIErr Qel_AILayer::SelectNamedArtOfLayer(const ai::UnicodeString& name, bool matchWholeWord, bool caseSensitive) {
  if (!fLayer || !sAIArt) return Record(kNoLayer);
  return Record(sAIArt->SelectNamedArtOfLayer(fLayer, name.ref(), matchWholeWord, caseSensitive));
}

// The name is expected in the platform's encoding, unlike the UTF-8 titles above, and is converted
// before the search. Plain non-ASCII UTF-8 passed here would be read as other characters.
AIErr Qel_AILayer::SelectNamedArtOfLayer(const char* name, bool matchWholeWord, bool caseSensitive) {
  if (!fLayer || !sAIArt) return Record(kNoLayer);
  std::string utf8;
  if (!Qel_PlatformToUTF8(name, utf8)) return Record(kSPBadParameterError);
  std::unique_ptr<ai::UnicodeString> text = Qel_NewHostString(utf8);
  if (!text) return Record(kSPOutOfMemoryError);
  return SelectNamedArtOfLayer(*text, matchWholeWord, caseSensitive);
}

AIErr Qel_AILayer::GetLayerColor(AIRGBColor& color) {
  if (!Ready()) return Record(kNoLayer);
  return Record(sAILayer->GetLayerColor(fLayer, &color));
}

AIErr Qel_AILayer::SetLayerColor(const AIRGBColor& color) {
  if (!Ready()) return Record(kNoLayer);
  return Record(sAILayer->SetLayerColor(fLayer, color));
}

// The defaults describe an ordinary layer: shown, editable and printed, but not selected, not a
// template and without art. The iterator relies on them too, since a flag that cannot be read is
// judged by its default.
bool Qel_AILayer::GetLayerVisible() { return Flag(&AILayerSuite::GetLayerVisible, true); }
bool Qel_AILayer::GetLayerPreview() { return Flag(&AILayerSuite::GetLayerPreview, true); }
bool Qel_AILayer::GetLayerEditable() { return Flag(&AILayerSuite::GetLayerEditable, true); }
bool Qel_AILayer::GetLayerPrinted() { return Flag(&AILayerSuite::GetLayerPrinted, true); }
bool Qel_AILayer::GetLayerDimPlacedImages() { return Flag(&AILayerSuite::GetLayerDimPlacedImages, false); }
bool Qel_AILayer::GetLayerSelected() { return Flag(&AILayerSuite::GetLayerSelected, false); }
bool Qel_AILayer::LayerHasArt() { return Flag(&AILayerSuite::LayerHasArt, false); }
bool Qel_AILayer::LayerHasSelectedArt() { return Flag(&AILayerSuite::LayerHasSelectedArt, false); }
bool Qel_AILayer::GetLayerIsTemplate() { return Flag(&AILayerSuite::GetLayerIsTemplate, false); }

AIErr Qel_AILayer::SetLayerVisible(bool value) { return SetFlag(&AILayerSuite::SetLayerVisible, value); }
AIErr Qel_AILayer::SetLayerPreview(bool value) { return SetFlag(&AILayerSuite::SetLayerPreview, value); }
AIErr Qel_AILayer::SetLayerEditable(bool value) { return SetFlag(&AILayerSuite::SetLayerEditable, value); }
AIErr Qel_AILayer::SetLayerPrinted(bool value) { return SetFlag(&AILayerSuite::SetLayerPrinted, value); }
AIErr Qel_AILayer::SetLayerDimPlacedImages(bool value) { return SetFlag(&AILayerSuite::SetLayerDimPlacedImages, value); }
AIErr Qel_AILayer::SetLayerSelected(bool value) { return SetFlag(&AILayerSuite::SetLayerSelected, value); }
AIErr Qel_AILayer::SetLayerIsTemplate(bool value) { return SetFlag(&AILayerSuite::SetLayerIsTemplate, value); }

// 0 is also a possible real value, so only GetLastError separates it from a failure.
int32_t Qel_AILayer::GetLayerDimmedPercent() {
  if (!Ready()) return Record(kNoLayer), 0;
  int32_t percent = 0;
  if (Record(sAILayer->GetLayerDimmedPercent(fLayer, &percent))) return 0;
  return percent;
}

AIErr Qel_AILayer::SetLayerDimmedPercent(int32_t percent) {
  if (!Ready()) return fLastError;
  return Record(sAILayer->SetLayerDimmedPercent(fLayer, percent));
}

// ---- iterator

bool Qel_LayerIterator::Passes(AILayerHandle handle) const {
  // A temporary object, so errors from the flag reads are lost and the defaults are tested
  // instead. All nine flags are read from the host, even those in neither mask.
  Qel_AILayer layer(handle);
  const std::pair<uint32_t, bool> flags[] = {
      {kQelLayerVisible, layer.GetLayerVisible()},
      {kQelLayerPreview, layer.GetLayerPreview()},
      {kQelLayerEditable, layer.GetLayerEditable()},
      {kQelLayerPrinted, layer.GetLayerPrinted()},
      {kQelLayerSelected, layer.GetLayerSelected()},
      {kQelLayerHasArt, layer.LayerHasArt()},
      {kQelLayerHasSelectedArt, layer.LayerHasSelectedArt()},
      {kQelLayerTemplate, layer.GetLayerIsTemplate()},
      {kQelLayerDimPlacedImages, layer.GetLayerDimPlacedImages()},
  };
  // With mustBeSet 5 (visible and editable) and mustBeClear 256, a visible layer that is not
  // editable passes bit 1 and is refused at bit 4. A bit put in both masks refuses every layer,
  // and a bit without an entry in the table, such as 16, has no effect.
  for (const auto& [bit, set] : flags) {
    if ((fMustBeSet & bit) && !set) return false;
    if ((fMustBeClear & bit) && set) return false;
  }
  // The custom filter runs last, so it sees only layers that already meet both masks.
  return !fFilter || fFilter(handle, fUserData);
}

// fCurrent is the whole position, and null means start. With layers A, B, C where B does not pass,
// the calls give A, then C, then false, then A again. The layer handed out last must still exist
// at the next call, because the walk goes on from its handle; collect the handles first if layers
// are to be deleted.
bool Qel_LayerIterator::Next(AILayerHandle& layer) {
  if (!sAILayer) return false;
  AIErr err = fCurrent ? sAILayer->GetNextLayer(fCurrent, &fCurrent) : sAILayer->GetNthLayer(0, &fCurrent);
  while (!err && fCurrent) {
    if (Passes(fCurrent)) {
      layer = fCurrent;
      return true;
    }
    err = sAILayer->GetNextLayer(fCurrent, &fCurrent);
  }
  // Clearing the position makes the next call start over, after an error as well as at the end.
  // The caller's layer is not written in either case.
  fCurrent = nullptr;
  return false;
}

bool Qel_LayerIterator::Next(Qel_AILayer& layer) {
  AILayerHandle handle = nullptr;
  bool found = Next(handle);
  // Unlike the handle version, this one clears the caller's layer at the end. SetLayer does not
  // touch its last error, so an older code can remain there.
  layer.SetLayer(found ? handle : nullptr);
  return found;
}
