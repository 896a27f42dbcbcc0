// "AI Undo Suite": the host's undo history.
#pragma once
#include "AIUnicodeString.h"

#define kAIUndoSuite "AI Undo Suite"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct AIUndoSuite {
  // The texts the Edit menu shows for undoing and redoing what the plug-in did in this message.
  // Host: each text checked when not null (null is empty); the host copies both.
  AIErr (*SetUndoTextUS)(AIUnicodeStringRef undoText, AIUnicodeStringRef redoText);
} AIUndoSuite;

#ifdef __cplusplus
}
#endif
