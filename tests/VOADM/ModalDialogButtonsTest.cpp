// The modal dialog's button row: its own accept and reject buttons end the dialog by click, Return
// and Escape; buttons added with a role notify the dialog as push buttons do; the row's look.
#include <QApplication>
#include <QTest>
#include <QTimer>

#include "ToolkitFixture.h"
#include "VOADM_ModalDialogButtons.h"
#include "VOADM_Properties.h"
#include "VOADM_TextEdit.h"

namespace toolkit_test {
namespace {

using qVOADM::VOADM_ModalDialogButtons;

// Builds one modal dialog with a text field and a button row, and drives it with simulated clicks
// and keys. The two flags choose the shape and must be set before Modal or Init, since BuildItems
// reads them while it makes the buttons. Where Modal is used, the user's actions are queued with
// Later and run from its nested loop. The counts and pointers they leave are copied out before the
// dialog leaves scope and checked after InHostMessage returns.
class RowDialog : public qVOADM::VOADM_ModalDialog {
 public:
  void BuildItems() override {
    edit = new qVOADM::VOADM_TextEdit(this, "", false, false);
    edit->setGeometry(10, 10, 120, 24);
    row = new VOADM_ModalDialogButtons(this, false);
    row->move(10, 50);
    // Accept ends with 7 and reject with 3, so the result alone tells which button ended the
    // dialog.
    if (ownButtons) {
      row->AddAcceptButton(7, "Go", false);
      row->AddRejectButton(3, "Stop", false);
    } else {
      ok = new Button(this, "OK");
      cancel = new Button(this, "Cancel");
      // The two calls pass opposite flags, so exactly one button is added as the default: with
      // cancelIsDefault false, ok gets true and cancel false.
      row->AddButton(VOADM_ModalDialogButtons::kAcceptRole, ok, !cancelIsDefault);
      row->AddButton(VOADM_ModalDialogButtons::kRejectRole, cancel, cancelIsDefault);
    }
  }
  void SaveSettings() override { ++saves; }
  // Only records. A test with role buttons has to call EndModal itself, or Modal would go on
  // waiting.
  void OnItemChanged(VOADM_Item* item) override { changed.push_back(item); }
  bool ownButtons = true;
  bool cancelIsDefault = false;
  qVOADM::VOADM_TextEdit* edit = nullptr;
  VOADM_ModalDialogButtons* row = nullptr;
  // Both stay null when ownButtons is true; the row's own buttons are reached through its getters.
  Button* ok = nullptr;
  Button* cancel = nullptr;
  int saves = 0;
  std::vector<VOADM_Item*> changed;
};

TEST_F(Toolkit, TheRowsOwnButtonsEndTheDialogByClickReturnAndEscape) {
  enum Action { ClickAccept, ReturnInField, ClickReject, EscapeInField };
  struct Case {
    Action action;
    int result;
    // Only the accept path saves: result 7 comes with one SaveSettings, result 3 with none.
    int saves;
  } cases[] = {{ClickAccept, 7, 1}, {ReturnInField, 7, 1}, {ClickReject, 3, 0}, {EscapeInField, 3, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.action);
    // Start values that no case expects, so a value that was never written fails the checks.
    int result = -9, saves = -1;
    size_t notified = 99;
    InHostMessage([&] {
      RowDialog dialog;
      Later([&] {
        // Qt gives a widget the keyboard focus only in the active window, so activation comes
        // first, and the pending events are handled before a key is sent.
        QApplication::setActiveWindow(&dialog);
        dialog.edit->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
        switch (c.action) {
          case ClickAccept: QTest::mouseClick(dialog.row->GetAcceptButton(), Qt::LeftButton); break;
          case ReturnInField: QTest::keyClick(dialog.edit, Qt::Key_Return); break;
          case ClickReject: QTest::mouseClick(dialog.row->GetRejectButton(), Qt::LeftButton); break;
          case EscapeInField: QTest::keyClick(dialog.edit, Qt::Key_Escape); break;
        }
        // Without this a failed action would leave Modal waiting for ever. No case expects -5, so
        // the result check fails instead.
        if (dialog.isVisible()) dialog.EndModal(-5, true);  // the action did not end it
      });
      result = dialog.Modal("Row", false);
      saves = dialog.saves;
      notified = dialog.changed.size();
    });
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(saves, c.saves);
    EXPECT_EQ(notified, 0u);  // the row's own buttons go past OnItemChanged
  }
  EXPECT_EQ(host.Violations(), 0);
}

TEST_F(Toolkit, TheRowsOwnButtonsLookAndActivate) {
  InHostMessage([&] {
    RowDialog dialog;
    // Init builds the items without a modal loop, so the test can look at them directly and
    // nothing has to be queued.
    dialog.Init();
    QPushButton* accept = dialog.row->GetAcceptButton();
    QPushButton* reject = dialog.row->GetRejectButton();
    // The null checks come before the first use; a failing ASSERT leaves only the lambda.
    ASSERT_NE(accept, nullptr);
    ASSERT_NE(reject, nullptr);
    EXPECT_EQ(accept->text(), QString("Go"));
    EXPECT_TRUE(accept->isDefault());
    EXPECT_FALSE(reject->isDefault());
    EXPECT_TRUE(accept->property(qVOADM::property::kIsDefault).toBool());
    EXPECT_TRUE(accept->property(qVOADM::property::kIsModalButton).toBool());
    EXPECT_TRUE(reject->property(qVOADM::property::kIsModalButton).toBool());
    EXPECT_EQ(reject->property("_voadm_kind").toString(), QString("button"));
    EXPECT_TRUE(dialog.row->IsItemType(qVOADM::kADMCustomItem));
    dialog.row->EnableAcceptButton(false);
    EXPECT_FALSE(accept->isEnabled());
    // A widget has the focus only in a shown, active window, so both steps precede the activation
    // checked below.
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    dialog.row->ActivateRejectButton();
    EXPECT_TRUE(reject->hasFocus());
    // BuildItems only moves the row and never sizes it, so the row must have taken its preferred
    // size by itself.
    EXPECT_EQ(dialog.row->size(), dialog.row->sizeHint());
  });
}

TEST_F(Toolkit, ButtonsAddedWithARoleNotifyAndDoNotEndTheDialog) {
  int result = -9, saves = -1;
  std::vector<VOADM_Item*> changed;
  // Kept for comparing addresses after the dialog is gone; they must not be dereferenced then.
  VOADM_Item *ok = nullptr, *cancel = nullptr;
  bool okDefault = false, okModal = false, cancelModal = false;
  InHostMessage([&] {
    RowDialog dialog;
    dialog.ownButtons = false;
    Later([&] {
      ok = dialog.ok;
      cancel = dialog.cancel;
      okDefault = dialog.ok->isDefault() && dialog.ok->property(qVOADM::property::kIsDefault).toBool();
      okModal = dialog.ok->property(qVOADM::property::kIsModalButton).toBool();
      cancelModal = dialog.cancel->property(qVOADM::property::kIsModalButton).toBool();
      QTest::mouseClick(dialog.cancel, Qt::LeftButton);
      QTest::mouseClick(dialog.ok, Qt::LeftButton);
      QApplication::setActiveWindow(&dialog);
      dialog.edit->setFocus(Qt::MouseFocusReason);
      QTest::keyClick(dialog.edit, Qt::Key_Return);  // the default button
      // Neither role button ends the dialog, so the queued actions do it here. The true skips
      // saving, which is why saves is 0.
      dialog.EndModal(4, true);
    });
    result = dialog.Modal("Row", false);
    saves = dialog.saves;
    changed = dialog.changed;
  });
  EXPECT_EQ(result, 4);
  EXPECT_EQ(saves, 0);
  EXPECT_TRUE(okDefault);
  EXPECT_TRUE(okModal);
  EXPECT_TRUE(cancelModal);
  // In order: the click on Cancel, the click on OK, and Return, which clicks OK as the default
  // button.
  EXPECT_EQ(changed, (std::vector<VOADM_Item*>{cancel, ok, ok}));
}

// The button added as the default is the default, whatever its role: Return in a field clicks it.
TEST_F(Toolkit, TheButtonAddedAsTheDefaultIsTheDefault) {
  std::vector<VOADM_Item*> changed;
  VOADM_Item* cancel = nullptr;
  // Each flag starts at the opposite of what is expected, so the checks also fail if the queued
  // lambda never ran.
  bool cancelDefault = false, okDefault = true;
  InHostMessage([&] {
    RowDialog dialog;
    dialog.ownButtons = false;
    dialog.cancelIsDefault = true;
    Later([&] {
      cancel = dialog.cancel;
      QApplication::setActiveWindow(&dialog);
      dialog.edit->setFocus(Qt::MouseFocusReason);
      QApplication::processEvents();
      cancelDefault = dialog.cancel->isDefault() && dialog.cancel->property(qVOADM::property::kIsDefault).toBool();
      okDefault = dialog.ok->isDefault();
      QTest::keyClick(dialog.edit, Qt::Key_Return);
      dialog.EndModal(4, true);
    });
    dialog.Modal("Row", false);
    changed = dialog.changed;
  });
  EXPECT_TRUE(cancelDefault);
  EXPECT_FALSE(okDefault);
  // One entry only: Return went to Cancel although OK has the accept role.
  EXPECT_EQ(changed, std::vector<VOADM_Item*>{cancel});
}

TEST_F(Toolkit, OnlySomeRolesCarryTheModalButtonLook) {
  struct Case {
    VOADM_ModalDialogButtons::ButtonRole role;
    bool modalLook;
    QDialogButtonBox::ButtonRole qtRole;
  } cases[] = {
      {VOADM_ModalDialogButtons::kAcceptRole, true, QDialogButtonBox::AcceptRole},
      {VOADM_ModalDialogButtons::kRejectRole, true, QDialogButtonBox::RejectRole},
      {VOADM_ModalDialogButtons::kApplyRole, true, QDialogButtonBox::ApplyRole},
      {VOADM_ModalDialogButtons::kDestructiveRole, true, QDialogButtonBox::DestructiveRole},
      {VOADM_ModalDialogButtons::kResetRole, false, QDialogButtonBox::ResetRole},
      {VOADM_ModalDialogButtons::kYesRole, true, QDialogButtonBox::YesRole},
      {VOADM_ModalDialogButtons::kNoRole, true, QDialogButtonBox::NoRole},
      {VOADM_ModalDialogButtons::kHelpRole, false, QDialogButtonBox::HelpRole},
  };
  InHostMessage([&] {
    RowDialog dialog;
    dialog.Init();
    for (const Case& c : cases) {
      auto* button = new Button(&dialog, "B");
      dialog.row->AddButton(c.role, button, false);
      // Reset and help are the two roles expected without the look.
      EXPECT_EQ(button->property(qVOADM::property::kIsModalButton).toBool(), c.modalLook) << c.role;
      EXPECT_EQ(dialog.row->buttonRole(button), c.qtRole) << c.role;
      // The role alone makes no default: even the accept button stays plain, because the last
      // argument was false.
      EXPECT_FALSE(button->isDefault());
    }
    auto* button = new Button(&dialog, "Bad");
    // The death test makes the call in a child process, so the abort it expects does not stop this
    // test. The pattern must appear in what the child prints.
    EXPECT_DEATH(dialog.row->AddButton(static_cast<VOADM_ModalDialogButtons::ButtonRole>(8), button, false),
                 "AdvancedItems.cpp");
  });
}

}  // namespace
}  // namespace toolkit_test
