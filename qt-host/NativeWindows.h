// The native windows that hold Qt's top-level windows, as far as the toolkit changes them.
#pragma once

class QWidget;

namespace VOADMQtManager {

// The native window of the widget's top-level window (Qt's native resource "nswindow"). A
// top-level widget without a native window yet gets one made first; a widget inside a window that
// has none gives null, as do a null widget and a platform that has no such windows.
void* GetWrappingNSWindow(QWidget* widget);
// Each does nothing for a null window.
void DisableWindowAnimation(void* window);
void MakeWindowResizable(void* window);
void HideTitleBarButtons(void* window);

}  // namespace VOADMQtManager
