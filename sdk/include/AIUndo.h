// "AI Undo Suite": the host's undo history.
#pragma once
#include "AIUnicodeString.h"

#define kAIUndoSuite "AI Undo Suite"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct AIUndoSuite {
  // The texts the Edit menu shows for undoing and redoing what the plug-in did in this message.
  AIErr (*SetUndoTextUS)(AIUnicodeStringRef undoText, AIUnicodeStringRef redoText);
} AIUndoSuite;

#ifdef __cplusplus
}
#endif
