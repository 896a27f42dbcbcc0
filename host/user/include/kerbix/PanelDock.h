// The host's dockable panels: the plug-in's panels with their titles, states, sizes and limits,
// icons, flyout menus and procedures, and the user's showing, hiding, resizing and picking. The
// widget that stands in a panel's native view is a top-level window the host shows and hides
// with its panel.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "AIPanel.h"

struct _AIPanel;
struct _AIPanelFlyoutMenu;

namespace kerbix_host {

class Host;

// A flyout menu entry as the user sees it; a separator has an empty text.
struct FlyoutEntryInfo {
  uint32_t id;
  std::string text;
  bool separator, checked, enabled;
  std::vector<FlyoutEntryInfo> subMenu;
};

struct PanelInfo {
  std::string identifier, title;
  bool visible;
  int16_t state, stateCount;
  AISize size, minimum, maximum, preferred, increments;
  AIRealPoint position;
  std::vector<uint32_t> lightIcons, darkIcons;
  bool iconsArePNG;
  std::vector<FlyoutEntryInfo> flyout;
};

class PanelDock {
 public:
  explicit PanelDock(Host& host) : host_(host) {}

  // The plug-in's live panels, in the order they were created.
  std::vector<PanelInfo> All() const;
  // The user shows or hides the panel titled so from the host's panel menu.
  bool ShowByUser(const std::string& title, bool show, std::string* error);
  // The user drags the panel to a new size (kept within its limits and steps) / picks a state.
  bool ResizeByUser(const std::string& title, AISize size, std::string* error);
  bool ChangeStateByUser(const std::string& title, int16_t state, std::string* error);
  // The user opens the flyout menu of the panel titled window and picks the entry; "A > B" is
  // the entry B of the sub-menu of A.
  bool PickFlyout(const std::string& window, const std::string& entry, std::string* error);

  // The host's interface scale factor ("AI User Suite"); 1 unless set.
  double UIScaleFactor() const { return uiScale_; }
  void SetUIScaleFactor(double scale) { uiScale_ = scale; }
  // The panel suite refuses to create panels from now on (to test a failed creation).
  void SetRefusesPanels(bool refuses) { refuses_ = refuses; }
  bool RefusesPanels() const { return refuses_; }

  // The report's "panels".
  void Report(nlohmann::ordered_json& report) const;

  // ---- the panel suite's side
  // A new panel of that identifier, with its native view, in the dock / the one of that
  // identifier, or null / the panel and its view gone.
  _AIPanel* NewPanel(const std::string& identifier);
  _AIPanel* FindByIdentifier(const std::string& identifier) const;
  void Remove(_AIPanel* panel);
  // The panel shows that flyout menu (null: none) / the menu is gone, and with it from its panels.
  void SetFlyoutMenu(_AIPanel* panel, _AIPanelFlyoutMenu* menu);
  void FlyoutMenuGone(_AIPanelFlyoutMenu* menu);
  // Shows or hides the panel and its widget; the visibility procedure hears of a change.
  void SetVisible(AIPanelRef panel, bool visible);
  // A new size; the size procedure hears of a change.
  void SetSize(AIPanelRef panel, AISize size);
  // Runs one of the panel's procedures as the host's events reach the plug-in; a procedure that
  // leaves the application context unbalanced is a violation.
  void CallProcedure(AIPanelRef panel, const char* which, const std::function<void()>& call);

 private:
  AIPanelRef Find(const std::string& title, std::string* error) const;

  Host& host_;
  std::vector<_AIPanel*> panels_;  // live, in the order they were created
  std::map<std::string, _AIPanel*> byIdentifier_;
  double uiScale_ = 1.0;
  bool refuses_ = false;
};

}  // namespace kerbix_host
