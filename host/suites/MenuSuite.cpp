// "AI Menu Suite": the plug-in's items and groups in the host's menu bar.
#include <algorithm>
#include <functional>

#include "AIMenu.h"
#include "SuiteChecks.h"
#include "SuiteRecords.h"
#include "kerbix/MenuBar.h"
#include "kerbix/PluginReference.h"
#include "kerbix/SuiteFamilies.h"
#include "kerbix/SuiteRegistry.h"

namespace kerbix_host {

namespace {

// ---- the suite

AIErr AddMenuItem(SPPluginRef self, const char* name, const AIPlatformAddMenuItemData* data, AIMenuItemOption options,
                  AIMenuItemHandle* item) {
  // Checks the two strings inside data as well, since both are used below. The short-circuit order
  // matters: data is tested before it is read.
  if (!item || !name || !data || !data->groupName || !data->itemText) {
    H().Violation("AddMenuItem: null argument");
    return kSPBadParameterError;
  }
  *item = nullptr;
  // From here on a failure leaves the caller with a null item.
  if (!H().Plugin().Check(self, "AddMenuItem")) return kSPBadHandleError;
  // An item joins a group that exists already, so a plug-in has to add its own group before the
  // items in it.
  _AIMenuGroup* group = H().Menus().FindGroup(data->groupName);
  if (!group) {
    H().Violation(std::string("AddMenuItem: no menu group named '") + data->groupName + "'");
    return kSPNotFoundError;
  }
  *item = H().Menus().NewItem(group, name, data->itemText, options, true);
  return kSPNoError;
}

// Hands out a pointer into the record's own string. The caller does not own it, and it is good
// only as long as that string lives unchanged.
AIErr GetMenuItemName(AIMenuItemHandle item, const char** name) {
  return WithRecord<_AIMenuItem>(item, "GetMenuItemName", name, [&](_AIMenuItem* record) {
    *name = record->name.c_str();
    return kSPNoError;
  });
}

// The handle is checked before the text, so a bad handle is the error returned when both are
// wrong.
AIErr SetItemText(AIMenuItemHandle item, const char* text) {
  auto* record = H().Lookup<_AIMenuItem>(item, "SetItemText");
  if (!record) return kSPBadHandleError;
  if (!text) {
    H().Violation("SetItemText: null text");
    return kSPBadParameterError;
  }
  record->text = text;
  return kSPNoError;
}

// Takes the name of the entry that was called, so a bad handle is reported under EnableItem or
// DisableItem and not under this helper.
AIErr SetEnabled(AIMenuItemHandle item, bool enabled, const char* function) {
  auto* record = H().Lookup<_AIMenuItem>(item, function);
  if (!record) return kSPBadHandleError;
  record->enabled = enabled;
  return kSPNoError;
}

AIErr EnableItem(AIMenuItemHandle item) { return SetEnabled(item, true, "EnableItem"); }

AIErr DisableItem(AIMenuItemHandle item) { return SetEnabled(item, false, "DisableItem"); }

// Any nonzero value counts as checked.
AIErr CheckItem(AIMenuItemHandle item, AIBoolean checked) {
  auto* record = H().Lookup<_AIMenuItem>(item, "CheckItem");
  if (!record) return kSPBadHandleError;
  record->checked = checked != 0;
  return kSPNoError;
}

// Stores the conditions under which an item is enabled; nothing is enabled or disabled here. The
// record is written after all checks have passed, so a refused call keeps the earlier conditions.
AIErr UpdateMenuItemAutomatically(AIMenuItemHandle item, int32_t action, int32_t ifObjectIsInArtwork,
                                  int32_t ifObjectIsNotInArtwork, int32_t ifObjectIsSelected,
                                  int32_t ifObjectIsNotSelected, int32_t ifIsTrue, int32_t ifIsNotTrue) {
  auto* record = H().Lookup<_AIMenuItem>(item, "UpdateMenuItemAutomatically");
  if (!record) return kSPBadHandleError;
  // Gathered so that the test for "all zero" and the check of the single values can run over the
  // same list.
  const int32_t objects[] = {ifObjectIsInArtwork, ifObjectIsNotInArtwork, ifObjectIsSelected, ifObjectIsNotSelected};
  // Six zero conditions switch the automatic behavior off. This comes before the check of action,
  // so action may then have any value.
  if (std::all_of(std::begin(objects), std::end(objects), [](int32_t c) { return c == 0; }) && ifIsTrue == 0 &&
      ifIsNotTrue == 0) {
    // A default record replaces the old one, which drops the action together with the conditions.
    record->autoEnabling = MenuAutoEnabling{};
    H().Log("autoEnabling " + record->name + " off");
    return kSPNoError;
  }
  if (action != kAutoEnableMenuItemAction) {
    H().Violation("UpdateMenuItemAutomatically: action " + std::to_string(action) + " is not one this host knows");
    return kSPBadParameterError;
  }
  // The kinds of art in the document are not part of this host's menu model: only "any" is.
  for (int32_t condition : objects) {
    // Zero means the condition is not used. One other value is accepted, kIfAnyObjects, and the
    // first condition that is neither ends the call.
    if (condition != 0 && condition != kIfAnyObjects) {
      H().Violation("UpdateMenuItemAutomatically: object condition " + std::to_string(condition) +
                    " is not one this host knows");
      return kSPBadParameterError;
    }
  }
  // Masks out the one known condition and refuses whatever bits remain. Zero and kIfOpenDocument
  // pass; kIfOpenDocument combined with another bit does not.
  if ((ifIsTrue & ~kIfOpenDocument) != 0 || (ifIsNotTrue & ~kIfOpenDocument) != 0) {
    H().Violation("UpdateMenuItemAutomatically: state conditions " + std::to_string(ifIsTrue) + ", " +
                  std::to_string(ifIsNotTrue) + " are not ones this host knows");
    return kSPBadParameterError;
  }
  // The values are matched to the members by position, so their order here has to follow the
  // declaration of MenuAutoEnabling.
  record->autoEnabling =
      MenuAutoEnabling{action,   ifObjectIsInArtwork, ifObjectIsNotInArtwork, ifObjectIsSelected, ifObjectIsNotSelected,
                       ifIsTrue, ifIsNotTrue};
  H().Log("autoEnabling " + record->name + " " + std::to_string(ifIsTrue) + " " + std::to_string(ifIsNotTrue));
  return kSPNoError;
}

AIErr GetItemMenuGroup(AIMenuItemHandle item, AIMenuGroup* group) {
  return WithRecord<_AIMenuItem>(item, "GetItemMenuGroup", group, [&](_AIMenuItem* record) {
    *group = record->group;
    return kSPNoError;
  });
}

// Gives the size of the list GetNthMenuItem indexes, so a caller can loop from 0 to count - 1.
AIErr CountMenuItems(int32_t* count) {
  if (!Required(count, "CountMenuItems")) return kSPBadParameterError;
  *count = static_cast<int32_t>(H().Menus().AllItems().size());
  return kSPNoError;
}

AIErr GetNthMenuItem(int32_t n, AIMenuItemHandle* item) {
  if (!Required(item, "GetNthMenuItem")) return kSPBadParameterError;
  const auto& all = H().Menus().AllItems();
  // An index out of range is refused without a Violation, unlike a null argument in AddMenuItem.
  // The out handle is not written in that case.
  if (n < 0 || n >= static_cast<int32_t>(all.size())) return kSPBadParameterError;
  *item = all[n];
  return kSPNoError;
}

// Accepts this plug-in's own items only; the host's items are refused and reported.
AIErr RemoveMenuItem(AIMenuItemHandle item) {
  auto* record = H().Lookup<_AIMenuItem>(item, "RemoveMenuItem");
  if (!record) return kSPBadHandleError;
  if (!record->ofThisPlugin) {
    H().Violation("RemoveMenuItem: the item '" + record->name + "' is not this plug-in's");
    return kSPBadParameterError;
  }
  // Logged before the removal, while the record's name can still be read.
  H().Log("removeMenuItem " + record->name);
  H().Menus().RemoveWithContents(record);
  return kSPNoError;
}

// Places a new group next to an existing one. Its counterpart AddMenuGroupAsSubMenu hangs the
// group on an item instead.
AIErr AddMenuGroup(const char* name, AIMenuGroupOption options, const char* nearGroup, AIMenuGroup* group) {
  if (!name || !nearGroup || !group) {
    H().Violation("AddMenuGroup: null argument");
    return kSPBadParameterError;
  }
  *group = nullptr;
  // Group names are unique, since FindGroup looks groups up by name alone. A taken name has its
  // own error code and is not reported as a violation, so a plug-in can test for it.
  if (H().Menus().FindGroup(name)) return kAIMenuGroupExistsError;
  // The neighbour is required: an unknown name is an error, with no fallback to some default
  // place.
  _AIMenuGroup* neighbour = H().Menus().FindGroup(nearGroup);
  if (!neighbour) {
    H().Violation(std::string("AddMenuGroup: no menu group named '") + nearGroup + "'");
    return kSPNotFoundError;
  }
  *group = H().Menus().NewGroup(name, options, nullptr, neighbour);
  return kSPNoError;
}

// Passes the item as carrier and no neighbour to NewGroup, the reverse of what AddMenuGroup does.
AIErr AddMenuGroupAsSubMenu(const char* name, AIMenuGroupOption options, AIMenuItemHandle menuItem,
                            AIMenuGroup* group) {
  if (!name || !group) {
    H().Violation("AddMenuGroupAsSubMenu: null argument");
    return kSPBadParameterError;
  }
  *group = nullptr;
  auto* carrier = H().Lookup<_AIMenuItem>(menuItem, "AddMenuGroupAsSubMenu");
  if (!carrier) return kSPBadHandleError;
  if (H().Menus().FindGroup(name)) return kAIMenuGroupExistsError;
  // The pointer alone does not decide: a sub-menu that is no longer alive may still be linked
  // here, and the item can then take a new one.
  if (carrier->subMenu && carrier->subMenu->alive) {
    H().Violation("AddMenuGroupAsSubMenu: the item '" + carrier->name + "' carries a sub-menu already");
    return kSPBadParameterError;
  }
  *group = H().Menus().NewGroup(name, options, carrier, nullptr);
  return kSPNoError;
}

// As with GetMenuItemName, the pointer leads into the record and is not the caller's to free.
AIErr GetMenuGroupName(AIMenuGroup group, const char** name) {
  return WithRecord<_AIMenuGroup>(group, "GetMenuGroupName", name, [&](_AIMenuGroup* record) {
    *name = record->name.c_str();
    return kSPNoError;
  });
}

AIErr CountMenuGroups(int32_t* count) {
  if (!Required(count, "CountMenuGroups")) return kSPBadParameterError;
  *count = static_cast<int32_t>(H().Menus().AllGroups().size());
  return kSPNoError;
}

// Indexes the list whose size CountMenuGroups reports; with four groups, 3 is the last valid
// index.
AIErr GetNthMenuGroup(int32_t n, AIMenuGroup* group) {
  if (!Required(group, "GetNthMenuGroup")) return kSPBadParameterError;
  const auto& all = H().Menus().AllGroups();
  if (n < 0 || n >= static_cast<int32_t>(all.size())) return kSPBadParameterError;
  *group = all[n];
  return kSPNoError;
}

// Matched to AIMenuSuite by position, so the order must follow that declaration.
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

// The row keeps the address of a table with static storage, which stays valid for the life of the
// program.
std::vector<SuiteRow> MenuSuiteRows() { return {{kAIMenuSuite, &kMenu}}; }

}  // namespace kerbix_host
