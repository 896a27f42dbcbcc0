// The dialog that names a new custom line type, or renames and recolours one: its name and a
// colour patch. It runs as it is made and changes the record only when the user confirms.
#pragma once
#include <functional>
#include <string>

#include "AIColorWrapper.h"
#include "VOADM_ModalDialog.h"

namespace qVOADM {
class VOADM_Label;
class VOADM_RGBColorPatch;
class VOADM_TextEdit;
class VOADM_TextPushButton;
}  // namespace qVOADM

// True when the UTF-8 name is taken by another entry.
using CustomNameValidator = std::function<bool(const std::string& name)>;

// The texts a custom name is refused with, in the order the checks run.
struct CustomNameMessages {
  const char* empty;
  const char* tooLong;
  const char* separator;
  const char* taken;
};

class CutNewLineTypeDialog : public qVOADM::VOADM_ModalDialog {
 public:
  CutNewLineTypeDialog(AIColorWrapper& record, CustomNameValidator validator);

  // The message a typed name is refused with (untranslated), or null when it may be stored:
  // empty, longer than the lists hold, holding the separator of the stored lists, or taken by
  // another entry than the one being edited.
  static const char* NameRefusal(const std::string& name, const std::string& currentName,
                                 const CustomNameValidator& validator, const CustomNameMessages& messages);

 protected:
  void BuildItems() override;
  void OnBoundsChanged() override;
  void OnItemChanged(qVOADM::VOADM_Item* item) override;

 private:
  AIColorWrapper& fRecord;
  CustomNameValidator fValidator;
  qVOADM::VOADM_Label* fNameLabel = nullptr;
  qVOADM::VOADM_TextEdit* fNameEdit = nullptr;
  qVOADM::VOADM_Label* fColorLabel = nullptr;
  qVOADM::VOADM_RGBColorPatch* fColorPatch = nullptr;
  qVOADM::VOADM_Label* fHintLabel = nullptr;
  qVOADM::VOADM_TextPushButton* fOK = nullptr;
  qVOADM::VOADM_TextPushButton* fCancel = nullptr;
};
