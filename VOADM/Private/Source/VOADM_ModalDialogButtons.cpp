/*
 * Arranges the buttons of a modal dialog in a Qt button box and ends the dialog when its own
 * accept or reject button is clicked. Those two are created here and remembered with their codes;
 * buttons supplied from outside are placed by role, and their clicks do not close the dialog here.
 * Every addition updates the size of the box.
 */
#include "VOADM_ModalDialogButtons.h"

#include <QKeySequence>
#include <QLayout>
#include <QPushButton>
#include <QShortcut>

#include "VOADM_Assert.h"
#include "VOADM_ButtonKinds.h"
#include "VOADM_Properties.h"
#include "VOADM_Translate.h"
#include "VOADM_ModalDialog.h"
#include "VOADM_Properties.h"

namespace qVOADM {

namespace {

struct RoleEntry {
  QDialogButtonBox::ButtonRole role;
  bool modalButtonLook;
};

// Indexed directly by the ButtonRole value, so the order of the rows must match that enumeration.
// Index 4, for example, gives ResetRole without the modal button look.
constexpr RoleEntry kRoles[] = {
    {QDialogButtonBox::AcceptRole, true},      {QDialogButtonBox::RejectRole, true},
    {QDialogButtonBox::ApplyRole, true},       {QDialogButtonBox::DestructiveRole, true},
    {QDialogButtonBox::ResetRole, false},      {QDialogButtonBox::YesRole, true},
    {QDialogButtonBox::NoRole, true},          {QDialogButtonBox::HelpRole, false},
};

void MarkDefault(QPushButton* button) {
  button->setDefault(true);
  button->setProperty(property::kIsDefault, true);
}

}  // namespace

VOADM_ModalDialogButtons::VOADM_ModalDialogButtons(VOADM_ModalDialog* dialog, bool vertical)
    : ModalDialogButtonsBase(dialog, kADMCustomItem), fDialog(dialog) {
  SetFont(kADMDefaultFont);
  setOrientation(vertical ? Qt::Vertical : Qt::Horizontal);
  ensurePolished();
  // Connected to the box and not to single buttons, so buttons added later are covered too;
  // ButtonClicked sorts out which ones matter.
  connect(this, &QDialogButtonBox::clicked, this, &VOADM_ModalDialogButtons::ButtonClicked);
}

void VOADM_ModalDialogButtons::AddButton(ButtonRole role, VOADM_Item* button, bool isDefault) {
  // Guards the table lookup below against a role outside kRoles.
  VOADM_ASSERT_AT(role >= 0 && role < static_cast<int>(sizeof kRoles / sizeof kRoles[0]), "0", "AdvancedItems.cpp", 65);
  auto* push = button ? qobject_cast<QPushButton*>(button->GetWidget()) : nullptr;
  VOADM_ASSERT(push, "AdvancedItems.cpp");
  addButton(push, kRoles[role].role);
  if (isDefault) MarkDefault(push);
  push->setProperty(property::kIsModalButton, kRoles[role].modalButtonLook);
  UpdateSize();
}

// Creates a bare QPushButton with no item around it, so the item kind and modal button properties
// are set by hand. The box takes ownership of the button.
QPushButton* VOADM_ModalDialogButtons::AddOwnButton(QDialogButtonBox::ButtonRole role, const char* text,
                                                    bool localise) {
  auto* button = new QPushButton(internal::Translate(text, localise, this, -1), this);
  button->setProperty(property::kItemKind, QString::fromLatin1(kerbix_sdk::kButtonKind));
  button->setProperty(property::kIsModalButton, true);
  addButton(button, role);
  return button;
}

// Meant to be called once: fAcceptButton and fAcceptCode hold one button, and only that one is
// recognised in ButtonClicked.
void VOADM_ModalDialogButtons::AddAcceptButton(int code, const char* text, bool localise) {
  fAcceptButton = AddOwnButton(QDialogButtonBox::AcceptRole, text, localise);
  MarkDefault(fAcceptButton);
  fAcceptCode = code;
  UpdateSize();
}

void VOADM_ModalDialogButtons::AddRejectButton(int code, const char* text, bool localise) {
  fRejectButton = AddOwnButton(QDialogButtonBox::RejectRole, text, localise);
  // Escape is the reject button, so that it ends the dialog with the same code.
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), fRejectButton, nullptr, nullptr, Qt::WindowShortcut);
  QPushButton* reject = fRejectButton;
  connect(escape, &QShortcut::activated, reject, [reject] {
    // A click takes the same path as the mouse: ButtonClicked, then EndModal with fRejectCode. A
    // disabled button blocks Escape here as well.
    if (reject->isEnabled()) reject->click();
  });
  fRejectCode = code;
  UpdateSize();
}

void VOADM_ModalDialogButtons::EnableAcceptButton(bool enable) {
  if (fAcceptButton) fAcceptButton->setEnabled(enable);
}

// Moves the focus only; the button is not pressed. Nothing happens before AddAcceptButton has been
// called.
void VOADM_ModalDialogButtons::ActivateAcceptButton() {
  if (fAcceptButton) fAcceptButton->setFocus(Qt::OtherFocusReason);
}

void VOADM_ModalDialogButtons::ActivateRejectButton() {
  if (fRejectButton) fRejectButton->setFocus(Qt::OtherFocusReason);
}

void VOADM_ModalDialogButtons::UpdateSize() {
  // The layout's margins count towards the size hint, so they are removed before the box is
  // resized to it.
  if (QLayout* box = layout()) box->setContentsMargins(0, 0, 0, 0);
  resize(sizeHint());
}

void VOADM_ModalDialogButtons::ButtonClicked(QAbstractButton* button) {
  if (!button || !fDialog) return;
  // Accepting passes noSave as false, so the settings are saved on closing; rejecting passes true
  // and skips that.
  if (button == fAcceptButton) fDialog->EndModal(fAcceptCode, false);
  else if (button == fRejectButton) fDialog->EndModal(fRejectCode, true);
}

}  // namespace qVOADM
