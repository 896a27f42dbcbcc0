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
  AIErr (*NewFilePath)(AIFilePathRef* path);
  AIErr (*DeleteFilePath)(AIFilePathRef path);
  // Makes dst a copy of src.
  AIErr (*Copy)(AIFilePathRef dst, AIFilePathRef src);
  // Sets the path from a UTF-8 text.
  AIErr (*SetFromUTF8)(AIFilePathRef path, const char* text);
  // Sets the path from the platform's own file reference.
  AIErr (*SetFromPlatformFile)(AIFilePathRef path, const SPPlatformFileReference* platformFile);
  // The full path as UTF-8 into buffer (size bytes with the terminating zero); *needed is its length
  // with the zero; kSPBufferTooSmallError, and nothing written, when it does not fit.
  AIErr (*GetFullPathUTF8)(AIFilePathRef path, char* buffer, size_t size, size_t* needed);
  // True when no path is set.
  AIErr (*IsEmpty)(AIFilePathRef path, AIBoolean* empty);
} AIFilePathSuite;

#ifdef __cplusplus
}
#endif
