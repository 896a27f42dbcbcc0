// "AI File Path Suite": the host's file path objects behind ai::FilePath.
#pragma once
#include "SPTypes.h"

#define kAIFilePathSuite "AI File Path Suite"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct _AIFilePath* AIFilePathRef;

typedef struct AIFilePathSuite {
  // A new, empty path object.
  // Host: path required; the caller deletes it with DeleteFilePath.
  AIErr (*NewFilePath)(AIFilePathRef* path);
  // Host: path checked; the handle is dead afterwards.
  AIErr (*DeleteFilePath)(AIFilePathRef path);
  // Makes dst a copy of src.
  // Host: dst and src checked.
  AIErr (*Copy)(AIFilePathRef dst, AIFilePathRef src);
  // Sets the path from a UTF-8 text.
  // Host: path checked, text required; the host copies it.
  AIErr (*SetFromUTF8)(AIFilePathRef path, const char* text);
  // Sets the path from the platform's own file reference.
  // Host: path checked, platformFile required; a path without its zero is a violation (kSPBadParameterError).
  AIErr (*SetFromPlatformFile)(AIFilePathRef path, const SPPlatformFileReference* platformFile);
  // The full path as UTF-8 into buffer (size bytes with the terminating zero); *needed is its length
  // with the zero; kSPBufferTooSmallError, and nothing written, when it does not fit.
  // Host: path checked; kSPBufferTooSmallError with needed (when given) for a null or short buffer.
  AIErr (*GetFullPathUTF8)(AIFilePathRef path, char* buffer, size_t size, size_t* needed);
  // True when no path is set.
  // Host: path checked, empty required.
  AIErr (*IsEmpty)(AIFilePathRef path, AIBoolean* empty);
} AIFilePathSuite;

#ifdef __cplusplus
}
#endif
