// "AI Preference Suite": the host's stored preferences, by prefix and name.
#pragma once
#include "SPTypes.h"

#define kAIPreferenceSuite "AI Preference Suite"

#ifdef __cplusplus
extern "C" {
#endif

// A null or empty prefix names the host's own preferences. Among them the host keeps the units
// it shows as integers: "rulerType" (0 inches, 1 millimetres, 2 points, 3 picas, 4 centimetres,
// 6 pixels, other codes up to 10 for further units), "text/units" and "strokeUnits" (0 inches,
// 1 millimetres, 2 points, 3 picas, 4 centimetres, 6 pixels), each 2 (points) from the start.
//
// Reading a missing entry answers kSPNotFoundError, one of another kind kSPBadParameterError;
// either leaves value unchanged.
typedef struct AIPreferenceSuite {
  // Host: name and value required; kSPNotFoundError when unset, kSPBadParameterError for another kind.
  AIErr (*GetBooleanPreference)(const char* prefix, const char* name, AIBoolean* value);
  // Stores a boolean, replacing what was stored under that name.
  // Host: name required; prefix may be null (the top section).
  AIErr (*PutBooleanPreference)(const char* prefix, const char* name, AIBoolean value);
  // The stored real; an integer entry is read as a real.
  // Host: as GetBooleanPreference; an integer preference reads as a real.
  AIErr (*GetRealPreference)(const char* prefix, const char* name, AIReal* value);
  // Stores a real, replacing what was stored under that name.
  // Host: name required.
  AIErr (*PutRealPreference)(const char* prefix, const char* name, AIReal value);
  // The stored 32-bit integer; a missing entry or one of another kind leaves value unchanged.
  // Host: as GetBooleanPreference; a value outside int32_t answers kSPBadParameterError.
  AIErr (*GetIntegerPreference)(const char* prefix, const char* name, int32_t* value);
  // Stores an integer, replacing what was stored under that name.
  // Host: name required.
  AIErr (*PutIntegerPreference)(const char* prefix, const char* name, int32_t value);
  // The stored text, zero-terminated, into value (size bytes); kSPBufferTooSmallError, and nothing
  // written, when it does not fit.
  // Host: name and value required; as GetBooleanPreference; kSPBufferTooSmallError when it does not fit.
  AIErr (*GetStringPreference)(const char* prefix, const char* name, char* value, size_t size);
  // Stores a copy of the zero-terminated text, replacing what was stored under that name.
  // Host: name and value required; the host copies the text.
  AIErr (*PutStringPreference)(const char* prefix, const char* name, const char* value);
} AIPreferenceSuite;

#ifdef __cplusplus
}
#endif
