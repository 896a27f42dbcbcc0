// "AI Action Manager Suite": parameter blocks of the host's actions.
#pragma once
#include "AIUnicodeString.h"

#define kAIActionManagerSuite "AI Action Manager Suite"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct _AIActionParamValue* AIActionParamValueRef;
// A parameter's key: four characters, as the action defines them.
typedef uint32_t ActionParamKeyID;

typedef struct AIActionManagerSuite {
  // A new, empty parameter block, and its disposal.
  AIErr (*AINewActionParamValue)(AIActionParamValueRef* value);
  AIErr (*AIDeleteActionParamValue)(AIActionParamValueRef value);
  // The text parameter of that key; kSPNotFoundError when the block has none, kSPBadParameterError
  // when the key holds another kind.
  AIErr (*AIActionGetStringUS)(AIActionParamValueRef value, ActionParamKeyID key, AIUnicodeStringRef text);
  // Sets the key to a text, replacing what it held.
  AIErr (*AIActionSetStringUS)(AIActionParamValueRef value, ActionParamKeyID key, AIUnicodeStringRef text);
} AIActionManagerSuite;

#ifdef __cplusplus
}
#endif
