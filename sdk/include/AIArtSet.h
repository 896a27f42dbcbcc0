// "AI Art Set Suite": ordered sets of art of the current document, without duplicates.
#pragma once
#include "AIDocumentTypes.h"

#define kAIArtSetSuite "AI Art Set Suite"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct AIArtSetSuite {
  // Host: set required; the caller disposes it.
  AIErr (*NewArtSet)(AIArtSet* artSet);
  // Disposes the set (not its art) and nulls the caller's handle.
  // Host: set required and *set checked.
  AIErr (*DisposeArtSet)(AIArtSet* artSet);
  // Host: artSet checked, count required; art gone since is dropped first.
  AIErr (*CountArtSet)(AIArtSet artSet, size_t* count);
  // kSPBadParameterError when index is not below the count.
  // Host: artSet checked, art required.
  AIErr (*IndexArtSet)(AIArtSet artSet, size_t index, AIArtHandle* art);
  // Adds the art at the end unless the set holds it already.
  // Host: artSet and art checked.
  AIErr (*AddArtToArtSet)(AIArtSet artSet, AIArtHandle art);
  // Host: artSet and art checked.
  AIErr (*RemoveArtFromArtSet)(AIArtSet artSet, AIArtHandle art);
  // Host: artSet checked.
  AIErr (*ClearArtSet)(AIArtSet artSet);
  // Fills the set with the selected art, in document order.
  // Host: artSet checked; no document.
  AIErr (*SelectedArtSet)(AIArtSet artSet);
  // Fills the set with the art of the layer's group (its children, sublayer groups included).
  // Host: layer and artSet checked.
  AIErr (*LayerArtSet)(AILayerHandle layer, AIArtSet artSet);
} AIArtSetSuite;

#ifdef __cplusplus
}
#endif
