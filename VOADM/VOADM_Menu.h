// A palette's flyout menu: the root menu of one palette and the sub-menus hanging from its
// entries, over the host's flyout menu suite. One id counter and one map of entries serve the
// whole tree, so ids are unique in a palette and any entry is found by its id.
#pragma once
#include <cstdint>
#include <map>
#include <vector>

#include "AIPanel.h"

namespace qVOADM {

class VOADM_NonModalDialog;
class VOADM_MenuEntry;
class VOADM_Menu;
class VOADM_SubMenu;

class VOADM_AbstractMenu {
 public:
  using EntriesMap = std::map<uint32_t, VOADM_MenuEntry*>;
  using SubMenuList = std::vector<VOADM_SubMenu*>;

  // Asks the host for a menu; the handle stays null when it refuses.
  VOADM_AbstractMenu();
  virtual ~VOADM_AbstractMenu();
  VOADM_AbstractMenu(const VOADM_AbstractMenu&) = delete;
  VOADM_AbstractMenu& operator=(const VOADM_AbstractMenu&) = delete;

  virtual uint32_t* GetNextID() = 0;
  virtual EntriesMap* GetEntriesMap() = 0;
  virtual SubMenuList* GetSubMenuList() = 0;
  virtual VOADM_Menu* GetVOMenu() = 0;
  virtual VOADM_NonModalDialog* GetVODialog() = 0;

  AIPanelFlyoutMenuRef GetHostMenu() const { return fMenu; }

  // Each returns the entry's new id, 0 when the host refused (nothing is mapped then).
  uint32_t AppendMenu(VOADM_MenuEntry* entry);
  uint32_t AppendSeparator(VOADM_MenuEntry* entry);
  // After previous, which must be an entry of this menu; after the last entry: appended.
  uint32_t InsertMenu(VOADM_MenuEntry* entry, VOADM_MenuEntry* previous);
  uint32_t InsertSeparator(VOADM_MenuEntry* entry, VOADM_MenuEntry* previous);
  void RemoveMenu(VOADM_MenuEntry* entry);
  VOADM_SubMenu* CreateSubMenu(VOADM_MenuEntry* entry);

 protected:
  AIPanelFlyoutMenuRef fMenu = nullptr;

 private:
  uint32_t Append(VOADM_MenuEntry* entry, bool separator);
  uint32_t Insert(VOADM_MenuEntry* entry, VOADM_MenuEntry* previous, bool separator);
  uint32_t Map(VOADM_MenuEntry* entry);
};

class VOADM_Menu : public VOADM_AbstractMenu {
 public:
  explicit VOADM_Menu(VOADM_NonModalDialog* dialog);
  ~VOADM_Menu() override;

  uint32_t* GetNextID() override { return &fNextID; }
  EntriesMap* GetEntriesMap() override { return &fEntries; }
  SubMenuList* GetSubMenuList() override { return &fSubMenus; }
  VOADM_Menu* GetVOMenu() override { return this; }
  VOADM_NonModalDialog* GetVODialog() override { return fDialog; }

  // The host reported a pick of that id; an id no entry has is ignored.
  void MenuClicked(uint32_t id);

 private:
  VOADM_NonModalDialog* fDialog;
  uint32_t fNextID = 1;
  EntriesMap fEntries;
  SubMenuList fSubMenus;
};

class VOADM_SubMenu : public VOADM_AbstractMenu {
 public:
  explicit VOADM_SubMenu(VOADM_Menu* root);

  uint32_t* GetNextID() override { return fRoot->GetNextID(); }
  EntriesMap* GetEntriesMap() override { return fRoot->GetEntriesMap(); }
  SubMenuList* GetSubMenuList() override { return fRoot->GetSubMenuList(); }
  VOADM_Menu* GetVOMenu() override { return fRoot; }
  VOADM_NonModalDialog* GetVODialog() override { return fRoot->GetVODialog(); }

 private:
  VOADM_Menu* fRoot;
};

}  // namespace qVOADM
