// "AI Panel Suite": the host's dockable panels. A plug-in creates a panel, gets its native view
// to put its own interface into, and hears through its procedures when the user shows, hides,
// resizes, docks or picks from the panel. Sizes and positions are in host units.
#pragma once
#include "SPTypes.h"

#define kAIPanelSuite "AI Panel Suite"

// The Qt property that the widget standing in a panel's native view carries: the view's handle,
// as an unsigned integer. The host finds the widget by it, shows it with its panel and titles it.
#define kAIPanelViewProperty "kerbixPanelView"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct _AIPanel* AIPanelRef;
typedef struct _AIPanelFlyoutMenu* AIPanelFlyoutMenuRef;
typedef struct _AIPanelPlatformView* AIPanelPlatformWindow;
typedef void* AIPanelUserData;

typedef struct AISize {
  AIReal width, height;
} AISize;

// The panel's procedures. The host calls them from its own events (outside any message), so the
// plug-in pushes its application context in them.
typedef void (*AIPanelSizeChangedNotifyProc)(AIPanelRef panel);
typedef void (*AIPanelVisibilityChangedNotifyProc)(AIPanelRef panel, AIBoolean isVisible);
typedef void (*AIPanelStateChangedNotifyProc)(AIPanelRef panel, int16_t newState);
typedef void (*AIPanelFlyoutMenuProc)(AIPanelRef panel, uint32_t itemID);
typedef void (*AIPanelFlyoutMenuPreVisibilityProc)(AIPanelRef panel);

typedef struct AIPanelSuite {
  // A hidden panel with its identifier (unique in the plug-in), title, number of states (1 or 2),
  // minimum size, whether the user may resize it, an optional flyout menu and user data.
  // Host: panel required, plugin checked, identifier, title, minimumSize required; bad states, taken id: violations.
  AIErr (*Create)(SPPluginRef plugin, const char* identifier, const char* title, int16_t stateCount,
                  const AISize* minimumSize, AIBoolean isResizable, AIPanelFlyoutMenuRef menu,
                  AIPanelUserData userData, AIPanelRef* panel);
  // Ends the panel; its handle is dead afterwards.
  // Host: panel checked.
  AIErr (*Destroy)(AIPanelRef panel);
  // Shows or hides the panel (the visibility procedure is called when that changes it).
  // Host: panel checked; calls the visibility (and first size) procedure before it returns.
  AIErr (*Show)(AIPanelRef panel, AIBoolean show);
  // Host: panel checked, isShown required.
  AIErr (*IsShown)(AIPanelRef panel, AIBoolean* isShown);
  // Host: panel checked, userData required.
  AIErr (*GetUserData)(AIPanelRef panel, AIPanelUserData* userData);
  // Host: panel checked.
  AIErr (*SetUserData)(AIPanelRef panel, AIPanelUserData userData);
  // The title as UTF-8, in a string the host keeps until the title changes again.
  // Host: panel checked, title required.
  AIErr (*GetTitle)(AIPanelRef panel, const char** title);
  // Host: panel checked, title required; copied.
  AIErr (*SetTitle)(AIPanelRef panel, const char* title);
  // The current size; setting it calls the size procedure when it changes.
  // Host: panel checked, size required.
  AIErr (*GetSize)(AIPanelRef panel, AISize* size);
  // Host: panel checked, size required; a negative or NaN size is a violation; calls the size procedure.
  AIErr (*SetSize)(AIPanelRef panel, const AISize* size);
  // Host: panel checked, size required.
  AIErr (*GetMinimumSize)(AIPanelRef panel, AISize* size);
  // Host: panel checked, size required; a negative or NaN size is a violation (kSPBadParameterError).
  AIErr (*SetMinimumSize)(AIPanelRef panel, const AISize* size);
  // Host: panel checked, size required.
  AIErr (*GetMaximumSize)(AIPanelRef panel, AISize* size);
  // Host: panel checked, size required; a negative or NaN size is a violation (kSPBadParameterError).
  AIErr (*SetMaximumSize)(AIPanelRef panel, const AISize* size);
  // The size the panel takes when it is first shown or undocked.
  // Host: panel checked, size required.
  AIErr (*GetPreferredSize)(AIPanelRef panel, AISize* size);
  // Host: panel checked, size required; a negative or NaN size is a violation (kSPBadParameterError).
  AIErr (*SetPreferredSize)(AIPanelRef panel, const AISize* size);
  // The steps in which the user resizes the panel; 0 is free.
  // Host: panel checked, increments required.
  AIErr (*GetSizeIncrements)(AIPanelRef panel, AISize* increments);
  // Host: panel checked; a negative or NaN increment answers kSPBadParameterError (no violation).
  AIErr (*SetVerticalIncrement)(AIPanelRef panel, AIReal increment);
  // The state index, from 1 to the number of states.
  // Host: panel checked, state required.
  AIErr (*GetCurrentState)(AIPanelRef panel, int16_t* state);
  // Host: panel checked; a state outside 1..stateCount answers kSPBadParameterError (no violation).
  AIErr (*SetCurrentState)(AIPanelRef panel, int16_t state);
  // Moves the floating panel's top-left corner to (x, y) on the screen.
  // Host: panel checked.
  AIErr (*Move)(AIPanelRef panel, AIReal x, AIReal y);
  // The panel's icon as one picture id each for the light and the dark interface; isPNG tells a
  // bundle picture from one of the host's own.
  // Host: panel checked.
  AIErr (*SetIcon)(AIPanelRef panel, int32_t lightID, int32_t darkID, AIBoolean isPNG);
  // The panel's icon as lists of picture ids (count of each). The lists are blocks of the
  // "SP Blocks Suite" holding uint32_t ids; the host takes both blocks, whatever the result, and
  // frees them: the caller must not use or free them afterwards.
  // Host: blocks freed first (one the host never gave is a violation); panel checked.
  AIErr (*SetIconsByList)(AIPanelRef panel, uint32_t* lightIDs, uint32_t lightCount, uint32_t* darkIDs,
                          uint32_t darkCount);
  // Attaches a flyout menu (null: none); the menu stays the caller's.
  // Host: panel checked, menu checked when not null.
  AIErr (*SetFlyoutMenu)(AIPanelRef panel, AIPanelFlyoutMenuRef menu);
  // The native view the plug-in's interface goes into; the host owns it.
  // Host: panel checked, view required.
  AIErr (*GetPlatformWindow)(AIPanelRef panel, AIPanelPlatformWindow* view);
  // Host: panel checked; the call returning with the context unbalanced is a violation.
  AIErr (*SetSizeChangedNotifyProc)(AIPanelRef panel, AIPanelSizeChangedNotifyProc proc);
  // Host: panel checked; the call returning with the context unbalanced is a violation.
  AIErr (*SetVisibilityChangedNotifyProc)(AIPanelRef panel, AIPanelVisibilityChangedNotifyProc proc);
  // Host: panel checked; the call returning with the context unbalanced is a violation.
  AIErr (*SetStateChangedNotifyProc)(AIPanelRef panel, AIPanelStateChangedNotifyProc proc);
  // Called with the item's id when the user picks from the flyout menu.
  // Host: panel checked; the call returning with the context unbalanced is a violation.
  AIErr (*SetFlyoutMenuProc)(AIPanelRef panel, AIPanelFlyoutMenuProc proc);
  // Called before the flyout menu is shown, so that the plug-in can update its items.
  // Host: panel checked; the call returning with the context unbalanced is a violation.
  AIErr (*SetFlyoutMenuPreVisibilityProc)(AIPanelRef panel, AIPanelFlyoutMenuPreVisibilityProc proc);
} AIPanelSuite;

#ifdef __cplusplus
}
#endif
