/*
 * Hands out heap blocks and remembers each in blocks_, so that a pointer the host did not allocate
 * is reported as a violation and does not reach free or realloc. A handle is itself such a block,
 * holding the address of a second one whose size is kept in handles_. Blocks not given back are
 * freed by the destructor.
 */
#include "kerbix/Memory.h"

#include <cstdlib>
#include <string>

#include "kerbix/Host.h"

namespace kerbix_host {

Memory::~Memory() {
  for (void* block : blocks_) std::free(block);
}

void* Memory::AllocateBlock(size_t size) {
  // malloc(0) may return null, which would look like a failure, so an empty block takes one byte.
  void* block = std::malloc(size > 0 ? size : 1);
  if (block) blocks_.insert(block);
  return block;
}

bool Memory::FreeBlock(void* block, const char* function) {
  if (!block || !blocks_.erase(block)) {
    host_.Violation(std::string(function) + ": block the host never gave out");
    return false;
  }
  std::free(block);
  return true;
}

void* Memory::ReallocateBlock(void* block, size_t size, const char* function) {
  if (!block) return AllocateBlock(size);
  if (!blocks_.count(block)) {
    host_.Violation(std::string(function) + ": block the host never gave out");
    return nullptr;
  }
  void* grown = std::realloc(block, size > 0 ? size : 1);
  // The old block is still valid after a failed realloc, so it stays in blocks_.
  if (!grown) return nullptr;
  blocks_.erase(block);
  blocks_.insert(grown);
  return grown;
}

void** Memory::NewHandle(size_t size) {
  void** handle = static_cast<void**>(AllocateBlock(sizeof(void*)));
  if (!handle) return nullptr;
  *handle = AllocateBlock(size);
  if (!*handle) {
    FreeBlock(handle, "NewMemoryHandle");
    return nullptr;
  }
  // The size asked for: 0 stays 0, though one byte was allocated.
  handles_[handle] = size;
  return handle;
}

bool Memory::HandleSize(void** handle, size_t* size, const char* function) {
  auto it = handle ? handles_.find(handle) : handles_.end();
  if (it == handles_.end()) {
    host_.Violation(std::string(function) + ": handle the host never gave out");
    return false;
  }
  *size = it->second;
  return true;
}

bool Memory::DisposeHandle(void** handle, const char* function) {
  size_t size = 0;
  if (!HandleSize(handle, &size, function)) return false;
  handles_.erase(handle);
  // The inner block goes first, since its address is read from the handle's own block.
  FreeBlock(*handle, function);
  FreeBlock(handle, function);
  return true;
}

}  // namespace kerbix_host
