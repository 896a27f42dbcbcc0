// "SP Basic Suite": acquiring and releasing suites, string comparison and memory blocks.
#pragma once
#include "SPTypes.h"

#define kSPBasicSuite "SP Basic Suite"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct SPBasicSuite {
  // Hands out the suite of that name and version, counting the acquisition.
  SPErr (*AcquireSuite)(const char* name, int32_t version, const void** suite);
  // Gives back one acquisition of that suite.
  SPErr (*ReleaseSuite)(const char* name, int32_t version);
  // True when the two texts are equal byte for byte.
  ASBoolean (*IsEqual)(const char* token1, const char* token2);
  // Memory blocks owned by the host.
  SPErr (*AllocateBlock)(size_t size, void** block);
  SPErr (*FreeBlock)(void* block);
  SPErr (*ReallocateBlock)(void* block, size_t newSize, void** newBlock);
  // Placeholder the host fills with an error entry.
  SPErr (*Undefined)(void);
} SPBasicSuite;

#ifdef __cplusplus
}
#endif
