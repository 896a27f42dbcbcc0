/*
 * Adds menu items, groups and sub-menus through the host's menu suite and passes the host's menu
 * messages on to the item objects. An item is created with its plug-in, group and text and keeps
 * the handle the host gives; a sub-menu is an item whose handle carries a group that further items
 * can join. The handler keeps the registered items, finds the one whose handle a message names and
 * calls it. Failures while creating leave a null handle, and such an item receives no messages.
 */
#include "Qel_AIMenu.h"

#include <algorithm>
#include <cstring>

#include "FrameworkErrors.h"
#include "Loc.h"
#include "Qel_AIPlugin.h"
#include "SuitePointers.h"

namespace {

// The maker's groups and the host's help group are never sub-menus of an item of ours.
const char* const kReservedSubMenuTitles[] = {"Orbane", "Orbane ", "Orbane  ", kHelpMenuGroup};

// Limit in bytes, not characters, for text set from an ai::UnicodeString; the char version of
// SetItemText does not apply it.
constexpr size_t kMaxItemTextBytes = 1023;

// The name given to the host differs from the text when there is a slash: "Import/Export" becomes
// "Import-Export". A look-up with GetMenuItemHandle has to use the dashed form, while the
// displayed text keeps its slash.
std::string InternalName(const char* text) {
  std::string name(text ? text : "");
  std::replace(name.begin(), name.end(), '/', '-');
  return name;
}

// Separators ("-" and the like) are shown as they are.
const char* DisplayedText(const char* text) { return text[0] == '-' ? text : LocTranslate(text); }

// At most max bytes of UTF-8, never ending inside a character.
std::string CutUTF8(std::string text, size_t max) {
  if (text.size() <= max) return text;
  // text[end] is the first byte to be dropped. If it is a continuation byte (10xxxxxx), the cut
  // would split a character, so end moves back to that character's lead byte, which is dropped
  // too. With max 1023 and a two-byte character at 1022 and 1023, the result has 1022 bytes.
  size_t end = max;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  text.resize(end);
  return text;
}

// Callers must have checked sAIMenu, and pass a pointer set to null: success without a name counts
// as failure, so strcmp never gets null.
bool NameOfGroup(AIMenuGroup group, const char** name) {
  return sAIMenu->GetMenuGroupName(group, name) == kSPNoError && *name;
}

}  // namespace

// ---------------------------------------------------------------- items

Qel_AIMenu::Qel_AIMenu(Qel_AIPlugin* plugin, const char* group, const char* text, AIMenuItemOption options)
    : fPlugin(plugin) {
  if (!fPlugin) return;
  // Comes before AddItem, which needs sAIMenu. If the pointer is still null then, the object
  // exists without a menu item.
  fPlugin->RegisterSuiteForAcquire(kAIMenuSuite);
  AddItem(group, text, options);
}

Qel_AIMenu::Qel_AIMenu(Qel_AIPlugin* plugin, const char* name, const AIPlatformAddMenuItemData* data,
                       AIMenuItemOption options)
    : fPlugin(plugin) {
  if (!fPlugin) return;
  fPlugin->RegisterSuiteForAcquire(kAIMenuSuite);
  // Here the caller's name and data go to the host as they are, without the slash replacement or
  // translation of AddItem.
  if (!sAIMenu || sAIMenu->AddMenuItem(fPlugin->GetPluginSelf(), name, data, options, &fHandle) != kSPNoError)
    fHandle = nullptr;
}

Qel_AIMenu::Qel_AIMenu(Qel_AISubMenu* subMenu, const char* text, AIMenuItemOption options)
    : fPlugin(subMenu ? subMenu->GetPlugin() : nullptr) {
  // An empty group name marks a sub-menu that was refused, failed or was removed; nothing is added
  // to it. The suite is not registered again, since the sub-menu's constructor does that before it
  // can have a group name.
  if (!fPlugin || subMenu->GetGroupName().empty()) return;
  AddItem(subMenu->GetGroupName().c_str(), text, options);
}

// Wraps an existing handle without calling the host. Qel_AISubMenu uses it with null, so that no
// ordinary item is added before its own.
Qel_AIMenu::Qel_AIMenu(Qel_AIPlugin* plugin, AIMenuItemHandle handle) : fHandle(handle), fPlugin(plugin) {}

Qel_AIMenu::~Qel_AIMenu() {
  // An item that only wraps a host item may have no plug-in to unregister from.
  if (fPlugin) fPlugin->RemoveHandler(this);
}

void Qel_AIMenu::AddItem(const char* group, const char* text, AIMenuItemOption options) {
  if (!sAIMenu || !group || !text) return;
  std::string name = InternalName(text);
  AIPlatformAddMenuItemData data{group, DisplayedText(text)};
  // A refused item keeps a null handle and never gets a message.
  sAIMenu->AddMenuItem(fPlugin->GetPluginSelf(), name.c_str(), &data, options, &fHandle);
}

AIErr Qel_AIMenu::SetAutoEnabling() { return 0; }

AIErr Qel_AIMenu::GoMenuItem(AIMenuMessage*) { return 0; }

AIErr Qel_AIMenu::UpdateMenuItem(AIMenuMessage*) { return 0; }

AIErr Qel_AIMenu::SetItemText(const char* text) {
  if (!text || !fHandle) return kSPBadParameterError;
  if (!sAIMenu) return kSPSuiteNotFoundError;
  return sAIMenu->SetItemText(fHandle, LocTranslate(text));
}

AIErr Qel_AIMenu::SetItemText(const ai::UnicodeString& text) {
  std::string utf8;
  try {
    // The conversion can throw ai::Error, which is turned into a return code here so that it does
    // not reach the caller.
    utf8 = CutUTF8(text.as_UTF8(), kMaxItemTextBytes);
  } catch (const ai::Error& e) {
    return e.code();
  }
  return SetItemText(utf8.c_str());
}

AIErr Qel_AIMenu::DisableItem(bool unregister) {
  // Unregistering comes before the handle check, so an item the host refused can still be taken
  // off its plug-in, even though the call then answers with an error. The host's item is only
  // disabled, and the handle stays.
  if (unregister) {
    if (fAutoEnabling && fHandle && sAIMenu)
      sAIMenu->UpdateMenuItemAutomatically(fHandle, kAutoEnableMenuItemAction, 0, 0, 0, 0, 0, 0);
    fAutoEnabling = false;
    if (fPlugin) fPlugin->RemoveHandler(this);
  }
  if (!fHandle) return kSPBadParameterError;
  if (!sAIMenu) return kSPSuiteNotFoundError;
  return sAIMenu->DisableItem(fHandle);
}

// ---------------------------------------------------------------- groups and look-ups

AIErr Qel_AIMenu::MakeMenuGroup(SPPluginRef plugin, const char* name, const char* parent, AIMenuItemHandle* item,
                                AIMenuGroupOption options, std::string* nameOut) {
  // Both outputs are set before anything can fail. Result 0 with a null item means that the group
  // existed already and no carrier item was added.
  if (item) *item = nullptr;
  if (nameOut) *nameOut = name ? name : "";
  if (!name) return kSPBadParameterError;
  // Another of the maker's plug-ins may have made it: it is shared, not made twice.
  if (Qel_AIMenuGrp::MenuGroupExists(name)) return 0;
  if (!sAIMenu) return kSPSuiteNotFoundError;
  AIPlatformAddMenuItemData data{parent ? parent : kToolPalettesMenuGroup, LocTranslate(name)};
  AIMenuItemHandle carrier = nullptr;
  AIErr err = sAIMenu->AddMenuItem(plugin, name, &data, kMenuItemNoOptions, &carrier);
  if (err != kSPNoError) return err;
  // Handed out before the group is attached: if the next call fails, the carrier is already in the
  // menu, and the caller needs its handle to remove it.
  if (item) *item = carrier;
  AIMenuGroup group = nullptr;
  return sAIMenu->AddMenuGroupAsSubMenu(name, options, carrier, &group);
}

AIErr Qel_AIMenu::MakeMenuGroup(SPPluginRef plugin, const char* name, const char* parent, AIMenuGroupOption options) {
  return MakeMenuGroup(plugin, name, parent, nullptr, options, nullptr);
}

// Name and group must both match, since the same item name may occur in several groups. Without a
// group the tool palettes group is searched, the same default MakeMenuGroup uses for its parent.
// An entry that cannot be read is skipped and the search goes on.
AIMenuItemHandle Qel_AIMenu::GetMenuItemHandle(const char* itemName, const char* groupName) {
  if (!itemName || !sAIMenu) return nullptr;
  if (!groupName) groupName = kToolPalettesMenuGroup;
  int32_t count = 0;
  if (sAIMenu->CountMenuItems(&count) != kSPNoError) return nullptr;
  for (int32_t i = 0; i < count; ++i) {
    AIMenuItemHandle item = nullptr;
    const char* name = nullptr;
    AIMenuGroup group = nullptr;
    const char* itemGroup = nullptr;
    if (sAIMenu->GetNthMenuItem(i, &item) != kSPNoError || !item) continue;
    if (sAIMenu->GetMenuItemName(item, &name) != kSPNoError || !name) continue;
    if (sAIMenu->GetItemMenuGroup(item, &group) != kSPNoError || !group || !NameOfGroup(group, &itemGroup)) continue;
    if (std::strcmp(name, itemName) == 0 && std::strcmp(itemGroup, groupName) == 0) return item;
  }
  return nullptr;
}

bool Qel_AIMenu::MenuItemExist(const char* itemName, const char* groupName) {
  return GetMenuItemHandle(itemName, groupName) != nullptr;
}

// There are three outcomes. A new group gives both handle and group name. A group that existed
// gives the name but a null handle, so items can be added but RemoveMenuItem refuses. A failure or
// a reserved title leaves the group name empty, and items made for it are not added.
Qel_AISubMenu::Qel_AISubMenu(Qel_AIPlugin* plugin, const char* parentGroup, const char* title,
                             AIMenuGroupOption options)
    : Qel_AIMenu(plugin, static_cast<AIMenuItemHandle>(nullptr)), fTitle(title ? title : "") {
  if (!plugin || !title) return;
  for (const char* reserved : kReservedSubMenuTitles)
    if (fTitle == reserved) return;
  plugin->RegisterSuiteForAcquire(kAIMenuSuite);
  std::string name;
  if (MakeMenuGroup(plugin->GetPluginSelf(), title, parentGroup, &fHandle, options, &name) == kSPNoError)
    fGroupName = name;
}

AIErr Qel_AISubMenu::RemoveMenuItem() {
  if (!fHandle) return kSPBadParameterError;
  if (!sAIMenu) return kSPSuiteNotFoundError;
  AIErr err = sAIMenu->RemoveMenuItem(fHandle);
  // Only a successful removal clears the state, so a failed one can be tried again. With the group
  // name empty, later items for this sub-menu are not added.
  if (err == kSPNoError) {
    fHandle = nullptr;
    fGroupName.clear();
  }
  return err;
}

Qel_AIMenuGrp::Qel_AIMenuGrp(const char* name, AIMenuGroupOption options, const char* nearGroup) {
  if (!sAIMenu || sAIMenu->AddMenuGroup(name, options, nearGroup, &fGroup) != kSPNoError) fGroup = nullptr;
}

// Compares exact bytes, so case and trailing spaces count. MakeMenuGroup relies on the answer to
// decide between sharing a group and adding one.
bool Qel_AIMenuGrp::MenuGroupExists(const char* name) {
  if (!name || !sAIMenu) return false;
  int32_t count = 0;
  if (sAIMenu->CountMenuGroups(&count) != kSPNoError) return false;
  for (int32_t i = 0; i < count; ++i) {
    AIMenuGroup group = nullptr;
    const char* groupName = nullptr;
    if (sAIMenu->GetNthMenuGroup(i, &group) != kSPNoError || !NameOfGroup(group, &groupName)) return false;
    if (std::strcmp(groupName, name) == 0) return true;
  }
  return false;
}

// ---------------------------------------------------------------- the handler

Qel_AIMenuHandler::Qel_AIMenuHandler() = default;

Qel_AIMenuHandler::~Qel_AIMenuHandler() {
  // The entry goes before its item: the item's destructor then finds nothing to remove, and an
  // item that cannot unregister itself (it has no plug-in) is still deleted once.
  while (!fItems.empty()) {
    Qel_AIMenu* last = fItems.back();
    fItems.pop_back();
    delete last;
  }
}

// Registering hands over ownership: the handler's destructor deletes what is still in the list, so
// the item must come from new. The search keeps an item from being entered, and later deleted,
// twice.
AIErr Qel_AIMenuHandler::AddMenu(Qel_AIMenu& item) {
  item.SetAutoEnabling();
  if (std::find(fItems.begin(), fItems.end(), &item) == fItems.end()) fItems.push_back(&item);
  return 0;
}

// Takes the item off the list without deleting it, so ownership goes back to the caller. It is
// compared by address only.
AIErr Qel_AIMenuHandler::RemoveMenu(Qel_AIMenu* item) {
  auto it = std::find(fItems.begin(), fItems.end(), item);
  if (it == fItems.end()) return kQelMenuNotRegisteredErr;
  fItems.erase(it);
  return 0;
}

AIErr Qel_AIMenuHandler::AIMessageHandler(const char* caller, const char* selector, void* message) {
  if (!caller || !selector || !message || std::strcmp(caller, kCallerAIMenu) != 0) return 0;
  auto* msg = static_cast<AIMenuMessage*>(message);
  for (Qel_AIMenu* item : fItems) {
    // An item without a handle is skipped first; otherwise it would match a message whose menuItem
    // is null.
    if (!item->GetAIMenuHandle() || item->GetAIMenuHandle() != msg->menuItem) continue;
    // Returns straight from the item's method. That method may unregister items and so change
    // fItems, after which this loop could not go on.
    if (std::strcmp(selector, kSelectorAIGoMenuItem) == 0) return item->GoMenuItem(msg);
    if (std::strcmp(selector, kSelectorAIUpdateMenuItem) == 0) return item->UpdateMenuItem(msg);
    return 0;
  }
  return 0;
}
