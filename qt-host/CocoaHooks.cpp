/*
 * Adds methods to Qt's Cocoa view and panel classes at run time, so that edit commands and
 * shortcuts reach Qt widgets and modal panels keep their level. InstallCocoaHooks walks HookTable
 * and saves the inherited setLevel: implementation, to which QNSPanel_setLevel forwards. Undo and
 * redo pass through UndoOrRedo, which asks UndoRedoTarget for a widget and falls back to the
 * host's menu. The shortcut hook uses the same target, so both act on one widget.
 */
#include "CocoaHooks.h"

#include <string>
#include <vector>

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>
#include <QWindow>

#include "CocoaRuntime.h"
#include "SystemLog.h"
#include "SystemVersion.h"
#include "VOADM_Assert.h"
#include "VOADM_Properties.h"

namespace VOADMQtManager {

namespace appkit = platform::appkit;
namespace objc = platform::objc;

namespace {

using SetLevelFunction = void (*)(appkit::Window*, const char*, int);

// Null until InstallCocoaHooks finds the inherited method; a non-null value also marks that hook
// as already handled.
SetLevelFunction gInheritedSetLevel = nullptr;

// The types string tells the Objective-C runtime the signature and must match the implementation:
// "v@:@" is a void method with self, selector and one object.
struct Hook {
  const char* className;
  const char* selector;
  const char* types;
  objc::Implementation implementation;
};

const std::vector<Hook>& HookTable() {
  static const std::vector<Hook> table = [] {
    // The setLevel: entry must stay last, because pop_back below removes whatever stands at the
    // end on systems before 10.12.
    std::vector<Hook> hooks = {
        {"QNSView", "undo:", "v@:@", reinterpret_cast<objc::Implementation>(&QNSView_undo)},
        {"QNSView", "redo:", "v@:@", reinterpret_cast<objc::Implementation>(&QNSView_redo)},
        {"QNSView", "cancel:", "v@:@", reinterpret_cast<objc::Implementation>(&QNSView_cancel)},
        {"QNSView", "qt_shouldPerformKeyEquivalent:keyModifiers:", "B@:iI",
         reinterpret_cast<objc::Implementation>(&QNSView_qt_shouldPerformKeyEquivalent)},
        {"QNSPanel", "setLevel:", "v@:i", reinterpret_cast<objc::Implementation>(&QNSPanel_setLevel)},
    };
    // Older systems keep modal panels above the host by themselves.
    if (!platform::RunningSystemVersion().AtLeast(10, 12)) hooks.pop_back();
    return hooks;
  }();
  return table;
}

// Only top-level widgets are compared, so the window of an embedded native child gives null.
QWidget* WidgetOfWindow(QWindow* window) {
  if (!window) return nullptr;
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (widget->windowHandle() == window) return widget;
  return nullptr;
}

// A spin box keeps its lineEdit() protected, so its editor is looked up as a child. A null widget
// gives null, which UndoOrRedo relies on when there is no target.
QLineEdit* LineEditOf(QWidget* widget) {
  if (auto* edit = qobject_cast<QLineEdit*>(widget)) return edit;
  if (qobject_cast<QAbstractSpinBox*>(widget)) return widget->findChild<QLineEdit*>();
  if (auto* combo = qobject_cast<QComboBox*>(widget)) return combo->isEditable() ? combo->lineEdit() : nullptr;
  return nullptr;
}

void UndoOrRedo(appkit::View* view, bool redo) {
  // Only a view that answers qt_qwindow is taken for one of Qt's; for others neither Qt nor the
  // host's menu is called.
  if (!view || !objc::RespondsToSelector(view->isa, "qt_qwindow")) return;
  QWidget* target = UndoRedoTarget(view);
  QWidget* receiver = nullptr;
  if (QLineEdit* edit = LineEditOf(target)) {
    // With no history the receiver stays null, and the command goes on to the host.
    if (redo ? edit->isRedoAvailable() : edit->isUndoAvailable()) receiver = edit;
  } else if (auto* text = qobject_cast<QTextEdit*>(target)) {
    if (redo ? text->document()->isRedoAvailable() : text->document()->isUndoAvailable()) receiver = text;
  } else if (auto* plain = qobject_cast<QPlainTextEdit*>(target)) {
    // A widget with this property gets the key without a check of its history, and its acceptance
    // of the event decides.
    if (redo ? plain->document()->isRedoAvailable() : plain->document()->isUndoAvailable()) receiver = plain;
  } else if (target && target->property(qVOADM::property::kBypassUndoRedoWidget).toBool()) {
    receiver = target;
  }
  bool accepted = false;
  if (receiver) {
    // On macOS Qt's ControlModifier stands for the Command key, so this is Command-Z, or
    // Shift-Command-Z for redo.
    Qt::KeyboardModifiers modifiers = Qt::ControlModifier;
    if (redo) modifiers |= Qt::ShiftModifier;
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Z, modifiers);
    QCoreApplication::sendEvent(receiver, &press);
    accepted = press.isAccepted();
  }
  if (accepted) return;
  // Nothing in Qt to undo: the host's Edit menu (index 2) does it, except above a modal dialog.
  if (view->window && view->window->level == appkit::kModalPanelWindowLevel) return;
  appkit::PerformMainMenuAction(2, redo ? 1 : 0);
}

}  // namespace

bool InstallCocoaHooks() {
  for (const Hook& hook : HookTable()) {
    objc::Class* cls = objc::LookUpClass(hook.className);
    if (!cls) {
      platform::SystemLog("Not able to find class %s.", hook.className);
      continue;
    }
    // An inherited method counts as a response too. That is expected for setLevel: the first time;
    // any other match is logged and skipped, so existing methods are not replaced.
    if (objc::RespondsToSelector(cls, hook.selector)) {
      bool inheritedLevel = std::string(hook.selector) == "setLevel:" && !gInheritedSetLevel;
      if (!inheritedLevel) {
        platform::SystemLog("selector '%s' of class %s already exists.", hook.selector, hook.className);
        continue;
      }
      // Must be read before AddMethod: afterwards the lookup would find the hook itself, and
      // forwarding would never end.
      gInheritedSetLevel = reinterpret_cast<SetLevelFunction>(objc::MethodImplementation(cls, hook.selector));
    }
    bool result = objc::AddMethod(cls, hook.selector, hook.implementation, hook.types);
    VOADM_ASSERT(result && "Failed to install Cocoa hook methods. Check if it already exists, Developer!", "CocoaHooks");
  }
  return true;
}

bool RemoveCocoaHooks() { return true; }

// A modal dialog comes first, so a focused widget behind it is not reached; without a focus widget
// the dialog itself is the target. The view's own window serves only when Qt has no focus at all.
QWidget* UndoRedoTarget(appkit::View* view) {
  if (QWidget* modal = QApplication::activeModalWidget()) return modal->focusWidget() ? modal->focusWidget() : modal;
  if (QWidget* focus = QApplication::focusWidget()) return focus;
  return view ? WidgetOfWindow(static_cast<QWindow*>(view->toolkitWindow)) : nullptr;
}

void QNSView_undo(appkit::View* self, const char*, void*) { UndoOrRedo(self, false); }

void QNSView_redo(appkit::View* self, const char*, void*) { UndoOrRedo(self, true); }

// The cancel action ends in the Qt view.
void QNSView_cancel(appkit::View*, const char*, void*) {}

bool QNSView_qt_shouldPerformKeyEquivalent(appkit::View* self, const char*, int character, unsigned modifierFlags) {
  // Other flags, such as Caps Lock, are masked out first. Command must then be the sole key held:
  // Shift-Command-C answers false.
  const unsigned held = modifierFlags & (appkit::kShiftKeyMask | appkit::kControlKeyMask | appkit::kOptionKeyMask |
                                         appkit::kCommandKeyMask);
  if (held != appkit::kCommandKeyMask) return false;
  if (character != 'A' && character != 'C' && character != 'V' && character != 'X') return false;
  QWidget* target = UndoRedoTarget(self);
  if (!target) return false;
  // Tested before the editor types, so the property wins even on a read-only editor.
  if (target->property(qVOADM::property::kCopyableWidget).toBool()) return true;
  if (auto* edit = qobject_cast<QLineEdit*>(target)) return !edit->isReadOnly();
  if (auto* spin = qobject_cast<QAbstractSpinBox*>(target)) return !spin->isReadOnly();
  if (auto* text = qobject_cast<QTextEdit*>(target)) return !text->isReadOnly();
  if (auto* plain = qobject_cast<QPlainTextEdit*>(target)) return !plain->isReadOnly();
  if (auto* combo = qobject_cast<QComboBox*>(target)) return combo->isEditable();
  return false;
}

// Raises the level but does not lower it: a level at or above the modal one passes unchanged, as
// does that of a non-modal window or an inactive application.
void QNSPanel_setLevel(appkit::Window* self, const char* selector, int level) {
  if (!self) return;
  auto* window = static_cast<QWindow*>(self->toolkitWindow);
  if (level < appkit::kModalPanelWindowLevel && appkit::ApplicationIsActive() && window && window->isModal())
    level = appkit::kModalPanelWindowLevel;
  if (gInheritedSetLevel) gInheritedSetLevel(self, selector, level);
}

bool qAppMacEventFilter(void*, qintptr*) { return false; }

// The false answer lets Qt go on handling the event.
bool PluginNativeEventFilter::nativeEventFilter(const QByteArray&, void* message, qintptr* result) {
  qAppMacEventFilter(message, result);
  return false;
}

// One filter, built at the first call and shared by later ones; callers must not delete it.
PluginNativeEventFilter& NativeEventFilter() {
  static PluginNativeEventFilter filter;
  return filter;
}

}  // namespace VOADMQtManager
