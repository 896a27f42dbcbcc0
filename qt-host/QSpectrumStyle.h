// The host's Spectrum look, light or dark, following the host's interface brightness. Here the
// style keeps the host's window colours and the dark flag that everything else derives from; the
// colour sets, palettes and painting built on them come with the style's drawing.
#pragma once
#include <QColor>
#include <QCommonStyle>
#include <QPalette>

#include "VOADMQtManager.h"

namespace VOADMQtManager {

class QSpectrumStyle : public QCommonStyle {
 public:
  // One derivation record: at a background channel of ref the colour is target, and it moves
  // num / den per step of background.
  struct ColorDerivation {
    uint8_t ref;
    int8_t den;
    uint8_t target;
    int8_t num;
  };

  explicit QSpectrumStyle(bool master);
  explicit QSpectrumStyle(QObject* parent);
  ~QSpectrumStyle() override;

  static QSpectrumStyle* GetMasterInstance();
  static QSpectrumStyle* CreateInstance();

  // The host's colours through its theme suite, else its "uiBrightness" preference.
  static void UpdateAIUIColorScheme();
  static void UpdateUIColorScheme() { UpdateAIUIColorScheme(); }
  // The colours of a brightness from 0 (darkest) to 1 (lightest).
  static void SetupUIColorScheme(double brightness);
  static bool IsInDarkMode() { return sDarkMode; }
  static QColor WindowBackgroundColor() { return sWindowBgColor; }
  static QColor WindowTextColor() { return sWindowFgColor; }

  static QColor GetControlColor(QWidget* widget, QtManager::EControlColor which, bool enabled);
  static QPalette GetPalette(QtManager::EControlPalette which);
  static QPalette GetPalette(QWidget* widget, const char* className);

  // A record pair: the light record first, the dark second.
  static QColor DeriveColor(const QColor& base, const ColorDerivation pair[2], bool dark);
  // (11 red + 16 green + 5 blue) / 32.
  static int Grey(const QColor& color);

 private:
  static void UpdateStyle();

  static QColor sWindowBgColor;
  static QColor sWindowFgColor;
  static bool sDarkMode;
  static QSpectrumStyle* sMasterInstance;
};

}  // namespace VOADMQtManager
