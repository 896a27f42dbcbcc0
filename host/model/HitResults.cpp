/*
 * Gives out handles that stand for hit art and tells live ones from stale or made-up ones. A
 * handle packs a slot index with that slot's generation; Add fills a free slot or appends one, and
 * SlotOf checks a handle for both Find and Release. Releasing raises the generation, so a slot can
 * be reused while its old handles still fail.
 */
#include "kerbix/HitResults.h"

#include <cstdio>
#include <string>

#include "kerbix/Host.h"

namespace kerbix_host {

namespace {

// Odd values: never the address of a record, so no other handle is taken for an answer.
AIHitRef Encode(uint32_t index, uint32_t generation) {
  // Bit 0 is the odd mark, bits 1 to 31 the index and the bits from 32 up the generation: index 3
  // with generation 2 gives 0x200000007.
  const uint64_t value = ((static_cast<uint64_t>(generation) << 31 | index) << 1) | 1;
  return reinterpret_cast<AIHitRef>(static_cast<uintptr_t>(value));
}

bool Decode(AIHitRef hit, uint32_t* index, uint32_t* generation) {
  const uint64_t value = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(hit));
  if (!(value & 1)) return false;
  *index = static_cast<uint32_t>((value >> 1) & 0x7FFFFFFF);
  *generation = static_cast<uint32_t>(value >> 32);
  return true;
}

std::string HandleText(AIHitRef hit) {
  char text[32];
  std::snprintf(text, sizeof text, "%p", static_cast<void*>(hit));
  return text;
}

}  // namespace

AIHitRef HitResults::Add(_AIArt* art) {
  uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  Slot& slot = slots_[index];
  slot.art = art;
  slot.live = true;
  return Encode(index, slot.generation);
}

HitResults::Slot* HitResults::SlotOf(AIHitRef hit, const char* function) {
  // The message is made only for a misuse: a look-up that succeeds makes no text.
  const auto at = [function] { return std::string(function) + ": "; };
  if (!hit) {
    host_.Violation(at() + "null handle");
    return nullptr;
  }
  uint32_t index = 0, generation = 0;
  // A generation above the slot's current one was never issued; a lower one belongs to an earlier
  // use and is reported below as released.
  if (!Decode(hit, &index, &generation) || index >= slots_.size() || generation > slots_[index].generation) {
    host_.Violation(at() + "handle the host never gave out (" + HandleText(hit) + ")");
    return nullptr;
  }
  Slot& slot = slots_[index];
  // The live test is needed too, since a free slot already carries the generation of its next
  // handle.
  if (generation != slot.generation || !slot.live) {
    host_.Violation(at() + "hit result already released (" + HandleText(hit) + ")");
    return nullptr;
  }
  return &slot;
}

bool HitResults::Find(AIHitRef hit, const char* function, _AIArt** art) {
  Slot* slot = SlotOf(hit, function);
  if (!slot) return false;
  *art = slot->art;
  return true;
}

void HitResults::Release(AIHitRef hit, const char* function) {
  Slot* slot = SlotOf(hit, function);
  if (!slot) return;
  slot->live = false;
  slot->art = nullptr;
  ++slot->generation;
  free_.push_back(static_cast<uint32_t>(slot - slots_.data()));
}

void HitResults::ReleaseAll() {
  // Cleared first because the loop pushes every index; a leftover entry would let Add hand one
  // slot out twice.
  free_.clear();
  for (uint32_t i = 0; i < slots_.size(); ++i) {
    Slot& slot = slots_[i];
    // Free slots were already advanced when released, so only live ones are here. Slots are kept,
    // not erased, so old handles still read as released.
    if (slot.live) {
      slot.live = false;
      slot.art = nullptr;
      ++slot.generation;
    }
    free_.push_back(i);
  }
}

}  // namespace kerbix_host
