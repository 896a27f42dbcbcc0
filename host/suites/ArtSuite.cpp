// "AI Art Suite": making, placing and walking art, its attributes, names, bounds and order.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <utility>

#include "AIArt.h"
#include "AIPath.h"
#include "ArtSuiteHelpers.h"
#include "kerbix/ArtBounds.h"
#include "kerbix/ArtTree.h"
#include "kerbix/Dictionaries.h"
#include "kerbix/DocumentRecords.h"
#include "kerbix/SuiteFamilies.h"

namespace kerbix_host {

namespace {

// Lets callers build, walk, compare and alter the art tree of the current document. Placement
// calls resolve their neighbouring art through PrepArt, which accepts null only for the two orders
// that need no neighbour, and then pass the work to the tree functions. Calls on two pieces of art
// look up the second one inside the body that WithArt runs for the first. Changes to art are
// marked with Touch, and style or selection changes are announced with PropertiesChanged as well.
// The functions reach callers through the kArt table, which ArtSuiteRows returns.
bool NeedsPrep(AIPaintOrder order) { return order != kPlaceAboveAll && order != kPlaceBelowAll; }

// The prep art of a placement: required except for the two "all" orders.
bool PrepArt(AIArtHandle handle, AIPaintOrder order, const char* function, _AIArt** prep) {
  *prep = nullptr;
  if (!handle) {
    // For an "all" order null is a valid answer: the caller gets true with *prep left null.
    if (!NeedsPrep(order)) return true;
    H().Violation(std::string(function) + ": null prep art");
    return false;
  }
  *prep = InCurrent<_AIArt>(handle, function);
  // A handle that was given is looked up even for an "all" order, so a bad one fails there too.
  return *prep != nullptr;
}

// ---- art suite

AIErr SuiteNewArt(AIArtType type, AIPaintOrder order, AIArtHandle prepHandle, AIArtHandle* newArt) {
  if (!Required(newArt, "NewArt")) return kSPBadParameterError;
  *newArt = nullptr;
  AIErr err = kSPNoError;
  _AIDocument* doc = CurrentDocument(&err);
  if (!doc) return err;
  _AIArt* prep = nullptr;
  if (!PrepArt(prepHandle, order, "NewArt", &prep)) return kSPBadHandleError;
  _AIArt* art = nullptr;
  // The result goes through a local that starts as null, and it is handed out whatever err says.
  err = NewArt(doc, type, order, prep, &art);
  *newArt = art;
  return err;
}

AIErr SuiteDisposeArt(AIArtHandle art) {
  return WithArt(art, "DisposeArt", [](_AIArt* a) { return DisposeArt(a); });
}

AIErr SuiteReorderArt(AIArtHandle art, AIPaintOrder order, AIArtHandle prepHandle) {
  return WithArt(art, "ReorderArt", [&](_AIArt* a) {
    _AIArt* prep = nullptr;
    if (!PrepArt(prepHandle, order, "ReorderArt", &prep)) return kSPBadHandleError;
    return ReorderArt(a, order, prep);
  });
}

AIErr SuiteDuplicateArt(AIArtHandle art, AIPaintOrder order, AIArtHandle prepHandle, AIArtHandle* newArt) {
  return WithArt(art, "DuplicateArt", newArt, [&](_AIArt* a) {
    *newArt = nullptr;
    _AIArt* prep = nullptr;
    if (!PrepArt(prepHandle, order, "DuplicateArt", &prep)) return kSPBadHandleError;
    _AIArt* copy = nullptr;
    AIErr err = DuplicateArt(a, order, prep, &copy);
    *newArt = copy;
    return err;
  });
}

// Gives the layer's own group, not the first item in it; the contents are reached from there with
// GetArtFirstChild.
AIErr GetFirstArtOfLayer(AILayerHandle layer, AIArtHandle* art) {
  auto* l = InCurrent<_AILayer>(layer, "GetFirstArtOfLayer");
  if (!l) return kSPBadHandleError;
  if (!Required(art, "GetFirstArtOfLayer")) return kSPBadParameterError;
  *art = l->group;
  return kSPNoError;
}

AIErr GetLayerOfArt(AIArtHandle art, AILayerHandle* layer) {
  return WithArt(art, "GetLayerOfArt", layer, [&](_AIArt* a) {
    *layer = LayerOf(a);
    return kSPNoError;
  });
}

AIErr GetArtType(AIArtHandle art, AIArtType* type) {
  return WithArt(art, "GetArtType", type, [&](_AIArt* a) {
    *type = a->type;
    return kSPNoError;
  });
}

AIErr GetArtUserAttr(AIArtHandle art, int32_t which, int32_t* attr) {
  return WithArt(art, "GetArtUserAttr", attr, [&](_AIArt* a) {
    *attr = ArtAttributes(a, which);
    return kSPNoError;
  });
}

AIErr SetArtUserAttr(AIArtHandle art, int32_t which, int32_t attr) {
  return WithArt(art, "SetArtUserAttr", [&](_AIArt* a) {
    const int32_t settable = kArtSelected | kArtLocked | kArtHidden | kArtFullySelected | kArtExpanded |
                             kArtTargeted | kArtIsClipMask | kArtIsTextWrap;
    const int32_t selection = kArtSelected | kArtFullySelected | kArtTargeted;
    // Bits that may not be set are dropped from the request without an error.
    which &= settable;
    int32_t before = a->attributes;
    // Bits outside which keep their value, and those inside take it from attr. With which = locked
    // and hidden and attr = locked, the art becomes locked and shown while its selection stays.
    SetArtAttributes(a, (before & ~which) | (attr & which));
    // Compared with what the art holds after the call, not with what was asked for, so only bits
    // that really differ count as changed.
    int32_t changed = before ^ a->attributes;
    // Selection and targeting do not alter the art itself, so they skip Touch and are announced as
    // a property change instead. A call that changes both kinds of bits does both.
    if (changed & ~selection) Touch(a);
    if (changed & selection) PropertiesChanged(a->document);
    return kSPNoError;
  });
}

AIErr GetArtParent(AIArtHandle art, AIArtHandle* parent) {
  // Gives null for art without a parent, even if it has an owner; Holds is the function that
  // follows owners.
  return WithArt(art, "GetArtParent", parent, [&](_AIArt* a) {
    *parent = a->parent;
    return kSPNoError;
  });
}

AIErr GetArtFirstChild(AIArtHandle art, AIArtHandle* child) {
  return WithArt(art, "GetArtFirstChild", child, [&](_AIArt* a) {
    *child = a->children.empty() ? nullptr : a->children.front();
    return kSPNoError;
  });
}

// Top-level layer groups have no art siblings: layers are walked through the layer suite.
_AIArt* Sibling(const _AIArt* a, int step) { return a->parent ? a->parent->children.Step(a, step) : nullptr; }

// Child lists run from the top art to the bottom one, so a step of 1 goes to the art below and -1
// to the art above.
AIErr GetArtSibling(AIArtHandle art, AIArtHandle* sibling) {
  return WithArt(art, "GetArtSibling", sibling, [&](_AIArt* a) {
    *sibling = Sibling(a, 1);
    return kSPNoError;
  });
}

AIErr GetArtPriorSibling(AIArtHandle art, AIArtHandle* sibling) {
  return WithArt(art, "GetArtPriorSibling", sibling, [&](_AIArt* a) {
    *sibling = Sibling(a, -1);
    return kSPNoError;
  });
}

AIErr GetArtBounds(AIArtHandle art, AIRealRect* bounds) {
  return WithArt(art, "GetArtBounds", bounds, [&](_AIArt* a) {
    *bounds = ArtBounds(a, nullptr, 0);
    return kSPNoError;
  });
}

// Checks the handle and reports success: GetArtBounds asks ArtBounds at each request, so there is
// nothing to set here.
AIErr SetArtBounds(AIArtHandle art) {
  return WithArt(art, "SetArtBounds", [](_AIArt*) { return kSPNoError; });
}

AIErr GetArtCenterPointVisible(AIArtHandle art, AIBoolean* visible) {
  return WithArt(art, "GetArtCenterPointVisible", visible, [&](_AIArt* a) {
    *visible = a->centerVisible;
    return kSPNoError;
  });
}

AIErr SetArtCenterPointVisible(AIArtHandle art, AIBoolean visible) {
  return WithArt(art, "SetArtCenterPointVisible", [&](_AIArt* a) {
    // Setting the value the art already has does not touch it.
    if (a->centerVisible != (visible != 0)) {
      a->centerVisible = visible != 0;
      Touch(a);
    }
    return kSPNoError;
  });
}

AIErr GetArtTransformBounds(AIArtHandle art, const AIRealMatrix* matrix, int32_t flags, AIRealRect* bounds) {
  return WithArt(art, "GetArtTransformBounds", bounds, [&](_AIArt* a) {
    // A null matrix is allowed and is passed on as no transformation; only a matrix that was given
    // is checked.
    if (matrix && !Finite("GetArtTransformBounds", *matrix)) return kSPBadParameterError;
    *bounds = ArtBounds(a, matrix, flags);
    return kSPNoError;
  });
}

AIErr GetArtRotatedBounds(AIArtHandle art, AIReal angle, int32_t flags, AIRealRect* bounds) {
  return WithArt(art, "GetArtRotatedBounds", bounds, [&](_AIArt* a) {
    if (!Finite("GetArtRotatedBounds", {angle})) return kSPBadParameterError;
    // The art is measured turned back by angle, which is in radians as std::cos and std::sin
    // expect. For a quarter turn c is 0 and s is -1, so the matrix starts 0, -1, 1, 0. The result
    // is a rectangle in the turned frame.
    double c = std::cos(-angle), s = std::sin(-angle);
    AIRealMatrix rotation{c, s, -s, c, 0, 0};
    *bounds = ArtBounds(a, &rotation, flags);
    return kSPNoError;
  });
}

AIErr UpdateArtworkLink(AIArtHandle art, AIBoolean, AIBoolean* updated) {
  // The host keeps no file contents for placed art, so a link never has news.
  return WithArt(art, "UpdateArtworkLink", updated, [&](_AIArt*) {
    *updated = false;
    return kSPNoError;
  });
}

// Climbs from inner by parent, or by owner where there is no parent, so art attached to outer
// counts as held by it. The climb starts above inner, so art does not hold itself.
bool Holds(const _AIArt* outer, const _AIArt* inner) {
  for (const _AIArt* a = inner->parent ? inner->parent : inner->owner; a; a = a->parent ? a->parent : a->owner)
    if (a == outer) return true;
  return false;
}

AIErr GetArtOrder(AIArtHandle art1, AIArtHandle art2, AIPaintOrder* order) {
  return WithArt(art1, "GetArtOrder", order, [&](_AIArt* a) {
    _AIArt* b = InCurrent<_AIArt>(art2, "GetArtOrder");
    if (!b) return kSPBadHandleError;
    *order = 0;
    // The same art twice leaves the order at 0.
    if (a == b) return kSPNoError;
    // Containment is settled first because above and below only make sense for art when neither
    // holds the other. The answer is the place of art2 in relation to art1 or the reverse: a
    // holding b gives kPlaceInsideOnTop, b holding a gives kPlaceInsideOnBottom.
    if (Holds(a, b)) *order = kPlaceInsideOnTop;
    else if (Holds(b, a)) *order = kPlaceInsideOnBottom;
    else {
      std::vector<_AIArt*> all = AllArt(a->document);
      auto ia = std::find(all.begin(), all.end(), a), ib = std::find(all.begin(), all.end(), b);
      // Art earlier in the document's list counts as above: at positions 0 and 2 the answer is
      // kPlaceAbove. If either one is not in the list, the order stays 0.
      if (ia != all.end() && ib != all.end()) *order = ia < ib ? kPlaceAbove : kPlaceBelow;
    }
    return kSPNoError;
  });
}

std::string Folded(std::string text, bool caseSensitive) {
  // The cast to unsigned char is needed because std::tolower is undefined for negative values,
  // which bytes beyond ASCII have where char is signed.
  if (!caseSensitive)
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// Gathers art at every depth, parents before their children. The group of a sublayer is left out
// itself, but its contents are collected.
void CollectLayerArt(_AIArt* group, std::vector<_AIArt*>& out) {
  for (_AIArt* child : group->children) {
    if (!child->layer) out.push_back(child);
    CollectLayerArt(child, out);
  }
}

AIErr SelectNamedArtOfLayer(AILayerHandle layer, AIUnicodeStringRef name, AIBoolean matchWholeWord,
                            AIBoolean caseSensitive) {
  auto* l = InCurrent<_AILayer>(layer, "SelectNamedArtOfLayer");
  if (!l) return kSPBadHandleError;
  std::string wanted;
  if (!ReadString(name, "SelectNamedArtOfLayer", wanted)) return kSPBadHandleError;
  wanted = Folded(wanted, caseSensitive);
  // The art is gathered before any of it is selected, so selecting does not happen during the
  // walk.
  std::vector<_AIArt*> art;
  CollectLayerArt(l->group, art);
  for (_AIArt* a : art) {
    // Art without a name of its own is passed over, so the default names that GetArtName reports
    // are not matched.
    if (a->name.empty()) continue;
    std::string have = Folded(a->name, caseSensitive);
    // matchWholeWord compares the entire name: "Box" then finds "Box" but not "Box 2", while
    // otherwise it finds both. An empty search text without it matches all named art. Matches are
    // added to the selection, and nothing is deselected.
    if (matchWholeWord ? have == wanted : have.find(wanted) != std::string::npos) SetSelected(a, true);
  }
  return kSPNoError;
}

// Art with its own style answers for itself. Anything else paints if something at any depth below
// it does, so an empty group does not.
bool Paints(const _AIArt* a, bool fill) {
  if (HasOwnStyle(a)) {
    // The cast is there because StyleHolder takes art that is not const; the style is only read.
    const AIPathStyle& s = StyleHolder(const_cast<_AIArt*>(a))->style;
    return fill ? s.fillPaint != 0 : s.strokePaint != 0;
  }
  for (const _AIArt* child : a->children)
    if (Paints(child, fill)) return true;
  return false;
}

AIErr ArtHasFill(AIArtHandle art, AIBoolean* hasFill) {
  return WithArt(art, "ArtHasFill", hasFill, [&](_AIArt* a) {
    *hasFill = Paints(a, true);
    return kSPNoError;
  });
}

AIErr ArtHasStroke(AIArtHandle art, AIBoolean* hasStroke) {
  return WithArt(art, "ArtHasStroke", hasStroke, [&](_AIArt* a) {
    *hasStroke = Paints(a, false);
    return kSPNoError;
  });
}

bool SamePoint(const AIRealPoint& a, const AIRealPoint& b) { return a.h == b.h && a.v == b.v; }

// Tells whether two paths, or two compound paths, match segment for segment in exact coordinates.
// The starting point and direction count, so the same outline begun at another anchor is not
// equal. Art of other types is unequal even to itself.
bool EqualPaths(const _AIArt* a, const _AIArt* b) {
  if (a->type != b->type) return false;
  if (a->type == kPathArt) {
    if (a->closed != b->closed || a->segments.size() != b->segments.size()) return false;
    for (size_t i = 0; i < a->segments.size(); ++i) {
      const AIPathSegment &s = a->segments[i], &t = b->segments[i];
      if (!SamePoint(s.p, t.p) || !SamePoint(s.in, t.in) || !SamePoint(s.out, t.out) || s.corner != t.corner)
        return false;
    }
    return true;
  }
  if (a->type == kCompoundPathArt) {
    if (a->children.size() != b->children.size()) return false;
    // Subpaths are compared pairwise by position, so the same ones in another order do not match.
    for (size_t i = 0; i < a->children.size(); ++i)
      if (!EqualPaths(a->children[i], b->children[i])) return false;
    return true;
  }
  return false;
}

AIErr ArtsHaveEqualPaths(AIArtHandle art1, AIArtHandle art2, AIBoolean* equal) {
  return WithArt(art1, "ArtsHaveEqualPaths", equal, [&](_AIArt* a) {
    _AIArt* b = InCurrent<_AIArt>(art2, "ArtsHaveEqualPaths");
    if (!b) return kSPBadHandleError;
    *equal = EqualPaths(a, b);
    return kSPNoError;
  });
}

AIErr CopyStyleIfEqualPaths(AIArtHandle dst, AIArtHandle src, bool fill, const char* function) {
  return WithArt(dst, function, [&](_AIArt* to) {
    _AIArt* from = InCurrent<_AIArt>(src, function);
    if (!from) return kSPBadHandleError;
    if (!HasOwnStyle(to) || !HasOwnStyle(from)) return kAIWrongArtTypeError;
    if (!EqualPaths(to, from)) return kAIPathsNotEqualError;
    // Only the target has to be editable, since the source is just read.
    if (AIErr err = Editable(to)) return err;
    AIPathStyle& target = StyleHolder(to)->style;
    const AIPathStyle& source = StyleHolder(from)->style;
    // The paint switch is copied together with its colour data. A source without a fill therefore
    // also turns off the target's fill, and the other half of the target's style stays as it was.
    if (fill) {
      target.fillPaint = source.fillPaint;
      target.fill = source.fill;
    } else {
      target.strokePaint = source.strokePaint;
      target.stroke = source.stroke;
    }
    Touch(to);
    PropertiesChanged(to->document);
    return kSPNoError;
  });
}

AIErr ArtCopyFillStyleIfEqualPaths(AIArtHandle dst, AIArtHandle src) {
  return CopyStyleIfEqualPaths(dst, src, true, "ArtCopyFillStyleIfEqualPaths");
}

AIErr ArtCopyStrokeStyleIfEqualPaths(AIArtHandle dst, AIArtHandle src) {
  return CopyStyleIfEqualPaths(dst, src, false, "ArtCopyStrokeStyleIfEqualPaths");
}

AIErr SetInsertionPoint(AIArtHandle art) {
  return WithArt(art, "SetInsertionPoint", [&](_AIArt* a) {
    a->document->insertionPoint = a;
    // New work follows the insertion point, so its layer becomes the current one. If no layer is
    // found for the art, the current layer stays.
    if (_AILayer* layer = LayerOf(a)) a->document->currentLayer = layer;
    return kSPNoError;
  });
}

AIErr GetArtName(AIArtHandle art, AIUnicodeStringRef name, AIBoolean* isDefaultName) {
  return WithArt(art, "GetArtName", [&](_AIArt* a) {
    bool isDefault = false;
    if (!WriteString(name, "GetArtName", ArtName(a, &isDefault))) return kSPBadHandleError;
    // isDefaultName is optional, unlike the out pointers that are handed to WithArt; a null one is
    // skipped.
    if (isDefaultName) *isDefaultName = isDefault;
    return kSPNoError;
  });
}

AIErr SetArtName(AIArtHandle art, AIUnicodeStringRef name) {
  return WithArt(art, "SetArtName", [&](_AIArt* a) {
    std::string text;
    if (!ReadString(name, "SetArtName", text)) return kSPBadHandleError;
    if (AIErr err = Editable(a)) return err;
    // A layer's group is named by its layer, so the text becomes the layer's title and the group's
    // own name is left alone.
    if (a->layer) a->layer->title = text;
    else a->name = text;
    Touch(a);
    return kSPNoError;
  });
}

AIErr GetArtTimeStamp(AIArtHandle art, uint32_t* stamp) {
  return WithArt(art, "GetArtTimeStamp", stamp, [&](_AIArt* a) {
    *stamp = a->stamp;
    return kSPNoError;
  });
}

AIErr GetArtDictionary(AIArtHandle art, AIDictionaryRef* dictionary) {
  return WithArt(art, "GetDictionary", dictionary, [&](_AIArt* a) {
    // The dictionary is made when first asked for, so art can go without one; TransferAttributes
    // and this call both have to allow for null.
    if (!a->dictionary) a->dictionary = NewDictionary(a->document, true);
    // The added reference belongs to the caller, who has to give it back; it comes on top of the
    // art's own hold on the dictionary.
    ++a->dictionary->refs;
    *dictionary = a->dictionary;
    return kSPNoError;
  });
}

AIErr MarkDirty(AIArtHandle art) {
  return WithArt(art, "MarkDirty", [](_AIArt* a) {
    Touch(a);
    return kSPNoError;
  });
}

AIErr IsArtLayerGroup(AIArtHandle art, AIBoolean* isLayerGroup) {
  return WithArt(art, "IsArtLayerGroup", isLayerGroup, [&](_AIArt* a) {
    *isLayerGroup = a->layer != nullptr;
    return kSPNoError;
  });
}

// Gives each piece of art directly in a layer a sublayer of its own. With build set, each sublayer
// also gets copies of all the art that lay below its item, so the layers build up from the bottom
// one.
AIErr ReleaseToLayers(AIArtHandle art, AIBoolean build) {
  return WithArt(art, "ReleaseToLayers", [&](_AIArt* a) {
    if (!a->layer) return kAIWrongArtTypeError;
    if (AIErr err = Editable(a)) return err;
    // The items are listed first because the loop below moves them out of a->children, which must
    // not change while it is being walked. Existing sublayers are not part of the list.
    std::vector<_AIArt*> items;
    for (_AIArt* child : a->children)
      if (!child->layer) items.push_back(child);
    const size_t n = items.size();
    // From the bottom art up, so that each sublayer takes the place of its art.
    for (size_t k = 0; k < n; ++k) {
      _AIArt* item = items[n - 1 - k];
      _AILayer* layer = nullptr;
      // The new layer has to be placed while the item is still at its old position, as the item
      // marks the spot; only then is the item moved into it.
      if (AIErr err = InsertLayerAtArt(item, kPlaceAbove, &layer)) return err;
      if (AIErr err = ReorderArt(item, kPlaceInsideOnTop, layer->group)) return err;
      if (build)
        for (size_t j = k; j-- > 0;) {
          _AIArt* copy = nullptr;
          if (AIErr err = DuplicateArt(items[n - 1 - j], kPlaceInsideOnBottom, layer->group, &copy)) return err;
        }
    }
    return kSPNoError;
  });
}

// Copies the kinds of data named by the bits of which, each on its own. A kind that does not apply
// to the two pieces of art is skipped without an error.
AIErr TransferAttributes(AIArtHandle src, AIArtHandle dst, int32_t which) {
  return WithArt(src, "TransferAttributes", [&](_AIArt* from) {
    _AIArt* to = InCurrent<_AIArt>(dst, "TransferAttributes");
    if (!to) return kSPBadHandleError;
    if (AIErr err = Editable(to)) return err;
    if ((which & kTransferPathStyle) && HasOwnStyle(from) && HasOwnStyle(to))
      StyleHolder(to)->style = StyleHolder(from)->style;
    // A layer's group does not take the name, because SetArtName keeps such a name as the layer's
    // title.
    if ((which & kTransferArtName) && !to->layer) to->name = from->name;
    if (which & kTransferDictionary) {
      if (to->dictionary) ReleaseDictionary(to->dictionary);
      to->dictionary = from->dictionary ? CopyDictionary(from->dictionary, to->document, true) : nullptr;
    }
    if (which & kTransferUserAttributes) {
      // Of the attributes only locked and hidden are carried over, in both directions: an unlocked
      // source unlocks the target. The target keeps its selection and clipping bits.
      const int32_t bits = kArtLocked | kArtHidden;
      to->attributes = (to->attributes & ~bits) | (from->attributes & bits);
    }
    if (which & kTransferBlendStyle) {
      to->blendMode = from->blendMode;
      to->opacity = from->opacity;
      to->knockout = from->knockout;
      to->isolated = from->isolated;
      to->alphaIsShape = from->alphaIsShape;
    }
    Touch(to);
    PropertiesChanged(to->document);
    return kSPNoError;
  });
}

AIErr IsArtStyledArt(AIArtHandle art, AIBoolean* isStyled) {
  return WithArt(art, "IsArtStyledArt", isStyled, [&](_AIArt* a) {
    *isStyled = a->styledArt;
    return kSPNoError;
  });
}

AIErr IsArtClipping(AIArtHandle art, AIBoolean* isClipping) {
  return WithArt(art, "IsArtClipping", isClipping, [&](_AIArt* a) {
    *isClipping = (a->attributes & kArtIsClipMask) != 0;
    return kSPNoError;
  });
}

AIErr IsPixelPerfect(AIArtHandle art, AIBoolean* isPixelPerfect) {
  // Nothing in the host's documents is aligned to a pixel grid.
  return WithArt(art, "IsPixelPerfect", isPixelPerfect, [&](_AIArt*) {
    *isPixelPerfect = false;
    return kSPNoError;
  });
}

// Makes a separate record that points at the art, so the caller holds something that can still be
// asked about after the art has gone. Each call makes another record.
AIErr GetSafeArtHandle(AIArtHandle art, AISafeArtHandle* safe) {
  return WithArt(art, "GetSafeArtHandle", safe, [&](_AIArt* a) {
    auto* record = H().Make<_AISafeArt>();
    record->art = a;
    *safe = record;
    return kSPNoError;
  });
}

AIErr GetArtFromSafeArtHandle(AISafeArtHandle safe, AIArtHandle* art) {
  auto* record = H().Lookup<_AISafeArt>(safe, "GetArtFromSafeArtHandle");
  if (!record) return kSPBadHandleError;
  if (!Required(art, "GetArtFromSafeArtHandle")) return kSPBadParameterError;
  *art = record->art->alive ? record->art : nullptr;
  // Gone art is reported twice over, by the null handle and by kSPBadHandleError; the safe handle
  // itself is still found.
  return record->art->alive ? kSPNoError : kSPBadHandleError;
}

AIErr GetArtUUID(AIArtHandle art, AIUUID* uuid) {
  return WithArt(art, "GetArtUUID", uuid, [&](_AIArt* a) {
    *uuid = a->uuid;
    return kSPNoError;
  });
}

AIErr IsArtContainer(AIArtHandle art, AIBoolean* isContainer) {
  // Art of unknown type is judged by whether it has children at the moment, while other art is
  // judged by its layer or type, so an empty group can still be a container.
  return WithArt(art, "IsArtContainer", isContainer, [&](_AIArt* a) {
    *isContainer = a->type == kUnknownArt ? !a->children.empty() : (a->layer || IsContainerType(a->type));
    return kSPNoError;
  });
}

// The four functions with the prefix Suite fill slots whose plain names are already taken by the
// tree functions they call.
const AIArtSuite kArt = {SuiteNewArt,
                         SuiteDisposeArt,
                         SuiteReorderArt,
                         SuiteDuplicateArt,
                         GetFirstArtOfLayer,
                         GetLayerOfArt,
                         GetArtType,
                         GetArtUserAttr,
                         SetArtUserAttr,
                         GetArtParent,
                         GetArtFirstChild,
                         GetArtSibling,
                         GetArtPriorSibling,
                         GetArtBounds,
                         SetArtBounds,
                         GetArtCenterPointVisible,
                         SetArtCenterPointVisible,
                         GetArtTransformBounds,
                         GetArtRotatedBounds,
                         UpdateArtworkLink,
                         GetArtOrder,
                         SelectNamedArtOfLayer,
                         ArtHasFill,
                         ArtHasStroke,
                         ArtsHaveEqualPaths,
                         ArtCopyFillStyleIfEqualPaths,
                         ArtCopyStrokeStyleIfEqualPaths,
                         SetInsertionPoint,
                         GetArtName,
                         SetArtName,
                         GetArtTimeStamp,
                         GetArtDictionary,
                         MarkDirty,
                         IsArtLayerGroup,
                         ReleaseToLayers,
                         TransferAttributes,
                         IsArtStyledArt,
                         IsArtClipping,
                         IsPixelPerfect,
                         GetSafeArtHandle,
                         GetArtFromSafeArtHandle,
                         GetArtUUID,
                         IsArtContainer};

}  // namespace

std::vector<SuiteRow> ArtSuiteRows() { return {{kAIArtSuite, &kArt}}; }

}  // namespace kerbix_host
