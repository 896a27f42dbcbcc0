#include "kerbix/MenuBar.h"

#include <algorithm>

#include "AIMenu.h"
#include "kerbix/Documents.h"
#include "kerbix/Host.h"
#include "kerbix/UserRecords.h"

namespace kerbix_host {

bool AutoEnablingHolds(const MenuAutoEnabling& rule, bool documentOpen) {
  int32_t states = documentOpen ? kIfOpenDocument : 0;
  return (rule.ifTrue & states) == rule.ifTrue && (rule.ifNotTrue & states) == 0;
}

namespace {

const char* const kHostGroups[] = {kToolPalettesMenuGroup, kPreferencesMenuGroup, kHelpMenuMenuGroup, kHelpMenuGroup};

}  // namespace

_AIMenuGroup* MenuBar::FindGroup(const std::string& name) const {
  auto it = groupsByName_.find(name);
  return it == groupsByName_.end() ? nullptr : it->second;
}

namespace {

template <class T>
void Erase(std::vector<T*>& list, const T* record) {
  list.erase(std::remove(list.begin(), list.end(), record), list.end());
}

// The items of a group in the order its menu shows them.
std::vector<_AIMenuItem*> ItemsOf(const _AIMenuGroup* group) {
  std::vector<_AIMenuItem*> items = group->items;
  if (group->options & kMenuGroupSortedAlphabeticallyOption)
    std::stable_sort(items.begin(), items.end(),
                     [](const _AIMenuItem* a, const _AIMenuItem* b) { return a->text < b->text; });
  return items;
}

bool Enabled(const _AIMenuItem* item, bool documentOpen) {
  return item->autoEnabling.action ? AutoEnablingHolds(item->autoEnabling, documentOpen) : item->enabled;
}

}  // namespace

// Walks the menu bar as it is shown: each host group, an item's sub-menu right after the item,
// a group placed near another right after that one's items.
void MenuBar::Walk(const std::function<void(_AIMenuItem*)>& visit) const {
  // Copies: a visit may not change the lists, but the walk must not depend on that.
  std::vector<_AIMenuGroup*> groups = groups_;
  std::function<void(const _AIMenuGroup*)> walk = [&](const _AIMenuGroup* group) {
    for (_AIMenuItem* item : ItemsOf(group)) {
      visit(item);
      if (item->subMenu && item->subMenu->alive) walk(item->subMenu);
    }
    for (const _AIMenuGroup* next : std::vector<_AIMenuGroup*>(group->shownAfter)) walk(next);
  };
  for (const _AIMenuGroup* group : groups)
    if (!group->carrier && !group->near) walk(group);
}

void MenuBar::Forget(_AIMenuItem* item) {
  host_.Dispose(item);
  Erase(items_, item);
  if (item->group) Erase(item->group->items, item);
}

void MenuBar::Forget(_AIMenuGroup* group) {
  host_.Dispose(group);
  Erase(groups_, group);
  auto named = groupsByName_.find(group->name);
  if (named != groupsByName_.end() && named->second == group) groupsByName_.erase(named);
  if (group->near) Erase(group->near->shownAfter, group);
}

void MenuBar::RemoveWithContents(_AIMenuItem* item) {
  Forget(item);
  std::vector<_AIMenuGroup*> gone;
  if (item->subMenu && item->subMenu->alive) gone.push_back(item->subMenu);
  while (!gone.empty()) {
    _AIMenuGroup* group = gone.back();
    gone.pop_back();
    if (!group->alive) continue;
    for (_AIMenuItem* inside : std::vector<_AIMenuItem*>(group->items)) {
      Forget(inside);
      if (inside->subMenu && inside->subMenu->alive) gone.push_back(inside->subMenu);
    }
    for (_AIMenuGroup* next : group->shownAfter) gone.push_back(next);
    Forget(group);
  }
}

_AIMenuItem* MenuBar::NewItem(_AIMenuGroup* group, const std::string& name, const std::string& text,
                              int32_t options, bool ofThisPlugin) {
  auto* item = host_.Make<_AIMenuItem>();
  item->group = group;
  item->name = name;
  item->text = text;
  item->options = options;
  item->ofThisPlugin = ofThisPlugin;
  items_.push_back(item);
  group->items.push_back(item);
  host_.Log("addMenuItem " + group->name + " | " + name + " | " + text);
  return item;
}

_AIMenuGroup* MenuBar::NewGroup(const std::string& name, int32_t options, _AIMenuItem* carrier,
                                _AIMenuGroup* near, bool logged) {
  auto* group = host_.Make<_AIMenuGroup>();
  group->name = name;
  group->options = options;
  group->carrier = carrier;
  group->near = near;
  if (carrier) carrier->subMenu = group;
  if (near) near->shownAfter.push_back(group);
  groups_.push_back(group);
  groupsByName_.emplace(name, group);
  if (logged) host_.Log("addMenuGroup " + name);
  return group;
}

MenuBar::MenuBar(Host& host) : host_(host) {
  for (const char* name : kHostGroups) NewGroup(name, kMenuGroupNoOptions, nullptr, nullptr, false);
}

std::vector<MenuItemInfo> MenuBar::Items() const {
  std::vector<MenuItemInfo> out;
  bool documentOpen = host_.Docs().Current() != nullptr;
  Walk([&](const _AIMenuItem* item) {
    out.push_back({item->group->name, item->text, item->name, item->checked, Enabled(item, documentOpen)});
  });
  return out;
}

void MenuBar::Report(nlohmann::ordered_json& report) const {
  report["menus"] = nlohmann::json::array();
  for (const auto& m : Items())
    report["menus"].push_back(
        {{"group", m.group}, {"text", m.text}, {"name", m.name}, {"checked", m.checked}, {"enabled", m.enabled}});
  report["menuGroups"] = nlohmann::json::array();
  for (const auto& g : Groups())
    report["menuGroups"].push_back({{"name", g.name}, {"parent", g.parent}, {"near", g.near}, {"options", g.options}});
}

std::vector<MenuGroupInfo> MenuBar::Groups() const {
  std::vector<MenuGroupInfo> out;
  for (const _AIMenuGroup* group : groups_)
    out.push_back({group->name, group->carrier ? group->carrier->group->name : "", group->near ? group->near->name : "",
                   group->options});
  return out;
}

void MenuBar::Update() {
  bool documentOpen = host_.Docs().Current() != nullptr;
  std::vector<_AIMenuItem*> wanting;
  Walk([&](_AIMenuItem* item) {
    if (item->autoEnabling.action) item->enabled = AutoEnablingHolds(item->autoEnabling, documentOpen);
    if (item->ofThisPlugin && (item->options & kMenuItemWantsUpdateOption)) wanting.push_back(item);
  });
  for (_AIMenuItem* item : wanting) {
    // An earlier update may have taken items out.
    if (!item->alive || !host_.Running()) continue;
    AIMenuMessage message;
    message.d = host_.MessageData();
    message.menuItem = item;
    host_.Send(kCallerAIMenu, kSelectorAIUpdateMenuItem, &message);
  }
}

bool MenuBar::Pick(const std::string& text, const std::string& group, std::string* error) {
  auto fail = [&](const std::string& message) {
    if (error) *error = message;
    return false;
  };
  std::vector<_AIMenuItem*> matches;
  std::string groups;
  // The person reads the whole menu bar for the text.
  for (_AIMenuItem* item : items_) {
    if (item->text != text || (!group.empty() && item->group->name != group)) continue;
    matches.push_back(item);
    groups += (groups.empty() ? "'" : ", '") + item->group->name + "'";
  }
  std::string where = group.empty() ? "" : " in '" + group + "'";
  if (matches.empty()) return fail("no menu item shows '" + text + "'" + where);
  if (matches.size() > 1) return fail("the items in " + groups + " all show '" + text + "'; name the group");
  _AIMenuItem* item = matches.front();
  if (item->subMenu && item->subMenu->alive) return fail("'" + text + "' opens a sub-menu");
  if (!item->ofThisPlugin) return fail("'" + text + "' is not the plug-in's item");

  Update();
  if (!item->alive) return fail("'" + text + "' went away while its menu was shown");
  if (!item->enabled) return fail("'" + text + "' is disabled");
  host_.Log("pick " + item->group->name + " | " + text);
  AIMenuMessage message;
  message.d = host_.MessageData();
  message.menuItem = item;
  SPErr result = host_.Send(kCallerAIMenu, kSelectorAIGoMenuItem, &message);
  if (result != kSPNoError) host_.Log("result " kSelectorAIGoMenuItem " " + std::to_string(result));
  return true;
}

bool MenuBar::AddForeignGroup(const std::string& name, const std::string& parent, std::string* error) {
  _AIMenuGroup* in = FindGroup(parent);
  if (!in || FindGroup(name)) {
    if (error) *error = !in ? "no menu group named '" + parent + "'" : "a menu group named '" + name + "' exists";
    return false;
  }
  NewGroup(name, kMenuGroupNoOptions, NewItem(in, name, name, kMenuItemNoOptions, false), nullptr);
  return true;
}

bool MenuBar::AddForeignItem(const std::string& group, const std::string& name, const std::string& text,
                             std::string* error) {
  _AIMenuGroup* in = FindGroup(group);
  if (!in) {
    if (error) *error = "no menu group named '" + group + "'";
    return false;
  }
  NewItem(in, name, text, kMenuItemNoOptions, false);
  return true;
}

}  // namespace kerbix_host
