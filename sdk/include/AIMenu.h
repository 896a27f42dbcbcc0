// "AI Menu Suite": the host's menu bar. Items live in groups; a group is either one of the
// host's own, the sub-menu of an item, or a section placed next to another group.
#pragma once
#include "SPMessageData.h"

#define kAIMenuSuite "AI Menu Suite"
#define kCallerAIMenu "AI Menu"
#define kSelectorAIGoMenuItem "AI Go"
#define kSelectorAIUpdateMenuItem "AI Update"

// The host's own groups, there from the start.
#define kToolPalettesMenuGroup "Tool Palettes"
#define kPreferencesMenuGroup "Preferences"
#define kHelpMenuMenuGroup "Help Menu"
#define kHelpMenuGroup "Help"

// Item options.
#define kMenuItemNoOptions 0
#define kMenuItemWantsUpdateOption 1  // the item gets "AI Update" before its menu is shown

// Group options.
#define kMenuGroupNoOptions 0
#define kMenuGroupSortedAlphabeticallyOption 1  // the group shows its items sorted by text

// Automatic enabling: the action, and the states it can depend on.
#define kAutoEnableMenuItemAction 1  // enabled exactly while the conditions hold
#define kIfAnyObjects (-1)           // an object condition of -1 or 0 asks nothing of the artwork
#define kIfOpenDocument 64           // a document is open

#define kAIMenuGroupExistsError ((AIErr)0x4D477270) /* 'MGrp' a group of that name exists already */

#ifdef __cplusplus
extern "C" {
#endif

typedef struct _AIMenuItem* AIMenuItemHandle;
typedef struct _AIMenuGroup* AIMenuGroup;
typedef int32_t AIMenuItemOption;
typedef int32_t AIMenuGroupOption;

typedef struct AIMenuMessage {
  SPMessageData d;
  AIMenuItemHandle menuItem;  // the item the message is for
} AIMenuMessage;

// Where a new item goes and what it shows.
typedef struct AIPlatformAddMenuItemData {
  const char* groupName;  // the group it joins
  const char* itemText;   // the text shown, UTF-8
} AIPlatformAddMenuItemData;

typedef struct AIMenuSuite {
  // Adds an item with an internal name (names may repeat) to the group named in data.
  // Host: item, name, data and its texts required, self checked; an unknown group is a violation.
  AIErr (*AddMenuItem)(SPPluginRef self, const char* name, const AIPlatformAddMenuItemData* data,
                       AIMenuItemOption options, AIMenuItemHandle* item);
  // The internal name given when it was added.
  // Host: item checked, name required; the text is the host's for the item's life.
  AIErr (*GetMenuItemName)(AIMenuItemHandle item, const char** name);
  // Sets the text shown, UTF-8.
  // Host: item checked, text required (a violation when null); copied.
  AIErr (*SetItemText)(AIMenuItemHandle item, const char* text);
  // Host: item checked.
  AIErr (*EnableItem)(AIMenuItemHandle item);
  // Host: item checked.
  AIErr (*DisableItem)(AIMenuItemHandle item);
  // Puts the check mark on or takes it off.
  // Host: item checked.
  AIErr (*CheckItem)(AIMenuItemHandle item, AIBoolean checked);
  // Lets the host enable the item by itself: action kAutoEnableMenuItemAction with the object
  // conditions (in artwork, not in artwork, selected, not selected) and the state conditions
  // (states that must hold, states that must not). Every condition 0 ends the automatic enabling.
  // Host: item checked; an action or condition the host lacks is a violation (kSPBadParameterError).
  AIErr (*UpdateMenuItemAutomatically)(AIMenuItemHandle item, int32_t action, int32_t ifObjectIsInArtwork,
                                       int32_t ifObjectIsNotInArtwork, int32_t ifObjectIsSelected,
                                       int32_t ifObjectIsNotSelected, int32_t ifIsTrue, int32_t ifIsNotTrue);
  // The group the item is in.
  // Host: item checked, group required.
  AIErr (*GetItemMenuGroup)(AIMenuItemHandle item, AIMenuGroup* group);
  // Every item of every plug-in and of the host, in the order they were added.
  // Host: count required.
  AIErr (*CountMenuItems)(int32_t* count);
  // Host: item required; n past the end answers kSPBadParameterError (no violation).
  AIErr (*GetNthMenuItem)(int32_t n, AIMenuItemHandle* item);
  // Takes the item out of the menu bar, with the group it carries and everything in it.
  // Host: item checked; another's item (the host's, another plug-in's) is a violation.
  AIErr (*RemoveMenuItem)(AIMenuItemHandle item);
  // A new group shown right after the group named nearGroup, in the same menu.
  // Host: name, nearGroup, group required; a taken name kAIMenuGroupExistsError; unknown near: a violation.
  AIErr (*AddMenuGroup)(const char* name, AIMenuGroupOption options, const char* nearGroup, AIMenuGroup* group);
  // A new group that is the sub-menu of the item.
  // Host: name and group required, menuItem checked; an item with a sub-menu already is a violation.
  AIErr (*AddMenuGroupAsSubMenu)(const char* name, AIMenuGroupOption options, AIMenuItemHandle menuItem,
                                 AIMenuGroup* group);
  // Host: group checked, name required; the text is the host's.
  AIErr (*GetMenuGroupName)(AIMenuGroup group, const char** name);
  // Every group, the host's first, in the order they were made.
  // Host: count required.
  AIErr (*CountMenuGroups)(int32_t* count);
  // Host: group required; n past the end answers kSPBadParameterError (no violation).
  AIErr (*GetNthMenuGroup)(int32_t n, AIMenuGroup* group);
} AIMenuSuite;

#ifdef __cplusplus
}
#endif
