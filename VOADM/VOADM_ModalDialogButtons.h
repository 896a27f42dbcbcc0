// The row of standard buttons at the foot of a modal dialog, in the platform's order. Buttons
// added with a role notify the dialog as any push button does; the row's own accept and reject
// buttons end the dialog with their codes.
#pragma once
#include <QDialogButtonBox>

#include "VOADM_Item.h"

class QAbstractButton;
class QPushButton;

namespace qVOADM {

class VOADM_ModalDialog;

using ModalDialogButtonsBase = VOADM_QMetaObjectProxy<VOADM_Item, QDialogButtonBox>;

class VOADM_ModalDialogButtons : public ModalDialogButtonsBase {
  Q_OBJECT

 public:
  enum ButtonRole : int {
    kAcceptRole = 0,
    kRejectRole = 1,
    kApplyRole = 2,
    kDestructiveRole = 3,
    kResetRole = 4,
    kYesRole = 5,
    kNoRole = 6,
    kHelpRole = 7,
  };

  VOADM_ModalDialogButtons(VOADM_ModalDialog* dialog, bool vertical);

  // A text push button of the dialog's, added with the role (0 to 7); isDefault makes it the
  // dialog's default button.
  void AddButton(ButtonRole role, VOADM_Item* button, bool isDefault);
  // The row's own buttons: accept is the default button and ends the dialog with its code after
  // SaveSettings; reject ends it with its code without.
  void AddAcceptButton(int code, const char* text, bool localise);
  void AddRejectButton(int code, const char* text, bool localise);
  void EnableAcceptButton(bool enable);
  void ActivateAcceptButton();
  void ActivateRejectButton();
  void UpdateSize();

  QPushButton* GetAcceptButton() const { return fAcceptButton; }
  QPushButton* GetRejectButton() const { return fRejectButton; }

 public slots:
  void ButtonClicked(QAbstractButton* button);

 private:
  QPushButton* AddOwnButton(QDialogButtonBox::ButtonRole role, const char* text, bool localise);

  VOADM_ModalDialog* fDialog;
  QPushButton* fAcceptButton = nullptr;
  int fAcceptCode = -1;
  QPushButton* fRejectButton = nullptr;
  int fRejectCode = -1;
};

}  // namespace qVOADM
