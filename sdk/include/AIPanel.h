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
  AIErr (*Create)(SPPluginRef plugin, const char* identifier, const char* title, int16_t stateCount,
                  const AISize* minimumSize, AIBoolean isResizable, AIPanelFlyoutMenuRef menu,
                  AIPanelUserData userData, AIPanelRef* panel);
  // Ends the panel; its handle is dead afterwards.
  AIErr (*Destroy)(AIPanelRef panel);
  // Shows or hides the panel (the visibility procedure is called when that changes it).
  AIErr (*Show)(AIPanelRef panel, AIBoolean show);
  AIErr (*IsShown)(AIPanelRef panel, AIBoolean* isShown);
  AIErr (*GetUserData)(AIPanelRef panel, AIPanelUserData* userData);
  AIErr (*SetUserData)(AIPanelRef panel, AIPanelUserData userData);
  // The title as UTF-8, in a string the host keeps until the title changes again.
  AIErr (*GetTitle)(AIPanelRef panel, const char** title);
  AIErr (*SetTitle)(AIPanelRef panel, const char* title);
  // The current size; setting it calls the size procedure when it changes.
  AIErr (*GetSize)(AIPanelRef panel, AISize* size);
  AIErr (*SetSize)(AIPanelRef panel, const AISize* size);
  AIErr (*GetMinimumSize)(AIPanelRef panel, AISize* size);
  AIErr (*SetMinimumSize)(AIPanelRef panel, const AISize* size);
  AIErr (*GetMaximumSize)(AIPanelRef panel, AISize* size);
  AIErr (*SetMaximumSize)(AIPanelRef panel, const AISize* size);
  // The size the panel takes when it is first shown or undocked.
  AIErr (*GetPreferredSize)(AIPanelRef panel, AISize* size);
  AIErr (*SetPreferredSize)(AIPanelRef panel, const AISize* size);
  // The steps in which the user resizes the panel; 0 is free.
  AIErr (*GetSizeIncrements)(AIPanelRef panel, AISize* increments);
  AIErr (*SetVerticalIncrement)(AIPanelRef panel, AIReal increment);
  // The state index, from 1 to the number of states.
  AIErr (*GetCurrentState)(AIPanelRef panel, int16_t* state);
  AIErr (*SetCurrentState)(AIPanelRef panel, int16_t state);
  // Moves the floating panel's top-left corner to (x, y) on the screen.
  AIErr (*Move)(AIPanelRef panel, AIReal x, AIReal y);
  // The panel's icon as one picture id each for the light and the dark interface; isPNG tells a
  // bundle picture from one of the host's own.
  AIErr (*SetIcon)(AIPanelRef panel, int32_t lightID, int32_t darkID, AIBoolean isPNG);
  // The panel's icon as lists of picture ids (count of each). The lists are blocks of the
  // "SP Blocks Suite" holding uint32_t ids; the host takes both blocks, whatever the result, and
  // frees them: the caller must not use or free them afterwards.
  AIErr (*SetIconsByList)(AIPanelRef panel, uint32_t* lightIDs, uint32_t lightCount, uint32_t* darkIDs,
                          uint32_t darkCount);
  // Attaches a flyout menu (null: none); the menu stays the caller's.
  AIErr (*SetFlyoutMenu)(AIPanelRef panel, AIPanelFlyoutMenuRef menu);
  // The native view the plug-in's interface goes into; the host owns it.
  AIErr (*GetPlatformWindow)(AIPanelRef panel, AIPanelPlatformWindow* view);
  AIErr (*SetSizeChangedNotifyProc)(AIPanelRef panel, AIPanelSizeChangedNotifyProc proc);
  AIErr (*SetVisibilityChangedNotifyProc)(AIPanelRef panel, AIPanelVisibilityChangedNotifyProc proc);
  AIErr (*SetStateChangedNotifyProc)(AIPanelRef panel, AIPanelStateChangedNotifyProc proc);
  // Called with the item's id when the user picks from the flyout menu.
  AIErr (*SetFlyoutMenuProc)(AIPanelRef panel, AIPanelFlyoutMenuProc proc);
  // Called before the flyout menu is shown, so that the plug-in can update its items.
  AIErr (*SetFlyoutMenuPreVisibilityProc)(AIPanelRef panel, AIPanelFlyoutMenuPreVisibilityProc proc);
} AIPanelSuite;

#ifdef __cplusplus
}
#endif
