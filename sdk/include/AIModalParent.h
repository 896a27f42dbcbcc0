// "AI Modal Parent Suite": the host window that modal dialogs of plug-ins belong to.
#pragma once
#include "SPTypes.h"

#define kAIModalParentSuite "AI Modal Parent Suite"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct _AIModalParentWindow* AIModalParentWindow;

typedef struct AIModalParentSuite {
  // The host's window for modal dialogs; null when the host offers none and the plug-in parents
  // its dialogs itself.
  // Host: window required; always answers null (the host lends no native window).
  AIErr (*GetModalParent)(AIModalParentWindow* window);
} AIModalParentSuite;

#ifdef __cplusplus
}
#endif
