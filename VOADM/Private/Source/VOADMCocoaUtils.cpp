/*
 * Bridges the plug-in's window, browser and panel requests to Qt and the platform helpers. The
 * window calls pass untyped native pointers on, and a web address has to pass IsWebAddress before
 * it reaches the URL opener. A panel's position is found by asking the panel suite for its view
 * and matching that handle against the tag that each palette widget carries as a property.
 */
#include "VOADMCocoaUtils.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>
#include <QUrl>
#include <QVariant>
#include <QWidget>

#include "AppKit.h"
#include "NativeWindows.h"
#include "QStyleSelector.h"
#include "URLOpener.h"

namespace qVOADM {

void VOADMCocoaUtils::focusAIMainWindow() {
  // The host's document window is not a Qt window here: the keyboard leaves the plug-in's
  // widgets, which is all the host can tell.
  if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
}

void VOADMCocoaUtils::sendToBack(void* view) {
  if (auto* window = view ? static_cast<QWindow*>(static_cast<platform::appkit::View*>(view)->toolkitWindow) : nullptr)
    window->lower();
}

void* VOADMCocoaUtils::getWrappingNativeWindow(QWidget* widget) { return VOADMQtManager::GetWrappingNSWindow(widget); }

void VOADMCocoaUtils::disableWindowAnimation(void* window) { VOADMQtManager::DisableWindowAnimation(window); }

void VOADMCocoaUtils::hideTitleBarButtons(void* window) { VOADMQtManager::HideTitleBarButtons(window); }

void VOADMCocoaUtils::makeWindowResizable(void* window) { VOADMQtManager::MakeWindowResizable(window); }

// Strict parsing, an http or https scheme and a non-empty host are all required, so file paths and
// other schemes are refused.
bool VOADMCocoaUtils::IsWebAddress(const std::string& url) {
  QUrl address(QString::fromStdString(url), QUrl::StrictMode);
  const QString scheme = address.scheme().toLower();
  return address.isValid() && (scheme == "http" || scheme == "https") && !address.host().isEmpty();
}

// The result is inverted: true means the address was null, was refused or OpenURL returned false.
bool VOADMCocoaUtils::openURLInBrowser(const char* url) {
  if (!url || !IsWebAddress(url)) return true;
  return !platform::OpenURL(url);
}

// Either output may be null, and neither is written when the result is false.
bool VOADMCocoaUtils::getPalettePos(AIPanelRef panel, int* x, int* y) {
  AIPanelSuite* panels = VOADMQtManager::QStyleSelector::sAIPanel;
  AIPanelPlatformWindow view = nullptr;
  if (!panel || !panels || panels->GetPlatformWindow(panel, &view) != kSPNoError || !view || !qApp) return false;
  const auto wanted = static_cast<qulonglong>(reinterpret_cast<quintptr>(view));
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    QVariant tag = widget->property(kAIPanelViewProperty);
    if (!tag.isValid() || tag.toULongLong() != wanted) continue;
    const QRect frame = widget->geometry();
    const QList<QScreen*> screens = QGuiApplication::screens();
    const int screenTop = screens.isEmpty() ? 0 : screens.front()->geometry().top();
    if (x) *x = frame.left() - 1;
    // The height is taken relative to the first screen's top: a frame at left 100 and top 232 on a
    // screen starting at 0 gives 99 and 200.
    if (y) *y = frame.top() - screenTop - 32;
    return true;
  }
  return false;
}

}  // namespace qVOADM
