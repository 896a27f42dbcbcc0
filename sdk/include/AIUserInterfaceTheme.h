// "AI User Interface Theme Suite": the colours of the host's light or dark user interface.
#pragma once
#include "SPTypes.h"

#define kAIUserInterfaceThemeSuite "AI User Interface Theme Suite"

// Sent when the user changes the brightness of the host's interface.
#define kAIUIBrightnessChangedNotifier "AI UI Brightness Changed Notifier"

// The theme the host shows now.
#define kAIUIThemeSelectorCurrent 0

// The colours the host names.
#define kAIUIThemeColorWindowBackground 0
#define kAIUIThemeColorWindowText 1

#ifdef __cplusplus
extern "C" {
#endif

// Each channel from 0 to 1.
typedef struct AIUIThemeColor {
  AIReal alpha, red, green, blue;
} AIUIThemeColor;

typedef struct AIUserInterfaceThemeSuite {
  // The colour of that kind in that theme; an unknown theme or kind leaves color unchanged.
  // Host: color required; a theme or kind it lacks answers kSPBadParameterError (no violation).
  AIErr (*GetUIThemeColor)(int32_t theme, int32_t colorKind, AIUIThemeColor* color);
} AIUserInterfaceThemeSuite;

#ifdef __cplusplus
}
#endif
