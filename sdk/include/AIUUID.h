// "AI UUID Suite": finding art by its unique id (AIArtSuite::GetArtUUID).
#pragma once
#include "AIDocumentTypes.h"

#define kAIUUIDSuite "AI UUID Suite"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct AIUUIDSuite {
  // The live art of that id in any open document; kSPNotFoundError when there is none.
  // Host: uuid and art required; kSPNotFoundError when no open document has it.
  AIErr (*GetArtFromUUID)(const AIUUID* uuid, AIArtHandle* art);
} AIUUIDSuite;

#ifdef __cplusplus
}
#endif
