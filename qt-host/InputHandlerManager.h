// A registry of keyboard input handlers, fed by a monitor of the application's key events: keys
// become an input class and a code. The toolkit offers it; nothing in the program registers one.
#pragma once
#include <cstdint>

class QKeyEvent;

namespace VOADMQtManager {

class InputHandlerManager {
 public:
  using Handler = void (*)(uint32_t inputClass, uint32_t inputCode, void* userData);

  // Input classes.
  static constexpr uint32_t kModifierClass = 1;
  static constexpr uint32_t kNavigationClass = 2;
  static constexpr uint32_t kCommandClass = 4;
  static constexpr uint32_t kLetterClass = 8;
  static constexpr uint32_t kZoomClass = 16;
  // Modifier state bits, in the low bits of every code.
  static constexpr uint32_t kShiftState = 1, kOptionState = 2, kControlState = 4, kCommandState = 8, kSpaceState = 16;
  static constexpr uint32_t kKeyDown = 0x100, kKeyRepeat = 0x200, kRightHandKey = 0x400;

  // Neither the class mask nor the handler may be zero.
  static void RegisterKeyboardInputHandler(uint32_t classMask, Handler handler, void* userData);
  static void UnregisterKeyboardInputHandler(Handler handler, void* userData);
  // Calls, in registration order, every handler whose mask holds the class.
  static void HandleKeyboardInput(uint32_t inputClass, uint32_t inputCode);
  // 0 without Qt application or focus widget; 1 when the focus widget takes strong focus; else 2.
  static int GetFocusedQtWidgetType();
  static int HandlerCount();

  // The monitor of the application's key presses and releases.
  static void InstallInputHandler();
  static void UninstallInputHandler();
  // What the monitor does with one key event; never consumes it.
  static void MonitorKeyEvent(const QKeyEvent& event);
  static uint32_t ModifierState();
};

}  // namespace VOADMQtManager
