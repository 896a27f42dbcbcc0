// The host's dockable panels: the plug-in's panels with their titles, states, sizes and limits,
// icons, flyout menus and procedures, and the user's showing, hiding, resizing and picking. The
// widget that stands in a panel's native view is a top-level window the host shows and hides
// with its panel.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "AIPanel.h"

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

  // ---- the panel suite's side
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
  double uiScale_ = 1.0;
  bool refuses_ = false;
};

// "AI Panel Suite", "AI Panel Flyout Menu Suite", the panel and ui-flyout commands and the
// report's "panels"; later calls do nothing.
void RegisterPanelSuites();

}  // namespace kerbix_host
