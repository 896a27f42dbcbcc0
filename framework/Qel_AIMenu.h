// Host menu items and menu groups, and the handler that owns the items and hands them their
// messages.
#pragma once
#include <string>
#include <vector>

#include "AIMenu.h"
#include "ai/UnicodeString.h"

class Qel_AIPlugin;
class Qel_AISubMenu;

class Qel_AIMenu {
 public:
  // An item showing the translated text in group; its internal name is text with "/" as "-".
  Qel_AIMenu(Qel_AIPlugin* plugin, const char* group, const char* text, AIMenuItemOption options);
  // An item named name, placed and titled as data says.
  Qel_AIMenu(Qel_AIPlugin* plugin, const char* name, const AIPlatformAddMenuItemData* data, AIMenuItemOption options);
  // An item in the sub-menu's group.
  Qel_AIMenu(Qel_AISubMenu* subMenu, const char* text, AIMenuItemOption options);
  // Wraps an item the host already has.
  Qel_AIMenu(Qel_AIPlugin* plugin, AIMenuItemHandle handle);
  virtual ~Qel_AIMenu();
  virtual AIErr SetAutoEnabling();
  virtual AIErr GoMenuItem(AIMenuMessage* message);
  virtual AIErr UpdateMenuItem(AIMenuMessage* message);

  AIErr SetItemText(const char* text);
  AIErr SetItemText(const ai::UnicodeString& text);
  AIMenuItemHandle GetAIMenuHandle() const { return fHandle; }
  Qel_AIPlugin* GetPlugin() const { return fPlugin; }
  bool HasAutoEnabling() const { return fAutoEnabling; }
  // Disables the item; with unregister, also ends its automatic enabling and the handler lets it go.
  AIErr DisableItem(bool unregister);

  // A group called name as the sub-menu of a new item in parent ("Tool Palettes" when none);
  // nothing when a group of that name exists already.
  static AIErr MakeMenuGroup(SPPluginRef plugin, const char* name, const char* parent, AIMenuItemHandle* item,
                             AIMenuGroupOption options, std::string* nameOut);
  static AIErr MakeMenuGroup(SPPluginRef plugin, const char* name, const char* parent, AIMenuGroupOption options);
  // The first item of that internal name in that group ("Tool Palettes" when none); null when none.
  static AIMenuItemHandle GetMenuItemHandle(const char* itemName, const char* groupName = nullptr);
  static bool MenuItemExist(const char* itemName, const char* groupName = nullptr);

 protected:
  AIMenuItemHandle fHandle = nullptr;
  Qel_AIPlugin* fPlugin = nullptr;
  bool fAutoEnabling = false;

 private:
  void AddItem(const char* group, const char* text, AIMenuItemOption options);
};

// An item that carries a group of its own as its sub-menu.
class Qel_AISubMenu : public Qel_AIMenu {
 public:
  Qel_AISubMenu(Qel_AIPlugin* plugin, const char* parentGroup, const char* title, AIMenuGroupOption options);
  // Takes the carrying item, and the group with it, out of the host's menu.
  AIErr RemoveMenuItem();
  const std::string& GetTitle() const { return fTitle; }
  // Empty when no group was made.
  const std::string& GetGroupName() const { return fGroupName; }

 private:
  std::string fTitle;
  std::string fGroupName;
};

// A host menu group placed next to another.
class Qel_AIMenuGrp {
 public:
  Qel_AIMenuGrp(const char* name, AIMenuGroupOption options, const char* nearGroup);
  explicit Qel_AIMenuGrp(AIMenuGroup group) : fGroup(group) {}
  AIMenuGroup GetAIMenuGroup() const { return fGroup; }
  static bool MenuGroupExists(const char* name);

 private:
  AIMenuGroup fGroup = nullptr;
};

class Qel_AIMenuHandler {
 public:
  Qel_AIMenuHandler();
  virtual ~Qel_AIMenuHandler();

  AIErr AddMenu(Qel_AIMenu& item);
  AIErr RemoveMenu(Qel_AIMenu* item);
  AIErr AIMessageHandler(const char* caller, const char* selector, void* message);
  size_t Count() const { return fItems.size(); }

 private:
  std::vector<Qel_AIMenu*> fItems;
};
