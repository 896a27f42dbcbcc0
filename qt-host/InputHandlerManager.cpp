/*
 * Turns the application's key events into class and code pairs and passes them to registered
 * handlers. KeyMonitor filters the events and gives each key once to MonitorKeyEvent, which
 * classifies it, updates the shared modifier state and calls HandleKeyboardInput. Registering a
 * handler also attaches the monitor to the running application. The events themselves are never
 * consumed.
 */
#include "InputHandlerManager.h"

#include <deque>

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

#include "VOADM_Assert.h"

namespace VOADMQtManager {
namespace {

// One handler with its mask of input classes, a bitwise combination; userData is passed back
// untouched and, with the handler, identifies the entry for removal.
struct Registration {
  uint32_t classMask;
  InputHandlerManager::Handler handler;
  void* userData;
};

std::deque<Registration>& Handlers() {
  static std::deque<Registration> handlers;
  return handlers;
}

// The modifier bits after the last key seen. It also remembers whether Space is held, which Qt
// does not report as a modifier.
uint32_t gModifierState = 0;

class KeyMonitor : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) return false;
    // A key goes to the focus widget first and on to its parents when it is not taken; the
    // system's monitor sees each key once.
    QWidget* focus = QApplication::focusWidget();
    auto* widget = qobject_cast<QWidget*>(watched);
    // Events on their way through a QWindow fail the cast and are skipped. Without a focus widget
    // the top-level widget's copy counts instead.
    if (widget && (widget == focus || (!focus && widget->isWindow())))
      InputHandlerManager::MonitorKeyEvent(*static_cast<QKeyEvent*>(event));
    return false;
  }
};

KeyMonitor* gMonitor = nullptr;
QPointer<QCoreApplication> gMonitoredApp;

// The system's Command key is Qt's Control modifier, its Control key Qt's Meta modifier.
uint32_t StateOf(const QKeyEvent& event) {
  Qt::KeyboardModifiers modifiers = event.modifiers();
  // Space is carried over from the previous state; the other bits are rebuilt from the event, so a
  // missed release corrects itself with the next key.
  uint32_t state = gModifierState & InputHandlerManager::kSpaceState;
  if (modifiers & Qt::ShiftModifier) state |= InputHandlerManager::kShiftState;
  if (modifiers & Qt::AltModifier) state |= InputHandlerManager::kOptionState;
  if (modifiers & Qt::MetaModifier) state |= InputHandlerManager::kControlState;
  if (modifiers & Qt::ControlModifier) state |= InputHandlerManager::kCommandState;
  return state;
}

bool IsRightHandModifier(const QKeyEvent& event) {
  // Qt's key code is the same for the left and right modifier, so the side has to be read from the
  // native key symbol.
  switch (event.nativeVirtualKey()) {
    case 0xffe2:  // right Shift
    case 0xffe4:  // right Control
    case 0xffe8:  // right Meta
    case 0xffea:  // right Alt
    case 0xffec:  // right Super
      return true;
    default:
      return false;
  }
}

// The key's class and table code; false for keys outside the table.
bool Classify(const QKeyEvent& event, uint32_t* inputClass, uint32_t* code) {
  using M = InputHandlerManager;
  struct Entry {
    int key;
    uint32_t inputClass, code;
  };
  // Return and Enter share a code on purpose of lookup, so handlers cannot tell them apart.
  static const Entry kTable[] = {
      {Qt::Key_Shift, M::kModifierClass, 1},    {Qt::Key_Meta, M::kModifierClass, 2},
      {Qt::Key_Alt, M::kModifierClass, 3},      {Qt::Key_Control, M::kModifierClass, 4},
      {Qt::Key_Space, M::kModifierClass, 5},    {Qt::Key_Left, M::kNavigationClass, 0x10},
      {Qt::Key_Right, M::kNavigationClass, 0x11}, {Qt::Key_Up, M::kNavigationClass, 0x12},
      {Qt::Key_Down, M::kNavigationClass, 0x13}, {Qt::Key_PageUp, M::kNavigationClass, 0x14},
      {Qt::Key_PageDown, M::kNavigationClass, 0x15}, {Qt::Key_Home, M::kNavigationClass, 0x16},
      {Qt::Key_End, M::kNavigationClass, 0x17}, {Qt::Key_Escape, M::kCommandClass, 0x20},
      {Qt::Key_Return, M::kCommandClass, 0x21}, {Qt::Key_Enter, M::kCommandClass, 0x21},
      {Qt::Key_Delete, M::kCommandClass, 0x22}, {Qt::Key_Backspace, M::kCommandClass, 0x23},
      {Qt::Key_Y, M::kLetterClass, 0x24},
  };
  // Tested ahead of the table because it depends on a modifier. A plain 0 is not in the table and
  // counts as unknown.
  if (event.key() == Qt::Key_0 && event.modifiers().testFlag(Qt::ControlModifier)) {
    *inputClass = M::kZoomClass;
    *code = 0x25;
    return true;
  }
  for (const Entry& entry : kTable)
    if (entry.key == event.key()) {
      *inputClass = entry.inputClass;
      *code = entry.code;
      return true;
    }
  return false;
}

}  // namespace

// Registering the same pair twice makes it run twice per key. Without an application the entry is
// still stored, and the monitor is attached by a later install call once there is one.
void InputHandlerManager::RegisterKeyboardInputHandler(uint32_t classMask, Handler handler, void* userData) {
  uint32_t inputClass = classMask;
  VOADM_ASSERT(inputClass, "InputHandlerManager");
  VOADM_ASSERT(handler, "InputHandlerManager");
  Handlers().push_back(Registration{classMask, handler, userData});
  InstallInputHandler();
}

// Removes all entries with this handler and user data, duplicates included; an unknown pair
// removes nothing.
void InputHandlerManager::UnregisterKeyboardInputHandler(Handler handler, void* userData) {
  std::deque<Registration>& handlers = Handlers();
  for (auto it = handlers.begin(); it != handlers.end();)
    it = it->handler == handler && it->userData == userData ? handlers.erase(it) : it + 1;
  UninstallInputHandler();
}

void InputHandlerManager::HandleKeyboardInput(uint32_t inputClass, uint32_t inputCode) {
  // A handler may register or unregister others; those present now are called.
  std::deque<Registration> handlers = Handlers();
  for (const Registration& r : handlers)
    if (r.classMask & inputClass) r.handler(inputClass, inputCode, r.userData);
}

int InputHandlerManager::GetFocusedQtWidgetType() {
  QWidget* focus = QCoreApplication::instance() ? QApplication::focusWidget() : nullptr;
  if (!focus) return 0;
  // Strong focus consists of several bits, so all must be present: a widget with wheel focus
  // contains them and gives 1, one with click focus alone gives 2.
  return (focus->focusPolicy() & Qt::StrongFocus) == Qt::StrongFocus ? 1 : 2;
}

int InputHandlerManager::HandlerCount() { return static_cast<int>(Handlers().size()); }

void InputHandlerManager::InstallInputHandler() {
  QCoreApplication* app = QCoreApplication::instance();
  if (!app || gMonitoredApp == app) return;
  if (!gMonitor) gMonitor = new KeyMonitor();  // kept for the process
  app->installEventFilter(gMonitor);
  gMonitoredApp = app;
}

void InputHandlerManager::UninstallInputHandler() {
  if (gMonitoredApp && gMonitor) gMonitoredApp->removeEventFilter(gMonitor);
  gMonitoredApp = nullptr;
}

uint32_t InputHandlerManager::ModifierState() { return gModifierState; }

// Sends a full code for a known key, or the bare modifier state, under the modifier class, when
// merely that state changed. An unknown key that leaves the modifiers alone calls no handler.
void InputHandlerManager::MonitorKeyEvent(const QKeyEvent& event) {
  bool down = event.type() == QEvent::KeyPress;
  uint32_t state = StateOf(event);
  uint32_t inputClass = 0, tableCode = 0;
  bool known = Classify(event, &inputClass, &tableCode);
  bool space = known && event.key() == Qt::Key_Space;
  // Space acts as a modifier, so its first press sets the bit and its release clears it. Its
  // repeats change nothing and are treated as unknown.
  if (space && !event.isAutoRepeat()) {
    state = down ? (state | kSpaceState) : (state & ~kSpaceState);
  } else if (space) {
    known = false;
  }
  // Keys typed into a text field are the field's; only the modifiers are followed then.
  if (known && inputClass != kZoomClass && GetFocusedQtWidgetType() != 2) known = false;
  if (!known) {
    if (state != gModifierState) {
      gModifierState = state;
      HandleKeyboardInput(kModifierClass, state);
    }
    return;
  }
  // The table code goes in the upper half, flags and modifier bits below. Pressing Left with Shift
  // held gives 0x100000 | 0x100 | 1 = 0x100101.
  uint32_t code = (tableCode << 16) | state;
  if (down) code |= kKeyDown;
  if (event.isAutoRepeat()) code |= kKeyRepeat;
  if (inputClass == kModifierClass && IsRightHandModifier(event)) code |= kRightHandKey;
  // Stored before the handlers run, so ModifierState agrees with the code they receive.
  gModifierState = state;
  HandleKeyboardInput(inputClass, code);
}

}  // namespace VOADMQtManager
