#include "Qel_AIMenu.h"

#include <algorithm>
#include <cstring>

#include "FrameworkErrors.h"
#include "Qel_AIPlugin.h"

Qel_AIMenu::Qel_AIMenu(Qel_AIPlugin* plugin) : fPlugin(plugin) {}

Qel_AIMenu::Qel_AIMenu(AIMenuItemHandle handle) : fHandle(handle) {}

Qel_AIMenu::~Qel_AIMenu() {
  if (fPlugin) fPlugin->RemoveHandler(this);
}

AIErr Qel_AIMenu::GoMenuItem(AIMenuMessage*) { return 0; }

AIErr Qel_AIMenu::UpdateMenuItem(AIMenuMessage*) { return 0; }

Qel_AIMenuHandler::Qel_AIMenuHandler() = default;

Qel_AIMenuHandler::~Qel_AIMenuHandler() {
  while (!fItems.empty()) {
    Qel_AIMenu* first = fItems.front();
    delete first;
    fItems.erase(std::remove(fItems.begin(), fItems.end(), first), fItems.end());
  }
}

AIErr Qel_AIMenuHandler::AddMenuItem(Qel_AIMenu& item) {
  if (std::find(fItems.begin(), fItems.end(), &item) == fItems.end()) fItems.push_back(&item);
  return 0;
}

AIErr Qel_AIMenuHandler::RemoveMenuItem(Qel_AIMenu* item) {
  auto it = std::find(fItems.begin(), fItems.end(), item);
  if (it == fItems.end()) return kQelMenuNotRegisteredErr;
  fItems.erase(it);
  return 0;
}

AIErr Qel_AIMenuHandler::AIMessageHandler(const char* caller, const char* selector, void* message) {
  if (!caller || !selector || !message || std::strcmp(caller, kCallerAIMenu) != 0) return 0;
  auto* msg = static_cast<AIMenuMessage*>(message);
  for (Qel_AIMenu* item : fItems) {
    if (!item->GetAIMenuItemHandle() || item->GetAIMenuItemHandle() != msg->menuItem) continue;
    if (std::strcmp(selector, kSelectorAIGoMenuItem) == 0) return item->GoMenuItem(msg);
    if (std::strcmp(selector, kSelectorAIUpdateMenuItem) == 0) return item->UpdateMenuItem(msg);
    return 0;
  }
  return 0;
}
