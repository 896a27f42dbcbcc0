// "AI Envelope Suite": plug-in art that distorts the art it holds.
#pragma once
#include "AIDocumentTypes.h"

#define kAIEnvelopeSuite "AI Envelope Suite"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct AIEnvelopeSuite {
  // Host: art checked, isEnvelope required.
  AIErr (*IsEnvelope)(AIArtHandle art, AIBoolean* isEnvelope);
  // The art an envelope distorts; null when there is none.
  // Host: art checked, objectArt required.
  AIErr (*GetEnvelopeObjectArt)(AIArtHandle envelope, AIArtHandle* objectArt);
} AIEnvelopeSuite;

#ifdef __cplusplus
}
#endif
