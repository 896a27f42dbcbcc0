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
  AIErr (*NewArt)(AIArtType type, AIPaintOrder paintOrder, AIArtHandle prep, AIArtHandle* newArt);
  // Disposes the art with everything it holds; its handle and those of its contents die.
  AIErr (*DisposeArt)(AIArtHandle art);
  // Moves the art relative to prep.
  AIErr (*ReorderArt)(AIArtHandle art, AIPaintOrder paintOrder, AIArtHandle prep);
  // A copy of the art placed relative to prep. A layer group placed above or below another layer
  // group becomes a layer with the copied layer's title and flags.
  AIErr (*DuplicateArt)(AIArtHandle art, AIPaintOrder paintOrder, AIArtHandle prep, AIArtHandle* newArt);
  // The layer's art group.
  AIErr (*GetFirstArtOfLayer)(AILayerHandle layer, AIArtHandle* art);
  // The layer the art lies on (null for the art of patterns and symbols).
  AIErr (*GetLayerOfArt)(AIArtHandle art, AILayerHandle* layer);
  AIErr (*GetArtType)(AIArtHandle art, AIArtType* type);
  // The attributes among whichAttr that are set.
  AIErr (*GetArtUserAttr)(AIArtHandle art, int32_t whichAttr, int32_t* attr);
  // Sets the attributes among whichAttr to those of attr; read-only bits are ignored.
  AIErr (*SetArtUserAttr)(AIArtHandle art, int32_t whichAttr, int32_t attr);
  // Tree navigation; null at the end. The parent of a top-level layer's group is null.
  AIErr (*GetArtParent)(AIArtHandle art, AIArtHandle* parent);
  AIErr (*GetArtFirstChild)(AIArtHandle art, AIArtHandle* child);
  AIErr (*GetArtSibling)(AIArtHandle art, AIArtHandle* sibling);
  AIErr (*GetArtPriorSibling)(AIArtHandle art, AIArtHandle* sibling);
  // Bounds without flags.
  AIErr (*GetArtBounds)(AIArtHandle art, AIRealRect* bounds);
  // Brings the art's cached bounds up to date; the host's are never stale.
  AIErr (*SetArtBounds)(AIArtHandle art);
  AIErr (*GetArtCenterPointVisible)(AIArtHandle art, AIBoolean* visible);
  AIErr (*SetArtCenterPointVisible)(AIArtHandle art, AIBoolean visible);
  // Bounds of the art transformed by matrix (null: none) under the bounds flags.
  AIErr (*GetArtTransformBounds)(AIArtHandle art, const AIRealMatrix* matrix, int32_t flags, AIRealRect* bounds);
  // Bounds in a frame rotated by angle (radians, counter-clockwise).
  AIErr (*GetArtRotatedBounds)(AIArtHandle art, AIReal angle, int32_t flags, AIRealRect* bounds);
  // Reads a placed file again; updated tells whether anything changed.
  AIErr (*UpdateArtworkLink)(AIArtHandle art, AIBoolean force, AIBoolean* updated);
  // How art1 lies to art2: kPlaceAbove, kPlaceBelow, kPlaceInsideOnTop (art1 holds art2),
  // kPlaceInsideOnBottom (art2 holds art1), 0 when they are the same or unrelated.
  AIErr (*GetArtOrder)(AIArtHandle art1, AIArtHandle art2, AIPaintOrder* order);
  // Selects the art of the layer whose name matches (whole name or a part of it; with or without case).
  AIErr (*SelectNamedArtOfLayer)(AILayerHandle layer, AIUnicodeStringRef name, AIBoolean matchWholeWord,
                                 AIBoolean caseSensitive);
  // Whether the art, or some art it holds, is filled (stroked).
  AIErr (*ArtHasFill)(AIArtHandle art, AIBoolean* hasFill);
  AIErr (*ArtHasStroke)(AIArtHandle art, AIBoolean* hasStroke);
  // Whether two paths (or compound paths) have the same segments and closedness.
  AIErr (*ArtsHaveEqualPaths)(AIArtHandle art1, AIArtHandle art2, AIBoolean* equal);
  // Copies src's fill (stroke) to dst when their paths are equal; kAIPathsNotEqualError otherwise.
  AIErr (*ArtCopyFillStyleIfEqualPaths)(AIArtHandle dst, AIArtHandle src);
  AIErr (*ArtCopyStrokeStyleIfEqualPaths)(AIArtHandle dst, AIArtHandle src);
  // Where art made with kPlaceAboveAll goes: the art's layer becomes the current layer.
  AIErr (*SetInsertionPoint)(AIArtHandle art);
  // The art's name; without a name of its own, a name by its type ("<Path>") and isDefaultName set.
  AIErr (*GetArtName)(AIArtHandle art, AIUnicodeStringRef name, AIBoolean* isDefaultName);
  // An empty name gives the art back its default name.
  AIErr (*SetArtName)(AIArtHandle art, AIUnicodeStringRef name);
  // A number that grows with every change to the art.
  AIErr (*GetArtTimeStamp)(AIArtHandle art, uint32_t* stamp);
  // The art's dictionary, made when it has none; the caller releases it (dictionary suite).
  AIErr (*GetDictionary)(AIArtHandle art, AIDictionaryRef* dictionary);
  // Counts the art as changed.
  AIErr (*MarkDirty)(AIArtHandle art);
  AIErr (*IsArtLayerGroup)(AIArtHandle art, AIBoolean* isLayerGroup);
  // Puts each art of a layer's group into a sublayer of its own; build: the n-th sublayer from the
  // bottom holds copies of the bottom n arts.
  AIErr (*ReleaseToLayers)(AIArtHandle art, AIBoolean build);
  // Copies what which names (kTransfer...) from src to dst.
  AIErr (*TransferAttributes)(AIArtHandle src, AIArtHandle dst, int32_t which);
  // Whether the art is the styled art made from another art's appearance.
  AIErr (*IsArtStyledArt)(AIArtHandle art, AIBoolean* isStyled);
  // Whether the art is a clipping path (attribute kArtIsClipMask).
  AIErr (*IsArtClipping)(AIArtHandle art, AIBoolean* isClipping);
  // Whether the art is aligned to the pixel grid.
  AIErr (*IsPixelPerfect)(AIArtHandle art, AIBoolean* isPixelPerfect);
  // A handle that stays valid for the art and says when the art is gone.
  AIErr (*GetSafeArtHandle)(AIArtHandle art, AISafeArtHandle* safe);
  // The art of a safe handle; kSPBadHandleError (no violation) when the art is gone.
  AIErr (*GetArtFromSafeArtHandle)(AISafeArtHandle safe, AIArtHandle* art);
  AIErr (*GetArtUUID)(AIArtHandle art, AIUUID* uuid);
  // Whether art of this kind holds children (for art of type 0: whether it holds any).
  AIErr (*IsArtContainer)(AIArtHandle art, AIBoolean* isContainer);
} AIArtSuite;

#ifdef __cplusplus
}
#endif
