// The system's windows, views and application menu, as far as the plug-in's user interface
// toolkit reaches into them.
#pragma once
#include <utility>
#include <vector>

#include "CocoaRuntime.h"

namespace platform {
namespace appkit {

// Window levels: the normal level and the one of modal panels, which float above the host.
constexpr int kNormalWindowLevel = 0;
constexpr int kModalPanelWindowLevel = 8;

// Style-mask bits and animation behaviours of a window.
constexpr unsigned kClosableWindowMask = 1u << 1;
constexpr unsigned kMiniaturizableWindowMask = 1u << 2;
constexpr unsigned kResizableWindowMask = 1u << 3;
constexpr int kWindowAnimationDefault = 0;
constexpr int kWindowAnimationNone = 2;

// Modifier flags of key events.
constexpr unsigned kShiftKeyMask = 1u << 17;
constexpr unsigned kControlKeyMask = 1u << 18;
constexpr unsigned kOptionKeyMask = 1u << 19;
constexpr unsigned kCommandKeyMask = 1u << 20;

// A native window and a native view, each with its class and the toolkit window it shows.
struct Window {
  objc::Class* isa = nullptr;
  void* toolkitWindow = nullptr;
  int level = kNormalWindowLevel;
  unsigned styleMask = kClosableWindowMask | kMiniaturizableWindowMask;
  int animationBehavior = kWindowAnimationDefault;
  bool standardButtonsHidden = false;
};

struct View {
  objc::Class* isa = nullptr;
  void* toolkitWindow = nullptr;
  Window* window = nullptr;
};

// Whether the application (the host) is the active one; the stand-in host always is.
bool ApplicationIsActive();

// Has the item subIndex of the submenu at index of the application's main menu perform its
// action. The host's menu bar is the host's own; here each request is kept so the process can
// read back which menu actions it asked for.
void PerformMainMenuAction(int index, int subIndex);
std::vector<std::pair<int, int>> PerformedMainMenuActions();
void ClearPerformedMainMenuActions();

}  // namespace appkit
}  // namespace platform
