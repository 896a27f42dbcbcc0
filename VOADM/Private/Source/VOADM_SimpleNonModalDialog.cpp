/*
 * A non-modal tool window that fills the dialog interface with a QDialog: title, placement, size,
 * visibility and scheme changes. Its constructor raises the manager's dialog count and its
 * destructor asks for a later decrease, so the two must stay paired. Create sets the title before
 * it runs Init.
 */
#include "VOADM_SimpleNonModalDialog.h"

#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>

#include "Loc.h"
#include "NativeWindows.h"
#include "VOADMQtManager.h"
#include "VOADM_Hooks.h"

namespace qVOADM {

using VOADMQtManager::QtManager;

VOADM_SimpleNonModalDialog::VOADM_SimpleNonModalDialog()
    : QDialog(GetParent(nullptr), Qt::Tool | Qt::WindowTitleHint | Qt::CustomizeWindowHint) {
  QtManager::MakeZUZStyleAware(this, true);
  SetText("", true);
}

VOADM_SimpleNonModalDialog::~VOADM_SimpleNonModalDialog() { QtManager::DecreaseDialogCountLater(this); }

// Called from the constructor's initializer list, so the count rises before the QDialog base is
// built; it must not use the object's state.
QWidget* VOADM_SimpleNonModalDialog::GetParent(QWidget* widget) {
  QtManager::IncreaseDialogCount();
  return widget;
}

const VOADM_Dimensions& VOADM_SimpleNonModalDialog::GetSimpleNonModalDimensions() {
  // Built on the first call and shared by all dialogs of this class.
  static const VOADM_Dimensions metrics(false);
  return metrics;
}

// The style and the number are ignored; the name serves as the title to translate.
void VOADM_SimpleNonModalDialog::Create(const char* name, ADMDialogStyle, int32_t) {
  SetText(name, true);
  Init();
}

void VOADM_SimpleNonModalDialog::SetText(const char* text, bool localise) {
  if (!text) text = "";
  const char* shown = localise ? LocTranslate(text) : text;
  // Null text counts as empty, and a missing translation falls back to the text itself.
  QString title = QString::fromUtf8(shown ? shown : text);
  setWindowTitle(title.isEmpty() ? QStringLiteral(" ") : title);
}

void VOADM_SimpleNonModalDialog::GetText(char* buffer, size_t size) { voadm_strncpy_utf8(buffer, windowTitle(), size); }

void VOADM_SimpleNonModalDialog::CenterOnScreen() {
  // A visible dialog stays on its own screen; a hidden one takes the screen under the cursor, then
  // the primary one. Without any screen it is not moved.
  QScreen* screen = isVisible() ? this->screen() : nullptr;
  if (!screen) screen = QGuiApplication::screenAt(QCursor::pos());
  if (!screen) screen = QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect target = screen->geometry();
  const QRect frame = frameGeometry();
  // A 400 x 300 frame on a 1920 x 1080 screen at the origin goes to (760, 390).
  move(target.x() + (target.width() - frame.width()) / 2, target.y() + (target.height() - frame.height()) / 2);
}

void VOADM_SimpleNonModalDialog::Size(int32_t width, int32_t height) { setFixedSize(width, height); }

void VOADM_SimpleNonModalDialog::GetBoundsRect(IADMRect& rect) {
  const QRect frame = frameGeometry();
  // QRect's right() and bottom() are the last pixels inside, so 1 is added: left 100 and width 400
  // give right() 499, stored as 500.
  rect = IADMRect{frame.left(), frame.top(), frame.right() + 1, frame.bottom() + 1};
}

bool VOADM_SimpleNonModalDialog::IsResizable() { return !(windowFlags() & Qt::MSWindowsFixedSizeDialogHint); }

VOADM_Item* VOADM_SimpleNonModalDialog::GetSendingItem() {
  // sender() is set only while a slot runs for a signal; otherwise the base class answers.
  if (auto* item = dynamic_cast<VOADM_Item*>(sender())) return item;
  return VOADM_Dialog::GetSendingItem();
}

void VOADM_SimpleNonModalDialog::Show(bool show) {
  if (!show) {
    hide();
    return;
  }
  QDialog::show();
  // Looked up after show(), when Qt has created the native window.
  VOADMQtManager::HideTitleBarButtons(VOADMQtManager::GetWrappingNSWindow(this));
}

void VOADM_SimpleNonModalDialog::Activate(bool activate) {
  if (activate) activateWindow();
}

bool VOADM_SimpleNonModalDialog::event(QEvent* event) {
  if (event->type() == static_cast<QEvent::Type>(kVOADMUIColorSchemeChangedEvent))
    internal::RunHook("OnUIColorSchemeChanged", [&] { OnUIColorSchemeChanged(); });
  // The scheme change is passed on to QDialog as well, after the hook.
  return QDialog::event(event);
}

}  // namespace qVOADM
