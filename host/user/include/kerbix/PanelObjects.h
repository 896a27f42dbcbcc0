// The host's records behind panel, flyout menu and native view handles.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "AIPanelFlyoutMenu.h"
#include "kerbix/HandleTable.h"

struct _AIPanel;

struct _AIPanelFlyoutMenu : kerbix_host::HostObject {
  struct Item {
    uint32_t id = 0;
    std::string text;
    bool separator = false;
    bool enabled = true;
    int32_t mark = 0;
    _AIPanelFlyoutMenu* subMenu = nullptr;
  };
  std::vector<Item> items;
  std::vector<_AIPanel*> panels;  // the live panels that show it

  Item* Find(uint32_t id) {
    for (Item& item : items)
      if (item.id == id) return &item;
    return nullptr;
  }
};

// The native view of a panel: the plug-in's widget stands in it.
struct _AIPanelPlatformView : kerbix_host::HostObject {
  _AIPanel* panel = nullptr;
};

struct _AIPanel : kerbix_host::HostObject {
  std::string identifier, title;
  int16_t stateCount = 1, state = 1;
  AISize size{0, 0}, minimum{0, 0}, maximum{0, 0}, preferred{0, 0}, increments{0, 0};
  AIRealPoint position{0, 0};
  bool resizable = false;
  bool visible = false;
  bool shownBefore = false;  // laid out on its first showing
  AIPanelUserData userData = nullptr;
  _AIPanelFlyoutMenu* menu = nullptr;
  _AIPanelPlatformView* view = nullptr;
  std::vector<uint32_t> lightIcons, darkIcons;
  bool iconsArePNG = true;
  AIPanelSizeChangedNotifyProc sizeProc = nullptr;
  AIPanelVisibilityChangedNotifyProc visibilityProc = nullptr;
  AIPanelStateChangedNotifyProc stateProc = nullptr;
  AIPanelFlyoutMenuProc flyoutProc = nullptr;
  AIPanelFlyoutMenuPreVisibilityProc flyoutUpdateProc = nullptr;
};
