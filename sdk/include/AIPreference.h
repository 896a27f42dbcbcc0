// "AI Preference Suite": the host's stored preferences, by prefix and name.
#pragma once
#include "SPTypes.h"

#define kAIPreferenceSuite "AI Preference Suite"

#ifdef __cplusplus
extern "C" {
#endif

// A null or empty prefix names the host's own preferences.
typedef struct AIPreferenceSuite {
  // The stored boolean; a missing entry or one of another kind leaves value unchanged.
  AIErr (*GetBooleanPreference)(const char* prefix, const char* name, AIBoolean* value);
  // Stores a boolean, replacing what was stored under that name.
  AIErr (*PutBooleanPreference)(const char* prefix, const char* name, AIBoolean value);
  // The stored real; an integer entry is read as a real.
  AIErr (*GetRealPreference)(const char* prefix, const char* name, AIReal* value);
  // Stores a real, replacing what was stored under that name.
  AIErr (*PutRealPreference)(const char* prefix, const char* name, AIReal value);
  // The stored 32-bit integer; a missing entry or one of another kind leaves value unchanged.
  AIErr (*GetIntegerPreference)(const char* prefix, const char* name, int32_t* value);
  // Stores an integer, replacing what was stored under that name.
  AIErr (*PutIntegerPreference)(const char* prefix, const char* name, int32_t value);
  // The stored text, zero-terminated, into value (size bytes); kSPBufferTooSmallError, and nothing
  // written, when it does not fit.
  AIErr (*GetStringPreference)(const char* prefix, const char* name, char* value, size_t size);
  // Stores a copy of the zero-terminated text, replacing what was stored under that name.
  AIErr (*PutStringPreference)(const char* prefix, const char* name, const char* value);
} AIPreferenceSuite;

#ifdef __cplusplus
}
#endif
