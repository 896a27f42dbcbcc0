// "AI MdMemory Suite": relocatable memory blocks the host hands out.
#pragma once
#include "SPTypes.h"

#define kAIMdMemorySuite "AI MdMemory Suite"

#ifdef __cplusplus
extern "C" {
#endif

typedef void** AIMdMemoryHandle;

typedef struct AIMdMemorySuite {
  AIErr (*MdMemoryNewHandle)(size_t size, AIMdMemoryHandle* handle);
  AIErr (*MdMemoryDisposeHandle)(AIMdMemoryHandle handle);
  AIErr (*MdMemoryGetSize)(AIMdMemoryHandle handle, size_t* size);
} AIMdMemorySuite;

#ifdef __cplusplus
}
#endif
