// "AI Data Filter Suite": files read through the host's data filters.
#pragma once
#include "AIFilePath.h"

#define kAIDataFilterSuite "AI Data Filter Suite"

// The file of a filter cannot be opened (missing, a folder, or not readable), or reading it failed.
#define kAICantOpenFileError ((AIErr)0x436F706E) /* 'Copn' */
#define kAIFileReadError ((AIErr)0x52457272)     /* 'RErr' */

#ifdef __cplusplus
extern "C" {
#endif

typedef struct _AIDataFilter AIDataFilter;

typedef struct AIDataFilterSuite {
  // A filter over the file, in mode "read" (the only mode the host offers); nothing is opened
  // until it is linked.
  // Host: mode and filter required, file checked; a mode but "read" answers kSPBadParameterError.
  AIErr (*NewFileDataFilter)(AIFilePathRef file, const char* mode, uint32_t creator, uint32_t type,
                             AIDataFilter** filter);
  // Links next behind prev (null: next starts a chain), which opens its file. A filter whose link
  // fails is disposed.
  // Host: next checked, linked twice a violation; prev: kSPBadParameterError; kAICantOpenFileError disposes it.
  AIErr (*LinkDataFilter)(AIDataFilter* prev, AIDataFilter* next);
  // Closes and disposes a linked filter; next receives the filter that followed it (null here).
  // Host: filter checked and must be linked (else a violation); it is disposed; next may be null.
  AIErr (*UnlinkDataFilter)(AIDataFilter* filter, AIDataFilter** next);
  // Reads up to *count bytes into store; *count becomes the number read (0 at the end).
  // Host: count required, store when *count > 0; filter checked and linked (else a violation); kAIFileReadError.
  AIErr (*ReadDataFilter)(AIDataFilter* filter, char* store, size_t* count);
} AIDataFilterSuite;

#ifdef __cplusplus
}
#endif
