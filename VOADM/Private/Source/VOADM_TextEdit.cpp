/*
 * Provides single-line text fields for dialogs, with password and search variants. Qt's edit
 * signals go to named slots, and Notify holds back intermediate changes unless fNotifyWhileTyping
 * is set. Selection and length changes made by the program run with signals blocked. fKeysBlocked
 * is set while a field has the focus and released on focus-out. The search variant puts two
 * buttons inside the field and shows the clear button only while there is text.
 */
#include "VOADM_TextEdit.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QResizeEvent>
#include <QSignalBlocker>
#include <QToolButton>

#include "PluginKeyForwardBlocker.h"
#include "VOADMQtManager.h"
#include "VOADM_Assert.h"
#include "VOADM_Dialog.h"
#include "VOADM_Hooks.h"
#include "WindowAutomation.h"
#include "VOADM_PicturePushButton.h"
#include "VOADM_Translate.h"

namespace qVOADM {

namespace {

constexpr int kSearchButtonInset = 4;

}  // namespace

VOADM_TextEdit::VOADM_TextEdit(VOADM_ItemParent* parent, const char* text, bool localise, bool readOnly)
    : TextEditBase(parent, readOnly ? kADMReadOnlyTextEditItem : kADMTextEditItem) {
  SetItemKind(kerbix_sdk::kEditKind);
  if (readOnly) {
    setReadOnly(true);
    setFocusPolicy(Qt::ClickFocus);
  }
  SetTextAndDefaultFont(text, localise);
  resize(minimumSizeHint());
  ConnectToSlot("2editingFinished()", "1OnTextEditChanged()");
  ConnectToSlot("2selectionChanged()", "1OnTextEditSelectionChanged()");
  ConnectToSlot("2textEdited(const QString &)", "1OnIntermediateTextEditChanged()");
}

// A field that goes while it has the focus gets its keys' block back through its hold.
VOADM_TextEdit::~VOADM_TextEdit() = default;

void VOADM_TextEdit::Notify(IADMNotifier& notifier) {
  if (notifier.IsNotifierType(kADMIntermediateChangedNotifier)) {
    // Typing reaches the dialog only for fields that ask for it, and isModified() is false after a
    // setText(), so texts from the program are not passed on.
    if (fNotifyWhileTyping && isModified())
      if (VOADM_Dialog* dialog = GetVODialog()) dialog->OnItemChanged(this);
    // An intermediate change ends here either way and does not get to the base class.
    return;
  }
  VOADM_Item::Notify(notifier);
}

void VOADM_TextEdit::GetText(char* buffer, size_t size, bool localized) {
  VOADM_ASSERT_AT(localized, "localized", "Items.cpp", 1653);
  voadm_strncpy_utf8(buffer, text(), size);
}

std::string VOADM_TextEdit::GetInputText() const { return text().toUtf8().toStdString(); }

void VOADM_TextEdit::SelectAll() {
  QSignalBlocker block(this);
  selectAll();
}

void VOADM_TextEdit::SetSelectionRange(int start, int length) {
  QSignalBlocker block(this);
  setSelection(start, length);
}

void VOADM_TextEdit::SetMaxTextLength(int length) {
  QSignalBlocker block(this);
  setMaxLength(length);
}

void VOADM_TextEdit::SetPlaceholderText(const char* text, bool localise) {
  setPlaceholderText(internal::Translate(text, localise, this, -1));
}

void VOADM_TextEdit::ClearPlaceholderText() { setPlaceholderText(QString()); }

void VOADM_TextEdit::mousePressEvent(QMouseEvent* event) { QLineEdit::mousePressEvent(event); }

void VOADM_TextEdit::focusInEvent(QFocusEvent* event) {
  fKeysBlocked.Set(true);
  QLineEdit::focusInEvent(event);
}

void VOADM_TextEdit::focusOutEvent(QFocusEvent* event) {
  fKeysBlocked.Set(false);
  QLineEdit::focusOutEvent(event);
}

void VOADM_TextEdit::keyPressEvent(QKeyEvent* event) {
  // The base class goes first so that Return still finishes the edit; clearing the focus
  // afterwards also runs focusOutEvent, which lifts the key block.
  QLineEdit::keyPressEvent(event);
  int key = event->key();
  if ((key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter) &&
      VOADMQtManager::QtManager::IsOnNonModalDialog(this)) {
    // Accepting the key keeps it from travelling on to the parent widgets.
    event->accept();
    clearFocus();
  }
}

VOADM_PasswordEdit::VOADM_PasswordEdit(VOADM_ItemParent* parent) : VOADM_TextEdit(parent, "", false, false) {
  setEchoMode(QLineEdit::Password);
}

VOADM_SearchEdit::VOADM_SearchEdit(VOADM_ItemParent* parent, const char* placeholder)
    : VOADM_TextEdit(parent, "", false, false) {
  if (placeholder && *placeholder) SetPlaceholderText(placeholder, true);
  fNotifyWhileTyping = true;
  // Picture buttons of the field's parent, moved into the field; their clicks are the field's.
  auto makeButton = [&](int32_t picture) {
    auto* button = new VOADM_PicturePushButton(parent, 0);
    // A click must not run the picture button's own slot, since the field handles it.
    button->DisconnectFromSlot("1OnPictureButtonClicked()");
    button->setParent(this);
    button->setCursor(Qt::ArrowCursor);
    button->setFocusPolicy(Qt::NoFocus);
    button->SetPictureID(picture);
    button->DisableBorder(true);
    return button;
  };
  fSearchButton = makeButton(kSearchPicture);
  fClearButton = makeButton(kClearPicture);
  fClearButton->hide();
  // The margins keep the text clear of both buttons: a button 16 wide adds 20 to its side.
  QMargins margins = textMargins();
  setTextMargins(margins.left() + fSearchButton->width() + kSearchButtonInset, margins.top(),
                 margins.right() + fClearButton->width() + kSearchButtonInset, margins.bottom());
  connect(this, &QLineEdit::textChanged, this, &VOADM_SearchEdit::textChangedInternal);
  connect(fClearButton, &QAbstractButton::clicked, this, &VOADM_SearchEdit::clearSearch);
}

void VOADM_SearchEdit::SetText(const char* text, bool localise, bool resize) {
  VOADM_TextEdit::SetText(text, localise, resize);
  // Called directly so that the clear button is right even if the text was set without emitting
  // textChanged.
  textChangedInternal(this->text());
}

void VOADM_SearchEdit::textChangedInternal(const QString& text) { fClearButton->setVisible(!text.isEmpty()); }

void VOADM_SearchEdit::clearSearch() {
  if (text().isEmpty()) return;
  clear();
  // clear() does not emit textEdited, so the dialog is told here with a user-changed notification.
  internal::RunHook("clearSearch", [&] {
    if (VOADM_Dialog* dialog = GetVODialog()) dialog->DispatchToItemNotify(this, kADMUserChangedNotifier);
  });
}

void VOADM_SearchEdit::resizeEvent(QResizeEvent* event) {
  VOADM_TextEdit::resizeEvent(event);
  fSearchButton->move(kSearchButtonInset, (height() - fSearchButton->height()) / 2);
  // Centred in height and held to the right edge: in a field 200 by 24, a button 16 by 16 goes to
  // x 180, y 4.
  fClearButton->move(width() - fClearButton->width() - kSearchButtonInset, (height() - fClearButton->height()) / 2);
}

}  // namespace qVOADM
