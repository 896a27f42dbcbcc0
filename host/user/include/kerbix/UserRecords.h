// The records behind the menu and tool handles the host gives the plug-in.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "kerbix/HandleTable.h"

struct _AIMenuGroup;

// How the host enables an item by itself; no rule while action is 0.
struct MenuAutoEnabling {
  int32_t action = 0;
  int32_t inArtwork = 0, notInArtwork = 0, selected = 0, notSelected = 0;
  int32_t ifTrue = 0, ifNotTrue = 0;
};

struct _AIMenuItem : kerbix_host::HostObject {
  std::string name, text;
  _AIMenuGroup* group = nullptr;
  int32_t options = 0;
  bool enabled = true;
  bool checked = false;
  bool ofThisPlugin = true;  // false for the items of the host and of other plug-ins
  MenuAutoEnabling autoEnabling;
  _AIMenuGroup* subMenu = nullptr;  // the group it carries, if any
};

struct _AIMenuGroup : kerbix_host::HostObject {
  std::string name;
  int32_t options = 0;
  _AIMenuItem* carrier = nullptr;   // the item whose sub-menu it is
  _AIMenuGroup* near = nullptr;     // the group it is shown after
  std::vector<_AIMenuItem*> items;  // its live items, in the order they were added
  std::vector<_AIMenuGroup*> shownAfter;  // live groups near it, in the order they were added
};

struct _AITool : kerbix_host::HostObject {
  std::string name, title, tooltip;
  int32_t number = 0;
  int32_t group = 0, set = 0;  // the numbers of the first tools of its group and of its tool set
  int32_t options = 0;
  int32_t normalIcon = 0, darkIcon = 0, iconType = 0;
  std::vector<int32_t> infoVars;
  bool ofThisPlugin = true;  // false for the host's own tools
};

namespace kerbix_host {

// Whether the rule enables its item now; documentOpen is the host's one state it depends on.
bool AutoEnablingHolds(const MenuAutoEnabling& rule, bool documentOpen);

}  // namespace kerbix_host
