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
  AIErr (*CountLayers)(int32_t* count);
  // The top-level layer at index n; kSPBadParameterError when there is none.
  AIErr (*GetNthLayer)(int32_t n, AILayerHandle* layer);
  AIErr (*GetCurrentLayer)(AILayerHandle* layer);
  // New art goes to the current layer.
  AIErr (*SetCurrentLayer)(AILayerHandle layer);
  // The topmost top-level layer; null when there is none.
  AIErr (*GetFirstLayer)(AILayerHandle* first);
  // The layer below (above) at the same level; null at the end.
  AIErr (*GetNextLayer)(AILayerHandle prev, AILayerHandle* next);
  AIErr (*GetPrevLayer)(AILayerHandle next, AILayerHandle* prev);
  // The topmost sublayer; null when there is none.
  AIErr (*GetLayerFirstChild)(AILayerHandle layer, AILayerHandle* child);
  // The layer holding a sublayer; null for a top-level layer.
  AIErr (*GetLayerParent)(AILayerHandle layer, AILayerHandle* parent);
  // Layers in the Layers panel's order (a layer, then its sublayers); null at the end.
  AIErr (*GetNextPreorderLayer)(AILayerHandle layer, AILayerHandle* next);
  // The same, passing over the layer's sublayers.
  AIErr (*GetNextNonChildPreorderLayer)(AILayerHandle layer, AILayerHandle* next);
  // The first layer of that title, top-level layers and then sublayers in preorder; null when none.
  AIErr (*GetLayerByTitle)(AILayerHandle* layer, AIUnicodeStringRef title);
  // A new layer placed relative to base (base may be null for kPlaceAboveAll and kPlaceBelowAll;
  // kPlaceInsideOnTop and kPlaceInsideOnBottom make a sublayer of base).
  AIErr (*InsertLayer)(AILayerHandle base, AIPaintOrder paintOrder, AILayerHandle* layer);
  // A new sublayer placed relative to art inside a layer.
  AIErr (*InsertLayerAtArt)(AIArtHandle art, AIPaintOrder paintOrder, AILayerHandle* layer);
  // Deletes the layer with its art and sublayers; their handles die.
  AIErr (*DeleteLayer)(AILayerHandle layer);
  AIErr (*GetLayerTitle)(AILayerHandle layer, AIUnicodeStringRef title);
  AIErr (*SetLayerTitle)(AILayerHandle layer, AIUnicodeStringRef title);
  // The colour of the layer's selection marks.
  AIErr (*GetLayerColor)(AILayerHandle layer, AIRGBColor* color);
  AIErr (*SetLayerColor)(AILayerHandle layer, AIRGBColor color);
  AIErr (*GetLayerVisible)(AILayerHandle layer, AIBoolean* visible);
  AIErr (*SetLayerVisible)(AILayerHandle layer, AIBoolean visible);
  AIErr (*GetLayerPreview)(AILayerHandle layer, AIBoolean* preview);
  AIErr (*SetLayerPreview)(AILayerHandle layer, AIBoolean preview);
  AIErr (*GetLayerEditable)(AILayerHandle layer, AIBoolean* editable);
  AIErr (*SetLayerEditable)(AILayerHandle layer, AIBoolean editable);
  AIErr (*GetLayerPrinted)(AILayerHandle layer, AIBoolean* printed);
  AIErr (*SetLayerPrinted)(AILayerHandle layer, AIBoolean printed);
  AIErr (*GetLayerDimPlacedImages)(AILayerHandle layer, AIBoolean* dimmed);
  AIErr (*SetLayerDimPlacedImages)(AILayerHandle layer, AIBoolean dimmed);
  AIErr (*GetLayerSelected)(AILayerHandle layer, AIBoolean* selected);
  AIErr (*SetLayerSelected)(AILayerHandle layer, AIBoolean selected);
  AIErr (*GetLayerIsTemplate)(AILayerHandle layer, AIBoolean* isTemplate);
  AIErr (*SetLayerIsTemplate)(AILayerHandle layer, AIBoolean isTemplate);
  // Whether the layer's group (sublayers included) holds any art / any selected art.
  AIErr (*LayerHasArt)(AILayerHandle layer, AIBoolean* hasArt);
  AIErr (*LayerHasSelectedArt)(AILayerHandle layer, AIBoolean* hasSelected);
  // How much placed images are dimmed, in percent.
  AIErr (*GetLayerDimmedPercent)(AILayerHandle layer, int32_t* percent);
  AIErr (*SetLayerDimmedPercent)(AILayerHandle layer, int32_t percent);
  // Deselects (selects) every art of the layer, sublayers included.
  AIErr (*DeselectArtOnLayer)(AILayerHandle layer);
  AIErr (*SelectArtOnLayer)(AILayerHandle layer);
  // Turns a sublayer into an ordinary group in its place; group is that group.
  AIErr (*ChangeLayerToGroup)(AILayerHandle layer, AIArtHandle* group);
} AILayerSuite;

#ifdef __cplusplus
}
#endif
