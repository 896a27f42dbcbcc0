/*
 * Provides the modal dialog window on top of QDialog: opening and closing with a result code,
 * title, size and position, a repeating timer, and the forwarding of Qt events to overridable
 * handlers. Modal sets the dialog up and blocks in exec() until EndModal or reject() finishes it.
 * Resizing leads through resizeEvent to CallOnBoundsChanged, which repeats the layout while it
 * still changes the size, up to a limit. Construction and destruction also keep the dialog count
 * in the Qt manager balanced.
 */
#include "VOADM_ModalDialog.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QLayout>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QSizeGrip>
#include <QTimerEvent>

#include "Loc.h"
#include "NativeWindows.h"
#include "SystemLog.h"
#include "VOADMQtManager.h"
#include "VOADM_Hooks.h"
#include "VOADM_Properties.h"
#include "VOADM_UserInteraction.h"

namespace qVOADM {

using VOADMQtManager::QtManager;

namespace {

// The fixed-size hint doubles as the record that the dialog was created without resizing;
// IsResizable reads it back.
Qt::WindowFlags ModalFlags(bool resizable) {
  Qt::WindowFlags flags = Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint;
  if (!resizable) flags |= Qt::MSWindowsFixedSizeDialogHint;
  return flags;
}

}  // namespace

VOADM_ModalDialog::VOADM_ModalDialog(bool resizable) : QDialog(GetParent(nullptr), ModalFlags(resizable)) {
  QtManager::MakeZUZStyleAware(this, true);
  setWindowModality(Qt::ApplicationModal);
  setSizeGripEnabled(resizable);
  if (resizable) PolishSizeGrip();
}

VOADM_ModalDialog::~VOADM_ModalDialog() {
  // The invisible parent window goes with its last dialog; the dialog leaves it while it is still
  // whole, so that the parent can go, at the latest with the Qt application.
  if (QtManager::IsModalDialogParent(parentWidget())) setParent(nullptr, windowFlags());
  // Matches the increase made in GetParent during construction.
  QtManager::DecreaseDialogCountLater(this);
}

// Not a plain getter: each call raises the dialog count, so it belongs only in the constructor,
// where the destructor balances it.
QWidget* VOADM_ModalDialog::GetParent(QWidget* widget) {
  QtManager::IncreaseDialogCount();
  return QtManager::GetModalDialogParent(widget, true);
}

// One shared instance, built on the first call.
const VOADM_Dimensions& VOADM_ModalDialog::GetModalDimensions() {
  static const VOADM_Dimensions metrics(true);
  return metrics;
}

// Returns the code passed to EndModal, or -1 without opening anything when there is no user to
// interact with.
int VOADM_ModalDialog::Modal(const char* title, bool localise) {
  if (!VOADM_InteractWithUser()) return -1;
  SetText(title, localise);
  Init();
  if (void* window = VOADMQtManager::GetWrappingNSWindow(this)) VOADMQtManager::DisableWindowAnimation(window);
  // exec() would show the dialog only on entering its loop; showing it here lets the window be
  // made resizable before the loop blocks.
  show();
  if (isSizeGripEnabled()) VOADMQtManager::MakeWindowResizable(VOADMQtManager::GetWrappingNSWindow(this));
  return exec();
}

// Settings are saved before done() ends the modal loop. fEnded tells reject() that a handler has
// closed the dialog itself.
void VOADM_ModalDialog::EndModal(int code, bool noSave) {
  if (!noSave) SaveSettings();
  fEnded = true;
  done(code);
}

// Escape acts like the cancel item: the item is notified, and if its handler calls EndModal, that
// code stands. Otherwise the dialog closes with QDialog's own rejected code, 0.
void VOADM_ModalDialog::reject() {
  // Cleared first, since an earlier run of the dialog may have left it true.
  fEnded = false;
  if (fCancelItem) {
    internal::RunHook("reject", [&] {
      IADMNotifier notifier(kADMUserChangedNotifier);
      fCancelItem->Notify(notifier);
    });
    // Going on to QDialog::reject() would replace the handler's code, for example 1, with 0.
    if (fEnded) return;
  }
  QDialog::reject();
}

// An item whose widget is not a push button is ignored.
void VOADM_ModalDialog::SetDefaultItem(VOADM_Item* item) {
  auto* button = item ? qobject_cast<QPushButton*>(item->GetWidget()) : nullptr;
  if (!button) return;
  button->setDefault(true);
  button->setProperty(property::kIsDefault, true);
  button->setProperty(property::kIsModalButton, true);
}

// The item is remembered whatever its widget is; only a push button gets the modal button
// property. Null removes the cancel item.
void VOADM_ModalDialog::SetCancelItem(VOADM_Item* item) {
  fCancelItem = item;
  if (auto* button = item ? qobject_cast<QPushButton*>(item->GetWidget()) : nullptr)
    button->setProperty(property::kIsModalButton, true);
}

void VOADM_ModalDialog::SetText(const char* text, bool localise) {
  if (!text) text = "";
  const char* shown = localise ? LocTranslate(text) : text;
  QString title = QString::fromUtf8(shown ? shown : text);
  // An empty title is replaced by a single space, which GetText then returns as well.
  setWindowTitle(title.isEmpty() ? QStringLiteral(" ") : title);
}

void VOADM_ModalDialog::GetText(char* buffer, size_t size) { voadm_strncpy_utf8(buffer, windowTitle(), size); }

// Centres on the parent's frame if there is a parent. Otherwise it takes the dialog's own screen
// when visible, then the one under the cursor, then the primary one. On a target from 0 to 1920, a
// frame 400 wide goes to x = 760.
void VOADM_ModalDialog::CenterOnScreen() {
  QRect target;
  if (QWidget* parent = parentWidget()) {
    target = parent->frameGeometry();
  } else {
    QScreen* screen = isVisible() ? this->screen() : nullptr;
    if (!screen) screen = QGuiApplication::screenAt(QCursor::pos());
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (screen) target = screen->geometry();
  }
  QRect frame = frameGeometry();
  move(target.x() + (target.width() - frame.width()) / 2, target.y() + (target.height() - frame.height()) / 2);
}

void VOADM_ModalDialog::Move(int32_t x, int32_t y) { move(x, y); }

void VOADM_ModalDialog::Size(int32_t width, int32_t height) {
  if (isSizeGripEnabled()) {
    if (QLayout* box = layout()) box->setGeometry(QRect(0, 0, width, height));
    else resize(width, height);
  } else {
    // Sets the minimum and maximum along with the size, so the user cannot drag the window to
    // another one.
    setFixedSize(width, height);
  }
}

void VOADM_ModalDialog::GetLocalRect(IADMRect& rect) { rect = IADMRect{0, 0, width(), height()}; }

// Only the width and height are used; the position of the rectangle is ignored.
void VOADM_ModalDialog::SetLocalRect(const IADMRect& rect) { Size(rect.Width(), rect.Height()); }

// Includes the window frame, unlike GetLocalRect. Right and bottom lie just past the frame: x 100
// and width 300 give 400, where QRect::right() would give 399.
void VOADM_ModalDialog::GetBoundsRect(IADMRect& rect) {
  QRect frame = frameGeometry();
  rect = IADMRect{frame.x(), frame.y(), frame.x() + frame.width(), frame.y() + frame.height()};
}

bool VOADM_ModalDialog::IsResizable() { return !windowFlags().testFlag(Qt::MSWindowsFixedSizeDialogHint); }

void VOADM_ModalDialog::CallOnBoundsChanged() {
  if (!BoundsChangeAllowed() || size() == fLastSize) return;
  // Stored before the layout runs, so that the comparison afterwards shows whether the layout
  // itself changed the size.
  fLastSize = size();
  VOADM_Dialog::CallOnBoundsChanged();
  if (size() == fLastSize) {
    fLayoutPasses = 0;
    return;
  }
  // A layout that resized the dialog runs once more at the new size; one that never settles is
  // stopped rather than left to keep the event loop busy for ever.
  if (++fLayoutPasses > kMaxLayoutPasses) {
    platform::SystemLog("Kerbix dialog: layout of \"%s\" still changes its size after %d passes; stopped",
                        windowTitle().toUtf8().constData(), kMaxLayoutPasses);
    fLayoutPasses = 0;
    return;
  }
  // Posted rather than called, so the next pass starts from the event loop and not nested in this
  // one. It comes back through resizeEvent and passes the size test above, as fLastSize still
  // holds the old size.
  QCoreApplication::postEvent(this, new QResizeEvent(size(), fLastSize));
}

VOADM_Item* VOADM_ModalDialog::GetSendingItem() {
  // sender() is set only while a slot runs in response to a signal; in other cases the fallback
  // decides.
  if (auto* item = dynamic_cast<VOADM_Item*>(sender())) return item;
  return GetFallbackSendingItem();
}

// The dialog runs inside the host message that opened it: no context push.
void VOADM_ModalDialog::DispatchToItemNotify(VOADM_Item* item, eNotifierType kind) {
  if (!item) return;
  IADMNotifier notifier(kind);
  item->Notify(notifier);
}

void VOADM_ModalDialog::DispatchToDialogHandler(ItemHandler handler, VOADM_Item* item) {
  if (handler && item) (this->*handler)(item);
}

void VOADM_ModalDialog::SetVerticalIncrement(int32_t n) { setSizeIncrement(sizeIncrement().width(), n); }

void VOADM_ModalDialog::SetHorizontalIncrement(int32_t n) { setSizeIncrement(n, sizeIncrement().height()); }

void VOADM_ModalDialog::SetSizeGripEnabled(bool enabled) {
  setSizeGripEnabled(enabled);
  void* window = VOADMQtManager::GetWrappingNSWindow(this);
  if (enabled) {
    PolishSizeGrip();
    VOADMQtManager::MakeWindowResizable(window);
  } else {
    VOADMQtManager::HideTitleBarButtons(window);
    // Freezes the dialog at the size it has now.
    setFixedSize(size());
  }
}

void VOADM_ModalDialog::PolishSizeGrip() {
  if (auto* grip = findChild<QSizeGrip*>()) {
    // The style has to be applied first, because it can change the size hint used on the next
    // line. Without a grip there is nothing to do.
    grip->ensurePolished();
    grip->resize(grip->sizeHint());
  }
}

// A call while the timer runs is ignored, so the first interval stays. startTimer returns 0 on
// failure, which leaves the timer marked as stopped.
void VOADM_ModalDialog::StartTimer(int milliseconds) {
  if (fTimerRunning) return;
  fTimerId = startTimer(milliseconds, Qt::CoarseTimer);
  fTimerRunning = fTimerId != 0;
}

void VOADM_ModalDialog::AbortTimer() {
  if (!fTimerRunning) return;
  killTimer(fTimerId);
  fTimerRunning = false;
  fTimerId = 0;
}

bool VOADM_ModalDialog::event(QEvent* event) {
  if (event->type() == static_cast<QEvent::Type>(kVOADMUIColorSchemeChangedEvent))
    internal::RunHook("OnUIColorSchemeChanged", [&] { OnUIColorSchemeChanged(); });
  return QDialog::event(event);
}

void VOADM_ModalDialog::timerEvent(QTimerEvent* event) {
  if (!fTimerRunning || event->timerId() != fTimerId) return;
  // Starts as false, so the timer goes on only if OnTimer ran and returned true.
  bool again = false;
  internal::RunHook("OnTimer", [&] { again = OnTimer(); });
  if (!again) AbortTimer();
}

void VOADM_ModalDialog::resizeEvent(QResizeEvent* event) {
  internal::RunHook("OnBoundsChanged", [&] { CallOnBoundsChanged(); });
  QDialog::resizeEvent(event);
}

}  // namespace qVOADM
