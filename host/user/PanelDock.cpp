#include "kerbix/PanelDock.h"

#include <QApplication>
#include <QVariant>
#include <QWidget>
#include <algorithm>
#include <cmath>

#include "kerbix/AppState.h"
#include "kerbix/PanelObjects.h"
#include "kerbix/Host.h"

namespace kerbix_host {
namespace {

std::vector<FlyoutEntryInfo> Entries(const _AIPanelFlyoutMenu* menu, int depth = 0) {
  std::vector<FlyoutEntryInfo> out;
  if (!menu || !menu->alive || depth > 8) return out;  // a menu hung into itself ends here
  for (const auto& item : menu->items)
    out.push_back({item.id, item.text, item.separator, item.mark != 0, item.enabled, Entries(item.subMenu, depth + 1)});
  return out;
}

// The widget that stands in the panel's native view, if the plug-in made one.
QWidget* WidgetOf(const _AIPanel* panel) {
  if (!qApp || !panel->view) return nullptr;
  const auto wanted = static_cast<qulonglong>(reinterpret_cast<quintptr>(panel->view));
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    QVariant view = widget->property(kAIPanelViewProperty);
    if (view.isValid() && view.toULongLong() == wanted) return widget;
  }
  return nullptr;
}

double Clamp(double value, double minimum, double maximum) {
  if (maximum > 0) value = std::min(value, maximum);
  return std::max(value, minimum);
}

// A size the user drags to: within the limits, in whole steps above the minimum.
AISize Fitted(const _AIPanel& panel, AISize size) {
  double w = Clamp(size.width, panel.minimum.width, panel.maximum.width);
  double h = Clamp(size.height, panel.minimum.height, panel.maximum.height);
  if (panel.increments.height > 0)
    h = panel.minimum.height + std::floor((h - panel.minimum.height) / panel.increments.height) * panel.increments.height;
  return AISize{w, h};
}

std::vector<std::string> Split(const std::string& path) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (true) {
    size_t at = path.find('>', start);
    std::string part = path.substr(start, at == std::string::npos ? std::string::npos : at - start);
    part.erase(0, part.find_first_not_of(' '));
    part.erase(part.find_last_not_of(' ') + 1);
    parts.push_back(part);
    if (at == std::string::npos) return parts;
    start = at + 1;
  }
}

nlohmann::ordered_json EntriesJson(const std::vector<FlyoutEntryInfo>& entries) {
  auto out = nlohmann::ordered_json::array();
  for (const FlyoutEntryInfo& e : entries) {
    nlohmann::ordered_json entry = {{"id", e.id}, {"text", e.separator ? "-" : e.text}, {"checked", e.checked},
                                    {"enabled", e.enabled}};
    if (!e.subMenu.empty()) entry["entries"] = EntriesJson(e.subMenu);
    out.push_back(entry);
  }
  return out;
}

}  // namespace

_AIPanel* PanelDock::NewPanel(const std::string& identifier) {
  auto* panel = host_.Make<_AIPanel>();
  panel->identifier = identifier;
  panel->view = host_.Make<_AIPanelPlatformView>();
  panel->view->panel = panel;
  panels_.push_back(panel);
  byIdentifier_.emplace(identifier, panel);
  return panel;
}

_AIPanel* PanelDock::FindByIdentifier(const std::string& identifier) const {
  auto it = byIdentifier_.find(identifier);
  return it == byIdentifier_.end() ? nullptr : it->second;
}

void PanelDock::Remove(_AIPanel* panel) {
  SetFlyoutMenu(panel, nullptr);
  host_.Dispose(panel->view);
  host_.Dispose(panel);
  panels_.erase(std::remove(panels_.begin(), panels_.end(), panel), panels_.end());
  auto it = byIdentifier_.find(panel->identifier);
  if (it != byIdentifier_.end() && it->second == panel) byIdentifier_.erase(it);
}

void PanelDock::SetFlyoutMenu(_AIPanel* panel, _AIPanelFlyoutMenu* menu) {
  if (panel->menu) {
    auto& shown = panel->menu->panels;
    shown.erase(std::remove(shown.begin(), shown.end(), panel), shown.end());
  }
  panel->menu = menu;
  if (menu) menu->panels.push_back(panel);
}

void PanelDock::FlyoutMenuGone(_AIPanelFlyoutMenu* menu) {
  for (_AIPanel* panel : menu->panels) panel->menu = nullptr;
  menu->panels.clear();
  host_.Dispose(menu);
}

void PanelDock::Report(nlohmann::ordered_json& report) const {
  auto panels = nlohmann::ordered_json::array();
  for (const PanelInfo& p : All())
    panels.push_back({{"title", p.title}, {"visible", p.visible}, {"state", p.state}, {"width", p.size.width},
                      {"height", p.size.height}, {"flyout", EntriesJson(p.flyout)}});
  report["panels"] = panels;
}

std::vector<PanelInfo> PanelDock::All() const {
  std::vector<PanelInfo> out;
  for (const _AIPanel* p : panels_)
    out.push_back({p->identifier, p->title, p->visible, p->state, p->stateCount, p->size, p->minimum, p->maximum,
                   p->preferred, p->increments, p->position, p->lightIcons, p->darkIcons, p->iconsArePNG,
                   Entries(p->menu)});
  return out;
}

AIPanelRef PanelDock::Find(const std::string& title, std::string* error) const {
  std::vector<_AIPanel*> found;
  std::string known;
  // The person reads the panel menu for the title.
  for (_AIPanel* p : panels_) {
    known += (known.empty() ? "" : ", ") + ("'" + p->title + "'");
    if (p->title == title) found.push_back(p);
  }
  if (found.size() == 1) return found.front();
  if (error) {
    if (found.empty()) *error = "no such panel: " + title + (known.empty() ? "" : " (panels: " + known + ")");
    else *error = std::to_string(found.size()) + " panels are titled '" + title + "'";
  }
  return nullptr;
}

void PanelDock::CallProcedure(AIPanelRef panel, const char* which, const std::function<void()>& call) {
  host_.Log(std::string("panel ") + which + " " + panel->title);
  int contexts = host_.App().ContextDepth();
  host_.RunPluginCall(call);
  if (host_.App().ContextDepth() != contexts)
    host_.Violation(std::string("panel procedure ") + which + " of '" + panel->title +
                    "' left the application context unbalanced");
}

void PanelDock::SetVisible(AIPanelRef panel, bool visible) {
  if (panel->visible == visible) return;
  panel->visible = visible;
  if (visible && panel->size.width <= 0 && panel->size.height <= 0)
    panel->size = panel->preferred.width > 0 ? panel->preferred : panel->minimum;
  if (QWidget* widget = WidgetOf(panel)) {
    widget->setWindowTitle(QString::fromStdString(panel->title));
    widget->setVisible(visible);
  }
  if (panel->visibilityProc) {
    auto proc = panel->visibilityProc;
    CallProcedure(panel, "visibility", [=] { proc(panel, visible); });
  }
  // A panel that appears for the first time is laid out at its size.
  if (visible && !panel->shownBefore && panel->alive) {
    panel->shownBefore = true;
    if (panel->sizeProc) {
      auto proc = panel->sizeProc;
      CallProcedure(panel, "size", [=] { proc(panel); });
    }
  }
}

void PanelDock::SetSize(AIPanelRef panel, AISize size) {
  if (panel->size.width == size.width && panel->size.height == size.height) return;
  panel->size = size;
  if (panel->sizeProc) {
    auto proc = panel->sizeProc;
    CallProcedure(panel, "size", [=] { proc(panel); });
  }
}

bool PanelDock::ShowByUser(const std::string& title, bool show, std::string* error) {
  AIPanelRef panel = Find(title, error);
  if (!panel) return false;
  SetVisible(panel, show);
  return true;
}

bool PanelDock::ResizeByUser(const std::string& title, AISize size, std::string* error) {
  AIPanelRef panel = Find(title, error);
  if (!panel) return false;
  if (!panel->resizable) {
    if (error) *error = "the panel '" + title + "' cannot be resized";
    return false;
  }
  SetSize(panel, Fitted(*panel, size));
  return true;
}

bool PanelDock::ChangeStateByUser(const std::string& title, int16_t state, std::string* error) {
  AIPanelRef panel = Find(title, error);
  if (!panel) return false;
  if (state < 1 || state > panel->stateCount) {
    if (error) *error = "the panel '" + title + "' has " + std::to_string(panel->stateCount) + " state(s)";
    return false;
  }
  if (state == panel->state) return true;
  panel->state = state;
  if (panel->stateProc) {
    auto proc = panel->stateProc;
    CallProcedure(panel, "state", [=] { proc(panel, state); });
  }
  return true;
}

bool PanelDock::PickFlyout(const std::string& window, const std::string& entry, std::string* error) {
  AIPanelRef panel = Find(window, error);
  if (!panel) return false;
  if (!panel->visible || !panel->menu || !panel->menu->alive) {
    if (error) *error = "the panel '" + window + "' " + (panel->visible ? "has no flyout menu" : "is not shown");
    return false;
  }
  // The plug-in updates its entries before the menu opens.
  if (panel->flyoutUpdateProc) {
    auto proc = panel->flyoutUpdateProc;
    CallProcedure(panel, "flyout-update", [=] { proc(panel); });
  }
  _AIPanelFlyoutMenu* menu = panel->menu;
  const _AIPanelFlyoutMenu::Item* found = nullptr;
  std::vector<std::string> path = Split(entry);
  for (size_t level = 0; level < path.size(); ++level) {
    found = nullptr;
    if (!menu || !menu->alive) break;
    for (const auto& item : menu->items)
      if (!item.separator && item.text == path[level]) found = &item;
    if (!found) break;
    menu = found->subMenu;
    if (level + 1 < path.size() && !menu) {
      found = nullptr;
      break;
    }
  }
  if (!found) {
    if (error) *error = "the flyout menu of '" + window + "' has no entry '" + entry + "'";
    return false;
  }
  if (!found->enabled) {
    if (error) *error = "the flyout entry '" + entry + "' of '" + window + "' is disabled";
    return false;
  }
  if (panel->flyoutProc) {
    auto proc = panel->flyoutProc;
    uint32_t id = found->id;
    CallProcedure(panel, "flyout", [=] { proc(panel, id); });
  }
  return true;
}

}  // namespace kerbix_host
