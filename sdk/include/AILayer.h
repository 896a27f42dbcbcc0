// "AI Layer Suite": the layers of the current document. Index 0 is the topmost top-level layer;
// a layer's sublayers are the layer groups inside its art group.
#pragma once
#include "AIDocumentTypes.h"
#include "AIUnicodeString.h"

#define kAILayerSuite "AI Layer Suite"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct AILayerSuite {
  // The number of top-level layers.
  // Host: count required; no document (count 0).
  AIErr (*CountLayers)(int32_t* count);
  // The top-level layer at index n; kSPBadParameterError when there is none.
  // Host: layer required; no document; n past the end answers kSPBadParameterError (no violation).
  AIErr (*GetNthLayer)(int32_t n, AILayerHandle* layer);
  // Host: layer required; no document.
  AIErr (*GetCurrentLayer)(AILayerHandle* layer);
  // New art goes to the current layer.
  // Host: layer checked (of the current document).
  AIErr (*SetCurrentLayer)(AILayerHandle layer);
  // The topmost top-level layer; null when there is none.
  // Host: first required; no document.
  AIErr (*GetFirstLayer)(AILayerHandle* first);
  // The layer below (above) at the same level; null at the end.
  // Host: prev checked, next required.
  AIErr (*GetNextLayer)(AILayerHandle prev, AILayerHandle* next);
  // Host: next checked, prev required.
  AIErr (*GetPrevLayer)(AILayerHandle next, AILayerHandle* prev);
  // The topmost sublayer; null when there is none.
  // Host: layer checked, child required.
  AIErr (*GetLayerFirstChild)(AILayerHandle layer, AILayerHandle* child);
  // The layer holding a sublayer; null for a top-level layer.
  // Host: layer checked, parent required.
  AIErr (*GetLayerParent)(AILayerHandle layer, AILayerHandle* parent);
  // Layers in the Layers panel's order (a layer, then its sublayers); null at the end.
  // Host: layer checked, next required.
  AIErr (*GetNextPreorderLayer)(AILayerHandle layer, AILayerHandle* next);
  // The same, passing over the layer's sublayers.
  // Host: layer checked, next required.
  AIErr (*GetNextNonChildPreorderLayer)(AILayerHandle layer, AILayerHandle* next);
  // The first layer of that title, top-level layers and then sublayers in preorder; null when none.
  // Host: layer required, title checked when not null; no document.
  AIErr (*GetLayerByTitle)(AILayerHandle* layer, AIUnicodeStringRef title);
  // A new layer placed relative to base (base may be null for kPlaceAboveAll and kPlaceBelowAll;
  // kPlaceInsideOnTop and kPlaceInsideOnBottom make a sublayer of base).
  // Host: layer required; no document; base checked, null only for the two 'All' orders (else a violation).
  AIErr (*InsertLayer)(AILayerHandle base, AIPaintOrder paintOrder, AILayerHandle* layer);
  // A new sublayer placed relative to art inside a layer.
  // Host: layer required, art checked.
  AIErr (*InsertLayerAtArt)(AIArtHandle art, AIPaintOrder paintOrder, AILayerHandle* layer);
  // Deletes the layer with its art and sublayers; their handles die.
  // Host: layer checked; the document's last layer answers kSPBadParameterError.
  AIErr (*DeleteLayer)(AILayerHandle layer);
  // Host: layer and title checked.
  AIErr (*GetLayerTitle)(AILayerHandle layer, AIUnicodeStringRef title);
  // Host: layer checked, title when not null (null is empty).
  AIErr (*SetLayerTitle)(AILayerHandle layer, AIUnicodeStringRef title);
  // The colour of the layer's selection marks.
  // Host: layer checked, color required.
  AIErr (*GetLayerColor)(AILayerHandle layer, AIRGBColor* color);
  // Host: layer checked.
  AIErr (*SetLayerColor)(AILayerHandle layer, AIRGBColor color);
  // Host: layer checked, the flag required.
  AIErr (*GetLayerVisible)(AILayerHandle layer, AIBoolean* visible);
  // Host: layer checked.
  AIErr (*SetLayerVisible)(AILayerHandle layer, AIBoolean visible);
  // Host: layer checked, the flag required.
  AIErr (*GetLayerPreview)(AILayerHandle layer, AIBoolean* preview);
  // Host: layer checked.
  AIErr (*SetLayerPreview)(AILayerHandle layer, AIBoolean preview);
  // Host: layer checked, the flag required.
  AIErr (*GetLayerEditable)(AILayerHandle layer, AIBoolean* editable);
  // Host: layer checked.
  AIErr (*SetLayerEditable)(AILayerHandle layer, AIBoolean editable);
  // Host: layer checked, the flag required.
  AIErr (*GetLayerPrinted)(AILayerHandle layer, AIBoolean* printed);
  // Host: layer checked.
  AIErr (*SetLayerPrinted)(AILayerHandle layer, AIBoolean printed);
  // Host: layer checked, the flag required.
  AIErr (*GetLayerDimPlacedImages)(AILayerHandle layer, AIBoolean* dimmed);
  // Host: layer checked.
  AIErr (*SetLayerDimPlacedImages)(AILayerHandle layer, AIBoolean dimmed);
  // Host: layer checked, the flag required.
  AIErr (*GetLayerSelected)(AILayerHandle layer, AIBoolean* selected);
  // Host: layer checked.
  AIErr (*SetLayerSelected)(AILayerHandle layer, AIBoolean selected);
  // Host: layer checked, the flag required.
  AIErr (*GetLayerIsTemplate)(AILayerHandle layer, AIBoolean* isTemplate);
  // Host: layer checked.
  AIErr (*SetLayerIsTemplate)(AILayerHandle layer, AIBoolean isTemplate);
  // Whether the layer's group (sublayers included) holds any art / any selected art.
  // Host: layer checked, hasArt required.
  AIErr (*LayerHasArt)(AILayerHandle layer, AIBoolean* hasArt);
  // Host: layer checked, hasSelected required.
  AIErr (*LayerHasSelectedArt)(AILayerHandle layer, AIBoolean* hasSelected);
  // How much placed images are dimmed, in percent.
  // Host: layer checked, percent required.
  AIErr (*GetLayerDimmedPercent)(AILayerHandle layer, int32_t* percent);
  // Host: layer checked; outside 0..100 answers kSPBadParameterError (no violation).
  AIErr (*SetLayerDimmedPercent)(AILayerHandle layer, int32_t percent);
  // Deselects (selects) every art of the layer, sublayers included.
  // Host: layer checked.
  AIErr (*DeselectArtOnLayer)(AILayerHandle layer);
  // Host: layer checked.
  AIErr (*SelectArtOnLayer)(AILayerHandle layer);
  // Turns a sublayer into an ordinary group in its place; group is that group.
  // Host: layer checked, group required; a top-level layer or one with sublayers: kSPBadParameterError.
  AIErr (*ChangeLayerToGroup)(AILayerHandle layer, AIArtHandle* group);
} AILayerSuite;

#ifdef __cplusplus
}
#endif
