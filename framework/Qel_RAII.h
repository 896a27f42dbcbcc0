// Holders that take a host resource or a piece of host state when they are made and give it back
// when they are destroyed. A holder whose host call fails holds nothing and gives nothing back.
// Missing suites are programming errors and stop at an assertion naming "Qel_RAII".
#pragma once
#include <string>
#include <vector>

#include "AIAnnotatorDrawer.h"
#include "AIArtSet.h"
#include "AIArtStyleParser.h"
#include "AIContext.h"
#include "AIDictionary.h"
#include "ASUserInteraction.h"

namespace Qel {
namespace raii {

// A document: a new one ("Untitled", 612 x 792 points, CMYK, no dialogs), a given one, or the
// one opened from a UTF-8 path. Destroyed, it is closed without asking, its changes dropped.
class AIDocument {
 public:
  AIDocument();
  explicit AIDocument(AIDocumentHandle document) : fDocument(document) {}
  explicit AIDocument(const std::string& pathUTF8);
  ~AIDocument();
  AIDocument(const AIDocument&) = delete;
  AIDocument& operator=(const AIDocument&) = delete;
  operator AIDocumentHandle() const { return fDocument; }

 private:
  AIDocumentHandle fDocument = nullptr;
};

// Gives the current document back the modified flag it had when this was made.
class AIDocModifiedRetainer {
 public:
  AIDocModifiedRetainer();
  ~AIDocModifiedRetainer();
  AIDocModifiedRetainer(const AIDocModifiedRetainer&) = delete;
  AIDocModifiedRetainer& operator=(const AIDocModifiedRetainer&) = delete;

 private:
  bool fRead = false;
  AIBoolean fModified = false;
};

// Never asks the user while it lives.
class AIInteractionLess {
 public:
  AIInteractionLess();
  ~AIInteractionLess();
  AIInteractionLess(const AIInteractionLess&) = delete;
  AIInteractionLess& operator=(const AIInteractionLess&) = delete;

 private:
  bool fSaved = false;
  ASInteractionAllowed fLevel = kASInteractWithAll;
};

class AIAllowAllChanges {
 public:
  AIAllowAllChanges();
  ~AIAllowAllChanges();
  AIAllowAllChanges(const AIAllowAllChanges&) = delete;
  AIAllowAllChanges& operator=(const AIAllowAllChanges&) = delete;

 private:
  bool fSaved = false;
  AIBoolean fPrevious = false;
};

class AIAppContext {
 public:
  explicit AIAppContext(SPPluginRef plugin);
  ~AIAppContext();
  AIAppContext(const AIAppContext&) = delete;
  AIAppContext& operator=(const AIAppContext&) = delete;

 private:
  AIAppContextHandle fContext = nullptr;
};

// Records the intent only.
class AIModalParent {
 public:
  explicit AIModalParent(int32_t intent) : fIntent(intent) {}
  int32_t intent() const { return fIntent; }

 private:
  int32_t fIntent;
};

// Restores a drawer's opacity, line width, colour, anti-aliasing and dashing.
class ScopedAIAnnotatorDrawer {
 public:
  explicit ScopedAIAnnotatorDrawer(AIAnnotatorDrawer* drawer);
  ~ScopedAIAnnotatorDrawer();
  ScopedAIAnnotatorDrawer(const ScopedAIAnnotatorDrawer&) = delete;
  ScopedAIAnnotatorDrawer& operator=(const ScopedAIAnnotatorDrawer&) = delete;

  void setAntiAliasing(bool on);
  void setOpacity(AIReal opacity);
  void setLineWidth(AIReal width);
  void setColor(const AIRGBColor& color);
  void setLineDashed(bool dashed);

 private:
  AIAnnotatorDrawer* fDrawer;
  AIReal fOpacity = 1, fLineWidth = 1;
  AIRGBColor fColor{};
  AIBoolean fAntiAlias = true, fDashed = false;
};

// The current document's dictionary.
class AIDocumentDictionary {
 public:
  AIDocumentDictionary();
  ~AIDocumentDictionary();
  AIDocumentDictionary(const AIDocumentDictionary&) = delete;
  AIDocumentDictionary& operator=(const AIDocumentDictionary&) = delete;

 private:
  AIDictionaryRef fDictionary = nullptr;
};

// A new dictionary, or a given one.
class AIDictionary {
 public:
  AIDictionary();
  explicit AIDictionary(AIDictionaryRef dictionary) : fDictionary(dictionary) {}
  ~AIDictionary();
  AIDictionary(const AIDictionary&) = delete;
  AIDictionary& operator=(const AIDictionary&) = delete;

 private:
  AIDictionaryRef fDictionary = nullptr;
};

// A new array, or the array an entry holds.
class AIArray {
 public:
  AIArray();
  explicit AIArray(AIEntryRef entry);
  ~AIArray();
  AIArray(const AIArray&) = delete;
  AIArray& operator=(const AIArray&) = delete;

 private:
  AIArrayRef fArray = nullptr;
};

// A memory-suite handle to count art handles.
class AIArtArray {
 public:
  AIArtArray(AIArtHandle** art, int32_t count) : fArt(art), fCount(count) {}
  ~AIArtArray();
  AIArtArray(const AIArtArray&) = delete;
  AIArtArray& operator=(const AIArtArray&) = delete;

 private:
  AIArtHandle** fArt;
  int32_t fCount;
};

class ScopedStyleParser {
 public:
  ScopedStyleParser();
  ~ScopedStyleParser();
  ScopedStyleParser(const ScopedStyleParser&) = delete;
  ScopedStyleParser& operator=(const ScopedStyleParser&) = delete;

 private:
  AIStyleParser fParser = nullptr;
};

// The selected art.
class ScopedArtSelection {
 public:
  ScopedArtSelection();
  ~ScopedArtSelection();
  ScopedArtSelection(const ScopedArtSelection&) = delete;
  ScopedArtSelection& operator=(const ScopedArtSelection&) = delete;

  // Null when index is not below the count.
  AIArtHandle getArt(int32_t index) const;
  // The first selected art that is not a group, or null.
  AIArtHandle getFirstNoneGroupArt() const;

 private:
  AIArtHandle** fArt = nullptr;
  int32_t fCount = 0;
};

class ScopedArtSet {
 public:
  ScopedArtSet();
  explicit ScopedArtSet(const std::vector<AIArtHandle>& art);
  explicit ScopedArtSet(AIArtSet set) : fSet(set) {}
  virtual ~ScopedArtSet();
  ScopedArtSet(const ScopedArtSet&) = delete;
  ScopedArtSet& operator=(const ScopedArtSet&) = delete;

  size_t count() const;  // 0 when nothing is held
  void add(AIArtHandle art);

 private:
  AIArtSet fSet = nullptr;
};

class ScopedSelectedArtSet {
 public:
  ScopedSelectedArtSet();
  ~ScopedSelectedArtSet();
  ScopedSelectedArtSet(const ScopedSelectedArtSet&) = delete;
  ScopedSelectedArtSet& operator=(const ScopedSelectedArtSet&) = delete;

  AIArtSet get() const { return fSet; }
  size_t count() const { return fCount; }

 private:
  AIArtSet fSet = nullptr;
  size_t fCount = 0;
};

// Makes a document current; the one current before (when there was one) is current again after.
class ScopedDocumentSwitch {
 public:
  explicit ScopedDocumentSwitch(AIDocumentHandle document);
  ~ScopedDocumentSwitch();
  ScopedDocumentSwitch(const ScopedDocumentSwitch&) = delete;
  ScopedDocumentSwitch& operator=(const ScopedDocumentSwitch&) = delete;

 private:
  AIDocumentHandle fPrevious = nullptr;
};

}  // namespace raii
}  // namespace Qel
