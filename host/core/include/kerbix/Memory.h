// The host's memory: the blocks of the basic and blocks suites, and the handles of "AI MdMemory
// Suite" (a block that holds a block) with their sizes. A block or handle the host is given back
// must be one it gave out; the rest is a violation. A part of the host, so that each host starts
// with none and frees what is left when it goes.
#pragma once
#include <cstddef>
#include <map>
#include <set>

namespace kerbix_host {

class Host;

class Memory {
 public:
  explicit Memory(Host& host) : host_(host) {}
  ~Memory();
  Memory(const Memory&) = delete;
  Memory& operator=(const Memory&) = delete;

  void* AllocateBlock(size_t size);
  bool FreeBlock(void* block, const char* function);
  void* ReallocateBlock(void* block, size_t size, const char* function);

  // A handle to a new block of size bytes; null when there is no memory.
  void** NewHandle(size_t size);
  // The size of a handle the host gave out; false (and a violation naming the function) for any
  // other / the handle and its block freed.
  bool HandleSize(void** handle, size_t* size, const char* function);
  bool DisposeHandle(void** handle, const char* function);

 private:
  Host& host_;
  std::set<void*> blocks_;
  std::map<void**, size_t> handles_;
};

}  // namespace kerbix_host
