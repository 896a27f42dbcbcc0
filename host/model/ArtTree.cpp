// The art tree of a document: change tracking, layers, and making, placing, finding and disposing
// of art.
#include <algorithm>
#include <functional>

#include "AIDocument.h"
#include "ArtTreeInternals.h"
#include "kerbix/ArtIndex.h"
#include "kerbix/ArtTree.h"
#include "kerbix/Dictionaries.h"
#include "kerbix/DocumentColors.h"
#include "kerbix/DocumentRecords.h"
#include "kerbix/Documents.h"
#include "kerbix/Host.h"
#include "kerbix/NotifierRegistry.h"

namespace kerbix_host {
namespace {

// Selection colours of new layers, in turn.
const AIRGBColor kLayerColors[] = {{0x4F4F, 0x8080, 0xFFFF}, {0xFFFF, 0x4F4F, 0x4F4F}, {0x4F4F, 0xFFFF, 0x4F4F},
                                   {0x4F4F, 0x4F4F, 0xFFFF}, {0xFFFF, 0xFFFF, 0x4F4F}, {0xFFFF, 0x4F4F, 0xFFFF}};

// MakeArt adds one before it uses this, so the first art gets id 1 and 0 is never given out.
uint64_t gNextUUID = 0;

// A layer's selectedInside holds only while its countedAt equals this number. It starts at 1 so
// that the 0 Clone writes into countedAt reads as stale.
uint64_t gSelectionEpoch = 1;

// Selected art in the tree from art down, the art itself counted unless it is a layer's group.
int64_t SelectedIn(const _AIArt* art) {
  // The walk keeps its own stack, so deeply nested art does not use up the call stack. Only
  // children are followed: attached art is not counted.
  int64_t count = 0;
  std::vector<const _AIArt*> pending{art};
  while (!pending.empty()) {
    const _AIArt* a = pending.back();
    pending.pop_back();
    if (!a->layer && (a->attributes & kArtSelected)) ++count;
    for (const _AIArt* child : a->children) pending.push_back(child);
  }
  return count;
}

// The layers from the container up take delta selected art more; counts not kept stay so.
void CountSelected(const _AIArt* container, int64_t delta) {
  if (delta == 0) return;
  // Climbs by parent alone, as SelectedIn descends by children alone; the two must agree or kept
  // counts drift. A layer with a stale count is passed over, since LayerHoldsSelection counts it
  // afresh when asked.
  for (const _AIArt* c = container; c; c = c->parent)
    if (c->layer && c->layer->countedAt == gSelectionEpoch) c->layer->selectedInside += delta;
}

// Disposes of the layer's record alone; DisposeTree calls it while disposing of the layer's group.
// It may leave the document with no current layer, so callers that remove layers run
// FixCurrentLayer afterwards.
void DisposeLayerRecord(_AILayer* layer) {
  _AIDocument* doc = layer->document;
  H().Dispose(layer);
  if (doc && doc->currentLayer == layer) doc->currentLayer = nullptr;
}

}  // namespace

namespace {
// Grows by one for each art record disposed of, so a group with two paths adds three.
uint64_t gArtDisposals = 0;
}  // namespace

uint64_t ArtDisposals() { return gArtDisposals; }

// Disposes of the art with its children, attached art, dictionary and layer record. It does not
// unlink the art from its container: the art must be detached first or never have been placed.
// Null and already disposed art are ignored.
void DisposeTree(_AIArt* art) {
  if (!art || !art->alive) return;
  for (_AIArt* child : art->children) DisposeTree(child);
  for (auto& [role, attached] : art->attached) DisposeTree(attached);
  // Cleared only after both loops, which still iterate over these containers.
  art->children.clear();
  art->attached.clear();
  if (art->dictionary) ReleaseDictionary(art->dictionary);
  art->dictionary = nullptr;
  if (art->layer) DisposeLayerRecord(art->layer);
  if (art->document && art->document->insertionPoint == art) art->document->insertionPoint = nullptr;
  H().Dispose(art);
  ++gArtDisposals;
  // Each disposed record is noted by itself, because the index does not look inside dead art when
  // it takes the change.
  if (art->document && art->document->artIndex) art->document->artIndex->Dirty(art);
}

namespace {

// Takes the art out of its container (or the top-level layers, or its owner).
void Detach(_AIArt* art) {
  // Done while the links still stand: ForgetBounds climbs from the old container, and each
  // container above it may have kept bounds that include this art.
  if (art->parent || art->owner) ForgetBounds(art->parent ? art->parent : art->owner);
  if (art->document && art->document->artIndex) art->document->artIndex->Dirty(art);
  if (art->parent) {
    // The whole subtree's selected art leaves the counts of the layers above, so this too must
    // come before parent is cleared.
    CountSelected(art->parent, -SelectedIn(art));
    auto& list = art->parent->children;
    const size_t at = list.IndexOf(art);
    if (at != ArtList::npos) list.erase(list.begin() + static_cast<std::ptrdiff_t>(at));
    art->parent = nullptr;
  } else if (art->layer) {
    auto& layers = art->document->layers;
    layers.erase(std::remove(layers.begin(), layers.end(), art->layer), layers.end());
  } else if (art->owner) {
    // The art knows its owner but not its role, so the entry is found by its value.
    for (auto it = art->owner->attached.begin(); it != art->owner->attached.end(); ++it)
      if (it->second == art) {
        art->owner->attached.erase(it);
        break;
      }
    art->owner = nullptr;
  }
}

// A layer just made by MakeLayer, or one that was detached, has no parent either; only its
// presence in the document's list makes it top-level.
bool IsTopLevel(const _AIArt* art) {
  if (!art->layer || art->parent) return false;
  const auto& layers = art->document->layers;
  return std::find(layers.begin(), layers.end(), art->layer) != layers.end();
}

}  // namespace

// Keeps a live current layer; otherwise takes the first top-level layer, or null when there are
// none.
void FixCurrentLayer(_AIDocument* doc) {
  if (doc->currentLayer && doc->currentLayer->alive) return;
  doc->currentLayer = doc->layers.empty() ? nullptr : doc->layers.front();
}

namespace {

// Where art goes for a paint order. With topLevel set it goes among the top-level layers.
struct Slot {
  // Stays null when topLevel is set; index then counts in the document's layers instead of the
  // container's children. In both, 0 is the top.
  _AIArt* container = nullptr;
  bool topLevel = false;
  size_t index = 0;
};

// The symbol whose art holds the art, if any.
const _AIPattern* SymbolHolding(const _AIArt* art) {
  while (art->parent || art->owner) art = art->parent ? art->parent : art->owner;
  return art->definitionOf && art->definitionOf->symbol ? art->definitionOf : nullptr;
}

// Whether the art shows the symbol, itself or through the symbols its instances show.
bool ShowsSymbol(const _AIArt* art, const _AIPattern* symbol) {
  std::vector<const _AIArt*> pending{art};
  // Symbols already entered, so that one shown by many instances is searched once.
  std::vector<const _AIPattern*> seen;
  while (!pending.empty()) {
    const _AIArt* a = pending.back();
    pending.pop_back();
    if (a->symbol && a->symbol->alive) {
      if (a->symbol == symbol) return true;
      if (a->symbol->art && std::find(seen.begin(), seen.end(), a->symbol) == seen.end()) {
        seen.push_back(a->symbol);
        pending.push_back(a->symbol->art);
      }
    }
    for (const _AIArt* child : a->children) pending.push_back(child);
    for (const auto& [role, attached] : a->attached) pending.push_back(attached);
  }
  return false;
}

// Works out where the art would go and whether it may go there, without moving it. The index fits
// the lists as they are now: taking the art out of the same list afterwards can make it wrong,
// which is why ReorderArt asks twice. The only thing it may change is the document's current
// layer.
AIErr FindSlot(_AIDocument* doc, const _AIArt* art, AIPaintOrder order, _AIArt* prep, Slot* slot) {
  const bool layerGroup = art->layer != nullptr;
  *slot = Slot();
  if (prep && prep->document != doc) return kAIOtherDocumentError;
  switch (order) {
    case kPlaceAboveAll:
    case kPlaceBelowAll:
      // For a layer, "all" means the whole document; for other art it means the current layer.
      if (layerGroup) {
        slot->topLevel = true;
        slot->index = order == kPlaceAboveAll ? 0 : doc->layers.size();
        return kSPNoError;
      }
      FixCurrentLayer(doc);
      if (!doc->currentLayer) return kSPBadParameterError;
      slot->container = doc->currentLayer->group;
      slot->index = order == kPlaceAboveAll ? 0 : slot->container->children.size();
      break;
    case kPlaceAbove:
    case kPlaceBelow:
      if (!prep) return kSPBadParameterError;
      // Without a parent, prep is a top-level layer's group, attached art, pattern art or art not
      // placed yet. Only the first has a place beside it, and only another layer may take it.
      if (!prep->parent) {
        if (!layerGroup || !IsTopLevel(prep)) return kSPBadParameterError;
        auto& layers = doc->layers;
        // With layers A, B, C and prep B, at is 1: above gives index 1, below gives index 2, just
        // before C.
        size_t at = std::find(layers.begin(), layers.end(), prep->layer) - layers.begin();
        slot->topLevel = true;
        slot->index = order == kPlaceAbove ? at : at + 1;
        return kSPNoError;
      } else {
        size_t at = prep->parent->children.IndexOf(prep);
        slot->container = prep->parent;
        slot->index = order == kPlaceAbove ? at : at + 1;
      }
      break;
    case kPlaceInsideOnTop:
    case kPlaceInsideOnBottom:
      if (!prep) return kSPBadParameterError;
      if (!prep->layer && !IsContainerType(prep->type)) return kAIWrongArtTypeError;
      slot->container = prep;
      slot->index = order == kPlaceInsideOnTop ? 0 : prep->children.size();
      break;
    default:
      return kSPBadParameterError;
  }
  _AIArt* container = slot->container;
  if (container->type == kCompoundPathArt && art->type != kPathArt) return kAIWrongArtTypeError;
  // A layer may sit directly in another layer's group but not in a plain group. ParentLayer relies
  // on this when it looks just one step up.
  if (layerGroup && !container->layer) return kSPBadParameterError;
  // Art cannot go inside itself. The climb goes through owners too, so attached art inside it is
  // refused as a target as well.
  for (const _AIArt* c = container; c; c = c->parent ? c->parent : c->owner)
    if (c == art) return kSPBadParameterError;
  // A symbol shown inside its own art would have no end when drawn or measured.
  if (const _AIPattern* symbol = SymbolHolding(container); symbol && ShowsSymbol(art, symbol))
    return kSPBadParameterError;
  return kSPNoError;
}

// Links the art at a slot FindSlot gave. The art must be detached, since nothing here takes it out
// of an earlier place. The index is cut to the list's length.
void Insert(_AIDocument* doc, _AIArt* art, const Slot& slot) {
  if (slot.topLevel) {
    doc->layers.insert(doc->layers.begin() + static_cast<std::ptrdiff_t>(std::min(slot.index, doc->layers.size())),
                       art->layer);
    art->parent = nullptr;
  } else {
    auto& list = slot.container->children;
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(std::min(slot.index, list.size())), art);
    art->parent = slot.container;
    // The art's selected parts join the counts of the layers above, the reverse of what Detach
    // does. A top-level layer has none above it, so the other branch counts nothing.
    CountSelected(art->parent, SelectedIn(art));
  }
  // Comes after linking, so that the climb through the parents clears the bounds kept by the new
  // containers.
  ArtChanged(art);
}

// Art inside layers obeys their locks (and, for new art, their visibility); layers themselves do not.
AIErr CheckTarget(const Slot& slot, const _AIArt* art, bool creating) {
  // Art can be moved into a hidden layer but not made there. Pattern and symbol art has no layer,
  // so no lock applies to it.
  if (art->layer || slot.topLevel) return kSPNoError;
  const _AILayer* target = LayerOf(slot.container);
  if (!target) return kSPNoError;
  if (!LayerEditable(target)) return kAINotEditableError;
  if (creating && !LayerVisible(target)) return kAINotEditableError;
  return kSPNoError;
}

// The layer is not in the document yet: the caller either inserts its group or calls DisposeTree
// on the group, which disposes of the layer record too. The number is used up either way.
_AILayer* MakeLayer(_AIDocument* doc) {
  auto* layer = H().Make<_AILayer>();
  layer->document = doc;
  int32_t number = doc->nextLayerNumber++;
  layer->title = "Layer " + std::to_string(number);
  // The colours repeat after six layers: layer 1 takes entry 0, layer 6 entry 5 and layer 7 entry
  // 0 again.
  layer->color = kLayerColors[(number - 1) % (sizeof kLayerColors / sizeof kLayerColors[0])];
  layer->group = MakeArt(doc, kGroupArt);
  layer->group->layer = layer;
  return layer;
}

// Copies the art with all it holds, selection flags included. The copy has no parent or owner; the
// caller must insert or attach it, or dispose of it.
_AIArt* Clone(const _AIArt* art, _AIDocument* doc) {
  _AIArt* copy = MakeArt(doc, art->type);
  // Saved before the assignment below overwrites them with the original's.
  AIUUID uuid = copy->uuid;
  uint32_t stamp = copy->stamp;
  *static_cast<_AIArt*>(copy) = *art;  // fields; the handle's own identity is restored below
  copy->alive = true;
  copy->uuid = uuid;
  copy->stamp = stamp;
  copy->parent = nullptr;
  copy->owner = nullptr;
  copy->definitionOf = nullptr;
  // After the assignment these still point to the original's own art. If they were kept, AttachArt
  // below would find the role taken and dispose of the original's attached art.
  copy->children.clear();
  copy->attached.clear();
  // The copy needs a dictionary of its own, because DisposeTree releases the one each art holds.
  copy->dictionary = art->dictionary ? CopyDictionary(art->dictionary, doc, true) : nullptr;
  if (art->layer) {
    auto* layer = H().Make<_AILayer>();
    *layer = *art->layer;
    layer->alive = true;
    // Marks the count as stale, so the copied layer is counted afresh. The children below are
    // linked without CountSelected and rely on this.
    layer->countedAt = 0;
    layer->group = copy;
    copy->layer = layer;
  }
  for (const _AIArt* child : art->children) {
    _AIArt* c = Clone(child, doc);
    c->parent = copy;
    copy->children.push_back(c);
  }
  for (const auto& [role, attached] : art->attached) AttachArt(copy, role, Clone(attached, doc));
  return copy;
}

}  // namespace

// Every art record of the document, in the tree, attached, or pattern art.
void EachArt(const _AIDocument* doc, const std::function<void(_AIArt*)>& visit) {
  // Visits an art before what it holds, so visit must not add to or remove from the lists being
  // walked.
  std::function<void(_AIArt*)> walk = [&](_AIArt* art) {
    visit(art);
    for (_AIArt* child : art->children) walk(child);
    for (auto& [role, attached] : art->attached) walk(attached);
  };
  for (_AILayer* layer : doc->layers) walk(layer->group);
  for (_AIPattern* pattern : doc->patterns)
    if (pattern->art) walk(pattern->art);
}

// ---------------------------------------------------------------- change tracking

void Changed(_AIDocument* document) {
  // Raises the document's stamp, marks it modified and queues the notifier. A null or disposed
  // document is ignored.
  if (!document || !document->alive) return;
  document->modified = true;
  ++document->stamp;
  H().Notifications().Queue(kAIDocumentChangedNotifier);
}

// Queues the notifier only; the document is neither marked modified nor given a new stamp.
void PropertiesChanged(_AIDocument* document) {
  if (!document || !document->alive) return;
  H().Notifications().Queue(kAIArtPropertiesChangedNotifier);
}

// Changed goes first so that the art takes the new stamp: with the document at 41, both end at 42.
// The art must have a document.
void Touch(_AIArt* art) {
  Changed(art->document);
  art->stamp = art->document->stamp;
  ArtChanged(art);
}

// Drops what was measured of the art and of each container or owner above it, since their bounds
// are made from it. It must run while those links are in place.
void ForgetBounds(_AIArt* art) {
  // Whatever changes a path's bounds changes its outline too.
  art->outline.reset();
  // The parts of a compound path are measured with its style.
  if (art->type == kCompoundPathArt)
    for (_AIArt* child : art->children) child->boundsCache.clear();
  // Ends as the topmost art. If that is a pattern's or symbol's art, raising patternArtChanges
  // makes the bounds kept on symbols out of date.
  const _AIArt* root = art;
  for (_AIArt* a = art; a; a = a->parent ? a->parent : a->owner) {
    a->boundsCache.clear();
    root = a;
  }
  // Instances anywhere measure a symbol's art: what they keep of it goes with any change in it.
  if (root->definitionOf && art->document) ++art->document->patternArtChanges;
}

// Refreshes the measured bounds and the index only; Touch also stamps the art and tells of the
// change.
void ArtChanged(_AIArt* art) {
  ForgetBounds(art);
  if (art->document && art->document->artIndex) art->document->artIndex->Dirty(art);
}
// ---------------------------------------------------------------- layers

_AILayer* ParentLayer(const _AILayer* layer) {
  return layer->group->parent ? layer->group->parent->layer : nullptr;
}

void ArtList::Count(const _AIArt* art, int step) {
  // A step of -1 becomes the largest size_t, and unsigned addition wraps round, so 3 layer groups
  // become 2.
  if (art && art->layer) layerGroups_ += static_cast<size_t>(step);
}

void ArtList::Recount() {
  layerGroups_ = 0;
  for (const _AIArt* art : *this) Count(art, 1);
}

// Positions here are slots in items_, which count the free room before head_, not places in the
// list. IndexOf depends on listSlot being right, so each move of items must be followed by this.
void ArtList::Renumber(size_t from, size_t to) const {
  for (size_t i = from; i < to; ++i) items_[i]->listSlot = i;
}

// Gives the items as a plain vector, which first needs the free room at the front removed. Though
// const, it can shift the storage, so iterators taken earlier are no longer valid.
ArtList::operator const std::vector<_AIArt*>&() const {
  if (head_ > 0) {
    items_.erase(items_.begin(), items_.begin() + static_cast<std::ptrdiff_t>(head_));
    head_ = 0;
    Renumber(0, items_.size());
  }
  return items_;
}

// Takes constant time, as the art remembers its slot. The slot may date from another list, so it
// counts only if this list holds the art there.
size_t ArtList::IndexOf(const _AIArt* art) const {
  const size_t slot = art->listSlot;
  if (slot < head_ || slot >= items_.size() || items_[slot] != art) return npos;
  return slot - head_;
}

// The neighbour step places away; null past either end or when the art is not in this list.
_AIArt* ArtList::Step(const _AIArt* art, int step) const {
  const size_t at = IndexOf(art);
  if (at == npos) return nullptr;
  const std::ptrdiff_t to = static_cast<std::ptrdiff_t>(at) + step;
  if (to < 0 || to >= static_cast<std::ptrdiff_t>(size())) return nullptr;
  return (*this)[static_cast<size_t>(to)];
}

void ArtList::push_back(_AIArt* art) {
  Count(art, 1);
  art->listSlot = items_.size();
  items_.push_back(art);
}

// Moves whichever side of the list is shorter, so that adding on top of a long list does not shift
// it all. An empty list takes the second branch.
ArtList::iterator ArtList::insert(const_iterator at, _AIArt* art) {
  Count(art, 1);
  const size_t pos = static_cast<size_t>(at - begin()), n = size();
  if (pos * 2 < n) {
    // Nearer the front: the items before it move one slot forward, into the free room.
    if (head_ == 0) {
      // With 20 items and no room, 20 empty slots go in front; the new first item takes slot 19,
      // and the next 19 such inserts need no more room.
      const size_t room = n < 16 ? 16 : n;
      items_.insert(items_.begin(), room, nullptr);
      head_ = room;
      Renumber(head_, items_.size());
    }
    const auto first = items_.begin() + static_cast<std::ptrdiff_t>(head_);
    std::move(first, first + static_cast<std::ptrdiff_t>(pos), first - 1);
    --head_;
    items_[head_ + pos] = art;
    // Only the moved items and the new one changed slots; those behind keep theirs.
    Renumber(head_, head_ + pos + 1);
  } else {
    items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(head_ + pos), art);
    Renumber(head_ + pos, items_.size());
  }
  return begin() + static_cast<std::ptrdiff_t>(pos);
}

ArtList::iterator ArtList::erase(const_iterator at) {
  // Must come before the item is overwritten or erased, while at still refers to it.
  Count(*at, -1);
  const size_t pos = static_cast<size_t>(at - begin());
  // With 10 items, erasing place 2 moves items 0 and 1 up a slot and leaves the other seven alone;
  // erasing place 7 closes the gap from behind.
  if (pos * 2 < size()) {
    // Nearer the front: the items before it move one slot back, and the room before them grows.
    const auto first = items_.begin() + static_cast<std::ptrdiff_t>(head_);
    std::move_backward(first, first + static_cast<std::ptrdiff_t>(pos), first + static_cast<std::ptrdiff_t>(pos) + 1);
    items_[head_] = nullptr;
    ++head_;
    Renumber(head_, head_ + pos);
  } else {
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(head_ + pos));
    Renumber(head_ + pos, items_.size());
  }
  if (empty()) clear();
  return begin() + static_cast<std::ptrdiff_t>(pos);
}

std::vector<_AILayer*> Sublayers(const _AILayer* layer) {
  std::vector<_AILayer*> out;
  // Saves scanning a layer with much art but no sublayers.
  if (layer->group->children.LayerGroups() == 0) return out;
  for (const _AIArt* art : layer->group->children)
    if (art->layer) out.push_back(art->layer);
  return out;
}

// The layer and its siblings, top first: the sublayers of its parent, or the document's top-level
// layers.
std::vector<_AILayer*> LevelOf(const _AILayer* layer) {
  if (_AILayer* parent = ParentLayer(layer)) return Sublayers(parent);
  return layer->document->layers;
}

// Each layer comes before its sublayers, and those before the next layer of the same level.
std::vector<_AILayer*> LayersInPreorder(const _AIDocument* doc) {
  std::vector<_AILayer*> out;
  std::function<void(_AILayer*)> walk = [&](_AILayer* layer) {
    out.push_back(layer);
    for (_AILayer* sub : Sublayers(layer)) walk(sub);
  };
  for (_AILayer* layer : doc->layers) walk(layer);
  return out;
}

// One locked layer on the way up locks everything below it, whatever the inner layers say.
bool LayerEditable(const _AILayer* layer) {
  for (const _AILayer* l = layer; l; l = ParentLayer(l))
    if (!l->editable) return false;
  return true;
}

bool LayerVisible(const _AILayer* layer) {
  for (const _AILayer* l = layer; l; l = ParentLayer(l))
    if (!l->visible) return false;
  return true;
}

// Without a base only the two "all" orders make sense, and they put the layer at the top level. On
// failure out is null and the new layer is disposed of.
AIErr InsertLayer(_AIDocument* doc, _AILayer* base, AIPaintOrder order, _AILayer** out) {
  *out = nullptr;
  if (base && base->document != doc) return kAIOtherDocumentError;
  if (!base && order != kPlaceAboveAll && order != kPlaceBelowAll) return kSPBadParameterError;
  _AILayer* layer = MakeLayer(doc);
  Slot slot;
  AIErr err = FindSlot(doc, layer->group, order, base ? base->group : nullptr, &slot);
  if (err != kSPNoError) {
    DisposeTree(layer->group);
    return err;
  }
  Insert(doc, layer->group, slot);
  // The new layer becomes current only if the document had no current layer.
  if (!doc->currentLayer) doc->currentLayer = layer;
  Changed(doc);
  *out = layer;
  return kSPNoError;
}

// Places a layer beside or inside the given art. FindSlot refuses it unless the container it would
// land in is itself a layer's group.
AIErr InsertLayerAtArt(_AIArt* art, AIPaintOrder order, _AILayer** out) {
  *out = nullptr;
  _AIDocument* doc = art->document;
  if (!LayerOf(art)) return kSPBadParameterError;
  if (order == kPlaceAboveAll || order == kPlaceBelowAll) return kSPBadParameterError;
  _AILayer* layer = MakeLayer(doc);
  Slot slot;
  AIErr err = FindSlot(doc, layer->group, order, art, &slot);
  if (err != kSPNoError) {
    DisposeTree(layer->group);
    return err;
  }
  Insert(doc, layer->group, slot);
  Changed(doc);
  *out = layer;
  return kSPNoError;
}

// Deletes the layer with its sublayers and art. The last top-level layer is refused, but a
// sublayer can be deleted at any time.
AIErr DeleteLayer(_AILayer* layer) {
  _AIDocument* doc = layer->document;
  // A document keeps at least one layer.
  if (!ParentLayer(layer) && doc->layers.size() == 1) return kSPBadParameterError;
  Detach(layer->group);
  DisposeTree(layer->group);
  // The current layer may have been this one or one inside it, so a new one is chosen after the
  // disposal.
  FixCurrentLayer(doc);
  Changed(doc);
  return kSPNoError;
}

// When titles repeat, the first in preorder wins; null when none matches.
_AILayer* FindLayer(const _AIDocument* doc, const std::string& title) {
  for (_AILayer* layer : LayersInPreorder(doc))
    if (layer->title == title) return layer;
  return nullptr;
}

// ---------------------------------------------------------------- art

bool IsContainerType(AIArtType type) {
  return type == kUnknownArt || type == kGroupArt || type == kCompoundPathArt || type == kChartArt ||
         (type >= kRadialRepeatArt && type <= kConcentricRepeatArt);
}

_AILayer* LayerOf(const _AIArt* art) {
  // A layer's own group gives that layer. Attached art finds its layer through its owner; pattern
  // art has none and gives null.
  for (const _AIArt* a = art; a; a = a->parent ? a->parent : a->owner)
    if (a->layer) return a->layer;
  return nullptr;
}

std::string DefaultArtName(const _AIArt* art) {
  static const char* const names[] = {"<Unknown>",      "<Group>",       "<Path>",          "<Compound Path>",
                                      "<Text>",         "<Text Path>",   "<Text Run>",      "<Linked File>",
                                      "<Mystery Path>", "<Image>",       "<Plug-in Art>",   "<Mesh>",
                                      "<Text Frame>",   "<Symbol>",      "<Foreign Object>", "<Legacy Text>",
                                      "<Graph>",        "<Radial Repeat>", "<Grid Repeat>", "<Mirror Repeat>",
                                      "<Concentric Repeat>"};
  // The type is the index into the names, so their order must follow the type numbers.
  if (art->type >= 0 && art->type <= kConcentricRepeatArt) return names[art->type];
  return "<Unknown>";
}

std::string ArtName(const _AIArt* art, bool* isDefault) {
  if (art->layer) {
    if (isDefault) *isDefault = false;
    return art->layer->title;
  }
  if (isDefault) *isDefault = art->name.empty();
  return art->name.empty() ? DefaultArtName(art) : art->name;
}

int32_t ArtAttributes(const _AIArt* art, int32_t which) {
  // The two worked-out bits are removed from the stored value first, so that a stored copy of them
  // cannot show through.
  int32_t attr = art->attributes & which & ~(kArtHasSimpleStyle | kArtPartOfCompound);
  // The read-only bits are worked out only when asked for: a walk asking whether each art is
  // selected need not read what the art has attached.
  if ((which & kArtHasSimpleStyle) && HasOwnStyle(art) && !art->attached.count(kAttachedStyled))
    attr |= kArtHasSimpleStyle;
  if ((which & kArtPartOfCompound) && art->parent && art->parent->type == kCompoundPathArt) attr |= kArtPartOfCompound;
  return attr;
}

bool HasOwnStyle(const _AIArt* art) {
  return art->type == kPathArt || art->type == kCompoundPathArt || art->type == kTextFrameArt;
}

_AIArt* StyleHolder(_AIArt* art) {
  if (art->type == kPathArt && art->parent && art->parent->type == kCompoundPathArt) return art->parent;
  return art;
}

// Makes a record outside any container, with the default style. The caller must place, attach or
// dispose of it.
_AIArt* MakeArt(_AIDocument* doc, AIArtType type) {
  auto* art = H().Make<_AIArt>();
  art->document = doc;
  art->type = type;
  art->style = DefaultPathStyle();
  art->stamp = doc ? doc->stamp : 0;
  uint64_t id = ++gNextUUID;
  // Writes the id into bytes 8 to 15, highest first: id 258 puts 1 in byte 14 and 2 in byte 15.
  for (int i = 0; i < 8; ++i) art->uuid.bytes[15 - i] = static_cast<uint8_t>(id >> (8 * i));
  art->uuid.bytes[0] = 0x4B;  // 'K'
  H().Docs().IndexArt(art);
  return art;
}

// Takes over art that must already be detached, as its former container is not updated here. Any
// art held under the same role is disposed of.
void AttachArt(_AIArt* owner, const std::string& role, _AIArt* art) {
  auto it = owner->attached.find(role);
  if (it != owner->attached.end()) DisposeTree(it->second);
  owner->attached[role] = art;
  art->owner = owner;
  art->parent = nullptr;
  ForgetBounds(owner);
}

AIErr NewArt(_AIDocument* doc, AIArtType type, AIPaintOrder order, _AIArt* prep, _AIArt** out) {
  *out = nullptr;
  if (type < kUnknownArt || type > kConcentricRepeatArt || type == kTextArtUnsupported ||
      type == kTextPathArtUnsupported || type == kTextRunArtUnsupported)
    return kAIWrongArtTypeError;
  // The art is made before the checks because FindSlot and CheckTarget need it; a refusal disposes
  // of it again.
  _AIArt* art = MakeArt(doc, type);
  Slot slot;
  AIErr err = FindSlot(doc, art, order, prep, &slot);
  if (err == kSPNoError) err = CheckTarget(slot, art, true);
  if (err != kSPNoError) {
    DisposeTree(art);
    return err;
  }
  Insert(doc, art, slot);
  Touch(art);
  *out = art;
  return kSPNoError;
}

// All checks come before Detach, so a refused move leaves the tree as it was. The layer the art
// leaves and the one it enters must both be editable.
AIErr ReorderArt(_AIArt* art, AIPaintOrder order, _AIArt* prep) {
  if (art == prep) return kSPBadParameterError;
  _AIDocument* doc = art->document;
  if (!art->parent && !IsTopLevel(art)) return kSPBadParameterError;  // attached or pattern art
  if (!art->layer) {
    const _AILayer* source = LayerOf(art);
    if (source && !LayerEditable(source)) return kAINotEditableError;
  }
  Slot slot;
  AIErr err = FindSlot(doc, art, order, prep, &slot);
  if (err == kSPNoError) err = CheckTarget(slot, art, false);
  if (err != kSPNoError) return err;
  Detach(art);
  // Taking the art out may have shifted the target. In a group of A, B, C, moving A above C first
  // gives index 2; without A, C stands at 1, and the old index would put A below it.
  FindSlot(doc, art, order, prep, &slot);
  Insert(doc, art, slot);
  FixCurrentLayer(doc);
  Touch(art);
  return kSPNoError;
}

AIErr DuplicateArt(_AIArt* art, AIPaintOrder order, _AIArt* prep, _AIArt** out) {
  *out = nullptr;
  _AIDocument* doc = art->document;
  if (prep && prep->document != doc) return kAIOtherDocumentError;
  // The copy is made first and checked as new art, so a hidden or locked target layer refuses it,
  // and the copy is then disposed of.
  _AIArt* copy = Clone(art, doc);
  Slot slot;
  AIErr err = FindSlot(doc, copy, order, prep, &slot);
  if (err == kSPNoError) err = CheckTarget(slot, copy, true);
  if (err != kSPNoError) {
    DisposeTree(copy);
    return err;
  }
  Insert(doc, copy, slot);
  Touch(copy);
  *out = copy;
  return kSPNoError;
}

AIErr DisposeArt(_AIArt* art) {
  if (art->layer) return kSPBadParameterError;  // layers go through DeleteLayer
  if (art->definitionOf) return kSPBadParameterError;
  if (const _AILayer* layer = LayerOf(art); layer && !LayerEditable(layer)) return kAINotEditableError;
  _AIDocument* doc = art->document;
  // Read before the art is disposed of. Only the art's own flag counts here, not that of art
  // inside it.
  bool selected = (art->attributes & kArtSelected) != 0;
  Detach(art);
  DisposeTree(art);
  FixCurrentLayer(doc);
  Changed(doc);
  if (selected) PropertiesChanged(doc);
  return kSPNoError;
}

// The art in the layers, each container before its contents, the layers' groups included. Unlike
// EachArt it leaves out attached and pattern art.
std::vector<_AIArt*> AllArt(const _AIDocument* doc) {
  std::vector<_AIArt*> out;
  std::function<void(_AIArt*)> walk = [&](_AIArt* art) {
    out.push_back(art);
    for (_AIArt* child : art->children) walk(child);
  };
  for (_AILayer* layer : doc->layers) walk(layer->group);
  return out;
}

std::vector<_AIArt*> SelectedArt(const _AIDocument* doc) {
  std::vector<_AIArt*> out;
  for (_AIArt* art : AllArt(doc))
    if (!art->layer && (art->attributes & kArtSelected)) out.push_back(art);
  return out;
}

// Does nothing when the state is already right. The document is not marked modified, as only the
// properties notifier is queued.
void SetSelected(_AIArt* art, bool selected) {
  bool was = (art->attributes & kArtSelected) != 0;
  if (was == selected) return;
  if (selected) SetArtAttributes(art, art->attributes | kArtSelected);
  else SetArtAttributes(art, art->attributes & ~(kArtSelected | kArtFullySelected));
  PropertiesChanged(art->document);
}


uint64_t SelectionEpoch() { return gSelectionEpoch; }

// Makes the count kept by each layer stale at once; each is taken again when it is next asked for.
void StaleSelectionCounts() { ++gSelectionEpoch; }

void SetArtAttributes(_AIArt* art, int32_t attributes) {
  const bool was = (art->attributes & kArtSelected) != 0, is = (attributes & kArtSelected) != 0;
  // Only a change of the selected bit alters the counts, by one for the art itself. Layers' groups
  // are left out, as in SelectedIn.
  if (was != is && !art->layer) CountSelected(art->parent, is ? 1 : -1);
  art->attributes.SetKeepingCounts(attributes);
}

// Counts the layer's art when the kept count is stale and otherwise answers at once. Art in
// sublayers counts too.
bool LayerHoldsSelection(const _AILayer* layer) {
  if (layer->countedAt != gSelectionEpoch) {
    layer->selectedInside = SelectedIn(layer->group);
    layer->countedAt = gSelectionEpoch;
  }
  return layer->selectedInside > 0;
}

// Compares the names given to art, not the default ones such as "<Path>"; several may match.
std::vector<_AIArt*> FindArtByName(const _AIDocument* doc, const std::string& name) {
  std::vector<_AIArt*> out;
  for (_AIArt* art : AllArt(doc))
    if (!art->layer && art->name == name) out.push_back(art);
  return out;
}

}  // namespace kerbix_host
