// Finding art: unique ids, matching art and art sets.
#include <algorithm>
#include <utility>

#include "AIArtSet.h"
#include "AIMatchingArt.h"
#include "AIUUID.h"
#include "ArtSuiteHelpers.h"
#include "kerbix/ArtTree.h"
#include "kerbix/DocumentRecords.h"
#include "kerbix/Documents.h"
#include "kerbix/SuiteFamilies.h"

namespace kerbix_host {

namespace {

// ---- unique ids

AIErr GetArtFromUUID(const AIUUID* uuid, AIArtHandle* art) {
  if (!Required(uuid, "GetArtFromUUID") || !Required(art, "GetArtFromUUID")) return kSPBadParameterError;
  *art = H().Docs().ArtWithUUID(*uuid);
  // An unknown id gives both a null handle and kSPNotFoundError.
  return *art ? kSPNoError : kSPNotFoundError;
}

const AIUUIDSuite kUUID = {GetArtFromUUID};

// ---- matching art

AIErr GetSelectedArt(AIArtHandle*** matches, int32_t* count) {
  // Both results are cleared right after this test, so the later returns that fail or find nothing
  // leave a null list and a count of 0.
  if (!Required(matches, "GetSelectedArt") || !Required(count, "GetSelectedArt")) return kSPBadParameterError;
  *matches = nullptr;
  *count = 0;
  AIErr err = kSPNoError;
  _AIDocument* doc = CurrentDocument(&err);
  if (!doc) return err;
  std::vector<_AIArt*> selected = SelectedArt(doc);
  // With nothing selected no memory is taken, so the caller gets success, null and nothing to
  // free.
  if (selected.empty()) return kSPNoError;
  // A memory handle is a pointer to the block's pointer, hence the extra level and the copy to
  // *handle. Three selected items take 24 bytes where pointers are 8 bytes wide. The block is left
  // to the caller; nothing here keeps it.
  auto** handle = static_cast<AIArtHandle**>(NewMemoryHandle(selected.size() * sizeof(AIArtHandle)));
  if (!handle) return kSPOutOfMemoryError;
  std::copy(selected.begin(), selected.end(), *handle);
  *matches = handle;
  *count = static_cast<int32_t>(selected.size());
  return kSPNoError;
}

const AIMatchingArtSuite kMatchingArt = {GetSelectedArt};

// ---- art sets

_AIArtSet* ArtSetOf(AIArtSet set, const char* function) { return H().Lookup<_AIArtSet>(set, function); }

// The set's art is replaced or thinned out: the look-up is made anew when next needed.
void Forget(_AIArtSet* set) {
  set->members.clear();
  // While this is false, members says nothing about the set and must not be consulted;
  // AddArtToArtSet rebuilds it from the list.
  set->membersKept = false;
}

// Fills the set with art, none of it gone.
void Fill(_AIArtSet* set, std::vector<_AIArt*> art) {
  set->art = std::move(art);
  // Noting the present disposal count lets the next Prune return at once if no art has gone in
  // between.
  set->prunedAt = ArtDisposals();
  Forget(set);
}

AIErr NewArtSet(AIArtSet* set) {
  if (!Required(set, "NewArtSet")) return kSPBadParameterError;
  auto* record = H().Make<_AIArtSet>();
  record->document = H().Docs().Current();
  *set = record;
  return kSPNoError;
}

// Takes the address of the handle so that the caller's variable can be cleared once the record is
// gone.
AIErr DisposeArtSet(AIArtSet* set) {
  if (!Required(set, "DisposeArtSet")) return kSPBadParameterError;
  _AIArtSet* record = ArtSetOf(*set, "DisposeArtSet");
  if (!record) return kSPBadHandleError;
  H().Dispose(record);
  *set = nullptr;
  return kSPNoError;
}

// Art of the set that has gone since it was added is dropped when the set is read; a read when
// no art went since the last one costs nothing.
void Prune(_AIArtSet* set) {
  // ArtDisposals serves as a version number: an unchanged value means that the list can hold no
  // newly gone art.
  if (set->prunedAt == ArtDisposals()) return;
  set->prunedAt = ArtDisposals();
  auto& art = set->art;
  const size_t before = art.size();
  art.erase(std::remove_if(art.begin(), art.end(), [](_AIArt* a) { return !a->alive; }), art.end());
  // Art outside the set may be what went. The look-up is thrown away only if the list really
  // became shorter.
  if (art.size() != before) Forget(set);
}

AIErr CountArtSet(AIArtSet set, size_t* count) {
  _AIArtSet* record = ArtSetOf(set, "CountArtSet");
  if (!record) return kSPBadHandleError;
  if (!Required(count, "CountArtSet")) return kSPBadParameterError;
  Prune(record);
  *count = record->art.size();
  return kSPNoError;
}

AIErr IndexArtSet(AIArtSet set, size_t index, AIArtHandle* art) {
  _AIArtSet* record = ArtSetOf(set, "IndexArtSet");
  if (!record) return kSPBadHandleError;
  if (!Required(art, "IndexArtSet")) return kSPBadParameterError;
  // Pruning closes gaps, so an index can shift between calls: if B goes from A, B, C, index 1
  // gives C and index 2 is out of range.
  Prune(record);
  *art = nullptr;
  if (index >= record->art.size()) return kSPBadParameterError;
  *art = record->art[index];
  return kSPNoError;
}

AIErr AddArtToArtSet(AIArtSet set, AIArtHandle art) {
  _AIArtSet* record = ArtSetOf(set, "AddArtToArtSet");
  if (!record) return kSPBadHandleError;
  return WithArt(art, "AddArtToArtSet", [&](_AIArt* a) {
    Prune(record);  // gone art must not make new art at its address look present
    // The look-up is built on the first add after a change and then kept, so a long run of adds
    // need not search the list each time.
    if (!record->membersKept) {
      record->members.clear();
      record->members.insert(record->art.begin(), record->art.end());
      record->membersKept = true;
    }
    // insert reports whether the art was new. Adding art that is already present succeeds and
    // keeps its old position.
    if (record->members.insert(a).second) record->art.push_back(a);
    return kSPNoError;
  });
}

AIErr RemoveArtFromArtSet(AIArtSet set, AIArtHandle art) {
  _AIArtSet* record = ArtSetOf(set, "RemoveArtFromArtSet");
  if (!record) return kSPBadHandleError;
  return WithArt(art, "RemoveArtFromArtSet", [&](_AIArt* a) {
    // With a valid look-up, art missing from it is missing from the list as well, and the scan is
    // saved. Otherwise the erase here and the one below keep the two in step; without a look-up
    // only the list needs changing.
    if (record->membersKept && !record->members.erase(a)) return kSPNoError;
    record->art.erase(std::remove(record->art.begin(), record->art.end(), a), record->art.end());
    return kSPNoError;
  });
}

AIErr ClearArtSet(AIArtSet set) {
  _AIArtSet* record = ArtSetOf(set, "ClearArtSet");
  if (!record) return kSPBadHandleError;
  Fill(record, {});
  return kSPNoError;
}

AIErr SelectedArtSet(AIArtSet set) {
  _AIArtSet* record = ArtSetOf(set, "SelectedArtSet");
  if (!record) return kSPBadHandleError;
  AIErr err = kSPNoError;
  _AIDocument* doc = CurrentDocument(&err);
  if (!doc) return err;
  // Replaces what the set held before. When there is no current document the function has already
  // returned with the set unchanged.
  Fill(record, SelectedArt(doc));
  return kSPNoError;
}

AIErr LayerArtSet(AILayerHandle layer, AIArtSet set) {
  auto* l = InCurrent<_AILayer>(layer, "LayerArtSet");
  if (!l) return kSPBadHandleError;
  _AIArtSet* record = ArtSetOf(set, "LayerArtSet");
  if (!record) return kSPBadHandleError;
  // Takes only the direct children of the layer's group, in their order. The contents of groups
  // are not added, and the groups of sublayers are not filtered out.
  Fill(record, std::vector<_AIArt*>(l->group->children.begin(), l->group->children.end()));
  return kSPNoError;
}

const AIArtSetSuite kArtSet = {NewArtSet,           DisposeArtSet, CountArtSet,    IndexArtSet, AddArtToArtSet,
                               RemoveArtFromArtSet, ClearArtSet,   SelectedArtSet, LayerArtSet};


}  // namespace

std::vector<SuiteRow> ArtSetSuiteRows() {
  return {
      {kAIUUIDSuite, &kUUID},
      {kAIMatchingArtSuite, &kMatchingArt},
      {kAIArtSetSuite, &kArtSet},
  };
}

}  // namespace kerbix_host
