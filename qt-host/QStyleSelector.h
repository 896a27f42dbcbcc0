// The static front of the toolkit's styles: the host suites the styles (and the rest of the
// toolkit) call, the switches they read, and the compiled-in icon resources.
#pragma once
#include <QColor>
#include <QPalette>

#include "VOADMQtManager.h"

class QStyle;
class QWidget;

struct AIPreferenceSuite;
struct AIContextSuite;
struct AIUserSuite;
struct SPBlocksSuite;
struct AIPanelSuite;
struct AIUserInterfaceThemeSuite;

namespace VOADMQtManager {

class QStyleSelector {
 public:
  // Acquires each suite not yet held and keeps it; the basic suite must be set. Returns 0.
  static int AcquireSuites();
  static int InstallIconResources();
  // Forwarded to the Spectrum style.
  static QStyle* RedirectStyle(QWidget* widget, QStyle* style, bool* resolved);
  static QStyle* GetMasterInstance();
  static QStyle* CreateInstance();
  static bool IsInDarkMode();
  static bool ShouldRetainNativeStyle(QWidget* widget);
  static QColor GetControlColor(QWidget* widget, QtManager::EControlColor which, bool enabled);
  static QPalette GetPalette(QtManager::EControlPalette which);
  static QPalette GetPalette(QWidget* widget, const char* className);
  static void SetupUIColorScheme(double brightness);
  static void UpdateUIColorScheme();
  static int UninstallIconResources();

  static AIPreferenceSuite* sAIPreference;
  static AIContextSuite* sAIAppContext;
  static AIUserSuite* sAIUser;
  static SPBlocksSuite* sSPBlocks;
  static AIPanelSuite* sAIPanel;
  static AIUserInterfaceThemeSuite* sAIUITheme;

  // Scroll bar buttons together at one end (the host's "uiScrollButtonPosition").
  static bool sSliderButtonsOnSameSide;
  static bool sAntialiasingDisabled;
};

}  // namespace VOADMQtManager
