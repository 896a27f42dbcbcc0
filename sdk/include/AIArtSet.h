// "AI Art Set Suite": ordered sets of art of the current document, without duplicates.
#pragma once
#include "AIDocumentTypes.h"

#define kAIArtSetSuite "AI Art Set Suite"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct AIArtSetSuite {
  AIErr (*NewArtSet)(AIArtSet* artSet);
  // Disposes the set (not its art) and nulls the caller's handle.
  AIErr (*DisposeArtSet)(AIArtSet* artSet);
  AIErr (*CountArtSet)(AIArtSet artSet, size_t* count);
  // kSPBadParameterError when index is not below the count.
  AIErr (*IndexArtSet)(AIArtSet artSet, size_t index, AIArtHandle* art);
  // Adds the art at the end unless the set holds it already.
  AIErr (*AddArtToArtSet)(AIArtSet artSet, AIArtHandle art);
  AIErr (*RemoveArtFromArtSet)(AIArtSet artSet, AIArtHandle art);
  AIErr (*ClearArtSet)(AIArtSet artSet);
  // Fills the set with the selected art, in document order.
  AIErr (*SelectedArtSet)(AIArtSet artSet);
  // Fills the set with the art of the layer's group (its children, sublayer groups included).
  AIErr (*LayerArtSet)(AILayerHandle layer, AIArtSet artSet);
} AIArtSetSuite;

#ifdef __cplusplus
}
#endif
