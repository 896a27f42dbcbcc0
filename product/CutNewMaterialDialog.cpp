/*
 * Asks for a material's name in a small modal dialog and writes it to the caller's record once it
 * passes the shared name checks. The constructor runs the whole dialog, so the answer is settled
 * when it returns. The items are built first, laid out next and then drive everything through one
 * change handler.
 */
#include "CutNewMaterialDialog.h"

#include <utility>

#include "Loc.h"
#include "VOADM_Alerts.h"
#include "VOADM_Label.h"
#include "VOADM_TextEdit.h"
#include "VOADM_TextPushButton.h"

using namespace qVOADM;

namespace {

constexpr const char* kDefaultName = "Custom";

const CustomNameMessages kMaterialMessages = {
    "Please specify a name for the new material.",
    "The name of your new material can not be longer than 31 characters.",
    "The name of your new material can not contain a vertical bar (|).",
    "The name of your new material already exists, please specify another one.",
};

}  // namespace

CutNewMaterialDialog::CutNewMaterialDialog(MaterialWrapper& record, CustomNameValidator validator)
    : fRecord(record), fValidator(std::move(validator)) {
  Modal("New Custom Material Type", true);
}

void CutNewMaterialDialog::BuildItems() {
  fNameLabel = new VOADM_Label(this, "Material Name:");
  // An unnamed record is offered "Custom", but only in the field: the record stays empty until OK.
  std::string name = fRecord.name.empty() ? kDefaultName : fRecord.name.as_UTF8();
  fNameEdit = new VOADM_TextEdit(this, name.c_str(), false, false);
  fOK = new VOADM_TextPushButton(this, "OK");
  fCancel = new VOADM_TextPushButton(this, "Cancel");
  SetDefaultItem(fOK);
  SetCancelItem(fCancel);
}

void CutNewMaterialDialog::OnBoundsChanged() {
  // Set before Size, which reads this width: with a label 80 wide the dialog becomes 200 + 80 + 35
  // = 315 wide.
  fNameEdit->SetWidth(200);
  Size(fNameEdit->Width() + fNameLabel->Width() + 35, fOK->Height() + fNameLabel->Height() + 35);
  fOK->AlignToParent(kADMMoveRight | kADMMoveBottom);
  fOK->PutAbove(fNameEdit, kADMMoveRight, kADMStandardSpacing);
  fNameEdit->PutLeft(fNameLabel, kADMCenterVertically, kADMStandardSpacing);
  fOK->PutLeft(fCancel, kADMCenterVertically, kADMStandardSpacing);
  fOK->AlignDialog(kADMSameRight | kADMSameBottom);
}

void CutNewMaterialDialog::OnItemChanged(VOADM_Item* item) {
  if (item == fCancel) {
    EndModal(0);
    return;
  }
  if (item != fOK) return;
  std::string name = fNameEdit->GetInputText();
  // The record's present name goes along so that confirming it unchanged is not refused as taken.
  // A refusal leaves the dialog open for another try.
  if (const char* refusal =
          CutNewLineTypeDialog::NameRefusal(name, fRecord.name.as_UTF8(), fValidator, kMaterialMessages)) {
    VOADM_MessageAlert("%s", LocTranslate(refusal));
    return;
  }
  fRecord.name = ai::UnicodeString(name);
  EndModal(1);
}
