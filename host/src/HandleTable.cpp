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

HostObject* HandleTables::Find(const void* handle, size_t kind, const char* function) {
  const std::string at = std::string(function) + ": ";
  if (!handle) {
    violation_(at + "null handle");
    return nullptr;
  }
  auto it = issued_.find(handle);
  if (it == issued_.end()) {
    violation_(at + "handle the host never gave out (" + HandleText(handle) + ")");
    return nullptr;
  }
  if (!it->second.record->alive) {
    violation_(at + "handle already disposed (" + HandleText(handle) + ")");
    return nullptr;
  }
  if (it->second.kind != kind) {
    violation_(at + "handle of the wrong kind (" + HandleText(handle) + ")");
    return nullptr;
  }
  return it->second.record;
}

}  // namespace kerbix_host
