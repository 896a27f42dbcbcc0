// "SP Basic Suite": acquiring and releasing suites, string comparison and memory blocks.
#pragma once
#include "SPTypes.h"

#define kSPBasicSuite "SP Basic Suite"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct SPBasicSuite {
  // Hands out the suite of that name and version, counting the acquisition.
  // Host: name and suite required; a suite it lacks (or set to lack) answers kSPSuiteNotFoundError.
  SPErr (*AcquireSuite)(const char* name, int32_t version, const void** suite);
  // Gives back one acquisition of that suite.
  // Host: name required; a release of a suite not held is a violation.
  SPErr (*ReleaseSuite)(const char* name, int32_t version);
  // True when the two texts are equal byte for byte.
  // Host: both texts required (false when one is null).
  ASBoolean (*IsEqual)(const char* token1, const char* token2);
  // Memory blocks owned by the host.
  // Host: block required; kSPOutOfMemoryError; the block is the caller's until FreeBlock.
  SPErr (*AllocateBlock)(size_t size, void** block);
  // Host: a block the host never gave out (or null) answers kSPBadHandleError and is a violation.
  SPErr (*FreeBlock)(void* block);
  // Host: newBlock required; null block allocates anew; a block never given is as in FreeBlock.
  SPErr (*ReallocateBlock)(void* block, size_t newSize, void** newBlock);
  // Placeholder the host fills with an error entry.
  // Host: every call is a violation, answering kSPStubSuiteError.
  SPErr (*Undefined)(void);
} SPBasicSuite;

#ifdef __cplusplus
}
#endif
