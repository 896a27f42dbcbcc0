// "AI Art Suite": the art tree of the current document. Art codes, attributes, paint orders and
// bounds flags are in AIDocumentTypes.h. New, moved and disposed art must lie on an editable
// layer (kAINotEditableError otherwise); new art must also lie on a visible one. A container's
// first child is its topmost (front) art; siblings run from front to back.
#pragma once
#include "AIDocumentTypes.h"
#include "AIUnicodeString.h"

#define kAIArtSuite "AI Art Suite"

// What TransferAttributes carries over.
#define kTransferPathStyle 0x1
#define kTransferArtName 0x2
#define kTransferDictionary 0x4
#define kTransferUserAttributes 0x8  // locked and hidden
#define kTransferBlendStyle 0x10

#ifdef __cplusplus
extern "C" {
#endif

typedef struct AIArtSuite {
  // New art of that type placed relative to prep (prep may be null for kPlaceAboveAll and kPlaceBelowAll).
  // Host: newArt required; no document; prep checked (null only for the two 'All' orders, else a violation).
  AIErr (*NewArt)(AIArtType type, AIPaintOrder paintOrder, AIArtHandle prep, AIArtHandle* newArt);
  // Disposes the art with everything it holds; its handle and those of its contents die.
  // Host: art checked; a layer group or a definition: kSPBadParameterError; kAINotEditableError.
  AIErr (*DisposeArt)(AIArtHandle art);
  // Moves the art relative to prep.
  // Host: art checked, prep checked (null only for the two 'All' orders, else a violation).
  AIErr (*ReorderArt)(AIArtHandle art, AIPaintOrder paintOrder, AIArtHandle prep);
  // A copy of the art placed relative to prep. A layer group placed above or below another layer
  // group becomes a layer with the copied layer's title and flags.
  // Host: art checked, newArt required, prep checked (null only for the two 'All' orders, else a violation).
  AIErr (*DuplicateArt)(AIArtHandle art, AIPaintOrder paintOrder, AIArtHandle prep, AIArtHandle* newArt);
  // The layer's art group.
  // Host: layer checked (of the current document), art required.
  AIErr (*GetFirstArtOfLayer)(AILayerHandle layer, AIArtHandle* art);
  // The layer the art lies on (null for the art of patterns and symbols).
  // Host: art checked, layer required.
  AIErr (*GetLayerOfArt)(AIArtHandle art, AILayerHandle* layer);
  // Host: art checked, type required.
  AIErr (*GetArtType)(AIArtHandle art, AIArtType* type);
  // The attributes among whichAttr that are set.
  // Host: art checked, attr required.
  AIErr (*GetArtUserAttr)(AIArtHandle art, int32_t whichAttr, int32_t* attr);
  // Sets the attributes among whichAttr to those of attr; read-only bits are ignored.
  // Host: art checked; bits that cannot be set are dropped.
  AIErr (*SetArtUserAttr)(AIArtHandle art, int32_t whichAttr, int32_t attr);
  // Tree navigation; null at the end. The parent of a top-level layer's group is null.
  // Host: art checked, parent required.
  AIErr (*GetArtParent)(AIArtHandle art, AIArtHandle* parent);
  // Host: art checked, child required.
  AIErr (*GetArtFirstChild)(AIArtHandle art, AIArtHandle* child);
  // Host: art checked, sibling required.
  AIErr (*GetArtSibling)(AIArtHandle art, AIArtHandle* sibling);
  // Host: art checked, sibling required.
  AIErr (*GetArtPriorSibling)(AIArtHandle art, AIArtHandle* sibling);
  // Bounds without flags.
  // Host: art checked, bounds required.
  AIErr (*GetArtBounds)(AIArtHandle art, AIRealRect* bounds);
  // Brings the art's cached bounds up to date; the host's are never stale.
  // Host: art checked.
  AIErr (*SetArtBounds)(AIArtHandle art);
  // Host: art checked, visible required.
  AIErr (*GetArtCenterPointVisible)(AIArtHandle art, AIBoolean* visible);
  // Host: art checked.
  AIErr (*SetArtCenterPointVisible)(AIArtHandle art, AIBoolean visible);
  // Bounds of the art transformed by matrix (null: none) under the bounds flags.
  // Host: art checked, bounds required; a matrix number not finite is a violation.
  AIErr (*GetArtTransformBounds)(AIArtHandle art, const AIRealMatrix* matrix, int32_t flags, AIRealRect* bounds);
  // Bounds in a frame rotated by angle (radians, counter-clockwise).
  // Host: art checked, bounds required; an angle not finite is a violation.
  AIErr (*GetArtRotatedBounds)(AIArtHandle art, AIReal angle, int32_t flags, AIRealRect* bounds);
  // Reads a placed file again; updated tells whether anything changed.
  // Host: art checked, updated required.
  AIErr (*UpdateArtworkLink)(AIArtHandle art, AIBoolean force, AIBoolean* updated);
  // How art1 lies to art2: kPlaceAbove, kPlaceBelow, kPlaceInsideOnTop (art1 holds art2),
  // kPlaceInsideOnBottom (art2 holds art1), 0 when they are the same or unrelated.
  // Host: art1 and art2 checked, order required.
  AIErr (*GetArtOrder)(AIArtHandle art1, AIArtHandle art2, AIPaintOrder* order);
  // Selects the art of the layer whose name matches (whole name or a part of it; with or without case).
  // Host: layer checked, name when not null (null is empty).
  AIErr (*SelectNamedArtOfLayer)(AILayerHandle layer, AIUnicodeStringRef name, AIBoolean matchWholeWord,
                                 AIBoolean caseSensitive);
  // Whether the art, or some art it holds, is filled (stroked).
  // Host: art checked, hasFill required.
  AIErr (*ArtHasFill)(AIArtHandle art, AIBoolean* hasFill);
  // Host: art checked, hasStroke required.
  AIErr (*ArtHasStroke)(AIArtHandle art, AIBoolean* hasStroke);
  // Whether two paths (or compound paths) have the same segments and closedness.
  // Host: art1 and art2 checked, equal required.
  AIErr (*ArtsHaveEqualPaths)(AIArtHandle art1, AIArtHandle art2, AIBoolean* equal);
  // Copies src's fill (stroke) to dst when their paths are equal; kAIPathsNotEqualError otherwise.
  // Host: dst and src checked; kAIWrongArtTypeError, kAINotEditableError for dst.
  AIErr (*ArtCopyFillStyleIfEqualPaths)(AIArtHandle dst, AIArtHandle src);
  // Host: as ArtCopyFillStyleIfEqualPaths.
  AIErr (*ArtCopyStrokeStyleIfEqualPaths)(AIArtHandle dst, AIArtHandle src);
  // Where art made with kPlaceAboveAll goes: the art's layer becomes the current layer.
  // Host: art checked.
  AIErr (*SetInsertionPoint)(AIArtHandle art);
  // The art's name; without a name of its own, a name by its type ("<Path>") and isDefaultName set.
  // Host: art and name checked; isDefaultName may be null.
  AIErr (*GetArtName)(AIArtHandle art, AIUnicodeStringRef name, AIBoolean* isDefaultName);
  // An empty name gives the art back its default name.
  // Host: art checked, name when not null (null is empty); kAINotEditableError.
  AIErr (*SetArtName)(AIArtHandle art, AIUnicodeStringRef name);
  // A number that grows with every change to the art.
  // Host: art checked, stamp required.
  AIErr (*GetArtTimeStamp)(AIArtHandle art, uint32_t* stamp);
  // The art's dictionary, made when it has none; the caller releases it (dictionary suite).
  // Host: art checked, dictionary required; the caller releases it.
  AIErr (*GetDictionary)(AIArtHandle art, AIDictionaryRef* dictionary);
  // Counts the art as changed.
  // Host: art checked.
  AIErr (*MarkDirty)(AIArtHandle art);
  // Host: art checked, isLayerGroup required.
  AIErr (*IsArtLayerGroup)(AIArtHandle art, AIBoolean* isLayerGroup);
  // Puts each art of a layer's group into a sublayer of its own; build: the n-th sublayer from the
  // bottom holds copies of the bottom n arts.
  // Host: art checked; not a layer group: kAIWrongArtTypeError; kAINotEditableError.
  AIErr (*ReleaseToLayers)(AIArtHandle art, AIBoolean build);
  // Copies what which names (kTransfer...) from src to dst.
  // Host: src and dst checked; kAINotEditableError for dst.
  AIErr (*TransferAttributes)(AIArtHandle src, AIArtHandle dst, int32_t which);
  // Whether the art is the styled art made from another art's appearance.
  // Host: art checked, isStyled required.
  AIErr (*IsArtStyledArt)(AIArtHandle art, AIBoolean* isStyled);
  // Whether the art is a clipping path (attribute kArtIsClipMask).
  // Host: art checked, isClipping required.
  AIErr (*IsArtClipping)(AIArtHandle art, AIBoolean* isClipping);
  // Whether the art is aligned to the pixel grid.
  // Host: art checked, isPixelPerfect required.
  AIErr (*IsPixelPerfect)(AIArtHandle art, AIBoolean* isPixelPerfect);
  // A handle that stays valid for the art and says when the art is gone.
  // Host: art checked, safe required; the host keeps the safe handle for good.
  AIErr (*GetSafeArtHandle)(AIArtHandle art, AISafeArtHandle* safe);
  // The art of a safe handle; kSPBadHandleError (no violation) when the art is gone.
  // Host: safe checked, art required.
  AIErr (*GetArtFromSafeArtHandle)(AISafeArtHandle safe, AIArtHandle* art);
  // Host: art checked, uuid required.
  AIErr (*GetArtUUID)(AIArtHandle art, AIUUID* uuid);
  // Whether art of this kind holds children (for art of type 0: whether it holds any).
  // Host: art checked, isContainer required.
  AIErr (*IsArtContainer)(AIArtHandle art, AIBoolean* isContainer);
} AIArtSuite;

#ifdef __cplusplus
}
#endif
