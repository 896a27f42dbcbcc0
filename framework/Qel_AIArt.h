// One art handle of the host's document with the art suite's operations as methods that keep the
// host's last result, and the framework's own computations on art: bounds that respect clip
// groups, transforms fixed to the art's corner, tree depth, sibling counts and full selection.
// Never throws; without art an operation does not call the host.
#pragma once
#include <string>

#include "AIArt.h"
#include "AIPathStyle.h"
#include "ai/UnicodeString.h"

class Qel_AIArt {
 public:
  Qel_AIArt() = default;
  explicit Qel_AIArt(AIArtHandle art) : fArt(art) {}
  explicit Qel_AIArt(AISafeArtHandle safe);
  explicit Qel_AIArt(const AIUUID& uuid);
  // New art of that type placed in that paint order relative to prep.
  Qel_AIArt(AIArtType type, AIPaintOrder paintOrder, AIArtHandle prep);
  virtual ~Qel_AIArt();

  AIArtHandle GetArt() const { return fArt; }
  void SetArt(AIArtHandle art) { fArt = art; }
  AIErr GetLastError() const { return fLastError; }

  // ---- life
  AIErr DisposeArt();
  AIErr ReorderArt(AIPaintOrder paintOrder, AIArtHandle prep);
  AIArtHandle DuplicateArt(AIPaintOrder paintOrder, AIArtHandle prep);

  // ---- tree
  AILayerHandle GetLayerOfArt();
  AIArtHandle GetArtParent();
  AIArtHandle GetArtFirstChild();
  AIArtHandle GetArtSibling();
  AIArtHandle GetArtPriorSibling();
  AIPaintOrder GetArtOrder(AIArtHandle other);  // -1 without art
  bool IsArtLayerGroup();
  AIErr ReleaseToLayers(bool build);
  AIErr SetInsertionPoint();

  // ---- identity
  AIArtType GetArtType();  // -1 without art
  AISafeArtHandle GetSafeArtHandle();
  AIErr GetUUID(AIUUID& uuid);
  AIErr GetArtName(ai::UnicodeString& name, bool* isDefaultName);
  AIErr GetArtNameUTF8(char* buffer, size_t size, bool* isDefaultName);
  ai::UnicodeString GetArtName(bool* isDefaultName);
  AIErr SetArtName(const ai::UnicodeString& name);
  AIErr SetArtNameUTF8(const char* name);
  uint32_t GetTimeStamp();
  AIErr GetDictionary(AIDictionaryRef& dictionary);
  AIErr MarkDirty();

  // ---- attributes
  int32_t GetArtUserAttr(int32_t mask);
  AIErr SetArtUserAttr(int32_t mask, int32_t value);
  bool IsVisible();
  AIErr SetVisible(bool visible);
  bool IsSelected();
  bool IsLocked();
  AIErr SetLocked(bool locked);
  bool IsTextWrap();
  bool IsTargeted();
  bool HasSimpleStyle();
  bool IsPartOfCompound();

  // ---- selection
  AIErr SetSelected(bool selected, bool recursive);
  AIErr SetSelectedChildren(bool selected);
  bool IsFullySelected();

  // ---- geometry
  AIErr GetArtBounds(AIRealRect& bounds);
  AIErr SetArtBounds();
  AIErr GetArtTransformBounds(const AIRealMatrix* matrix, int32_t flags, AIRealRect& bounds);
  AIErr GetArtRotatedBounds(AIReal angle, int32_t flags, AIRealRect& bounds);
  bool GetArtCenterPointVisible();
  AIErr SetArtCenterPointVisible(bool visible);
  bool UpdateArtworkLink(bool force);
  // out = in with its translation changed so that the linear part acts about the art's
  // bottom-left corner p: out(p) = p + the input's translation. 'CANT' without art; 0 and nothing
  // done when in is null.
  AIErr FixUpTransform(const AIRealMatrix* in, AIRealMatrix* out);
  AIErr GetArtFixedTransformBounds(const AIRealMatrix* matrix, int32_t flags, AIRealRect& bounds);
  AIErr GetArtFixedTransformBoundsCorrectClipping(const AIRealMatrix* matrix, AIRealRect& bounds, bool stroke,
                                                  bool acceptClipOnly);
  // The bounds of art with clip groups applied; false when the art's type cannot be read.
  bool GetArtBoundsApplyClipping(AIArtHandle art, const AIRealMatrix* matrix, bool& hasBounds, AIRealRect& bounds,
                                 bool& isClip, bool& stop, AIRealRect& clipBounds, bool stroke);
  // Merges one more member's outputs into a group's; true when the group's walk ends.
  bool MergeArtBoundsApplyClipping(bool& hasBounds, AIRealRect& bounds, bool& isClip, bool& stop,
                                   AIRealRect& clipBounds, bool memberHasBounds, const AIRealRect& memberBounds,
                                   bool memberIsClip, bool memberStop, const AIRealRect& memberClipBounds);
  AIErr GetArtBoundsCorrectClipping(AIRealRect& bounds, bool stroke);

  // ---- style
  bool ArtHasFill();
  bool ArtHasStroke();
  bool ArtsHaveEqualPaths(AIArtHandle other);
  // Copy the other art's fill (stroke) to this art when their paths are equal.
  AIErr ArtCopyFillStyleIfEqualPaths(AIArtHandle other);
  AIErr ArtCopyStrokeStyleIfEqualPaths(AIArtHandle other);
  // Carries what which names over from this art to other.
  AIErr TransferAttributes(AIArtHandle other, int32_t which);
  bool IsArtStyledArt();
  bool IsArtClipping();
  bool IsPixelPerfect();
  bool IsEvenOddFill();
  AIErr GetFill(AIFillStyle& fill);
  AIErr GetStroke(AIStrokeStyle& stroke);

  // ---- blending
  int32_t GetBlendingMode();
  AIErr SetBlendingMode(int32_t mode);
  AIReal GetOpacity();
  AIErr SetOpacity(AIReal opacity);
  int32_t GetKnockout();
  bool GetIsolated();
  bool GetAlphaIsShape();

  // ---- counting
  int GetTreeDepth();
  int NrOfSiblings();
  int GetSiblingNr();

 private:
  bool Ready() const;
  AIErr Record(AIErr err) { return fLastError = err; }
  AIArtHandle Handle(AIErr (*AIArtSuite::*get)(AIArtHandle, AIArtHandle*));
  bool Flag(int32_t bit);

  AIArtHandle fArt = nullptr;
  AIErr fLastError = 0;
};

// Objects that know the bounds of special art; registered for the life of the process.
class BoundingBoxTeller {
 public:
  virtual bool CanTellBounds(AIArtHandle art) = 0;
  virtual ~BoundingBoxTeller() = default;

  static void Register(BoundingBoxTeller* teller);
  // Removes every entry of the teller.
  static void Unregister(BoundingBoxTeller* teller);
  // The first registered teller that can tell the art's bounds, or null.
  static BoundingBoxTeller* GetInstance(AIArtHandle art);
};
