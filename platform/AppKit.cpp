/*
 * Logs requested main menu actions as index pairs in one list shared by the whole process; no
 * action runs, and readers get a copy that later requests leave unchanged.
 */
#include "AppKit.h"

namespace platform {
namespace appkit {
namespace {

std::vector<std::pair<int, int>>& Performed() {
  static std::vector<std::pair<int, int>> performed;
  return performed;
}

}  // namespace

bool ApplicationIsActive() { return true; }

void PerformMainMenuAction(int index, int subIndex) { Performed().emplace_back(index, subIndex); }

std::vector<std::pair<int, int>> PerformedMainMenuActions() { return Performed(); }

void ClearPerformedMainMenuActions() { Performed().clear(); }

}  // namespace appkit
}  // namespace platform
