// "AI Unicode String Suite": the host's string objects behind ai::UnicodeString.
#pragma once
#include "SPTypes.h"

#define kAIUnicodeStringSuite "AI Unicode String Suite"

#ifdef __cplusplus
extern "C" {
#endif

// A null reference passed in stands for the empty text (an empty ai::UnicodeString holds none);
// a string the host is to fill must be a real one.
typedef struct _AIUnicodeString* AIUnicodeStringRef;

typedef struct AIUnicodeStringSuite {
  // A new string from length bytes of UTF-8 text.
  // Host: string required; null text with a length is a violation; the caller destroys it.
  AIErr (*InitializeUTF8)(AIUnicodeStringRef* string, const char* text, size_t length);
  // A new string from length UTF-16 code units.
  // Host: as InitializeUTF8.
  AIErr (*InitializeUTF16)(AIUnicodeStringRef* string, const uint16_t* text, size_t length);
  // Host: string checked; the handle is dead afterwards.
  AIErr (*Destroy)(AIUnicodeStringRef string);
  // Makes dst a copy of src.
  // Host: dst and src checked.
  AIErr (*Copy)(AIUnicodeStringRef dst, AIUnicodeStringRef src);
  // The text as UTF-8 into buffer, like AIFilePathSuite::GetFullPathUTF8.
  // Host: string checked; kSPBufferTooSmallError with needed (when given) for a null or short buffer.
  AIErr (*GetUTF8)(AIUnicodeStringRef string, char* buffer, size_t size, size_t* needed);
  // The number of UTF-16 code units.
  // Host: string checked, length required.
  AIErr (*Length)(AIUnicodeStringRef string, size_t* length);
} AIUnicodeStringSuite;

#ifdef __cplusplus
}
#endif
