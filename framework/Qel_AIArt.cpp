/*
 * Forwards calls on one art handle to the host's suites and adds computations that walk the art
 * tree. A typical method checks its handle and suite, calls the host and passes the result through
 * Record, so a neutral answer such as null, 0 or false can be told from a failure by GetLastError.
 * Walks use bare handles or short-lived wrappers, whose errors stay in those wrappers unless
 * copied out. Clipped bounds come from a recursion over groups that folds each child's rectangle
 * and clip state into its parent's; the two CorrectClipping methods turn that state into one
 * rectangle.
 */
#include "Qel_AIArt.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "AIBlendStyle.h"
#include "AIGroup.h"
#include "AILayer.h"
#include "AIRealMath.h"
#include "AIUUID.h"
#include "FrameworkErrors.h"
#include "Qel_HostText.h"
#include "SuitePointers.h"

namespace {

// Stands for a missing suite as well as for missing art. FixUpTransform alone tells the two apart,
// with kQelNoArtErr for the missing art.
constexpr AIErr kNoArt = 1;

// The art after art in its container; null at the end or when the host cannot tell.
AIArtHandle NextSibling(AIArtHandle art) {
  AIArtHandle next = nullptr;
  return sAIArt->GetArtSibling(art, &next) == 0 ? next : nullptr;
}

// Null at the end and on failure alike, so a counting loop stops in both cases.
AILayerHandle NextLayer(AILayerHandle layer) {
  AILayerHandle next = nullptr;
  return sAILayer->GetNextLayer(layer, &next) == 0 ? next : nullptr;
}

// The list is built on first use, so a teller may register from another file's static initialiser,
// whatever the order in which those run.
std::vector<BoundingBoxTeller*>& Tellers() {
  static std::vector<BoundingBoxTeller*> tellers;
  return tellers;
}

}  // namespace

Qel_AIArt::Qel_AIArt(AISafeArtHandle safe) {
  // This preset is what remains when the suite is missing. In the three constructors that ask the
  // host, an error leaves fArt null, so a handle the host may have written before failing is not
  // kept.
  fLastError = kNoArt;
  if (sAIArt) fLastError = sAIArt->GetArtFromSafeArtHandle(safe, &fArt);
  if (fLastError) fArt = nullptr;
}

Qel_AIArt::Qel_AIArt(const AIUUID& uuid) {
  fLastError = kNoArt;
  if (sAIUUID) fLastError = sAIUUID->GetArtFromUUID(&uuid, &fArt);
  if (fLastError) fArt = nullptr;
}

Qel_AIArt::Qel_AIArt(AIArtType type, AIPaintOrder paintOrder, AIArtHandle prep) {
  fLastError = kNoArt;
  if (sAIArt) fLastError = sAIArt->NewArt(type, paintOrder, prep, &fArt);
  if (fLastError) fArt = nullptr;
}

// The art stays in the document: a wrapper does not own it. The tree walks below rely on this, as
// they build and drop a wrapper for each art they visit.
Qel_AIArt::~Qel_AIArt() = default;

// Covers the art suite only; methods that work through the path style or blend style suite test
// that pointer themselves.
bool Qel_AIArt::Ready() const { return fArt && sAIArt; }

// Takes the suite function as a member pointer, so the four navigation methods share one check and
// one error path. Null is returned for a failure and for a relative that does not exist;
// fLastError is 0 in the second case if the host reported none.
AIArtHandle Qel_AIArt::Handle(AIErr (*AIArtSuite::*get)(AIArtHandle, AIArtHandle*)) {
  if (!Ready()) {
    fLastError = kNoArt;
    return nullptr;
  }
  AIArtHandle out = nullptr;
  if (Record((sAIArt->*get)(fArt, &out))) return nullptr;
  return out;
}

// ---- life

AIErr Qel_AIArt::DisposeArt() {
  // Nothing to dispose of counts as success, so a second call returns 0.
  if (!fArt) return Record(0);
  if (!sAIArt) return Record(kNoArt);
  Record(sAIArt->DisposeArt(fArt));
  // The handle is dropped even when the host reports an error, so this wrapper cannot be used to
  // try again.
  fArt = nullptr;
  return fLastError;
}

AIErr Qel_AIArt::ReorderArt(AIPaintOrder paintOrder, AIArtHandle prep) {
  if (!Ready()) return Record(kNoArt);
  return Record(sAIArt->ReorderArt(fArt, paintOrder, prep));
}

// The copy comes back as a bare handle; this wrapper goes on pointing at the original.
AIArtHandle Qel_AIArt::DuplicateArt(AIPaintOrder paintOrder, AIArtHandle prep) {
  if (!Ready()) {
    Record(kNoArt);
    return nullptr;
  }
  AIArtHandle copy = nullptr;
  if (Record(sAIArt->DuplicateArt(fArt, paintOrder, prep, &copy))) return nullptr;
  return copy;
}

// ---- tree

AILayerHandle Qel_AIArt::GetLayerOfArt() {
  if (!Ready()) {
    Record(kNoArt);
    return nullptr;
  }
  AILayerHandle layer = nullptr;
  if (Record(sAIArt->GetLayerOfArt(fArt, &layer))) return nullptr;
  return layer;
}

AIArtHandle Qel_AIArt::GetArtParent() { return Handle(&AIArtSuite::GetArtParent); }
AIArtHandle Qel_AIArt::GetArtFirstChild() { return Handle(&AIArtSuite::GetArtFirstChild); }
AIArtHandle Qel_AIArt::GetArtSibling() { return Handle(&AIArtSuite::GetArtSibling); }
AIArtHandle Qel_AIArt::GetArtPriorSibling() { return Handle(&AIArtSuite::GetArtPriorSibling); }

AIPaintOrder Qel_AIArt::GetArtOrder(AIArtHandle other) {
  if (!Ready()) {
    Record(kNoArt);
    return -1;
  }
  AIPaintOrder order = -1;
  if (Record(sAIArt->GetArtOrder(fArt, other, &order))) return -1;
  return order;
}

bool Qel_AIArt::IsArtLayerGroup() {
  // The comma expression records the error and still returns false in one statement; the other
  // yes-or-no queries do the same.
  if (!Ready()) return Record(kNoArt), false;
  AIBoolean is = false;
  return Record(sAIArt->IsArtLayerGroup(fArt, &is)) == 0 && is;
}

AIErr Qel_AIArt::ReleaseToLayers(bool build) {
  if (!Ready()) return Record(kNoArt);
  return Record(sAIArt->ReleaseToLayers(fArt, build));
}

AIErr Qel_AIArt::SetInsertionPoint() {
  if (!Ready()) return Record(kNoArt);
  return Record(sAIArt->SetInsertionPoint(fArt));
}

// ---- identity

AIArtType Qel_AIArt::GetArtType() {
  if (!Ready()) {
    Record(kNoArt);
    return -1;
  }
  AIArtType type = -1;
  if (Record(sAIArt->GetArtType(fArt, &type))) return -1;
  return type;
}

AISafeArtHandle Qel_AIArt::GetSafeArtHandle() {
  if (!Ready()) {
    Record(kNoArt);
    return nullptr;
  }
  AISafeArtHandle safe = nullptr;
  if (Record(sAIArt->GetSafeArtHandle(fArt, &safe))) return nullptr;
  return safe;
}

AIErr Qel_AIArt::GetUUID(AIUUID& uuid) {
  if (!Ready()) return Record(kNoArt);
  return Record(sAIArt->GetArtUUID(fArt, &uuid));
}

AIErr Qel_AIArt::GetArtName(ai::UnicodeString& name, bool* isDefaultName) {
  if (!Ready()) return Record(kNoArt);
  // The host fills a separate string, which is moved into name only after success, so a failed
  // call leaves the caller's name and flag as they were.
  std::unique_ptr<ai::UnicodeString> out = Qel_NewHostString();
  if (!out) return Record(kSPOutOfMemoryError);
  AIBoolean isDefault = false;
  if (Record(sAIArt->GetArtName(fArt, out->ref(), &isDefault))) return fLastError;
  name = std::move(*out);
  if (isDefaultName) *isDefaultName = isDefault;
  return fLastError;
}

AIErr Qel_AIArt::GetArtNameUTF8(char* buffer, size_t size, bool* isDefaultName) {
  ai::UnicodeString name;
  // isDefaultName may already be filled in when the conversion below fails, because GetArtName
  // succeeded by then.
  if (GetArtName(name, isDefaultName)) return fLastError;
  std::string text;
  if (!Qel_ReadHostString(name, text)) return Record(kSPBadParameterError);
  Qel_CopyCut(text, buffer, size, true);
  return fLastError;
}

ai::UnicodeString Qel_AIArt::GetArtName(bool* isDefaultName) {
  // An empty result can mean an unnamed art or a failed read; GetLastError tells which.
  ai::UnicodeString name;
  GetArtName(name, isDefaultName);
  return name;
}

AIErr Qel_AIArt::SetArtName(const ai::UnicodeString& name) {
  if (!Ready()) return fLastError;
  return Record(sAIArt->SetArtName(fArt, name.ref()));
}

AIErr Qel_AIArt::SetArtNameUTF8(const char* name) {
  if (!Ready()) return fLastError;
  // A null name is taken as the empty string.
  std::unique_ptr<ai::UnicodeString> text = Qel_NewHostString(name ? name : "");
  if (!text) return Record(kSPOutOfMemoryError);
  return SetArtName(*text);
}

uint32_t Qel_AIArt::GetTimeStamp() {
  // On failure the stamp is 0, so check GetLastError before comparing stamps.
  if (!Ready()) return Record(kNoArt), 0;
  uint32_t stamp = 0;
  if (Record(sAIArt->GetArtTimeStamp(fArt, &stamp))) return 0;
  return stamp;
}

AIErr Qel_AIArt::GetDictionary(AIDictionaryRef& dictionary) {
  if (!Ready()) return Record(kNoArt);
  return Record(sAIArt->GetDictionary(fArt, &dictionary));
}

AIErr Qel_AIArt::MarkDirty() {
  if (!Ready()) return Record(kNoArt);
  return Record(sAIArt->MarkDirty(fArt));
}

// ---- attributes

int32_t Qel_AIArt::GetArtUserAttr(int32_t mask) {
  if (!Ready()) return Record(kNoArt), 0;
  int32_t attr = 0;
  if (Record(sAIArt->GetArtUserAttr(fArt, mask, &attr))) return 0;
  return attr;
}

AIErr Qel_AIArt::SetArtUserAttr(int32_t mask, int32_t value) {
  if (!Ready()) return fLastError;
  return Record(sAIArt->SetArtUserAttr(fArt, mask, value));
}

// Asks the host for the one bit only. A failed read counts as a clear flag, with the error left in
// fLastError.
bool Qel_AIArt::Flag(int32_t bit) {
  int32_t attr = GetArtUserAttr(bit);
  return fLastError == 0 && (attr & bit) != 0;
}

// The host stores the opposite, a hidden bit. Missing art or a failed read therefore counts as
// visible, unlike the flags below, which answer false.
bool Qel_AIArt::IsVisible() {
  int32_t attr = GetArtUserAttr(kArtHidden);
  return !(fLastError == 0 && (attr & kArtHidden));
}

// The mask names the bit to change and the value gives its new state: SetVisible(true) passes
// kArtHidden and 0, which clears that bit and leaves the others alone.
AIErr Qel_AIArt::SetVisible(bool visible) { return SetArtUserAttr(kArtHidden, visible ? 0 : kArtHidden); }
bool Qel_AIArt::IsSelected() { return Flag(kArtSelected); }
bool Qel_AIArt::IsLocked() { return Flag(kArtLocked); }
AIErr Qel_AIArt::SetLocked(bool locked) { return SetArtUserAttr(kArtLocked, locked ? kArtLocked : 0); }
bool Qel_AIArt::IsTextWrap() { return Flag(kArtIsTextWrap); }
bool Qel_AIArt::IsTargeted() { return Flag(kArtTargeted); }
bool Qel_AIArt::HasSimpleStyle() { return Flag(kArtHasSimpleStyle); }
bool Qel_AIArt::IsPartOfCompound() { return Flag(kArtPartOfCompound); }

// ---- selection

AIErr Qel_AIArt::SetSelected(bool selected, bool recursive) {
  // The art itself comes first; if the host refuses it, its children are not touched.
  if (SetArtUserAttr(kArtSelected, selected ? kArtSelected : 0)) return fLastError;
  // The result needs no separate check, since the call leaves its error in fLastError, which is
  // returned next.
  if (recursive) SetSelectedChildren(selected);
  return fLastError;
}

AIErr Qel_AIArt::SetSelectedChildren(bool selected) {
  for (AIArtHandle child = GetArtFirstChild(); child;) {
    Qel_AIArt c(child);
    c.SetSelected(selected, true);
    // The error sits in the child's wrapper and has to be copied into this one. The walk ends
    // here, and children already changed stay changed.
    if (c.GetLastError()) return Record(c.GetLastError());
    child = c.GetArtSibling();
  }
  return fLastError;
}

// Needs this art and each descendant to be selected, and stops at the first one that is not. Art
// without children is fully selected when its own flag is set.
bool Qel_AIArt::IsFullySelected() {
  if (!IsSelected()) return false;
  AIArtHandle child = GetArtFirstChild();
  while (child) {
    Qel_AIArt c(child);
    if (!c.IsFullySelected()) return false;
    if (c.IsArtLayerGroup()) {
      // Layers follow each other through the layer list, not as art siblings.
      AILayerHandle layer = c.GetLayerOfArt();
      AILayerHandle next = nullptr;
      // Cleared first, so a missing layer, suite or next layer ends the loop instead of visiting
      // the same child again.
      child = nullptr;
      if (layer && sAILayer && sAILayer->GetNextLayer(layer, &next) == 0 && next)
        sAIArt->GetFirstArtOfLayer(next, &child);
    } else {
      child = c.GetArtSibling();
    }
  }
  return true;
}

// ---- geometry

AIErr Qel_AIArt::GetArtBounds(AIRealRect& bounds) {
  if (!Ready()) return fLastError;
  return Record(sAIArt->GetArtBounds(fArt, &bounds));
}

AIErr Qel_AIArt::SetArtBounds() {
  if (!Ready()) return fLastError;
  return Record(sAIArt->SetArtBounds(fArt));
}

AIErr Qel_AIArt::GetArtTransformBounds(const AIRealMatrix* matrix, int32_t flags, AIRealRect& bounds) {
  if (!Ready()) return fLastError;
  return Record(sAIArt->GetArtTransformBounds(fArt, matrix, flags, &bounds));
}

AIErr Qel_AIArt::GetArtRotatedBounds(AIReal angle, int32_t flags, AIRealRect& bounds) {
  if (!Ready()) return fLastError;
  return Record(sAIArt->GetArtRotatedBounds(fArt, angle, flags, &bounds));
}

bool Qel_AIArt::GetArtCenterPointVisible() {
  if (!Ready()) return Record(kNoArt), false;
  AIBoolean visible = false;
  return Record(sAIArt->GetArtCenterPointVisible(fArt, &visible)) == 0 && visible;
}

AIErr Qel_AIArt::SetArtCenterPointVisible(bool visible) {
  if (!Ready()) return Record(kNoArt);
  return Record(sAIArt->SetArtCenterPointVisible(fArt, visible));
}

bool Qel_AIArt::UpdateArtworkLink(bool force) {
  if (!Ready()) return Record(kNoArt), false;
  AIBoolean updated = false;
  return Record(sAIArt->UpdateArtworkLink(fArt, force, &updated)) == 0 && updated;
}

AIErr Qel_AIArt::FixUpTransform(const AIRealMatrix* in, AIRealMatrix* out) {
  // The art is checked before the matrices, so missing art is reported even when in is null.
  if (!fArt) return Record(kQelNoArtErr);
  // Returns success without writing out; a caller that may pass null has to handle that case
  // itself.
  if (!in || !out) return Record(0);
  if (!sAIArt) return Record(kNoArt);
  AIRealRect bounds{};
  if (Record(sAIArt->GetArtBounds(fArt, &bounds))) return fLastError;
  // The corner p goes where the input takes the origin: M·p + t' = p + t, so t' = t + p - M·p.
  const AIRealPoint p{bounds.left, bounds.bottom};
  *out = *in;
  // Example: corner (10, 20), a = d = 2, b = c = 0 and translation (5, 0) give tx = 5 + 10 - 20 =
  // -5 and ty = 0 + 20 - 40 = -20. The corner then maps to (15, 20), which is itself moved by (5,
  // 0). Only a to d are read from in after the copy, so in and out may be the same matrix.
  out->tx += p.h - (in->a * p.h + in->c * p.v);
  out->ty += p.v - (in->b * p.h + in->d * p.v);
  return fLastError;
}

AIErr Qel_AIArt::GetArtFixedTransformBounds(const AIRealMatrix* matrix, int32_t flags, AIRealRect& bounds) {
  // Null means no transform and is passed on as such. FixUpTransform would return 0 for it and
  // leave fixed all zero, which would collapse the bounds to a point.
  if (!matrix) return GetArtTransformBounds(nullptr, flags, bounds);
  AIRealMatrix fixed{};
  if (FixUpTransform(matrix, &fixed)) return fLastError;
  return GetArtTransformBounds(&fixed, flags, bounds);
}

bool Qel_AIArt::MergeArtBoundsApplyClipping(bool& hasBounds, AIRealRect& bounds, bool& isClip, bool& stop,
                                            AIRealRect& clipBounds, bool memberHasBounds,
                                            const AIRealRect& memberBounds, bool memberIsClip, bool memberStop,
                                            const AIRealRect& memberClipBounds) {
  // The order matters: the member's bounds join first, then a stop may discard them, and only then
  // is the clip applied to the union. The first bounds are copied, because a union with the unset
  // rectangle would count that in.
  if (memberHasBounds) {
    if (hasBounds) sAIRealMath->AIRealRectUnion(&bounds, &memberBounds, &bounds);
    else bounds = memberBounds;
    hasBounds = true;
  }
  // A member that ended its own walk with nothing visible ends this group's as well. The
  // rectangles keep their old values, so callers must go by the flags.
  if (memberStop) {
    stop = true;
    isClip = false;
    hasBounds = false;
    return true;
  }
  // Clip bounds exist exactly while the clip state is set.
  if (memberIsClip) {
    if (isClip) {
      // Clips add up by intersection. If two of them do not overlap, nothing can show through, so
      // the group ends without bounds.
      if (!sAIRealMath->AIRealRectIntersect(&clipBounds, &memberClipBounds, &clipBounds)) {
        stop = true;
        isClip = false;
        hasBounds = false;
        return true;
      }
    } else {
      clipBounds = memberClipBounds;
    }
    isClip = true;
  }
  if (isClip) {
    stop = false;
    // Cut again after each member, since the union may have grown past the clip. Horizontally,
    // bounds 20..40 with clip 20..60 and a member 50..90 give the union 20..90, cut back to
    // 20..60. With no overlap hasBounds turns false, and a later member can set it again.
    if (hasBounds) hasBounds = sAIRealMath->AIRealRectIntersect(&bounds, &clipBounds, &bounds);
  } else {
    stop = false;
  }
  return false;
}

// Recurses through groups and charts and measures other art directly. Example, horizontally: an
// unpainted clipping path 0..50 comes first and yields a clip but no bounds; a path 30..80 is then
// merged and cut to 30..50.
bool Qel_AIArt::GetArtBoundsApplyClipping(AIArtHandle art, const AIRealMatrix* matrix, bool& hasBounds,
                                          AIRealRect& bounds, bool& isClip, bool& stop, AIRealRect& clipBounds,
                                          bool stroke) {
  // The flags are reset before the early returns, so they are defined even when the result is
  // false. The rectangles are not reset and mean something only when their flag is set.
  hasBounds = isClip = stop = false;
  if (!art || !sAIArt || !sAIRealMath) return false;
  AIArtType type = -1;
  if (sAIArt->GetArtType(art, &type)) return false;
  BoundingBoxTeller::GetInstance(art);
  if (type == kGroupArt || type == kChartArt) {
    // The first child that can be read is copied as the starting state; later ones are merged into
    // it.
    bool first = true;
    AIArtHandle child = nullptr;
    sAIArt->GetArtFirstChild(art, &child);
    for (; child; child = NextSibling(child)) {
      bool cHas = false, cClip = false, cStop = false;
      AIRealRect cBounds{}, cClipBounds{};
      // A child whose type or bounds cannot be read is left out and does not end the walk.
      if (!GetArtBoundsApplyClipping(child, matrix, cHas, cBounds, cClip, cStop, cClipBounds, stroke)) continue;
      if (first) {
        hasBounds = cHas;
        bounds = cBounds;
        isClip = cClip;
        stop = cStop;
        clipBounds = cClipBounds;
        first = false;
        continue;
      }
      if (MergeArtBoundsApplyClipping(hasBounds, bounds, isClip, stop, clipBounds, cHas, cBounds, cClip, cStop,
                                      cClipBounds))
        break;
    }
    AIBoolean clipped = false;
    // A clipped group has already applied its clip to its own members, so neither clip nor stop
    // goes up to the parent. In an unclipped group both do, and they then affect the parent's
    // other members.
    if (sAIGroup && sAIGroup->GetGroupClipped(art, &clipped) == 0 && clipped) {
      isClip = false;
      if (stop) {
        stop = false;
        hasBounds = false;
      }
    }
    // An empty group succeeds too, with hasBounds false.
    return true;
  }
  // The matrix is applied here, at the leaves, so groups only combine rectangles that are already
  // transformed.
  if (sAIArt->GetArtTransformBounds(art, matrix, stroke ? 0x52 : 0x50, &bounds)) return false;
  AIBoolean clipping = false;
  sAIArt->IsArtClipping(art, &clipping);
  if (clipping) {
    // Clipping art always supplies a clip rectangle, but counts as visible content only if it has
    // a fill or a stroke of its own.
    isClip = true;
    clipBounds = bounds;
    AIBoolean fill = false, strokes = false;
    sAIArt->ArtHasFill(art, &fill);
    sAIArt->ArtHasStroke(art, &strokes);
    hasBounds = fill || strokes;
  } else {
    hasBounds = true;
  }
  return true;
}

AIErr Qel_AIArt::GetArtBoundsCorrectClipping(AIRealRect& bounds, bool stroke) {
  bool has = false, isClip = false, stop = false;
  AIRealRect b{}, clip{};
  // Works on locals, so the caller's bounds change only on success. The 1 returned below is not
  // recorded, and GetLastError does not show it.
  if (GetArtBoundsApplyClipping(fArt, nullptr, has, b, isClip, stop, clip, stroke) && has) {
    bounds = b;
    return 0;
  }
  return 1;
}

AIErr Qel_AIArt::GetArtFixedTransformBoundsCorrectClipping(const AIRealMatrix* matrix, AIRealRect& bounds,
                                                           bool stroke, bool acceptClipOnly) {
  AIRealMatrix fixed{};
  const AIRealMatrix* use = nullptr;
  // use stays null without a matrix, which measures the art untransformed.
  if (matrix) {
    if (FixUpTransform(matrix, &fixed)) return fLastError;
    use = &fixed;
  }
  bool has = false, isClip = false, stop = false;
  AIRealRect b{}, clip{};
  if (!GetArtBoundsApplyClipping(fArt, use, has, b, isClip, stop, clip, stroke)) return 1;
  if (has) {
    bounds = b;
    return 0;
  }
  // Reached when there is a clip but no visible content, as with an unpainted clipping path. A
  // clipped group does not get here, because its clip flag was cleared.
  if (isClip && acceptClipOnly) {
    bounds = clip;
    return 0;
  }
  return 1;
}

// ---- style

bool Qel_AIArt::ArtHasFill() {
  if (!Ready()) return Record(kNoArt), false;
  AIBoolean has = false;
  return Record(sAIArt->ArtHasFill(fArt, &has)) == 0 && has;
}

bool Qel_AIArt::ArtHasStroke() {
  if (!Ready()) return Record(kNoArt), false;
  AIBoolean has = false;
  return Record(sAIArt->ArtHasStroke(fArt, &has)) == 0 && has;
}

bool Qel_AIArt::ArtsHaveEqualPaths(AIArtHandle other) {
  if (!Ready()) return Record(kNoArt), false;
  AIBoolean equal = false;
  return Record(sAIArt->ArtsHaveEqualPaths(fArt, other, &equal)) == 0 && equal;
}

AIErr Qel_AIArt::ArtCopyFillStyleIfEqualPaths(AIArtHandle other) {
  if (!Ready()) return Record(kNoArt);
  return Record(sAIArt->ArtCopyFillStyleIfEqualPaths(fArt, other));
}

AIErr Qel_AIArt::ArtCopyStrokeStyleIfEqualPaths(AIArtHandle other) {
  if (!Ready()) return Record(kNoArt);
  return Record(sAIArt->ArtCopyStrokeStyleIfEqualPaths(fArt, other));
}

AIErr Qel_AIArt::TransferAttributes(AIArtHandle other, int32_t which) {
  if (!Ready()) return Record(kNoArt);
  return Record(sAIArt->TransferAttributes(fArt, other, which));
}

bool Qel_AIArt::IsArtStyledArt() {
  if (!Ready()) return Record(kNoArt), false;
  AIBoolean is = false;
  return Record(sAIArt->IsArtStyledArt(fArt, &is)) == 0 && is;
}

bool Qel_AIArt::IsArtClipping() {
  if (!Ready()) return Record(kNoArt), false;
  AIBoolean is = false;
  return Record(sAIArt->IsArtClipping(fArt, &is)) == 0 && is;
}

bool Qel_AIArt::IsPixelPerfect() {
  if (!Ready()) return Record(kNoArt), false;
  AIBoolean is = false;
  return Record(sAIArt->IsPixelPerfect(fArt, &is)) == 0 && is;
}

bool Qel_AIArt::IsEvenOddFill() {
  if (!fArt || !sAIPathStyle) return Record(kNoArt), false;
  // The whole style is read into a local, and only the wanted part is used after success; GetFill
  // and GetStroke leave the caller's value alone on failure.
  AIPathStyle style{};
  return Record(sAIPathStyle->GetPathStyle(fArt, &style)) == 0 && style.evenodd;
}

AIErr Qel_AIArt::GetFill(AIFillStyle& fill) {
  if (!fArt || !sAIPathStyle) return Record(kNoArt);
  AIPathStyle style{};
  if (Record(sAIPathStyle->GetPathStyle(fArt, &style)) == 0) fill = style.fill;
  return fLastError;
}

AIErr Qel_AIArt::GetStroke(AIStrokeStyle& stroke) {
  if (!fArt || !sAIPathStyle) return Record(kNoArt);
  AIPathStyle style{};
  if (Record(sAIPathStyle->GetPathStyle(fArt, &style)) == 0) stroke = style.stroke;
  return fLastError;
}

// ---- blending

int32_t Qel_AIArt::GetBlendingMode() {
  if (!fArt || !sAIBlendStyle) return Record(kNoArt), 0;
  // 0 is also the answer on failure, here and in GetKnockout, so GetLastError has to be asked.
  AIBlendingMode mode = 0;
  if (Record(sAIBlendStyle->GetBlendingMode(fArt, &mode))) return 0;
  return mode;
}

AIErr Qel_AIArt::SetBlendingMode(int32_t mode) {
  if (!fArt || !sAIBlendStyle) return Record(kNoArt);
  return Record(sAIBlendStyle->SetBlendingMode(fArt, mode));
}

AIReal Qel_AIArt::GetOpacity() {
  // A failed read gives 0, which looks like fully transparent art unless GetLastError is checked.
  if (!fArt || !sAIBlendStyle) return Record(kNoArt), 0;
  AIReal opacity = 0;
  if (Record(sAIBlendStyle->GetOpacity(fArt, &opacity))) return 0;
  return opacity;
}

AIErr Qel_AIArt::SetOpacity(AIReal opacity) {
  if (!fArt || !sAIBlendStyle) return Record(kNoArt);
  return Record(sAIBlendStyle->SetOpacity(fArt, opacity));
}

int32_t Qel_AIArt::GetKnockout() {
  if (!fArt || !sAIBlendStyle) return Record(kNoArt), 0;
  AIKnockout knockout = 0;
  if (Record(sAIBlendStyle->GetKnockout(fArt, &knockout))) return 0;
  return knockout;
}

bool Qel_AIArt::GetIsolated() {
  if (!fArt || !sAIBlendStyle) return Record(kNoArt), false;
  AIBoolean isolated = false;
  return Record(sAIBlendStyle->GetIsolated(fArt, &isolated)) == 0 && isolated;
}

bool Qel_AIArt::GetAlphaIsShape() {
  if (!fArt || !sAIBlendStyle) return Record(kNoArt), false;
  AIBoolean alpha = false;
  return Record(sAIBlendStyle->GetAlphaIsShape(fArt, &alpha)) == 0 && alpha;
}

// ---- counting

int Qel_AIArt::GetTreeDepth() {
  if (!Ready()) return Record(kNoArt), 0;
  int deepest = 0;
  // An explicit stack takes the place of recursion, so deep nesting cannot exhaust the call stack.
  // The art itself has depth 1; a group holding one path gives 2.
  std::vector<std::pair<AIArtHandle, int>> stack{{fArt, 1}};
  while (!stack.empty()) {
    auto [art, depth] = stack.back();
    stack.pop_back();
    deepest = std::max(deepest, depth);
    AIArtHandle sibling = nullptr, child = nullptr;
    // A sibling keeps the current depth and a child adds one. A failed call is treated as no such
    // art.
    if (sAIArt->GetArtSibling(art, &sibling) == 0 && sibling) stack.push_back({sibling, depth});
    if (sAIArt->GetArtFirstChild(art, &child) == 0 && child) stack.push_back({child, depth + 1});
  }
  return deepest;
}

// The count includes this art, so it is at least 1 even without art or suite.
int Qel_AIArt::NrOfSiblings() {
  if (!Ready()) return 1;
  if (IsArtLayerGroup() && sAILayer) {
    AILayerHandle layer = GetLayerOfArt(), parent = nullptr, at = nullptr;
    if (!layer) return 1;
    // A sublayer is counted among its parent's children. A top-level layer has no parent, so
    // counting starts at the document's first layer.
    if (sAILayer->GetLayerParent(layer, &parent) == 0 && parent) sAILayer->GetLayerFirstChild(parent, &at);
    else sAILayer->GetFirstLayer(&at);
    int count = 0;
    for (; at; at = NextLayer(at)) ++count;
    return count;
  }
  // Goes back to the first sibling, then counts forward from there: the middle one of three goes
  // back one step and counts 3.
  AIArtHandle first = fArt, prior = nullptr;
  while (sAIArt->GetArtPriorSibling(first, &prior) == 0 && prior) first = prior;
  int count = 0;
  for (AIArtHandle a = first; a; a = NextSibling(a)) ++count;
  return count;
}

// Counts the steps back to the first sibling, so the number starts at 0: the third sibling gives
// 2. Missing art gives 0 as well.
int Qel_AIArt::GetSiblingNr() {
  if (!Ready()) return 0;
  int before = 0;
  AIArtHandle at = fArt;
  while (at) {
    Qel_AIArt here(at);
    AIArtHandle prev = nullptr;
    // Layer groups step back through the layer list and other art through its prior sibling, the
    // same split NrOfSiblings makes.
    if (here.IsArtLayerGroup()) {
      AILayerHandle layer = here.GetLayerOfArt(), prevLayer = nullptr;
      if (layer && sAILayer && sAILayer->GetPrevLayer(layer, &prevLayer) == 0 && prevLayer)
        sAIArt->GetFirstArtOfLayer(prevLayer, &prev);
    } else {
      sAIArt->GetArtPriorSibling(at, &prev);
    }
    // prev stays null at the first sibling and when a lookup yields nothing; either ends the
    // count.
    if (!prev) break;
    ++before;
    at = prev;
  }
  return before;
}

// ---- tellers

void BoundingBoxTeller::Register(BoundingBoxTeller* teller) { Tellers().push_back(teller); }

void BoundingBoxTeller::Unregister(BoundingBoxTeller* teller) {
  auto& tellers = Tellers();
  // remove only moves the kept entries forward; erase then cuts off the rest. A teller that is not
  // in the list changes nothing.
  tellers.erase(std::remove(tellers.begin(), tellers.end(), teller), tellers.end());
}

BoundingBoxTeller* BoundingBoxTeller::GetInstance(AIArtHandle art) {
  // Registration order decides when several tellers would accept the art. The list holds plain
  // pointers it does not own, so a teller must be unregistered before it is destroyed.
  for (BoundingBoxTeller* teller : Tellers())
    if (teller->CanTellBounds(art)) return teller;
  return nullptr;
}
