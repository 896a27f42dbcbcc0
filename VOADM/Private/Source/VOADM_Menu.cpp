/*
 * Builds panel flyout menus through the host's menu suite and maps item ids to entry objects. An
 * abstract menu owns one host menu; adding an entry first asks the host for the item and records
 * the entry under its id only on success. Submenus are made with the root menu that GetVOMenu
 * gives. A click arrives at the root as an id, which is looked up in the map and passed to the
 * entry. Destroying the root deletes the entries, then the submenus.
 */
#include "VOADM_Menu.h"

#include <algorithm>

#include "AIPanelFlyoutMenu.h"
#include "SuitePointers.h"
#include "VOADM_Assert.h"
#include "VOADM_MenuEntry.h"
#include "VOADM_NonModalDialog.h"

namespace qVOADM {

namespace {

AIPanelFlyoutMenuSuite* Flyout() { return sAIPanelFlyoutMenu; }

}  // namespace

VOADM_AbstractMenu::VOADM_AbstractMenu() {
  // On failure fMenu stays null; Append and Insert then return 0, the id that stands for no item.
  if (!Flyout() || Flyout()->Create(&fMenu) != kSPNoError) fMenu = nullptr;
}

VOADM_AbstractMenu::~VOADM_AbstractMenu() {
  if (fMenu && Flyout()) Flyout()->Destroy(fMenu);
}

// Takes the id that the caller has just given to the host. Append and Insert only read the
// counter, so a refused item uses up no id; nothing may take an id between the two steps.
uint32_t VOADM_AbstractMenu::Map(VOADM_MenuEntry* entry) {
  uint32_t* next = GetNextID();
  const uint32_t id = (*next)++;
  (*GetEntriesMap())[id] = entry;
  return id;
}

uint32_t VOADM_AbstractMenu::Append(VOADM_MenuEntry* entry, bool separator) {
  if (!fMenu || !Flyout()) return 0;
  const uint32_t id = *GetNextID();
  AIErr error = separator ? Flyout()->AppendSeparator(fMenu, id) : Flyout()->AppendItem(fMenu, id, "");
  return error == kSPNoError ? Map(entry) : 0;
}

// Places the entry right after previous. The host inserts in front of an existing item, so the id
// after previous is looked up: in the order 1, 3, 7, inserting after 3 means in front of 7. When
// previous is last, the entry is appended; when it is not found, the result is 0.
uint32_t VOADM_AbstractMenu::Insert(VOADM_MenuEntry* entry, VOADM_MenuEntry* previous, bool separator) {
  VOADM_ASSERT_AT(previous->GetParent() == this, "previousEntry->GetParent() == this", "Menu", __LINE__);
  uint32_t count = 0;
  if (!fMenu || !Flyout() || Flyout()->GetItemCount(fMenu, &count) != kSPNoError) return 0;
  for (uint32_t position = 0; position < count; ++position) {
    uint32_t id = 0;
    if (Flyout()->GetItemIDAt(fMenu, position, &id) != kSPNoError || id != previous->GetID()) continue;
    uint32_t following = 0;
    if (position + 1 >= count || Flyout()->GetItemIDAt(fMenu, position + 1, &following) != kSPNoError)
      return Append(entry, separator);
    const uint32_t newID = *GetNextID();
    AIErr error = separator ? Flyout()->InsertSeparator(fMenu, following, newID)
                            : Flyout()->InsertItem(fMenu, following, newID, "");
    return error == kSPNoError ? Map(entry) : 0;
  }
  return 0;
}

uint32_t VOADM_AbstractMenu::AppendMenu(VOADM_MenuEntry* entry) { return Append(entry, false); }
uint32_t VOADM_AbstractMenu::AppendSeparator(VOADM_MenuEntry* entry) { return Append(entry, true); }
uint32_t VOADM_AbstractMenu::InsertMenu(VOADM_MenuEntry* entry, VOADM_MenuEntry* previous) {
  return Insert(entry, previous, false);
}
uint32_t VOADM_AbstractMenu::InsertSeparator(VOADM_MenuEntry* entry, VOADM_MenuEntry* previous) {
  return Insert(entry, previous, true);
}

void VOADM_AbstractMenu::RemoveMenu(VOADM_MenuEntry* entry) {
  VOADM_ASSERT(entry->GetParent() == this, "Menu");
  // The host never took this entry, so there is neither an item nor a map record to remove.
  if (entry->GetID() == 0) return;
  if (fMenu && Flyout()) Flyout()->RemoveItem(fMenu, entry->GetID());
  GetEntriesMap()->erase(entry->GetID());
}

VOADM_SubMenu* VOADM_AbstractMenu::CreateSubMenu(VOADM_MenuEntry* entry) {
  auto* sub = new VOADM_SubMenu(GetVOMenu());
  if (fMenu && Flyout() && sub->GetHostMenu() && entry->GetID() != 0)
    Flyout()->SetItemSubMenu(fMenu, entry->GetID(), sub->GetHostMenu());
  // Listed even if the host link above was not made, so that the submenu is still deleted with its
  // list.
  GetSubMenuList()->push_back(sub);
  return sub;
}

VOADM_Menu::VOADM_Menu(VOADM_NonModalDialog* dialog) : fDialog(dialog) {
  VOADM_ASSERT_AT(dialog, "iDialog", "Menu", __LINE__);
  if (fMenu) fDialog->SetMenu(fMenu);
}

VOADM_Menu::~VOADM_Menu() {
  // The entries' destructors find an empty map: the whole tree goes at once, highest id first.
  EntriesMap entries;
  entries.swap(fEntries);
  for (auto it = entries.rbegin(); it != entries.rend(); ++it) delete it->second;
  // Entries are gone by now; the base destructor destroys the root's host menu only after the
  // submenus are deleted.
  SubMenuList subMenus;
  subMenus.swap(fSubMenus);
  for (VOADM_SubMenu* sub : subMenus) delete sub;
  // The panel drops the menu with the host's destroy; the palette's panel may be gone already.
}

void VOADM_Menu::MenuClicked(uint32_t id) {
  // find, not operator[], so that an unknown id is ignored and adds no empty record.
  auto it = fEntries.find(id);
  if (it != fEntries.end() && it->second) it->second->WhenClicked();
}

VOADM_SubMenu::VOADM_SubMenu(VOADM_Menu* root) : fRoot(root) { VOADM_ASSERT_AT(root, "iMenu", "Menu", __LINE__); }

}  // namespace qVOADM
