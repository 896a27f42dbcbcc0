#include "NativeWindows.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <qpa/qplatformnativeinterface.h>

#include "AppKit.h"

namespace VOADMQtManager {

namespace appkit = platform::appkit;

void* GetWrappingNSWindow(QWidget* widget) {
  QWidget* window = widget ? widget->window() : nullptr;
  QWindow* handle = window ? window->windowHandle() : nullptr;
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
  native->standardButtonsHidden = true;
}

void HideTitleBarButtons(void* window) {
  if (auto* native = static_cast<appkit::Window*>(window))
    native->styleMask &= ~(appkit::kClosableWindowMask | appkit::kMiniaturizableWindowMask |
                           appkit::kResizableWindowMask);
}

}  // namespace VOADMQtManager
