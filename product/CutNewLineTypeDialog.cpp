/*
 * Lets the user edit a line type's name and colour in a modal dialog and stores them in the record
 * only once the name has been accepted. A refused name shows its reason and keeps the dialog open
 * with the record unchanged. The dialog ends with 1 after storing and with 0 on cancel. The name
 * rules sit in a function that takes its messages and validator as arguments, so they do not
 * depend on this dialog's state.
 */
#include "CutNewLineTypeDialog.h"

#include <utility>

#include "AIColorUtils.h"
#include "CutPreferences.h"
#include "Loc.h"
#include "VOADM_Alerts.h"
#include "VOADM_Label.h"
#include "VOADM_RGBColorPatch.h"
#include "VOADM_TextEdit.h"
#include "VOADM_TextPushButton.h"

using namespace qVOADM;

namespace {

constexpr const char* kDefaultName = "Custom";

const CustomNameMessages kLineTypeMessages = {
    "Please specify a name for the new line type.",
    "The name of your new line type can not be longer than 31 characters.",
    "The name of your new line type can not contain a vertical bar (|).",
    "The name of your new line type already exists, please specify another one.",
};

// The record's colour as the patch shows it; a record without a name is a new one, shown red.
ADMRGBColor PatchColor(const AIColorWrapper& record) {
  ADMRGBColor color;
  if (record.name.empty()) {
    color.red = 0xFFFF;
    return color;
  }
  // The flag tells which of the two colour fields counts. Accepting the dialog sets it, so a
  // record edited here is read from customColor the next time.
  if (record.isCustomDataModel) AIColorUtils::GetADMRGBColor(record.customColor, color);
  else AIColorUtils::GetADMRGBColor(record.color, color, true);
  return color;
}

}  // namespace

CutNewLineTypeDialog::CutNewLineTypeDialog(AIColorWrapper& record, CustomNameValidator validator)
    : fRecord(record), fValidator(std::move(validator)) {
  // Comes after the members are set, because building the items reads the record's name and
  // colour.
  Modal("New Custom Line Type", true);
}

// Returns the untranslated message of the first rule broken, or null when the name is acceptable.
// The caller translates it.
const char* CutNewLineTypeDialog::NameRefusal(const std::string& name, const std::string& currentName,
                                              const CustomNameValidator& validator,
                                              const CustomNameMessages& messages) {
  if (name.empty()) return messages.empty;
  // Counted as the lists count names, so that what is accepted here is listed.
  if (ai::UnicodeString(name).length() > CutPreferences::kMaxNameLength) return messages.tooLong;
  // The enabled names are stored joined by the separator: a name holding it could never be
  // enabled again.
  if (name.find(CutPreferences::kNameSeparator) != std::string::npos) return messages.separator;
  // Keeping the current name is allowed: a record named "Crease" may stay "Crease" although that
  // name is already in use. A new record's current name is empty, so any name that gets this far
  // goes to the validator, where true means taken. Without a validator this test is skipped.
  if (name != currentName && validator && validator(name)) return messages.taken;
  return nullptr;
}

void CutNewLineTypeDialog::BuildItems() {
  fNameLabel = new VOADM_Label(this, "Line Type Name:");
  std::string name = fRecord.name.empty() ? kDefaultName : fRecord.name.as_UTF8();
  fNameEdit = new VOADM_TextEdit(this, name.c_str(), false, false);
  fColorLabel = new VOADM_Label(this, "Color:");
  fColorPatch = new VOADM_RGBColorPatch(this, PatchColor(fRecord));
  fHintLabel = new VOADM_Label(this, "Click the color patch to change");
  fHintLabel->SetFont(kADMPaletteFont);
  fOK = new VOADM_TextPushButton(this, "OK");
  fCancel = new VOADM_TextPushButton(this, "Cancel");
  SetDefaultItem(fOK);
  SetCancelItem(fCancel);
}

void CutNewLineTypeDialog::OnBoundsChanged() {
  fNameLabel->AlignToParent(kADMMoveLeft | kADMMoveTop);
  fNameLabel->PutRight(fNameEdit, kADMCenterVertically, 10);
  fNameEdit->PutUnder(fColorPatch, kADMMoveLeft, kADMStandardSpacing);
  const int32_t height = fNameEdit->Height();
  // The patch takes its size from the name field, one and a half times as wide as high: a height
  // of 20 gives a width of 30. It is sized before the label and hint are placed against it.
  fColorPatch->Size(height * 3 / 2, height);
  fColorPatch->Move(1, 0, true);
  fColorPatch->PutLeft(fColorLabel, kADMCenterVertically, 10);
  fColorPatch->PutUnder(fHintLabel, kADMMoveLeft, kADMStandardSpacing);
  fHintLabel->PutUnder(fOK, kADMMoveRight, kADMStandardSpacing);
  fOK->PutLeft(fCancel, kADMCenterVertically, kADMStandardSpacing);
  // The field can be stretched only now, since its right edge follows the OK button, which the
  // lines above have just placed.
  fNameEdit->SetRight(fOK->Right());
  fOK->AlignDialog(kADMSameRight | kADMSameBottom);
}

void CutNewLineTypeDialog::OnItemChanged(VOADM_Item* item) {
  if (item == fCancel) {
    EndModal(0);
    return;
  }
  if (item != fOK) return;
  std::string name = fNameEdit->GetInputText();
  // The record still holds the old name here, which the check needs to recognise an unchanged one.
  if (const char* refusal = NameRefusal(name, fRecord.name.as_UTF8(), fValidator, kLineTypeMessages)) {
    // The message is passed as an argument, so a percent sign in a translation is not read as a
    // format.
    VOADM_MessageAlert("%s", LocTranslate(refusal));
    return;
  }
  ADMRGBColor patch = fColorPatch->GetColor();
  fRecord.name = ai::UnicodeString(name);
  fRecord.isCustomDataModel = true;
  // Starts from an empty colour, so nothing of an earlier one remains in fields not set below.
  fRecord.customColor = AICustomColor{};
  fRecord.customColor.kind = kCustomThreeColor;
  // Scales 16-bit channels to the range 0 to 1: 65535 becomes 1.0 and 13107 becomes 0.2. The
  // floating-point divisor prevents an integer division, which would give 0 for every value below
  // the maximum.
  fRecord.customColor.c.rgb.red = patch.red / 65535.0;
  fRecord.customColor.c.rgb.green = patch.green / 65535.0;
  fRecord.customColor.c.rgb.blue = patch.blue / 65535.0;
  fRecord.customColor.flag = kCustomSpotColor;
  EndModal(1);
}
