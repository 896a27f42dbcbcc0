// Handles and value types shared by the document suites: art, layers, documents and what they
// hold, the transformation matrix, paint orders, art types, user attributes, bounds flags and the
// result codes the document suites add.
#pragma once
#include "SPTypes.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct _AIDocument* AIDocumentHandle;
typedef struct _AILayer* AILayerHandle;
typedef struct _AIArt* AIArtHandle;
typedef struct _AISafeArt* AISafeArtHandle;
typedef struct _AICustomColor* AICustomColorHandle;
// A pattern or symbol definition of a document: both are art kept outside the layers.
typedef struct _AIPattern* AIPatternHandle;
typedef struct _AISwatchList* AISwatchListRef;
typedef struct _AISwatch* AISwatchRef;
typedef struct _AISwatchGroup* AISwatchGroupRef;
typedef struct _AIDictionary* AIDictionaryRef;
typedef struct _AIArray* AIArrayRef;
typedef struct _AIEntry* AIEntryRef;
typedef struct _AIArtSet* AIArtSet;
typedef struct _AIMask* AIMaskRef;
typedef struct _AIDocumentView* AIDocumentViewHandle;

typedef int16_t AIArtType;
typedef int16_t AIPaintOrder;

// x' = a x + c y + tx, y' = b x + d y + ty.
typedef struct AIRealMatrix {
  AIReal a, b, c, d, tx, ty;
} AIRealMatrix;

typedef struct AIRGBColor {
  uint16_t red, green, blue;
} AIRGBColor;

typedef struct AIUUID {
  uint8_t bytes[16];
} AIUUID;

#ifdef __cplusplus
}
#endif

// Where new or moved art, and new layers, go relative to the prep art or base layer.
#define kPlaceAbove 1          // directly above (in front of) the prep
#define kPlaceBelow 2          // directly below (behind) the prep
#define kPlaceInsideOnTop 3    // inside the prep container, in front of its contents
#define kPlaceInsideOnBottom 4 // inside the prep container, behind its contents
#define kPlaceAboveAll 5       // art: in front of everything on the current layer; layers: the topmost layer
#define kPlaceBelowAll 6       // art: behind everything on the current layer; layers: the bottom layer

// Art types.
#define kUnknownArt 0  // art of no kind the plug-in knows; may hold children
#define kGroupArt 1    // groups, and the art groups of layers
#define kPathArt 2
#define kCompoundPathArt 3
#define kTextArtUnsupported 4
#define kTextPathArtUnsupported 5
#define kTextRunArtUnsupported 6
#define kPlacedArt 7
#define kMysteryPathArt 8
#define kRasterArt 9
#define kPluginArt 10
#define kMeshArt 11
#define kTextFrameArt 12
#define kSymbolArt 13
#define kForeignArt 14
#define kLegacyTextArt 15
#define kChartArt 16
#define kRadialRepeatArt 17
#define kGridRepeatArt 18
#define kSymmetryArt 19
#define kConcentricRepeatArt 20

// User attributes of art.
#define kArtSelected 0x1
#define kArtLocked 0x2
#define kArtHidden 0x4
#define kArtFullySelected 0x8
#define kArtExpanded 0x10
#define kArtTargeted 0x20
#define kArtHasSimpleStyle 0x200  // read only: the art's look is its path style alone
#define kArtPartOfCompound 0x800  // read only: a path inside a compound path
#define kArtIsClipMask 0x1000
#define kArtIsTextWrap 0x10000

// Bounds flags of the art suite's bounds queries. Without flags, the bounds are the exact
// extent of the curves (not of their control points), strokes and hidden art included.
#define kControlBounds 0x0001  // the extent of every anchor and control point instead of the curve's
#define kStrokeBounds 0x0002   // stroked paths widened by half their stroke width
#define kNoHiddenArt 0x0010    // hidden art (attribute kArtHidden) and hidden layers do not count
#define kNoGuides 0x0040       // guide paths do not count
// Art without bounds (an empty group, a path without segments) answers the inverted rectangle
// {left +DBL_MAX, top -DBL_MAX, right -DBL_MAX, bottom +DBL_MAX}: a union by min and max passes it
// over, and it is empty. A rectangle is empty when it is inverted (left > right or bottom > top);
// a point or a line (left == right or bottom == top) is not.

// Result codes of the document suites.
#define kNoDocumentErr ((AIErr)0x444F4330)        /* 'DOC0' no document is open */
#define kAINotEditableError ((AIErr)0x4C6B4864)   /* 'LkHd' the layer the change goes to is locked or hidden */
#define kAIWrongArtTypeError ((AIErr)0x41547970)  /* 'ATyp' the art is not of a type this call takes */
#define kAIOtherDocumentError ((AIErr)0x4F446F63) /* 'ODoc' the object belongs to another document */
#define kAIPathsNotEqualError ((AIErr)0x21455150) /* '!EQP' the two arts' paths differ */
