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
  AIErr (*Create)(AIPanelFlyoutMenuRef* menu);
  // 1: ends the menu; a panel it is attached to has none afterwards.
  AIErr (*Destroy)(AIPanelFlyoutMenuRef menu);
  // 2: the number of items (separators included).
  AIErr (*GetItemCount)(AIPanelFlyoutMenuRef menu, uint32_t* count);
  // 3, 4: a text item or a separator at the end, with an id not used in the menu yet.
  AIErr (*AppendItem)(AIPanelFlyoutMenuRef menu, uint32_t itemID, const char* text);
  AIErr (*AppendSeparator)(AIPanelFlyoutMenuRef menu, uint32_t separatorID);
  // 5, 6: the same, before the item with the id beforeID.
  AIErr (*InsertItem)(AIPanelFlyoutMenuRef menu, uint32_t beforeID, uint32_t itemID, const char* text);
  AIErr (*InsertSeparator)(AIPanelFlyoutMenuRef menu, uint32_t beforeID, uint32_t separatorID);
  // 7
  AIErr (*RemoveItem)(AIPanelFlyoutMenuRef menu, uint32_t itemID);
  // 8
  AIErr (*SetItemEnabled)(AIPanelFlyoutMenuRef menu, uint32_t itemID, AIBoolean enabled);
  // 9
  AIErr (*GetItemEnabled)(AIPanelFlyoutMenuRef menu, uint32_t itemID, AIBoolean* enabled);
  // 10, 11: the check mark (0 none, else checked).
  AIErr (*SetItemMark)(AIPanelFlyoutMenuRef menu, uint32_t itemID, int32_t mark);
  AIErr (*GetItemMark)(AIPanelFlyoutMenuRef menu, uint32_t itemID, int32_t* mark);
  // 12: the item's text, UTF-8.
  AIErr (*SetItemText)(AIPanelFlyoutMenuRef menu, uint32_t itemID, const char* text);
  // 13, 14: not offered by this host.
  AIPanelFlyoutMenuUnused unused13, unused14;
  // 15: the menu hangs from the item as its sub-menu (the sub-menu stays the caller's).
  AIErr (*SetItemSubMenu)(AIPanelFlyoutMenuRef menu, uint32_t itemID, AIPanelFlyoutMenuRef subMenu);
  // 16 to 18: not offered by this host.
  AIPanelFlyoutMenuUnused unused16, unused17, unused18;
  // 19: the id of the item at a position (from 0).
  AIErr (*GetItemIDAt)(AIPanelFlyoutMenuRef menu, uint32_t position, uint32_t* itemID);
} AIPanelFlyoutMenuSuite;

#ifdef __cplusplus
}
#endif
