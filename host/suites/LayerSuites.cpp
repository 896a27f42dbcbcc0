// "AI Layer Suite".
#include <utility>

#include "AILayer.h"
#include "DocumentSuiteHelpers.h"
#include "kerbix/ArtTree.h"
#include "kerbix/DocumentRecords.h"
#include "kerbix/SuiteFamilies.h"

namespace kerbix_host {
namespace {

// Serves the layer calls a plug-in makes through one table of function pointers, kLayer, which
// LayerSuiteRows hands to the host under its suite name. Calls that start from a layer mostly go
// through WithLayer, which passes the layer record to a callback; calls that start from the
// document ask CurrentDocument and hand on its error when it gives none. Results leave through out
// pointers, the return value being an error code. The layer tree itself is read and changed by
// helpers such as Sublayers, ParentLayer and InsertLayer. Edits to a title, color or dimming are
// announced with Changed on the layer's document, which the flag setters do for real changes only.
template <class... Args>
AIErr WithLayer(AILayerHandle handle, Args&&... args) {
  return WithCurrent<_AILayer>(handle, std::forward<Args>(args)...);
}

// Counts the same list GetNthLayer indexes, so valid indexes run from 0 to count - 1. With no
// document the count is still written, as 0, next to the error from CurrentDocument.
AIErr CountLayers(int32_t* count) {
  if (!Required(count, "CountLayers")) return kSPBadParameterError;
  AIErr err = kSPNoError;
  _AIDocument* doc = CurrentDocument(&err);
  *count = doc ? static_cast<int32_t>(doc->layers.size()) : 0;
  return err;
}

AIErr GetNthLayer(int32_t n, AILayerHandle* layer) {
  if (!Required(layer, "GetNthLayer")) return kSPBadParameterError;
  *layer = nullptr;
  AIErr err = kSPNoError;
  _AIDocument* doc = CurrentDocument(&err);
  if (!doc) return err;
  // With three layers, 0 to 2 pass and 3 is refused. The negative test has to come before the cast
  // to size_t below, where -1 would become a huge index.
  if (n < 0 || n >= static_cast<int32_t>(doc->layers.size())) return kSPBadParameterError;
  *layer = doc->layers[static_cast<size_t>(n)];
  return kSPNoError;
}

// Without a document the out handle becomes null and the error from CurrentDocument is returned,
// so a caller can tell that case by the code.
AIErr GetCurrentLayer(AILayerHandle* layer) {
  if (!Required(layer, "GetCurrentLayer")) return kSPBadParameterError;
  AIErr err = kSPNoError;
  _AIDocument* doc = CurrentDocument(&err);
  *layer = doc ? doc->currentLayer : nullptr;
  return err;
}

// Writes to the layer's own document, reached through the record. Unlike SetLayerTitle, it calls
// no Changed: picking a current layer is not treated as an edit.
AIErr SetCurrentLayer(AILayerHandle layer) {
  return WithLayer(layer, "SetCurrentLayer", [](_AILayer* l) {
    l->document->currentLayer = l;
    return kSPNoError;
  });
}

// An empty layer list is tested before front(), which is undefined on an empty vector. In that
// case the result is null without an error being raised here.
AIErr GetFirstLayer(AILayerHandle* first) {
  if (!Required(first, "GetFirstLayer")) return kSPBadParameterError;
  AIErr err = kSPNoError;
  _AIDocument* doc = CurrentDocument(&err);
  *first = doc && !doc->layers.empty() ? doc->layers.front() : nullptr;
  return err;
}

// Shared by GetNextLayer with step 1 and GetPrevLayer with step -1. The step is taken within the
// list LevelOf gives for the layer; moving between levels is left to GetLayerFirstChild and
// GetLayerParent.
_AILayer* Neighbour(const _AILayer* layer, int step) { return StepInList(LevelOf(layer), layer, step); }

AIErr GetNextLayer(AILayerHandle prev, AILayerHandle* next) {
  return WithLayer(prev, "GetNextLayer", next, [&](_AILayer* l) {
    *next = Neighbour(l, 1);
    return kSPNoError;
  });
}

AIErr GetPrevLayer(AILayerHandle next, AILayerHandle* prev) {
  return WithLayer(next, "GetPrevLayer", prev, [&](_AILayer* l) {
    *prev = Neighbour(l, -1);
    return kSPNoError;
  });
}

// A layer without sublayers is a normal case: the child is null and the call still succeeds, so a
// caller walking the tree must test the handle and not the error code.
AIErr GetLayerFirstChild(AILayerHandle layer, AILayerHandle* child) {
  return WithLayer(layer, "GetLayerFirstChild", child, [&](_AILayer* l) {
    std::vector<_AILayer*> subs = Sublayers(l);
    *child = subs.empty() ? nullptr : subs.front();
    return kSPNoError;
  });
}

// A top-level layer has no parent layer, so null with kSPNoError marks the top of the tree.
AIErr GetLayerParent(AILayerHandle layer, AILayerHandle* parent) {
  return WithLayer(layer, "GetLayerParent", parent, [&](_AILayer* l) {
    *parent = ParentLayer(l);
    return kSPNoError;
  });
}

// Builds the whole preorder list on each call and searches it for the layer, so it keeps no state
// between calls and stays right after layers were added or removed. Take A with sublayers A1 and
// A2, followed by B: the list is A, A1, A2, B. From A, intoChildren gives A1; without it the
// answer is B.
_AILayer* NextInPreorder(const _AILayer* layer, bool intoChildren) {
  std::vector<_AILayer*> all = LayersInPreorder(layer->document);
  auto it = std::find(all.begin(), all.end(), layer);
  // A layer missing from the list gives null, the same answer as the end of the walk.
  if (it == all.end()) return nullptr;
  // The follower is compared with end() before it is read, so the last layer gives null.
  if (intoChildren) return it + 1 == all.end() ? nullptr : *(it + 1);
  // Past the layer's own sublayers: the next layer that is not below it.
  for (++it; it != all.end(); ++it) {
    // Climbs from the candidate through its parents. For A2 the climb meets A, so it is skipped;
    // for B it ends at null without meeting A, so B is returned. Deeper sublayers are caught too,
    // since the climb goes on to the top.
    bool inside = false;
    for (const _AILayer* p = ParentLayer(*it); p; p = ParentLayer(p))
      if (p == layer) inside = true;
    if (!inside) return *it;
  }
  // Reached when the layer is last or when all layers after it lie below it.
  return nullptr;
}

// Repeated calls walk the tree with sublayers included. Since the list is rebuilt for each step, a
// full walk over many layers costs time in the square of their number.
AIErr GetNextPreorderLayer(AILayerHandle layer, AILayerHandle* next) {
  return WithLayer(layer, "GetNextPreorderLayer", next, [&](_AILayer* l) {
    *next = NextInPreorder(l, true);
    return kSPNoError;
  });
}

// The counterpart that leaves out the sublayers of the given layer; a caller uses it to skip a
// branch during a preorder walk.
AIErr GetNextNonChildPreorderLayer(AILayerHandle layer, AILayerHandle* next) {
  return WithLayer(layer, "GetNextNonChildPreorderLayer", next, [&](_AILayer* l) {
    *next = NextInPreorder(l, false);
    return kSPNoError;
  });
}

// The out handle comes first here, unlike in the other getters. Once the string and the document
// are good, the call succeeds and passes on what FindLayer returns, so the handle needs its own
// test.
AIErr GetLayerByTitle(AILayerHandle* layer, AIUnicodeStringRef title) {
  if (!Required(layer, "GetLayerByTitle")) return kSPBadParameterError;
  *layer = nullptr;
  std::string text;
  // The title is read before the document is asked for, so an unreadable string is reported even
  // when no document is current.
  if (!ReadString(title, "GetLayerByTitle", text)) return kSPBadHandleError;
  AIErr err = kSPNoError;
  _AIDocument* doc = CurrentDocument(&err);
  if (!doc) return err;
  *layer = FindLayer(doc, text);
  return kSPNoError;
}

// Checks the arguments for the InsertLayer it calls, which does the actual insertion. A base layer
// may be left out only for kPlaceAboveAll and kPlaceBelowAll, which need no layer to be placed
// against.
AIErr SuiteInsertLayer(AILayerHandle base, AIPaintOrder order, AILayerHandle* layer) {
  if (!Required(layer, "InsertLayer")) return kSPBadParameterError;
  *layer = nullptr;
  AIErr err = kSPNoError;
  _AIDocument* doc = CurrentDocument(&err);
  if (!doc) return err;
  _AILayer* baseLayer = nullptr;
  // A base that was given is checked even when the order would not need one.
  if (base) {
    baseLayer = InCurrent<_AILayer>(base, "InsertLayer");
    if (!baseLayer) return kSPBadHandleError;
  } else if (order != kPlaceAboveAll && order != kPlaceBelowAll) {
    H().Violation("InsertLayer: null base layer");
    return kSPBadParameterError;
  }
  // Starts as null and is copied out even after an error, so a failed insertion that leaves it
  // untouched gives the caller a null handle.
  _AILayer* made = nullptr;
  err = InsertLayer(doc, baseLayer, order, &made);
  *layer = made;
  return err;
}

// Takes its place from a piece of art instead of a base layer. No document is asked for here, as
// InCurrent resolves the art handle and the record leads on from there.
AIErr SuiteInsertLayerAtArt(AIArtHandle art, AIPaintOrder order, AILayerHandle* layer) {
  if (!Required(layer, "InsertLayerAtArt")) return kSPBadParameterError;
  *layer = nullptr;
  _AIArt* a = InCurrent<_AIArt>(art, "InsertLayerAtArt");
  if (!a) return kSPBadHandleError;
  _AILayer* made = nullptr;
  AIErr err = InsertLayerAtArt(a, order, &made);
  *layer = made;
  return err;
}

AIErr SuiteDeleteLayer(AILayerHandle layer) {
  return WithLayer(layer, "DeleteLayer", [](_AILayer* l) {
    // Copied before the deletion, because the log line below needs the title and the record must
    // not be read once DeleteLayer has succeeded.
    std::string title = l->title;
    AIErr err = DeleteLayer(l);
    if (err == kSPNoError) H().Log("deleteLayer " + title);
    return err;
  });
}

// The title is a string handle to be filled, not a plain out pointer, so a failed write is
// reported as kSPBadHandleError.
AIErr GetLayerTitle(AILayerHandle layer, AIUnicodeStringRef title) {
  return WithLayer(layer, "GetLayerTitle", [&](_AILayer* l) {
    return WriteString(title, "GetLayerTitle", l->title) ? kSPNoError : kSPBadHandleError;
  });
}

AIErr SetLayerTitle(AILayerHandle layer, AIUnicodeStringRef title) {
  return WithLayer(layer, "SetLayerTitle", [&](_AILayer* l) {
    std::string text;
    if (!ReadString(title, "SetLayerTitle", text)) return kSPBadHandleError;
    // Setting the title a layer already has leaves the document unmarked.
    if (l->title != text) {
      l->title = text;
      Changed(l->document);
    }
    return kSPNoError;
  });
}

AIErr GetLayerColor(AILayerHandle layer, AIRGBColor* color) {
  return WithLayer(layer, "GetLayerColor", color, [&](_AILayer* l) {
    *color = l->color;
    return kSPNoError;
  });
}

// Calls Changed even when the color is the one already set; there is no comparison as in
// SetLayerTitle.
AIErr SetLayerColor(AILayerHandle layer, AIRGBColor color) {
  return WithLayer(layer, "SetLayerColor", [&](_AILayer* l) {
    l->color = color;
    Changed(l->document);
    return kSPNoError;
  });
}

// The flags: each a getter and a setter over one field of the layer, named as the suite names them.
#define KERBIX_LAYER_FLAG(name)                      \
  constexpr char kGetLayer##name[] = "GetLayer" #name; \
  constexpr char kSetLayer##name[] = "SetLayer" #name;
// Defines kGetLayerVisible as "GetLayerVisible" and kSetLayerVisible as "SetLayerVisible"; the
// lines below do the same for the other flags. Named arrays are needed because a string literal
// cannot be a template argument.
KERBIX_LAYER_FLAG(Visible)
KERBIX_LAYER_FLAG(Preview)
KERBIX_LAYER_FLAG(Editable)
KERBIX_LAYER_FLAG(Printed)
KERBIX_LAYER_FLAG(DimPlacedImages)
KERBIX_LAYER_FLAG(Selected)
KERBIX_LAYER_FLAG(IsTemplate)
#undef KERBIX_LAYER_FLAG

template <bool _AILayer::*Field, const char* Function>
AIErr GetFlag(AILayerHandle layer, AIBoolean* value) {
  // Field and Function are fixed at compile time, so each instantiation is an ordinary function
  // with the signature the suite table needs. Function carries the name under which misuse is
  // reported.
  return WithLayer(layer, Function, value, [&](_AILayer* l) {
    *value = l->*Field;
    return kSPNoError;
  });
}

template <bool _AILayer::*Field, const char* Function>
AIErr SetFlag(AILayerHandle layer, AIBoolean value) {
  return WithLayer(layer, Function, [&](_AILayer* l) {
    // Reduces the value to true or false first, so that 2 and 1 count as the same setting in the
    // comparison below and an unchanged flag triggers no notice.
    bool v = value != 0;
    if (l->*Field != v) {
      l->*Field = v;
      // Whether a layer is selected in the panel is no change to the document.
      if (Field == &_AILayer::selected) PropertiesChanged(l->document);
      else Changed(l->document);
      // A hidden sublayer drops out of the bounds of the layers above it.
      if (Field == &_AILayer::visible) ForgetBounds(l->group);
    }
    return kSPNoError;
  });
}

AIErr LayerHasArt(AILayerHandle layer, AIBoolean* hasArt) {
  return WithLayer(layer, "LayerHasArt", hasArt, [&](_AILayer* l) {
    *hasArt = !l->group->children.empty();
    return kSPNoError;
  });
}

AIErr LayerHasSelectedArt(AILayerHandle layer, AIBoolean* hasSelected) {
  return WithLayer(layer, "LayerHasSelectedArt", hasSelected, [&](_AILayer* l) {
    *hasSelected = LayerHoldsSelection(l);
    return kSPNoError;
  });
}

AIErr GetLayerDimmedPercent(AILayerHandle layer, int32_t* percent) {
  return WithLayer(layer, "GetLayerDimmedPercent", percent, [&](_AILayer* l) {
    *percent = l->dimmedPercent;
    return kSPNoError;
  });
}

AIErr SetLayerDimmedPercent(AILayerHandle layer, int32_t percent) {
  return WithLayer(layer, "SetLayerDimmedPercent", [&](_AILayer* l) {
    // Both ends are allowed: 0 and 100 pass, -1 and 101 are refused before the layer is touched.
    if (percent < 0 || percent > 100) return kSPBadParameterError;
    l->dimmedPercent = percent;
    Changed(l->document);
    return kSPNoError;
  });
}

// Works through everything below art, but not art itself. A child with a layer is the group of a
// sublayer: it is not selected as such, yet its contents are, because the recursion enters it
// either way.
void SelectAll(_AIArt* art, bool selected) {
  for (_AIArt* child : art->children) {
    if (!child->layer) SetSelected(child, selected);
    SelectAll(child, selected);
  }
}

// Reaches art in sublayers as well, since SelectAll descends through their groups.
AIErr DeselectArtOnLayer(AILayerHandle layer) {
  return WithLayer(layer, "DeselectArtOnLayer", [](_AILayer* l) {
    SelectAll(l->group, false);
    return kSPNoError;
  });
}

AIErr SelectArtOnLayer(AILayerHandle layer) {
  return WithLayer(layer, "SelectArtOnLayer", [](_AILayer* l) {
    SelectAll(l->group, true);
    return kSPNoError;
  });
}

// Keeps the layer's art group where it is in the tree and removes just the layer record, so the
// contents need not be moved. All refusals come before the first change, so a failed call leaves
// the layer whole.
AIErr ChangeLayerToGroup(AILayerHandle layer, AIArtHandle* group) {
  return WithLayer(layer, "ChangeLayerToGroup", group, [&](_AILayer* l) {
    *group = nullptr;
    _AILayer* parent = ParentLayer(l);
    if (!parent) return kSPBadParameterError;  // a top-level layer has no group to turn into
    if (!Sublayers(l).empty()) return kSPBadParameterError;  // sublayers live in layers only
    // The parent is asked, because the group becomes art of that layer.
    if (!LayerEditable(parent)) return kAINotEditableError;
    // Fetched before the layer is disposed of; the steps after that work through art.
    _AIArt* art = l->group;
    // Without this link the group counts as ordinary art, for instance in SelectAll. It has to be
    // cleared before the parent's children are recounted.
    art->layer = nullptr;
    art->parent->children.Recount();
    StaleSelectionCounts();  // the group's own selection now counts for the layer above
    H().Dispose(l);
    // Keeps the document from pointing at the disposed layer; l is merely compared here, not read.
    if (art->document->currentLayer == l) art->document->currentLayer = parent;
    Touch(art);
    *group = art;
    return kSPNoError;
  });
}

// The entries are matched to the members of AILayerSuite by position. Getters and setters of
// different flags share a signature, so a swapped pair would compile and act on the wrong flag.
const AILayerSuite kLayer = {CountLayers,
                             GetNthLayer,
                             GetCurrentLayer,
                             SetCurrentLayer,
                             GetFirstLayer,
                             GetNextLayer,
                             GetPrevLayer,
                             GetLayerFirstChild,
                             GetLayerParent,
                             GetNextPreorderLayer,
                             GetNextNonChildPreorderLayer,
                             GetLayerByTitle,
                             SuiteInsertLayer,
                             SuiteInsertLayerAtArt,
                             SuiteDeleteLayer,
                             GetLayerTitle,
                             SetLayerTitle,
                             GetLayerColor,
                             SetLayerColor,
                             GetFlag<&_AILayer::visible, kGetLayerVisible>,
                             SetFlag<&_AILayer::visible, kSetLayerVisible>,
                             GetFlag<&_AILayer::preview, kGetLayerPreview>,
                             SetFlag<&_AILayer::preview, kSetLayerPreview>,
                             GetFlag<&_AILayer::editable, kGetLayerEditable>,
                             SetFlag<&_AILayer::editable, kSetLayerEditable>,
                             GetFlag<&_AILayer::printed, kGetLayerPrinted>,
                             SetFlag<&_AILayer::printed, kSetLayerPrinted>,
                             GetFlag<&_AILayer::dimPlacedImages, kGetLayerDimPlacedImages>,
                             SetFlag<&_AILayer::dimPlacedImages, kSetLayerDimPlacedImages>,
                             GetFlag<&_AILayer::selected, kGetLayerSelected>,
                             SetFlag<&_AILayer::selected, kSetLayerSelected>,
                             GetFlag<&_AILayer::isTemplate, kGetLayerIsTemplate>,
                             SetFlag<&_AILayer::isTemplate, kSetLayerIsTemplate>,
                             LayerHasArt,
                             LayerHasSelectedArt,
                             GetLayerDimmedPercent,
                             SetLayerDimmedPercent,
                             DeselectArtOnLayer,
                             SelectArtOnLayer,
                             ChangeLayerToGroup};

}  // namespace

std::vector<SuiteRow> LayerSuiteRows() { return {{kAILayerSuite, &kLayer}}; }

}  // namespace kerbix_host
