// "SP Blocks Suite": memory blocks owned by the host.
#pragma once
#include "SPTypes.h"

#define kSPBlocksSuite "SP Blocks Suite"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct SPBlocksSuite {
  // A new block of size bytes; debug names it in the host's records.
  // Host: as SP Basic Suite's AllocateBlock; debug is not kept.
  SPErr (*AllocateBlock)(size_t size, const char* debug, void** block);
  // Frees a block the host gave out.
  // Host: as SP Basic Suite's FreeBlock.
  SPErr (*FreeBlock)(void* block);
  // Grows or shrinks a block the host gave out.
  // Host: as SP Basic Suite's ReallocateBlock; debug is not kept.
  SPErr (*ReallocateBlock)(void* block, size_t newSize, const char* debug, void** newBlock);
} SPBlocksSuite;

#ifdef __cplusplus
}
#endif
