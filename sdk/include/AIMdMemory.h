// "AI MdMemory Suite": relocatable memory blocks the host hands out.
#pragma once
#include "SPTypes.h"

#define kAIMdMemorySuite "AI MdMemory Suite"

#ifdef __cplusplus
extern "C" {
#endif

typedef void** AIMdMemoryHandle;

typedef struct AIMdMemorySuite {
  // Host: handle required; kSPOutOfMemoryError; the caller disposes it.
  AIErr (*MdMemoryNewHandle)(size_t size, AIMdMemoryHandle* handle);
  // Host: a handle the host never gave out (or disposed) answers kSPBadHandleError, a violation.
  AIErr (*MdMemoryDisposeHandle)(AIMdMemoryHandle handle);
  // Host: handle as in MdMemoryDisposeHandle; size required.
  AIErr (*MdMemoryGetSize)(AIMdMemoryHandle handle, size_t* size);
} AIMdMemorySuite;

#ifdef __cplusplus
}
#endif
