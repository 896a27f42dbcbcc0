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
  AIErr (*AddMenuItem)(SPPluginRef self, const char* name, const AIPlatformAddMenuItemData* data,
                       AIMenuItemOption options, AIMenuItemHandle* item);
  // The internal name given when it was added.
  AIErr (*GetMenuItemName)(AIMenuItemHandle item, const char** name);
  // Sets the text shown, UTF-8.
  AIErr (*SetItemText)(AIMenuItemHandle item, const char* text);
  AIErr (*EnableItem)(AIMenuItemHandle item);
  AIErr (*DisableItem)(AIMenuItemHandle item);
  // Puts the check mark on or takes it off.
  AIErr (*CheckItem)(AIMenuItemHandle item, AIBoolean checked);
  // Lets the host enable the item by itself: action kAutoEnableMenuItemAction with the object
  // conditions (in artwork, not in artwork, selected, not selected) and the state conditions
  // (states that must hold, states that must not). Every condition 0 ends the automatic enabling.
  AIErr (*UpdateMenuItemAutomatically)(AIMenuItemHandle item, int32_t action, int32_t ifObjectIsInArtwork,
                                       int32_t ifObjectIsNotInArtwork, int32_t ifObjectIsSelected,
                                       int32_t ifObjectIsNotSelected, int32_t ifIsTrue, int32_t ifIsNotTrue);
  // The group the item is in.
  AIErr (*GetItemMenuGroup)(AIMenuItemHandle item, AIMenuGroup* group);
  // Every item of every plug-in and of the host, in the order they were added.
  AIErr (*CountMenuItems)(int32_t* count);
  AIErr (*GetNthMenuItem)(int32_t n, AIMenuItemHandle* item);
  // Takes the item out of the menu bar, with the group it carries and everything in it.
  AIErr (*RemoveMenuItem)(AIMenuItemHandle item);
  // A new group shown right after the group named nearGroup, in the same menu.
  AIErr (*AddMenuGroup)(const char* name, AIMenuGroupOption options, const char* nearGroup, AIMenuGroup* group);
  // A new group that is the sub-menu of the item.
  AIErr (*AddMenuGroupAsSubMenu)(const char* name, AIMenuGroupOption options, AIMenuItemHandle menuItem,
                                 AIMenuGroup* group);
  AIErr (*GetMenuGroupName)(AIMenuGroup group, const char** name);
  // Every group, the host's first, in the order they were made.
  AIErr (*CountMenuGroups)(int32_t* count);
  AIErr (*GetNthMenuGroup)(int32_t n, AIMenuGroup* group);
} AIMenuSuite;

#ifdef __cplusplus
}
#endif
