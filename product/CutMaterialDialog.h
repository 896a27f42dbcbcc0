// The material palette: the enabled materials, the one assigned to the current document marked,
// and the job's flute direction. It lives in a host panel from the application's start to its
// shut-down.
#pragma once
#include <string>

#include "KerbixPalette.h"

class CutMaterialList;

namespace qVOADM {
class VOADM_TextPushButton;
class VOADM_Label;
class VOADM_PictureRadio;
}  // namespace qVOADM

class CutMaterialDialog : public KerbixPalette {
 public:
  // Creates the palette's host panel "Assign Cut Material".
  explicit CutMaterialDialog(CutPlugin* plugin);

  void BuildItems() override;
  void Notify(qVOADM::IADMNotifier& notifier) override;
  void OnBoundsChanged() override;
  void OnItemChanged(qVOADM::VOADM_Item* item) override;
  // Reloads the list; the remove button hidden, the assign button disabled.
  void LoadSettings() override;

  // The buttons after the list's current entry.
  void UpdateBySelection();
  // The remove button in place of the assign button, or the reverse.
  void ShowDeleteButton(bool show);

  // The selected material becomes the document's.
  void WriteDocumentMaterial();
  // The document has no material any more.
  void DeleteDocumentMaterial();
  // Marks and selects the document's material, enabling or adding it in the preferences when
  // the list lacks it.
  void ReadDocumentMaterial();
  // Codes 0 "None", 1 "AlongX", 2 "AlongY".
  void WriteDocumentFluteDirection(int code);
  // Checks the radio of the document's flute direction and answers its code.
  int ReadDocumentFluteDirection();
  // Enables the material in the preferences, adding it to the user's materials when no
  // definition has it.
  void ActivateOrMakeNew(const std::string& name, bool warn);

  CutMaterialList* GetList() const { return fList; }

 private:
  CutMaterialList* fList = nullptr;
  qVOADM::VOADM_TextPushButton* fAssignButton = nullptr;
  qVOADM::VOADM_TextPushButton* fRemoveButton = nullptr;
  qVOADM::VOADM_Label* fFluteLabel = nullptr;
  qVOADM::VOADM_PictureRadio* fNoneRadio = nullptr;
  qVOADM::VOADM_PictureRadio* fAlongXRadio = nullptr;
  qVOADM::VOADM_PictureRadio* fAlongYRadio = nullptr;
};
