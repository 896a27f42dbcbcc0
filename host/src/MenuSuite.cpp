// "AI Menu Suite" and the menu bar it builds: the host's own groups, the plug-in's items and
// groups, automatic enabling, and the user's picking of an item.
#include <algorithm>
#include <functional>

#include "AIMenu.h"
#include "HostObjects.h"

namespace kerbix_host {

// Every bit of ifTrue must be set and no bit of ifNotTrue. With ifTrue = kIfOpenDocument and no
// document, states is 0, the masked value is 0 and differs from ifTrue, so the rule fails. A rule
// with both masks zero holds in any state. The object conditions are not consulted.
bool AutoEnablingHolds(const MenuAutoEnabling& rule, bool documentOpen) {
  int32_t states = documentOpen ? kIfOpenDocument : 0;
  return (rule.ifTrue & states) == rule.ifTrue && (rule.ifNotTrue & states) == 0;
}

namespace {

// Dereferences without a check, so nothing here may run unless a host exists.
Host& H() { return *Host::Current(); }

const char* const kHostGroups[] = {kToolPalettesMenuGroup, kPreferencesMenuGroup, kHelpMenuMenuGroup, kHelpMenuGroup};

// Returns the first match, which is enough because the functions that add named groups refuse a
// name already present.
_AIMenuGroup* FindGroup(const std::string& name) {
  for (_AIMenuGroup* group : H().LiveObjects<_AIMenuGroup>())
    if (group->name == name) return group;
  return nullptr;
}

// The items of a group in the order its menu shows them.
std::vector<_AIMenuItem*> ItemsOf(const std::vector<_AIMenuItem*>& all, const _AIMenuGroup* group) {
  std::vector<_AIMenuItem*> items;
  for (_AIMenuItem* item : all)
    if (item->group == group) items.push_back(item);
  // Compares the shown text byte by byte, so "Zoom" comes before "apply". The stable sort leaves
  // items with equal text in the order they had.
  if (group->options & kMenuGroupSortedAlphabeticallyOption)
    std::stable_sort(items.begin(), items.end(),
                     [](const _AIMenuItem* a, const _AIMenuItem* b) { return a->text < b->text; });
  return items;
}

// Walks the menu bar as it is shown: each host group, an item's sub-menu right after the item,
// a group placed near another right after that one's items.
void WalkMenuBar(const std::function<void(_AIMenuItem*)>& visit) {
  // Both lists are taken once, before the walk. A visitor must not add or remove items, as the
  // walk would not notice; UpdateMenus therefore collects items first and sends its messages
  // afterwards.
  std::vector<_AIMenuItem*> items = H().LiveObjects<_AIMenuItem>();
  std::vector<_AIMenuGroup*> groups = H().LiveObjects<_AIMenuGroup>();
  std::function<void(const _AIMenuGroup*)> walk = [&](const _AIMenuGroup* group) {
    for (_AIMenuItem* item : ItemsOf(items, group)) {
      visit(item);
      if (item->subMenu && item->subMenu->alive) walk(item->subMenu);
    }
    // The recursion ends because near and carrier are set when a group is created and name
    // something that exists already, so no cycle can form.
    for (const _AIMenuGroup* next : groups)
      if (next->near == group) walk(next);
  };
  // Starts only from groups that hang on nothing. The others are reached through their carrier
  // item or their neighbour, so each is shown once.
  for (const _AIMenuGroup* group : groups)
    if (!group->carrier && !group->near) walk(group);
}

// An action of 0 means no rule is set, and the flag from EnableItem and DisableItem counts. With a
// rule, that flag is ignored here.
bool Enabled(const _AIMenuItem* item, bool documentOpen) {
  return item->autoEnabling.action ? AutoEnablingHolds(item->autoEnabling, documentOpen) : item->enabled;
}

// Takes the item out with the group it carries, that group's items and the groups shown near it.
void RemoveWithContents(_AIMenuItem* item) {
  // The item's subMenu is still read after this, so disposing must only mark a record and leave
  // its fields readable.
  H().Dispose(item);
  std::vector<_AIMenuGroup*> gone;
  if (item->subMenu && item->subMenu->alive) gone.push_back(item->subMenu);
  // A work list stands in for recursion. If the item opens group A, A holds an item that opens B,
  // and C is near A, then B and C are pushed while A is handled and taken off in later rounds. A
  // group has a carrier or a neighbour, never both, so none is pushed twice.
  while (!gone.empty()) {
    _AIMenuGroup* group = gone.back();
    gone.pop_back();
    H().Dispose(group);
    // The live objects are fetched again for every group, since earlier rounds have disposed some.
    for (_AIMenuItem* inside : H().LiveObjects<_AIMenuItem>()) {
      if (inside->group != group) continue;
      H().Dispose(inside);
      if (inside->subMenu && inside->subMenu->alive) gone.push_back(inside->subMenu);
    }
    for (_AIMenuGroup* next : H().LiveObjects<_AIMenuGroup>())
      if (next->near == group) gone.push_back(next);
  }
}

// ofThisPlugin decides what may happen to the item later: only the plug-in's own items can be
// removed by it, picked, or sent update messages.
_AIMenuItem* NewItem(_AIMenuGroup* group, const std::string& name, const std::string& text, int32_t options,
                     bool ofThisPlugin) {
  auto* item = H().Make<_AIMenuItem>();
  item->group = group;
  item->name = name;
  item->text = text;
  item->options = options;
  item->ofThisPlugin = ofThisPlugin;
  H().Log("addMenuItem " + group->name + " | " + name + " | " + text);
  return item;
}

// At most one of carrier and near is given; with neither, the group stands at the top of the menu
// bar. A carrier is linked in both directions, so the walk and the removal can go down from the
// item.
_AIMenuGroup* NewGroup(const std::string& name, int32_t options, _AIMenuItem* carrier, _AIMenuGroup* near,
                       bool logged = true) {
  auto* group = H().Make<_AIMenuGroup>();
  group->name = name;
  group->options = options;
  group->carrier = carrier;
  group->near = near;
  if (carrier) carrier->subMenu = group;
  if (logged) H().Log("addMenuGroup " + name);
  return group;
}

// ---- the suite

AIErr AddMenuItem(SPPluginRef self, const char* name, const AIPlatformAddMenuItemData* data, AIMenuItemOption options,
                  AIMenuItemHandle* item) {
  if (!item || !name || !data || !data->groupName || !data->itemText) {
    H().Violation("AddMenuItem: null argument");
    return kSPBadParameterError;
  }
  *item = nullptr;
  // From here on a failure leaves the caller's handle null, as it was cleared just above.
  if (!H().CheckPlugin(self, "AddMenuItem")) return kSPBadHandleError;
  _AIMenuGroup* group = FindGroup(data->groupName);
  if (!group) {
    H().Violation(std::string("AddMenuItem: no menu group named '") + data->groupName + "'");
    return kSPNotFoundError;
  }
  *item = NewItem(group, name, data->itemText, options, true);
  return kSPNoError;
}

AIErr GetMenuItemName(AIMenuItemHandle item, const char** name) {
  auto* record = H().Lookup<_AIMenuItem>(item, "GetMenuItemName");
  // A bad handle is reported ahead of a null name. On success the caller gets a pointer into the
  // record's own string, which it must not free.
  if (!record || !name) return record ? kSPBadParameterError : kSPBadHandleError;
  *name = record->name.c_str();
  return kSPNoError;
}

AIErr SetItemText(AIMenuItemHandle item, const char* text) {
  auto* record = H().Lookup<_AIMenuItem>(item, "SetItemText");
  if (!record) return kSPBadHandleError;
  if (!text) {
    H().Violation("SetItemText: null text");
    return kSPBadParameterError;
  }
  // Changes what the menu shows, what PickMenuItem matches and where a sorted group places the
  // item. The name stays the same.
  record->text = text;
  return kSPNoError;
}

AIErr SetEnabled(AIMenuItemHandle item, bool enabled, const char* function) {
  auto* record = H().Lookup<_AIMenuItem>(item, function);
  if (!record) return kSPBadHandleError;
  // For an item with an automatic rule this lasts only until UpdateMenus next works out the flag
  // from the rule.
  record->enabled = enabled;
  return kSPNoError;
}

AIErr EnableItem(AIMenuItemHandle item) { return SetEnabled(item, true, "EnableItem"); }

AIErr DisableItem(AIMenuItemHandle item) { return SetEnabled(item, false, "DisableItem"); }

AIErr CheckItem(AIMenuItemHandle item, AIBoolean checked) {
  auto* record = H().Lookup<_AIMenuItem>(item, "CheckItem");
  if (!record) return kSPBadHandleError;
  record->checked = checked != 0;
  return kSPNoError;
}

AIErr UpdateMenuItemAutomatically(AIMenuItemHandle item, int32_t action, int32_t ifObjectIsInArtwork,
                                  int32_t ifObjectIsNotInArtwork, int32_t ifObjectIsSelected,
                                  int32_t ifObjectIsNotSelected, int32_t ifIsTrue, int32_t ifIsNotTrue) {
  auto* record = H().Lookup<_AIMenuItem>(item, "UpdateMenuItemAutomatically");
  if (!record) return kSPBadHandleError;
  const int32_t objects[] = {ifObjectIsInArtwork, ifObjectIsNotInArtwork, ifObjectIsSelected, ifObjectIsNotSelected};
  // Six zero conditions switch the rule off. This comes before the check of action, so any action
  // will do for it.
  if (std::all_of(std::begin(objects), std::end(objects), [](int32_t c) { return c == 0; }) && ifIsTrue == 0 &&
      ifIsNotTrue == 0) {
    record->autoEnabling = MenuAutoEnabling{};
    H().Log("autoEnabling " + record->name + " off");
    return kSPNoError;
  }
  // All checks come before the rule is stored, so a refused call leaves the item's earlier rule in
  // force.
  if (action != kAutoEnableMenuItemAction) {
    H().Violation("UpdateMenuItemAutomatically: action " + std::to_string(action) + " is not one this host knows");
    return kSPBadParameterError;
  }
  // The kinds of art in the document are not part of this host's menu model: only "any" is.
  for (int32_t condition : objects) {
    if (condition != 0 && condition != kIfAnyObjects) {
      H().Violation("UpdateMenuItemAutomatically: object condition " + std::to_string(condition) +
                    " is not one this host knows");
      return kSPBadParameterError;
    }
  }
  // kIfOpenDocument is the only state AutoEnablingHolds works out, so any other bit is refused
  // here instead of being stored and silently never met.
  if ((ifIsTrue & ~kIfOpenDocument) != 0 || (ifIsNotTrue & ~kIfOpenDocument) != 0) {
    H().Violation("UpdateMenuItemAutomatically: state conditions " + std::to_string(ifIsTrue) + ", " +
                  std::to_string(ifIsNotTrue) + " are not ones this host knows");
    return kSPBadParameterError;
  }
  // Only stores the rule; the enabled flag follows at the next UpdateMenus.
  record->autoEnabling =
      MenuAutoEnabling{action,   ifObjectIsInArtwork, ifObjectIsNotInArtwork, ifObjectIsSelected, ifObjectIsNotSelected,
                       ifIsTrue, ifIsNotTrue};
  H().Log("autoEnabling " + record->name + " " + std::to_string(ifIsTrue) + " " + std::to_string(ifIsNotTrue));
  return kSPNoError;
}

AIErr GetItemMenuGroup(AIMenuItemHandle item, AIMenuGroup* group) {
  auto* record = H().Lookup<_AIMenuItem>(item, "GetItemMenuGroup");
  if (!record || !group) return record ? kSPBadParameterError : kSPBadHandleError;
  *group = record->group;
  return kSPNoError;
}

AIErr CountMenuItems(int32_t* count) {
  if (!count) return kSPBadParameterError;
  *count = static_cast<int32_t>(H().LiveObjects<_AIMenuItem>().size());
  return kSPNoError;
}

AIErr GetNthMenuItem(int32_t n, AIMenuItemHandle* item) {
  if (!item) return kSPBadParameterError;
  auto all = H().LiveObjects<_AIMenuItem>();
  // n counts from 0 to one less than CountMenuItems gives. The list is made anew on each call, so
  // adding or removing items between calls can change which item a number means.
  if (n < 0 || n >= static_cast<int32_t>(all.size())) return kSPBadParameterError;
  *item = all[n];
  return kSPNoError;
}

AIErr RemoveMenuItem(AIMenuItemHandle item) {
  auto* record = H().Lookup<_AIMenuItem>(item, "RemoveMenuItem");
  if (!record) return kSPBadHandleError;
  if (!record->ofThisPlugin) {
    H().Violation("RemoveMenuItem: the item '" + record->name + "' is not this plug-in's");
    return kSPBadParameterError;
  }
  H().Log("removeMenuItem " + record->name);
  // Whatever hangs below the item goes too, without a log line of its own and without asking who
  // added it.
  RemoveWithContents(record);
  return kSPNoError;
}

AIErr AddMenuGroup(const char* name, AIMenuGroupOption options, const char* nearGroup, AIMenuGroup* group) {
  if (!name || !nearGroup || !group) {
    H().Violation("AddMenuGroup: null argument");
    return kSPBadParameterError;
  }
  *group = nullptr;
  // A name already taken is an ordinary answer, with no violation recorded, so a plug-in may try
  // and then handle the error.
  if (FindGroup(name)) return kAIMenuGroupExistsError;
  _AIMenuGroup* neighbour = FindGroup(nearGroup);
  if (!neighbour) {
    H().Violation(std::string("AddMenuGroup: no menu group named '") + nearGroup + "'");
    return kSPNotFoundError;
  }
  *group = NewGroup(name, options, nullptr, neighbour);
  return kSPNoError;
}

AIErr AddMenuGroupAsSubMenu(const char* name, AIMenuGroupOption options, AIMenuItemHandle menuItem,
                            AIMenuGroup* group) {
  if (!name || !group) {
    H().Violation("AddMenuGroupAsSubMenu: null argument");
    return kSPBadParameterError;
  }
  *group = nullptr;
  auto* carrier = H().Lookup<_AIMenuItem>(menuItem, "AddMenuGroupAsSubMenu");
  if (!carrier) return kSPBadHandleError;
  if (FindGroup(name)) return kAIMenuGroupExistsError;
  // Only a living sub-menu blocks a new one, since carrier->subMenu can hold a single group and a
  // second would cut the first off from the walk.
  if (carrier->subMenu && carrier->subMenu->alive) {
    H().Violation("AddMenuGroupAsSubMenu: the item '" + carrier->name + "' carries a sub-menu already");
    return kSPBadParameterError;
  }
  *group = NewGroup(name, options, carrier, nullptr);
  return kSPNoError;
}

AIErr GetMenuGroupName(AIMenuGroup group, const char** name) {
  auto* record = H().Lookup<_AIMenuGroup>(group, "GetMenuGroupName");
  if (!record || !name) return record ? kSPBadParameterError : kSPBadHandleError;
  *name = record->name.c_str();
  return kSPNoError;
}

AIErr CountMenuGroups(int32_t* count) {
  if (!count) return kSPBadParameterError;
  *count = static_cast<int32_t>(H().LiveObjects<_AIMenuGroup>().size());
  return kSPNoError;
}

AIErr GetNthMenuGroup(int32_t n, AIMenuGroup* group) {
  if (!group) return kSPBadParameterError;
  auto all = H().LiveObjects<_AIMenuGroup>();
  if (n < 0 || n >= static_cast<int32_t>(all.size())) return kSPBadParameterError;
  *group = all[n];
  return kSPNoError;
}

const AIMenuSuite kMenu = {
    AddMenuItem,
    GetMenuItemName,
    SetItemText,
    EnableItem,
    DisableItem,
    CheckItem,
    UpdateMenuItemAutomatically,
    GetItemMenuGroup,
    CountMenuItems,
    GetNthMenuItem,
    RemoveMenuItem,
    AddMenuGroup,
    AddMenuGroupAsSubMenu,
    GetMenuGroupName,
    CountMenuGroups,
    GetNthMenuGroup,
};

}  // namespace

void RegisterMenuSuite() { Host::RegisterSuiteProvider(kAIMenuSuite, &kMenu); }

// ---------------------------------------------------------------- the menu bar

void Host::CreateHostMenuGroups() {
  // Needs this host to be the current one, as NewGroup goes through H(). It does not look for
  // existing names, so it must run once per host. The last argument keeps these groups out of the
  // call log.
  for (const char* name : kHostGroups) NewGroup(name, kMenuGroupNoOptions, nullptr, nullptr, false);
}

std::vector<MenuItemInfo> Host::MenuItems() const {
  std::vector<MenuItemInfo> out;
  bool documentOpen = HasOpenDocument();
  WalkMenuBar([&](const _AIMenuItem* item) {
    // The enabled state is worked out from the rule without being stored, so listing the items
    // changes nothing.
    out.push_back({item->group->name, item->text, item->name, item->checked, Enabled(item, documentOpen)});
  });
  return out;
}

std::vector<MenuGroupInfo> Host::MenuGroups() const {
  std::vector<MenuGroupInfo> out;
  for (const _AIMenuGroup* group : LiveObjects<_AIMenuGroup>())
    out.push_back({group->name, group->carrier ? group->carrier->group->name : "", group->near ? group->near->name : "",
                   group->options});
  return out;
}

void Host::UpdateMenus() {
  bool documentOpen = HasOpenDocument();
  std::vector<_AIMenuItem*> wanting;
  WalkMenuBar([&](_AIMenuItem* item) {
    // Stored before any message is sent, so the plug-in can still overrule it with EnableItem or
    // DisableItem while it handles its update message.
    if (item->autoEnabling.action) item->enabled = AutoEnablingHolds(item->autoEnabling, documentOpen);
    if (item->ofThisPlugin && (item->options & kMenuItemWantsUpdateOption)) wanting.push_back(item);
  });
  for (_AIMenuItem* item : wanting) {
    // An earlier update may have taken items out.
    if (!item->alive || !running_) continue;
    AIMenuMessage message;
    message.d = MessageData();
    message.menuItem = item;
    Send(kCallerAIMenu, kSelectorAIUpdateMenuItem, &message);
  }
}

// Finds the item by its shown text, as a user would, and goes through what opening its menu does
// before sending the pick. False means the pick was never sent.
bool Host::PickMenuItem(const std::string& text, const std::string& group, std::string* error) {
  auto fail = [&](const std::string& message) {
    if (error) *error = message;
    return false;
  };
  std::vector<_AIMenuItem*> matches;
  std::string groups;
  for (_AIMenuItem* item : LiveObjects<_AIMenuItem>()) {
    if (item->text != text || (!group.empty() && item->group->name != group)) continue;
    matches.push_back(item);
    // Collects the groups for the message about several matches, for example 'File', 'Edit'. An
    // empty group argument matches items in all of them.
    groups += (groups.empty() ? "'" : ", '") + item->group->name + "'";
  }
  std::string where = group.empty() ? "" : " in '" + group + "'";
  if (matches.empty()) return fail("no menu item shows '" + text + "'" + where);
  if (matches.size() > 1) return fail("the items in " + groups + " all show '" + text + "'; name the group");
  _AIMenuItem* item = matches.front();
  if (item->subMenu && item->subMenu->alive) return fail("'" + text + "' opens a sub-menu");
  if (!item->ofThisPlugin) return fail("'" + text + "' is not the plug-in's item");

  // Must come before the two checks below: the plug-in's update handlers may remove the item or
  // change its enabled flag, and the stored flag is what counts after that.
  UpdateMenus();
  if (!item->alive) return fail("'" + text + "' went away while its menu was shown");
  if (!item->enabled) return fail("'" + text + "' is disabled");
  Log("pick " + item->group->name + " | " + text);
  AIMenuMessage message;
  message.d = MessageData();
  message.menuItem = item;
  SPErr result = Send(kCallerAIMenu, kSelectorAIGoMenuItem, &message);
  // An error from the plug-in is only logged. The function still returns true, because the item
  // was picked and the message arrived.
  if (result != kSPNoError) Log("result " kSelectorAIGoMenuItem " " + std::to_string(result));
  return true;
}

bool Host::AddForeignMenuGroup(const std::string& name, const std::string& parent, std::string* error) {
  _AIMenuGroup* in = FindGroup(parent);
  // Both conditions are tested before anything is made, so a refusal leaves no carrier item
  // without its group.
  if (!in || FindGroup(name)) {
    if (error) *error = !in ? "no menu group named '" + parent + "'" : "a menu group named '" + name + "' exists";
    return false;
  }
  // Creates an item of the same name in the parent group first and hangs the new group on it as a
  // sub-menu. The item is marked as not the plug-in's, so the plug-in cannot remove it.
  NewGroup(name, kMenuGroupNoOptions, NewItem(in, name, name, kMenuItemNoOptions, false), nullptr);
  return true;
}

// Names and texts may repeat here; when two items show the same text, PickMenuItem asks for the
// group.
bool Host::AddForeignMenuItem(const std::string& group, const std::string& name, const std::string& text,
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
