// Qt inside the host: the one Qt application, made when the first toolkit dialog is constructed
// and destroyed after the last dialog widget is gone; the parent of modal dialogs; whether a
// widget is drawn in the host's Spectrum style or lies on a palette; colour and palette queries;
// debugging aids.
#pragma once
#include <cstdint>
#include <string>

#include <QColor>
#include <QObject>
#include <QPalette>

#include "SPBasic.h"

class QStyle;
class QWidget;

namespace VOADMQtManager {

class QtManager {
 public:
  enum EControlColor { kFrameColor = 0, kHighlightColor = 1, kBackgroundColor = 2 };
  enum EControlPalette { kWindowPalette = 0, kTextFieldPalette = 1, kItemViewPalette = 2, kPopupPalette = 3 };
  enum EDebugOption { kDrawWidgetBorders = 0, kDisableAntialiasing = 1, kNativeWindows = 2 };

  static QtManager& Instance();
  static void SetSPBasicSuite(SPBasicSuite* basic);

  // The count of open dialogs; the first increase makes the Qt application, the decrease from 1
  // destroys it.
  static void IncreaseDialogCount();
  static void DecreaseDialogCount();
  // Null: at once; else when the object's widget destruction sends Qt's destroy event.
  static void DecreaseDialogCountLater(QObject* object);
  static int GetDialogCount();
  int HandleIncrease();
  void HandleDecrease();

  static void Create();
  static void Destroy();
  static void InstallTranslator();
  static void UninstallTranslator();
  // The translation file the language of Qt's default locale picks; empty for other languages.
  static QString TranslationFileForDefaultLocale();
  static bool IsTranslatorInstalled();

  // The folder Qt is told to look for further platform plug-ins in, for an executable's path.
  static std::string PlatformPluginFolder(const std::string& executablePath);

  static QWidget* GetModalDialogParent(QWidget* widget, bool spectrumAware);
  // True for the invisible parent windows GetModalDialogParent makes.
  static bool IsModalDialogParent(const QWidget* widget);
  static int LiveModalDialogParents();

  static bool IsZUZStyleAware(QWidget* widget, bool* settled = nullptr);
  static void MakeZUZStyleAware(QWidget* widget, bool aware);
  static bool IsOnNonModalDialog(QWidget* widget, bool* settled = nullptr);
  static bool IsInDarkMode(QWidget* widget);
  static QColor GetControlColor(QWidget* widget, EControlColor which, bool enabled);
  static QPalette GetPalette(QWidget* widget, EControlPalette which);
  static QPalette GetPalette(QWidget* widget, const char* className);
  static QStyle* CreateNativeStyleInstance(QObject* parent);
  static QStyle* CreateZUZStyleInstance(QObject* parent);
  static void SetupUIColorScheme(double brightness);
  static void UpdateUIColorScheme();
  static void ForceRepolish(QWidget* widget);

  static void EnableDebugOption(EDebugOption option);
  static void DisableDebugOption(EDebugOption option);
  static bool IsDebugOptionEnabled(EDebugOption option);
  static void TraceWidget(QWidget* widget);

 private:
  QtManager() = default;
  int32_t iNrDialogs = 0;
};

// Gives a dialog's count back when the widget it watches is destroyed.
class QAppInstanceGuard : public QObject {
  Q_OBJECT

 public:
  using QObject::QObject;
  void RegisterGuard(QObject* object);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace VOADMQtManager
