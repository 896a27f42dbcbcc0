// The legal notices of the plug-in and the libraries it ships with, read from the bundle's
// resources each time the dialog opens and shown from the copyright notices on.
#pragma once
#include <string>

#include "VOADM_ModalDialog.h"

class LegalNoticesTextEdit;
class Qel_AIPlugin;

namespace qVOADM {
class VOADM_TextPushButton;
}

class LegalNoticesDialog : public qVOADM::VOADM_ModalDialog {
 public:
  explicit LegalNoticesDialog(Qel_AIPlugin* plugin);

  // The file's lines joined without their line feeds, as the view is given them.
  static std::string ReadJoinedLines(const std::string& path);

 protected:
  void BuildItems() override;
  void OnItemChanged(qVOADM::VOADM_Item* item) override;
  void LoadSettings() override;
  void OnBoundsChanged() override;

 private:
  LegalNoticesTextEdit* fText = nullptr;
  qVOADM::VOADM_TextPushButton* fOK = nullptr;
  Qel_AIPlugin* fPlugin;
};
