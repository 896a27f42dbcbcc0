#include "QSpectrumStyle.h"

#include <algorithm>

#include <QApplication>

#include "AIPreference.h"
#include "AIUserInterfaceTheme.h"
#include "QStyleSelector.h"
#include "SharedResources.h"
#include "VOADM_Assert.h"
#include "VOADM_Properties.h"

namespace VOADMQtManager {

QColor QSpectrumStyle::sWindowBgColor;
QColor QSpectrumStyle::sWindowFgColor;
bool QSpectrumStyle::sDarkMode = false;
QSpectrumStyle* QSpectrumStyle::sMasterInstance = nullptr;

namespace {

constexpr QSpectrumStyle::ColorDerivation kWindowBackground[2] = {{255, -127, 240, -56}, {127, -127, 83, -33}};
constexpr QSpectrumStyle::ColorDerivation kWindowText[2] = {{255, -127, 41, -41}, {127, -127, 255, -51}};

QColor FromTheme(const AIUIThemeColor& color) {
  return QColor::fromRgbF(static_cast<float>(color.red), static_cast<float>(color.green),
                          static_cast<float>(color.blue), static_cast<float>(color.alpha));
}

}  // namespace

QSpectrumStyle::QSpectrumStyle(bool masterInstance) {
  VOADM_ASSERT(!masterInstance || !sMasterInstance, "QSpectrumStyle");
  if (masterInstance) {
    sMasterInstance = this;
    UpdateAIUIColorScheme();
  }
}

QSpectrumStyle::QSpectrumStyle(QObject* parent) {
  setParent(parent);
  if (!sMasterInstance) sMasterInstance = this;
}

QSpectrumStyle::~QSpectrumStyle() {
  if (sMasterInstance == this) sMasterInstance = nullptr;
}

QSpectrumStyle* QSpectrumStyle::GetMasterInstance() {
  return sMasterInstance ? sMasterInstance : new QSpectrumStyle(true);
}

QSpectrumStyle* QSpectrumStyle::CreateInstance() { return new QSpectrumStyle(false); }

QColor QSpectrumStyle::DeriveColor(const QColor& base, const ColorDerivation pair[2], bool dark) {
  const ColorDerivation& record = pair[dark ? 1 : 0];
  auto channel = [&](int c) {
    int value = record.target - ((record.ref - c) * record.num) / record.den;
    return std::clamp(value, 0, 255);
  };
  return QColor(channel(base.red()), channel(base.green()), channel(base.blue()), 255);
}

int QSpectrumStyle::Grey(const QColor& color) {
  return (11 * color.red() + 16 * color.green() + 5 * color.blue()) / 32;
}

void QSpectrumStyle::UpdateAIUIColorScheme() {
  if (AIUserInterfaceThemeSuite* theme = QStyleSelector::sAIUITheme) {
    AIUIThemeColor color{1.0, 0.0, 0.0, 0.0};
    if (theme->GetUIThemeColor(kAIUIThemeSelectorCurrent, kAIUIThemeColorWindowBackground, &color) == kSPNoError)
      sWindowBgColor = FromTheme(color);
    color = AIUIThemeColor{1.0, 0.0, 0.0, 0.0};
    if (theme->GetUIThemeColor(kAIUIThemeSelectorCurrent, kAIUIThemeColorWindowText, &color) == kSPNoError)
      sWindowFgColor = FromTheme(color);
    UpdateStyle();
    return;
  }
  AIReal brightness = 1.0;
  if (AIPreferenceSuite* preferences = QStyleSelector::sAIPreference)
    preferences->GetRealPreference(nullptr, "uiBrightness", &brightness);
  SetupUIColorScheme(brightness);
}

void QSpectrumStyle::SetupUIColorScheme(double brightness) {
  int g = brightness > 0 ? static_cast<int>(std::min(brightness, 1.0) * 255) : 0;
  QColor base(g, g, g);
  bool dark = g < 128;
  sWindowBgColor = DeriveColor(base, kWindowBackground, dark);
  sWindowFgColor = DeriveColor(base, kWindowText, dark);
  UpdateStyle();
}

void QSpectrumStyle::UpdateStyle() {
  bool wasDark = sDarkMode;
  sDarkMode = Grey(sWindowBgColor) < 128;
  if (QCoreApplication* app = QCoreApplication::instance()) app->setProperty(qVOADM::property::kDarkMode, sDarkMode);
  if (sDarkMode != wasDark) SharedResources::ReloadDynamicIcons();
}

// Until the control colours are computed from the window colours, the queries answer as before
// any colours exist.
QColor QSpectrumStyle::GetControlColor(QWidget*, QtManager::EControlColor, bool) { return QColor(Qt::black); }

QPalette QSpectrumStyle::GetPalette(QtManager::EControlPalette) { return QPalette(); }

QPalette QSpectrumStyle::GetPalette(QWidget* widget, const char* className) {
  return className ? QApplication::palette(className) : QApplication::palette(widget);
}

}  // namespace VOADMQtManager
