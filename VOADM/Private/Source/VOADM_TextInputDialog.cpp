/*
 * Runs a dialog that asks for one line of text. BuildItems creates the prompt, the field and two
 * buttons, OnBoundsChanged stacks them, and OnItemChanged receives typing and clicks: it keeps OK
 * disabled while the field is empty, and ends the dialog with 1 for an accepted text or 0 for
 * Cancel. Prompt and initial text are copied at construction, so the caller's strings need not
 * outlive it.
 */
#include "VOADM_TextInputDialog.h"

#include "VOADM_Label.h"
#include "VOADM_TextEdit.h"
#include "VOADM_TextPushButton.h"

namespace qVOADM {
namespace {

constexpr int kGap = 7;

QLineEdit* Field(VOADM_Item* item) { return item ? qobject_cast<QLineEdit*>(item->GetWidget()) : nullptr; }

}  // namespace

VOADM_TextInputDialog::VOADM_TextInputDialog(const char* prompt, bool translatePrompt, const char* initialText,
                                             bool translateInitial)
    : fPrompt(prompt ? prompt : ""),
      fInitial(initialText ? initialText : ""),
      fTranslatePrompt(translatePrompt),
      fTranslateInitial(translateInitial) {}

void VOADM_TextInputDialog::BuildItems() {
  fPromptLabel = new VOADM_Label(this, fPrompt.c_str(), fTranslatePrompt);
  auto* edit = new VOADM_TextEdit(this, fInitial.c_str(), fTranslateInitial, false);
  // The OK button follows the field as the user types.
  edit->fNotifyWhileTyping = true;
  fEdit = edit;
  auto* ok = new VOADM_TextPushButton(this, "OK");
  auto* cancel = new VOADM_TextPushButton(this, "Cancel");
  for (QPushButton* button : {static_cast<QPushButton*>(ok), static_cast<QPushButton*>(cancel)}) {
    // Return presses the dialog's default button, not the one that has the focus.
    button->setAutoDefault(false);
    button->resize(button->size().expandedTo(QSize(70, 0)));
  }
  fOK = ok;
  fCancel = cancel;
  SetDefaultItem(fOK);
  SetCancelItem(fCancel);
  fOK->GetWidget()->setEnabled(!Field(fEdit)->text().isEmpty());
  // The layout in OnBoundsChanged uses the items without null checks, so they are created before
  // the dialog is sized.
  Size(400, 150);
  CenterOnScreen();
}

void VOADM_TextInputDialog::OnBoundsChanged() {
  const VOADM_Dimensions& metrics = GetDimensions();
  const int left = metrics.GetLeftMargin(), top = metrics.GetTopMargin();
  const int right = width() - metrics.GetRightMargin();
  fPromptLabel->setGeometry(left, top, right - left, fPromptLabel->height());
  QWidget* edit = fEdit->GetWidget();
  edit->setGeometry(left, fPromptLabel->y() + fPromptLabel->height() + kGap, right - left, edit->height());
  QWidget* ok = fOK->GetWidget();
  QWidget* cancel = fCancel->GetWidget();
  ok->move(edit->x() + edit->width() - ok->width(), edit->y() + edit->height() + kGap);
  cancel->move(ok->x() - kGap - cancel->width(), ok->y() + (ok->height() - cancel->height()) / 2);
  // The width comes out unchanged, as OK ends at the right margin, and only the height is fitted
  // to the content. Running the layout again therefore gives the same size.
  Size(ok->x() + ok->width() + metrics.GetRightMargin(), ok->y() + ok->height() + metrics.GetBottomMargin());
}

void VOADM_TextInputDialog::OnItemChanged(VOADM_Item* item) {
  QLineEdit* field = Field(fEdit);
  if (item == fEdit) {
    fOK->GetWidget()->setEnabled(!field->text().isEmpty());
  } else if (item == fCancel) {
    EndModal(0);
  } else if (item == fOK) {
    fEntered = field->text().toStdString();
    // fEntered is filled before the check, so it also holds a refused text; only a result of 1
    // marks it as accepted. Without a check, every text passes.
    if (!fCheck || fCheck(fEntered.c_str(), fUserData)) {
      EndModal(1);
    } else {
      field->selectAll();
      field->setFocus();
    }
  }
}

}  // namespace qVOADM
