#include "kerbix/HandleTable.h"

#include <cstdio>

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

size_t HandleIndex::Home(const void* handle) const {
  // Records lie a few words apart: the multiply spreads their low bits over the top ones taken.
  const uint64_t bits = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(handle)) * 0x9E3779B97F4A7C15ull;
  return shift_ >= 64 ? 0 : static_cast<size_t>(bits >> shift_);
}

void HandleIndex::Grow() {
  std::vector<Issue> old;
  old.swap(slots_);
  slots_.assign(old.empty() ? 64 : old.size() * 2, Issue{});
  shift_ = 64;
  for (size_t n = slots_.size(); n > 1; n >>= 1) --shift_;
  taken_ = 0;
  for (const Issue& issue : old)
    if (issue.handle) Add(issue.handle, issue.kind, issue.record);
}

void HandleIndex::Add(const void* handle, size_t kind, HostObject* record) {
  if ((taken_ + 1) * 2 > slots_.size()) Grow();
  const size_t mask = slots_.size() - 1;
  for (size_t i = Home(handle);; i = (i + 1) & mask) {
    Issue& slot = slots_[i];
    if (slot.handle == handle) return;
    if (!slot.handle) {
      slot = Issue{handle, kind, record};
      ++taken_;
      return;
    }
  }
}

const HandleIndex::Issue* HandleIndex::Find(const void* handle) const {
  if (slots_.empty() || !handle) return nullptr;
  const size_t mask = slots_.size() - 1;
  for (size_t i = Home(handle);; i = (i + 1) & mask) {
    const Issue& slot = slots_[i];
    if (slot.handle == handle) return &slot;
    if (!slot.handle) return nullptr;
  }
}

HostObject* HandleTables::Find(const void* handle, size_t kind, const char* function) {
  // The message is made only for a misuse: a look-up runs on every call that takes a handle.
  auto at = [function] { return std::string(function) + ": "; };
  if (!handle) {
    violation_(at() + "null handle");
    return nullptr;
  }
  const HandleIndex::Issue* issue = issued_.Find(handle);
  if (!issue) {
    violation_(at() + "handle the host never gave out (" + HandleText(handle) + ")");
    return nullptr;
  }
  if (!issue->record->alive) {
    violation_(at() + "handle already disposed (" + HandleText(handle) + ")");
    return nullptr;
  }
  if (issue->kind != kind) {
    violation_(at() + "handle of the wrong kind (" + HandleText(handle) + ")");
    return nullptr;
  }
  return issue->record;
}

}  // namespace kerbix_host
