#include "kerbix/HandleTable.h"

#include <sys/mman.h>

#if defined(__SANITIZE_ADDRESS__)
#define KERBIX_LEAK_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KERBIX_LEAK_CHECKED 1
#endif
#endif
#ifdef KERBIX_LEAK_CHECKED
#include <sanitizer/lsan_interface.h>
#endif

#include <algorithm>
#include <cstdio>
#include <utility>

namespace kerbix_host {

size_t NextRecordKind() {
  static size_t next = 0;
  return next++;
}

// Kept without access, so that the range costs no memory until a block of it is made usable.
AddressRange::AddressRange(size_t bytes) {
  void* at = mmap(nullptr, bytes, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (at == MAP_FAILED) throw std::bad_alloc();
  base_ = reinterpret_cast<uintptr_t>(at);
  bytes_ = bytes;
#ifdef KERBIX_LEAK_CHECKED
  // The records hold the host's heap memory: the leak checker looks for it here too.
  __lsan_register_root_region(at, bytes);
#endif
}

AddressRange::~AddressRange() {
#ifdef KERBIX_LEAK_CHECKED
  __lsan_unregister_root_region(reinterpret_cast<void*>(base_), bytes_);
#endif
  munmap(reinterpret_cast<void*>(base_), bytes_);
}

bool AddressRange::Commit(size_t offset, size_t bytes) {
  return mprotect(reinterpret_cast<void*>(base_ + offset), bytes, PROT_READ | PROT_WRITE) == 0;
}

void AddressRange::Release(size_t offset, size_t bytes) {
  // The pages stay readable, as zeros, for the pointers the host may still hold to the records.
  madvise(reinterpret_cast<void*>(base_ + offset), bytes, MADV_DONTNEED);
}

namespace {

std::string HandleText(const void* handle) {
  char text[32];
  std::snprintf(text, sizeof text, "%p", handle);
  return text;
}

}  // namespace

void HandleTables::AddRange(uintptr_t base, size_t bytes, size_t kind) {
  auto at = std::upper_bound(ranges_.begin(), ranges_.end(), base,
                             [](uintptr_t address, const Range& r) { return address < r.base; });
  ranges_.insert(at, Range{base, bytes, kind});
}

bool HandleTables::Collectable() const {
  for (const auto& table : tables_)
    if (table && table->Collectable() > 0) return true;
  return false;
}

void HandleTables::Collect() {
  for (const auto& table : tables_)
    if (table) table->Collect();
}

HostObject* HandleTables::Find(const void* handle, size_t kind, const char* function) {
  // The message is made only for a misuse: a look-up runs on every call that takes a handle.
  auto at = [function] { return std::string(function) + ": "; };
  if (!handle) {
    violation_(at() + "null handle");
    return nullptr;
  }
  const uintptr_t address = reinterpret_cast<uintptr_t>(handle);
  HandleState state = HandleState::kNever;
  HostObject* record = nullptr;
  if (kind < tables_.size() && tables_[kind] && tables_[kind]->Holds(address)) {
    record = tables_[kind]->Find(address, &state);
  } else {
    auto after = std::upper_bound(ranges_.begin(), ranges_.end(), address,
                                  [](uintptr_t a, const Range& r) { return a < r.base; });
    if (after != ranges_.begin() && address - (after - 1)->base < (after - 1)->bytes) {
      (void)tables_[(after - 1)->kind]->Find(address, &state);
      if (state != HandleState::kNever) {
        violation_(at() + "handle of the wrong kind (" + HandleText(handle) + ")");
        return nullptr;
      }
    }
  }
  if (state == HandleState::kNever) {
    violation_(at() + "handle the host never gave out (" + HandleText(handle) + ")");
    return nullptr;
  }
  if (state == HandleState::kDisposed) {
    violation_(at() + "handle already disposed (" + HandleText(handle) + ")");
    return nullptr;
  }
  return record;
}

}  // namespace kerbix_host
