// The dialog that names a new custom material, or renames one. It runs as it is made and changes
// the record only when the user confirms.
#pragma once
#include <string>

#include "CutNewLineTypeDialog.h"
#include "MaterialWrapper.h"
#include "VOADM_ModalDialog.h"

class CutNewMaterialDialog : public qVOADM::VOADM_ModalDialog {
 public:
  CutNewMaterialDialog(MaterialWrapper& record, CustomNameValidator validator);

 protected:
  void BuildItems() override;
  void OnBoundsChanged() override;
  void OnItemChanged(qVOADM::VOADM_Item* item) override;

 private:
  MaterialWrapper& fRecord;
  CustomNameValidator fValidator;
  qVOADM::VOADM_Label* fNameLabel = nullptr;
  qVOADM::VOADM_TextEdit* fNameEdit = nullptr;
  qVOADM::VOADM_TextPushButton* fOK = nullptr;
  qVOADM::VOADM_TextPushButton* fCancel = nullptr;
};
