// The platform operations palettes and dialogs ask of the window system. Null windows and views
// do nothing.
#pragma once
#include <string>

#include "AIPanel.h"

class QWidget;

namespace qVOADM {

class VOADMCocoaUtils {
 public:
  // The keyboard goes back to the host's document window; the Qt focus is cleared.
  static void focusAIMainWindow();
  static void sendToBack(void* view);
  static void* getWrappingNativeWindow(QWidget* widget);
  static void disableWindowAnimation(void* window);
  static void hideTitleBarButtons(void* window);
  static void makeWindowResizable(void* window);
  // Opens an http or https address in the default browser; true when it was not opened (any
  // other scheme is refused, so that a text never runs a program or opens a local file).
  static bool openURLInBrowser(const char* url);
  // Whether the address is one openURLInBrowser hands to the browser.
  static bool IsWebAddress(const std::string& url);
  // The panel's place on the screen, in host units; false without a view.
  static bool getPalettePos(AIPanelRef panel, int* x, int* y);
};

}  // namespace qVOADM
