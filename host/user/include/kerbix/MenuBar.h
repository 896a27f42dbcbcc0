// The host's menu bar: its own groups, the plug-in's items and groups, automatic enabling, and
// the user's picking of an item.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

struct _AIMenuItem;
struct _AIMenuGroup;

namespace kerbix_host {

class Host;

// A menu item as the menu bar shows it.
struct MenuItemInfo {
  std::string group, text, name;
  bool checked, enabled;
};

struct MenuGroupInfo {
  std::string name;
  std::string parent;  // the group of the item whose sub-menu it is; empty otherwise
  std::string near;    // the group it is shown after; empty otherwise
  int32_t options;
};

class MenuBar {
 public:
  // With the host's own groups.
  explicit MenuBar(Host& host);

  // Every item, in the order the menu bar shows them.
  std::vector<MenuItemInfo> Items() const;
  std::vector<MenuGroupInfo> Groups() const;
  // Before a menu is shown: automatic enabling, then "AI Update" to every item that wants it.
  void Update();
  // The user picks the item shown as text (in that group, when one is named): "AI Update"
  // first, then "AI Go". False with a message when no single enabled item of the plug-in fits.
  bool Pick(const std::string& text, const std::string& group, std::string* error);
  // Groups and items of the host or of another plug-in, as they stand before this one starts.
  bool AddForeignGroup(const std::string& name, const std::string& parent, std::string* error);
  bool AddForeignItem(const std::string& group, const std::string& name, const std::string& text, std::string* error);
  // The report's "menus" and "menuGroups".
  void Report(nlohmann::ordered_json& report) const;

  // ---- the menu suite's side
  _AIMenuGroup* FindGroup(const std::string& name) const;
  // The live items and groups of every plug-in and the host, in the order they were added.
  const std::vector<_AIMenuItem*>& AllItems() const { return items_; }
  const std::vector<_AIMenuGroup*>& AllGroups() const { return groups_; }
  _AIMenuItem* NewItem(_AIMenuGroup* group, const std::string& name, const std::string& text, int32_t options,
                       bool ofThisPlugin);
  _AIMenuGroup* NewGroup(const std::string& name, int32_t options, _AIMenuItem* carrier, _AIMenuGroup* near,
                         bool logged = true);
  // Takes the item out with the group it carries, that group's items and the groups shown near it.
  void RemoveWithContents(_AIMenuItem* item);

 private:
  void Walk(const std::function<void(_AIMenuItem*)>& visit) const;
  void Forget(_AIMenuItem* item);
  void Forget(_AIMenuGroup* group);

  Host& host_;
  std::vector<_AIMenuItem*> items_;
  std::vector<_AIMenuGroup*> groups_;
  std::map<std::string, _AIMenuGroup*> groupsByName_;
};

}  // namespace kerbix_host
