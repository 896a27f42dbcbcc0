// "AI Panel Flyout Menu Suite": the menus that open from a panel's corner button. Items are
// known by the ids the plug-in gives them; the table's order is fixed, unused places included.
#pragma once
#include "AIPanel.h"

#define kAIPanelFlyoutMenuSuite "AI Panel Flyout Menu Suite"

#ifdef __cplusplus
extern "C" {
#endif

typedef void (*AIPanelFlyoutMenuUnused)(void);

typedef struct AIPanelFlyoutMenuSuite {
  // 0: an empty menu.
  // Host: menu required; the caller destroys it.
  AIErr (*Create)(AIPanelFlyoutMenuRef* menu);
  // 1: ends the menu; a panel it is attached to has none afterwards.
  // Host: menu checked; panels holding it lose it.
  AIErr (*Destroy)(AIPanelFlyoutMenuRef menu);
  // 2: the number of items (separators included).
  // Host: menu checked, count required.
  AIErr (*GetItemCount)(AIPanelFlyoutMenuRef menu, uint32_t* count);
  // 3, 4: a text item or a separator at the end, with an id not used in the menu yet.
  // Host: menu checked, text required; a taken id is a violation (kSPBadParameterError).
  AIErr (*AppendItem)(AIPanelFlyoutMenuRef menu, uint32_t itemID, const char* text);
  // Host: menu checked; a taken id is a violation (kSPBadParameterError).
  AIErr (*AppendSeparator)(AIPanelFlyoutMenuRef menu, uint32_t separatorID);
  // 5, 6: the same, before the item with the id beforeID.
  // Host: as AppendItem; beforeID 0 or not in the menu answers kSPBadParameterError.
  AIErr (*InsertItem)(AIPanelFlyoutMenuRef menu, uint32_t beforeID, uint32_t itemID, const char* text);
  // Host: as AppendSeparator; beforeID 0 or not in the menu answers kSPBadParameterError.
  AIErr (*InsertSeparator)(AIPanelFlyoutMenuRef menu, uint32_t beforeID, uint32_t separatorID);
  // 7
  // Host: menu checked; an id not in the menu answers kSPBadParameterError (no violation).
  AIErr (*RemoveItem)(AIPanelFlyoutMenuRef menu, uint32_t itemID);
  // 8
  // Host: menu checked; an id not in the menu: kSPBadParameterError.
  AIErr (*SetItemEnabled)(AIPanelFlyoutMenuRef menu, uint32_t itemID, AIBoolean enabled);
  // 9
  // Host: enabled required, menu checked; an id not in the menu: kSPBadParameterError.
  AIErr (*GetItemEnabled)(AIPanelFlyoutMenuRef menu, uint32_t itemID, AIBoolean* enabled);
  // 10, 11: the check mark (0 none, else checked).
  // Host: as SetItemEnabled.
  AIErr (*SetItemMark)(AIPanelFlyoutMenuRef menu, uint32_t itemID, int32_t mark);
  // Host: as GetItemEnabled (mark required).
  AIErr (*GetItemMark)(AIPanelFlyoutMenuRef menu, uint32_t itemID, int32_t* mark);
  // 12: the item's text, UTF-8.
  // Host: text required, menu checked; an id not in the menu: kSPBadParameterError.
  AIErr (*SetItemText)(AIPanelFlyoutMenuRef menu, uint32_t itemID, const char* text);
  // 13, 14: not offered by this host.
  // Host: every call is a violation.
  AIPanelFlyoutMenuUnused unused13, unused14;
  // 15: the menu hangs from the item as its sub-menu (the sub-menu stays the caller's).
  // Host: subMenu checked when not null (itself: a violation), menu checked; unknown id: kSPBadParameterError.
  AIErr (*SetItemSubMenu)(AIPanelFlyoutMenuRef menu, uint32_t itemID, AIPanelFlyoutMenuRef subMenu);
  // 16 to 18: not offered by this host.
  // Host: every call is a violation.
  AIPanelFlyoutMenuUnused unused16, unused17, unused18;
  // 19: the id of the item at a position (from 0).
  // Host: menu checked, itemID required; a position past the end answers kSPBadParameterError.
  AIErr (*GetItemIDAt)(AIPanelFlyoutMenuRef menu, uint32_t position, uint32_t* itemID);
} AIPanelFlyoutMenuSuite;

#ifdef __cplusplus
}
#endif
