/*
 * Scope guards for the host: a constructor saves a state or obtains an object, and the destructor
 * puts the state back or releases the object. A suite or call that fails usually leaves a null
 * handle or a false flag, which tells the destructor to do nothing; guards using QEL_RAII_ASSERT
 * abort instead when their suite is absent. Guards of the same state must end in reverse order of
 * their creation, since each restores what it found.
 */
#include "Qel_RAII.h"

#include <cstdio>
#include <cstdlib>

#include "AIArray.h"
#include "AIArt.h"
#include "AIDocument.h"
#include "AIDocumentList.h"
#include "AIEntry.h"
#include "AIMatchingArt.h"
#include "AIMdMemory.h"
#include "Qel_AIUtilities.h"
#include "SuitePointers.h"
#include "ai/FilePath.h"

// A missing suite is a programming error: it stops here, naming the place and the condition.
#define QEL_RAII_ASSERT(condition, line, text, message)                               \
  do {                                                                                \
    if (!(condition)) {                                                               \
      std::fprintf(stderr, "Qel_RAII:%d: %s%s%s\n", line, text, *(message) ? ": " : "", message); \
      std::abort();                                                                   \
    }                                                                                 \
  } while (0)

namespace Qel {
namespace raii {
namespace {

constexpr AIColorModel kCMYK = kDocCMYKColor;

// Only compares the handle with those the host lists now, so it can be asked about a document
// already closed. A failed count answers false, and a failed lookup just moves on to the next
// index.
bool IsOpen(AIDocumentHandle document) {
  int32_t count = 0;
  if (!sAIDocumentList || sAIDocumentList->Count(&count)) return false;
  for (int32_t i = 0; i < count; ++i) {
    AIDocumentHandle nth = nullptr;
    if (sAIDocumentList->GetNthDocument(&nth, i) == 0 && nth == document) return true;
  }
  return false;
}

// Closes a document without asking; the document current before stays current when it was
// another one.
void CloseDiscarding(AIDocumentHandle document) {
  if (!sAIDocumentList || !sAIDocument) return;
  AIDocumentHandle current = nullptr;
  bool other = sAIDocument->GetDocument(&current) == 0 && current && current != document;
  // SetDocumentModified names no document and acts on the current one, so the document to close
  // must be current first. If it cannot be activated, going on would clear the modified flag of
  // another document.
  if (other && sAIDocumentList->Activate(document, false)) return;
  // With the flag cleared the host sees no changes to save and has no reason to ask.
  sAIDocument->SetDocumentModified(false);
  sAIDocumentList->Close(document);
  if (other) sAIDocumentList->Activate(current, false);
}

}  // namespace

AIDocument::AIDocument() {
  if (!sAIDocumentList) return;
  try {
    ai::UnicodeString title("Untitled");
    AIDocumentHandle made = nullptr;
    AIErr err = Qel_AIUtilities::NewDocument(title, kCMYK, 612, 792, kDialogNone, &made);
    // The call can report an error and still hand back a document; it is closed here because
    // fDocument stays null and the destructor would not do it.
    if (err == 0) fDocument = made;
    else if (made) CloseDiscarding(made);
  } catch (...) {
    fDocument = nullptr;
  }
}

AIDocument::AIDocument(const std::string& pathUTF8) {
  if (!sAIDocumentList) return;
  try {
    ai::FilePath path{ai::UnicodeString(pathUTF8)};
    AIDocumentHandle opened = nullptr;
    if (sAIDocumentList->Open(path.GetRef(), kCMYK, kDialogNone, &opened) == 0) fDocument = opened;
  } catch (...) {
    fDocument = nullptr;
  }
}

AIDocument::~AIDocument() {
  if (fDocument) CloseDiscarding(fDocument);
}

AIDocModifiedRetainer::AIDocModifiedRetainer() {
  // fRead is true only when the flag was really read, so the destructor never writes back a value
  // the host did not supply.
  fRead = sAIDocument && sAIDocument->GetDocumentModified(&fModified) == 0;
}

AIDocModifiedRetainer::~AIDocModifiedRetainer() {
  // The flag goes to whichever document is current now, so the one current at construction must be
  // current again when the guard ends.
  if (fRead && sAIDocument) sAIDocument->SetDocumentModified(fModified);
}

AIInteractionLess::AIInteractionLess() {
  if (!sASUserInteraction) return;
  // The level is read before it is changed. With nested guards the inner one saves and restores
  // kASInteractWithNone, and the outer one brings back the original level.
  fLevel = sASUserInteraction->GetInteractionAllowed();
  fSaved = true;
  sASUserInteraction->SetInteractionAllowed(kASInteractWithNone);
}

AIInteractionLess::~AIInteractionLess() {
  if (fSaved && sASUserInteraction) sASUserInteraction->SetInteractionAllowed(fLevel);
}

AIAllowAllChanges::AIAllowAllChanges() { fSaved = sAIContext && sAIContext->AllowAllChanges(true, &fPrevious) == 0; }

AIAllowAllChanges::~AIAllowAllChanges() {
  // The call needs a place for the value it replaces, which is of no use here.
  AIBoolean ignored = false;
  if (fSaved && sAIContext) sAIContext->AllowAllChanges(fPrevious, &ignored);
}

AIAppContext::AIAppContext(SPPluginRef plugin) {
  // A failed push leaves the context null, so the destructor does not pop a context that this
  // guard never pushed.
  if (!sAIContext || sAIContext->PushAppContext(plugin, &fContext)) fContext = nullptr;
}

AIAppContext::~AIAppContext() {
  if (fContext && sAIContext) sAIContext->PopAppContext(fContext);
}

ScopedAIAnnotatorDrawer::ScopedAIAnnotatorDrawer(AIAnnotatorDrawer* drawer) : fDrawer(drawer) {
  // The one check of this suite: the setters and the destructor call it without testing the
  // pointer again.
  QEL_RAII_ASSERT(sAIAnnotatorDrawer, 242, "sAnnotatorDrawer",
                  "Please Acquire AnnotatorDrawerSuite. RegisterSuiteForAcquire(kAIAnnotatorDrawerSuite);");
  sAIAnnotatorDrawer->GetOpacity(fDrawer, &fOpacity);
  sAIAnnotatorDrawer->GetLineWidth(fDrawer, &fLineWidth);
  sAIAnnotatorDrawer->GetColor(fDrawer, &fColor);
  sAIAnnotatorDrawer->GetBooleanSetting(fDrawer, kAIAntiAliasSetting, &fAntiAlias);
  sAIAnnotatorDrawer->GetLineDashed(fDrawer, &fDashed);
}

ScopedAIAnnotatorDrawer::~ScopedAIAnnotatorDrawer() {
  sAIAnnotatorDrawer->SetOpacity(fDrawer, fOpacity);
  sAIAnnotatorDrawer->SetLineWidth(fDrawer, fLineWidth);
  sAIAnnotatorDrawer->SetColor(fDrawer, fColor);
  sAIAnnotatorDrawer->SetBooleanSetting(fDrawer, kAIAntiAliasSetting, fAntiAlias);
  sAIAnnotatorDrawer->SetLineDashed(fDrawer, fDashed);
}

// The setters write straight to the drawer and leave the saved values alone, so the destructor
// undoes any number of calls.
void ScopedAIAnnotatorDrawer::setAntiAliasing(bool on) {
  sAIAnnotatorDrawer->SetBooleanSetting(fDrawer, kAIAntiAliasSetting, on);
}
void ScopedAIAnnotatorDrawer::setOpacity(AIReal opacity) { sAIAnnotatorDrawer->SetOpacity(fDrawer, opacity); }
void ScopedAIAnnotatorDrawer::setLineWidth(AIReal width) { sAIAnnotatorDrawer->SetLineWidth(fDrawer, width); }
void ScopedAIAnnotatorDrawer::setColor(const AIRGBColor& color) { sAIAnnotatorDrawer->SetColor(fDrawer, color); }
void ScopedAIAnnotatorDrawer::setLineDashed(bool dashed) { sAIAnnotatorDrawer->SetLineDashed(fDrawer, dashed); }

AIDocumentDictionary::AIDocumentDictionary() {
  if (!sAIDocument || sAIDocument->GetDictionary(&fDictionary)) fDictionary = nullptr;
}

AIDocumentDictionary::~AIDocumentDictionary() {
  if (fDictionary && sAIDictionary) sAIDictionary->Release(fDictionary);
}

AIDictionary::AIDictionary() {
  if (!sAIDictionary || sAIDictionary->CreateDictionary(&fDictionary)) fDictionary = nullptr;
}

AIDictionary::~AIDictionary() {
  if (fDictionary && sAIDictionary) sAIDictionary->Release(fDictionary);
}

AIArray::AIArray() {
  if (!sAIArray || sAIArray->CreateArray(&fArray)) fArray = nullptr;
}

AIArray::AIArray(AIEntryRef entry) {
  if (!sAIEntry || sAIEntry->ToArray(entry, &fArray)) fArray = nullptr;
}

AIArray::~AIArray() {
  if (fArray && sAIArray) sAIArray->Release(fArray);
}

AIArtArray::~AIArtArray() {
  // The art array is a block of the host's memory suite, hence the cast and the disposal there; a
  // count below 1 releases nothing.
  if (fCount >= 1 && fArt && sAIMdMemory) sAIMdMemory->MdMemoryDisposeHandle(reinterpret_cast<AIMdMemoryHandle>(fArt));
}

ScopedStyleParser::ScopedStyleParser() {
  QEL_RAII_ASSERT(sAIArtStyleParser, 351, "sArtStyleParser", "");
  if (sAIArtStyleParser->NewParser(&fParser)) fParser = nullptr;
}

ScopedStyleParser::~ScopedStyleParser() {
  if (fParser) sAIArtStyleParser->DisposeParser(fParser);
}

ScopedArtSelection::ScopedArtSelection() {
  QEL_RAII_ASSERT(sAIMatchingArt, 364, "sMatchingArt", "");
  if (sAIMatchingArt->GetSelectedArt(&fArt, &fCount)) {
    fArt = nullptr;
    fCount = 0;
  }
}

ScopedArtSelection::~ScopedArtSelection() {
  // Without an array there is nothing to free, so the memory suite is required only when the host
  // returned one.
  if (!fArt) return;
  QEL_RAII_ASSERT(sAIMdMemory, 370, "sMdMemory", "");
  sAIMdMemory->MdMemoryDisposeHandle(reinterpret_cast<AIMdMemoryHandle>(fArt));
}

AIArtHandle ScopedArtSelection::getArt(int32_t index) const {
  if (!fArt || index < 0 || index >= fCount) return nullptr;
  // fArt is a handle, a pointer to the array's pointer, so it is dereferenced once before
  // indexing.
  return (*fArt)[index];
}

AIArtHandle ScopedArtSelection::getFirstNoneGroupArt() const {
  QEL_RAII_ASSERT(sAIArt, 382, "sArt", "");
  // Goes through the array in the host's order: for a group, a path and a text it returns the
  // path. Art whose type cannot be read is passed over, and null means that nothing but groups or
  // unreadable art was found.
  for (int32_t i = 0; fArt && i < fCount; ++i) {
    AIArtType type = kUnknownArt;
    if (sAIArt->GetArtType((*fArt)[i], &type) == 0 && type != kGroupArt) return (*fArt)[i];
  }
  return nullptr;
}

ScopedArtSet::ScopedArtSet() {
  if (!sAIArtSet || sAIArtSet->NewArtSet(&fSet)) fSet = nullptr;
}

// The delegated constructor makes the set first; if that fails, fSet is null and each add does
// nothing.
ScopedArtSet::ScopedArtSet(const std::vector<AIArtHandle>& art) : ScopedArtSet() {
  for (AIArtHandle a : art) add(a);
}

ScopedArtSet::~ScopedArtSet() {
  if (fSet && sAIArtSet) sAIArtSet->DisposeArtSet(&fSet);
}

// Gives 0 for an empty set as well as for a missing set or a failed count, so 0 alone does not
// show that the set exists.
size_t ScopedArtSet::count() const {
  size_t n = 0;
  if (!fSet || !sAIArtSet || sAIArtSet->CountArtSet(fSet, &n)) return 0;
  return n;
}

void ScopedArtSet::add(AIArtHandle art) {
  if (fSet && sAIArtSet) sAIArtSet->AddArtToArtSet(fSet, art);
}

ScopedSelectedArtSet::ScopedSelectedArtSet() {
  if (!sAIArtSet || sAIArtSet->NewArtSet(&fSet)) {
    fSet = nullptr;
    return;
  }
  // Counting is tried only after the set has been filled. If either step fails the set is disposed
  // at once and the count cleared, so a non-null fSet means that both succeeded.
  if (sAIArtSet->SelectedArtSet(fSet) || sAIArtSet->CountArtSet(fSet, &fCount)) {
    sAIArtSet->DisposeArtSet(&fSet);
    fSet = nullptr;
    fCount = 0;
  }
}

ScopedSelectedArtSet::~ScopedSelectedArtSet() {
  if (fSet && sAIArtSet) sAIArtSet->DisposeArtSet(&fSet);
}

ScopedDocumentSwitch::ScopedDocumentSwitch(AIDocumentHandle document) {
  QEL_RAII_ASSERT(document, 465, "document", "");
  // Must come before Activate; afterwards the host would report the new document as the one to
  // return to.
  if (sAIDocument && sAIDocument->GetDocument(&fPrevious)) fPrevious = nullptr;
  if (sAIDocumentList) sAIDocumentList->Activate(document, true);
}

// IsOpen is true only when sAIDocumentList is set, so Activate can use the pointer without a test
// of its own.
ScopedDocumentSwitch::~ScopedDocumentSwitch() {
  // The document may have been closed meanwhile.
  if (fPrevious && IsOpen(fPrevious)) sAIDocumentList->Activate(fPrevious, true);
}

}  // namespace raii
}  // namespace Qel
