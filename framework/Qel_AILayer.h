// One layer handle of the host's document with the layer suite's operations as methods that keep
// the host's last result, and an iterator over the top-level layers by their flags. Never throws;
// without a layer (or without the layer suite) an operation does not call the host and answers 1.
#pragma once
#include <cstddef>

#include "AILayer.h"
#include "ai/UnicodeString.h"

// The layer flags of the iterator's masks.
enum Qel_LayerFlag : uint32_t {
  kQelLayerVisible = 1,
  kQelLayerPreview = 2,
  kQelLayerEditable = 4,
  kQelLayerPrinted = 8,
  kQelLayerSelected = 32,
  kQelLayerHasArt = 64,
  kQelLayerHasSelectedArt = 128,
  kQelLayerTemplate = 256,
  kQelLayerDimPlacedImages = 512,
};

class Qel_AILayer {
 public:
  explicit Qel_AILayer(AILayerHandle layer = nullptr) : fLayer(layer) {}
  // A new layer placed relative to base.
  Qel_AILayer(AILayerHandle base, int16_t paintOrder);
  // A new sublayer placed relative to art.
  Qel_AILayer(AIArtHandle art, int16_t paintOrder);
  // The layer of that title.
  explicit Qel_AILayer(const char* titleUTF8);
  virtual ~Qel_AILayer();

  AILayerHandle GetLayer() const { return fLayer; }
  void SetLayer(AILayerHandle layer) { fLayer = layer; }
  AIErr GetLastError() const { return fLastError; }

  // True when the layer is one of the document's top-level layers.
  bool IsValid();
  AIErr SetCurrentLayer();
  // Forgets the layer afterwards, also when the host fails.
  AIErr DeleteLayer();
  AIErr DeselectArtOnLayer();
  AIErr SelectArtOnLayer();
  AIErr ChangeLayerToGroup(AIArtHandle* group);

  AILayerHandle GetNextLayer();
  AILayerHandle GetPrevLayer();
  AILayerHandle GetLayerFirstChild();
  AILayerHandle GetLayerParent();
  AILayerHandle GetNextPreorderLayer();
  AILayerHandle GetNextNonChildPreorderLayer();
  // The layer's art group.
  AIArtHandle GetFirstArtOfLayer();
  // The tree depth of the layer's group; 0 without layer or art.
  int GetTreeDepth();

  AIErr GetLayerTitle(ai::UnicodeString& title);
  AIErr SetLayerTitle(const ai::UnicodeString& title);
  // The title in the platform's encoding / UTF-8, cut to the buffer.
  AIErr GetLayerTitle(char* buffer, size_t size);
  AIErr GetLayerTitleUTF8(char* buffer, size_t size);
  AIErr SetLayerTitleUTF8(const char* title);

  AIErr SelectNamedArtOfLayer(const ai::UnicodeString& name, bool matchWholeWord, bool caseSensitive);
  AIErr SelectNamedArtOfLayer(const char* name, bool matchWholeWord, bool caseSensitive);

  AIErr GetLayerColor(AIRGBColor& color);
  AIErr SetLayerColor(const AIRGBColor& color);

  // Flags: without a layer or the suite, or when the host writes none, the default shown.
  bool GetLayerVisible();          // true
  bool GetLayerPreview();          // true
  bool GetLayerEditable();         // true
  bool GetLayerPrinted();          // true
  bool GetLayerDimPlacedImages();  // false
  bool GetLayerSelected();         // false
  bool LayerHasArt();              // false
  bool LayerHasSelectedArt();      // false
  bool GetLayerIsTemplate();       // false
  AIErr SetLayerVisible(bool value);
  AIErr SetLayerPreview(bool value);
  AIErr SetLayerEditable(bool value);
  AIErr SetLayerPrinted(bool value);
  AIErr SetLayerDimPlacedImages(bool value);
  AIErr SetLayerSelected(bool value);
  AIErr SetLayerIsTemplate(bool value);

  int32_t GetLayerDimmedPercent();  // 0 when it cannot be asked
  AIErr SetLayerDimmedPercent(int32_t percent);

 private:
  bool Ready() const;
  AIErr Record(AIErr err) { return fLastError = err; }
  AILayerHandle Navigate(AIErr (*AILayerSuite::*get)(AILayerHandle, AILayerHandle*));
  bool Flag(AIErr (*AILayerSuite::*get)(AILayerHandle, AIBoolean*), bool fallback);
  AIErr SetFlag(AIErr (*AILayerSuite::*set)(AILayerHandle, AIBoolean), bool value);

  AILayerHandle fLayer = nullptr;
  AIErr fLastError = 0;
};

typedef bool (*Qel_LayerFilterProc)(AILayerHandle layer, void* userData);

// Walks the top-level layers from index 0, handing out those whose flags (Qel_LayerFlag) are
// all set for mustBeSet and all clear for mustBeClear and that the custom filter accepts.
class Qel_LayerIterator {
 public:
  Qel_LayerIterator() = default;
  Qel_LayerIterator(uint32_t mustBeSet, uint32_t mustBeClear) : fMustBeSet(mustBeSet), fMustBeClear(mustBeClear) {}

  void SetCustomFilter(Qel_LayerFilterProc filter, void* userData) {
    fFilter = filter;
    fUserData = userData;
  }
  // The next passing layer; false at the end (the next call starts from the first layer again)
  // and at a host error.
  bool Next(AILayerHandle& layer);
  bool Next(Qel_AILayer& layer);

 private:
  bool Passes(AILayerHandle layer) const;

  AILayerHandle fCurrent = nullptr;
  uint32_t fMustBeSet = 0;
  uint32_t fMustBeClear = 0;
  Qel_LayerFilterProc fFilter = nullptr;
  void* fUserData = nullptr;
};
