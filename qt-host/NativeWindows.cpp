/*
 * Finds the native window behind a Qt widget and changes its style. GetWrappingNSWindow yields an
 * untyped pointer that the other functions cast back to the toolkit's window type, so they must be
 * given nothing else.
 */
#include "NativeWindows.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <qpa/qplatformnativeinterface.h>

#include "AppKit.h"

namespace VOADMQtManager {

namespace appkit = platform::appkit;

void* GetWrappingNSWindow(QWidget* widget) {
  QWidget* window = widget ? widget->window() : nullptr;
  if (!window) return nullptr;
  QWindow* handle = window->windowHandle();
  if (!handle) {
    // Only a top-level widget may have its native window made here: making one for a window
    // from inside it would turn the asking widget native as well.
    if (window != widget) return nullptr;
    // Asking for winId makes the window native. The attribute keeps Qt from making sibling widgets
    // native along with it, and its earlier value is put back since it applies to the whole
    // application.
    const bool siblings = QCoreApplication::testAttribute(Qt::AA_DontCreateNativeWidgetSiblings);
    QCoreApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings, true);
    window->winId();
    QCoreApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings, siblings);
    handle = window->windowHandle();
  }
  QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
  if (!handle || !native) return nullptr;
  return native->nativeResourceForWindow("nswindow", handle);
}

void DisableWindowAnimation(void* window) {
  if (auto* native = static_cast<appkit::Window*>(window)) native->animationBehavior = appkit::kWindowAnimationNone;
}

void MakeWindowResizable(void* window) {
  auto* native = static_cast<appkit::Window*>(window);
  if (!native) return;
  native->styleMask |= appkit::kResizableWindowMask;
  // The resizable style can bring a title bar button with it, so the standard buttons are hidden.
  native->standardButtonsHidden = true;
}

// Clears the resizable bit as well, so calling it after MakeWindowResizable takes resizing away
// again.
void HideTitleBarButtons(void* window) {
  if (auto* native = static_cast<appkit::Window*>(window))
    native->styleMask &= ~(appkit::kClosableWindowMask | appkit::kMiniaturizableWindowMask |
                           appkit::kResizableWindowMask);
}

}  // namespace VOADMQtManager
