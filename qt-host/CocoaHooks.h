// Methods the toolkit adds to Qt's native view and panel classes: undo and redo that reach the
// focused Qt text field before the host's Edit menu, cancel, the key-equivalent answer, and the
// window level that keeps modal dialogs above the host. Also the native event filter the toolkit
// offers but does not install.
#pragma once
#include <QAbstractNativeEventFilter>

#include "AppKit.h"

class QWidget;

namespace VOADMQtManager {

// Adds the hook methods to the classes that exist; logs missing classes and methods already
// there. Returns true.
bool InstallCocoaHooks();
// Does nothing; returns true.
bool RemoveCocoaHooks();

// The hook bodies, in the form the runtime calls them.
void QNSView_undo(platform::appkit::View* self, const char* selector, void* sender);
void QNSView_redo(platform::appkit::View* self, const char* selector, void* sender);
void QNSView_cancel(platform::appkit::View* self, const char* selector, void* sender);
bool QNSView_qt_shouldPerformKeyEquivalent(platform::appkit::View* self, const char* selector, int character,
                                           unsigned modifierFlags);
void QNSPanel_setLevel(platform::appkit::Window* self, const char* selector, int level);

// The widget undo, redo and the key equivalents act on for a view.
QWidget* UndoRedoTarget(platform::appkit::View* view);

// The filter body: mouse presses outside Qt's windows hand the keyboard back to the host. This
// system delivers no native mouse events to it, so it never acts; it always lets events continue.
bool qAppMacEventFilter(void* nativeEvent, qintptr* result);

class PluginNativeEventFilter : public QAbstractNativeEventFilter {
 public:
  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;
};
PluginNativeEventFilter& NativeEventFilter();

}  // namespace VOADMQtManager
