// Asks the user for a text: a prompt, a field and "OK" / "Cancel". The caller runs it with Modal
// (1 for OK) and reads the entered text afterwards.
#pragma once
#include <string>

#include "VOADM_ModalDialog.h"

namespace qVOADM {

class VOADM_Label;

class VOADM_TextInputDialog : public VOADM_ModalDialog {
  Q_OBJECT

 public:
  // Whether an entered text may end the dialog.
  using AcceptanceCheck = bool (*)(const char* text, void* userData);

  VOADM_TextInputDialog(const char* prompt, bool translatePrompt, const char* initialText, bool translateInitial);

  void SetAcceptanceCheck(AcceptanceCheck check, void* userData) {
    fCheck = check;
    fUserData = userData;
  }
  const std::string& GetEnteredText() const { return fEntered; }

 protected:
  void BuildItems() override;
  void OnBoundsChanged() override;
  void OnItemChanged(VOADM_Item* item) override;

 private:
  std::string fPrompt, fInitial, fEntered;
  bool fTranslatePrompt, fTranslateInitial;
  AcceptanceCheck fCheck = nullptr;
  void* fUserData = nullptr;
  VOADM_Label* fPromptLabel = nullptr;
  VOADM_Item* fEdit = nullptr;
  VOADM_Item* fOK = nullptr;
  VOADM_Item* fCancel = nullptr;
};

}  // namespace qVOADM
