/*
 * Checks a handle against the blocks of records the host has made before a record is handed back
 * for it. AddBlock keeps blocks_ sorted by start address, BlockOf finds the one candidate block by
 * binary search, and the block's own record function decides whether a record was made at that
 * address. Issued answers quietly, disposed records included, while Find reports a misuse through
 * violation_ and returns null.
 */
#include "kerbix/HandleTable.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace kerbix_host {

size_t NextRecordKind() {
  static size_t next = 0;
  return next++;
}

namespace {

std::string HandleText(const void* handle) {
  char text[32];
  std::snprintf(text, sizeof text, "%p", handle);
  return text;
}

}  // namespace

void HandleTables::AddBlock(const RecordBlock& block) {
  auto at = std::upper_bound(blocks_.begin(), blocks_.end(), block.first,
                             [](uintptr_t address, const RecordBlock& b) { return address < b.first; });
  blocks_.insert(at, block);
}

const RecordBlock* HandleTables::BlockOf(uintptr_t address) const {
  // This finds the first block that starts after address, one past the candidate. With blocks at
  // 100 and 200, address 150 gives the block at 100, 50 gives null, and 250 gives the block at 200
  // even if that ends earlier.
  auto after = std::upper_bound(blocks_.begin(), blocks_.end(), address,
                                [](uintptr_t a, const RecordBlock& b) { return a < b.first; });
  if (after == blocks_.begin()) return nullptr;
  return &*(after - 1);
}

namespace {

// The record made in block at address, or null.
HostObject* InBlock(const RecordBlock& block, uintptr_t address) { return block.record(block, address); }

}  // namespace

HostObject* HandleTables::Issued(const void* handle, size_t* kind) const {
  const uintptr_t address = reinterpret_cast<uintptr_t>(handle);
  const RecordBlock* block = BlockOf(address);
  HostObject* record = block ? InBlock(*block, address) : nullptr;
  if (record && kind) *kind = block->kind;
  return record;
}

HostObject* HandleTables::Find(const void* handle, size_t kind, const char* function) {
  // The message is made only for a misuse: a look-up runs on every call that takes a handle.
  auto at = [function] { return std::string(function) + ": "; };
  if (!handle) {
    violation_(at() + "null handle");
    return nullptr;
  }
  const uintptr_t address = reinterpret_cast<uintptr_t>(handle);
  HostObject* record = nullptr;
  if (kind < recent_.size()) {
    // Only blocks of this kind enter recent_[kind], so a hit here settles the kind as well and
    // skips the binary search.
    Recent& recent = recent_[kind];
    if (recent.last.made) record = InBlock(recent.last, address);
    if (!record && recent.before.made && (record = InBlock(recent.before, address)))
      std::swap(recent.last, recent.before);
  }
  size_t issuedKind = kind;
  if (!record) {
    const RecordBlock* block = BlockOf(address);
    record = block ? InBlock(*block, address) : nullptr;
    if (record) {
      issuedKind = block->kind;
      if (issuedKind == kind) {
        if (kind >= recent_.size()) recent_.resize(kind + 1);
        recent_[kind].before = recent_[kind].last;
        recent_[kind].last = *block;
      }
    }
  }
  if (!record) {
    violation_(at() + "handle the host never gave out (" + HandleText(handle) + ")");
    return nullptr;
  }
  // Tested before the kind, so a disposed handle of another kind is reported as disposed.
  if (!record->alive) {
    violation_(at() + "handle already disposed (" + HandleText(handle) + ")");
    return nullptr;
  }
  if (issuedKind != kind) {
    violation_(at() + "handle of the wrong kind (" + HandleText(handle) + ")");
    return nullptr;
  }
  return record;
}

}  // namespace kerbix_host
