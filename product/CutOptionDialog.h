// The register-mark options dialog: the mark's shape, size, stroke weight and colours, and what
// confirming places. It edits a CutOption that the caller owns; on OK the record holds the user's
// choices.
#pragma once
#include <vector>

#include "AIColor.h"
#include "CutOption.h"
#include "VOADM_ModalDialog.h"

namespace qVOADM {
class VOADM_ComboEntry;
class VOADM_DropDownList;
class VOADM_Group;
class VOADM_Label;
class VOADM_ModalDialogButtons;
class VOADM_NumericEdit;
class VOADM_PictureLabel;
class VOADM_PicturePushButton;
class VOADM_Radio;
class VOADM_Slider;
class VOADM_TextPushButton;
}  // namespace qVOADM
class VOADM_FillStrokeItem;

class CutOptionDialog : public qVOADM::VOADM_ModalDialog {
 public:
  static constexpr const char* kTitle = "Kerbix Register Marks";
  static constexpr int32_t kRoundPicture = 16201;
  static constexpr int32_t kCrossPicture = 16203;
  static constexpr int32_t kNonePicture = 16225;

  explicit CutOptionDialog(CutOption* option);

  // What the register-marks command and a tool's double click do: the stored options in the
  // dialog; on OK they are stored, the tool of the chosen shape takes their colours and becomes
  // the current tool, and the marks are placed, the user told when some found no room. The
  // placement's result; 0 when the user cancelled or could not be asked.
  static AIErr EditOptionsAndPlaceMarks();

  CutOption* GetOption() const { return fOption; }

 protected:
  void BuildItems() override;
  void OnItemChanged(qVOADM::VOADM_Item* item) override;
  void OnBoundsChanged() override;
  void LoadSettings() override;
  void SaveSettings() override;

 private:
  // The value of the chosen shape entry; -1 when none is chosen.
  int SelectedShape() const;
  void ShowShapePicture(int shape);
  void EnableQuantity();
  // A stroke weight of exactly 0 paints no stroke: the stroke colour turns to none.
  void TakeStrokeAwayForZeroWeight();

  CutOption* fOption;
  int fLastShape;
  AIColor fRememberedStroke;

  qVOADM::VOADM_Group* fAppearanceGroup = nullptr;
  qVOADM::VOADM_Label* fShapeLabel = nullptr;
  qVOADM::VOADM_Label* fSizeLabel = nullptr;
  qVOADM::VOADM_Label* fStrokeLabel = nullptr;
  qVOADM::VOADM_Label* fColorLabel = nullptr;
  qVOADM::VOADM_DropDownList* fShapeList = nullptr;
  qVOADM::VOADM_NumericEdit* fSizeEdit = nullptr;
  qVOADM::VOADM_NumericEdit* fStrokeEdit = nullptr;
  VOADM_FillStrokeItem* fFillStroke = nullptr;
  qVOADM::VOADM_PicturePushButton* fNoneButton = nullptr;
  qVOADM::VOADM_PictureLabel* fShapePicture = nullptr;
  qVOADM::VOADM_Group* fActionGroup = nullptr;
  qVOADM::VOADM_Label* fAddLabel = nullptr;
  qVOADM::VOADM_Radio* fManualRadio = nullptr;
  qVOADM::VOADM_Radio* fCornerRadio = nullptr;
  qVOADM::VOADM_Radio* fAutoRadio = nullptr;
  qVOADM::VOADM_Slider* fQuantitySlider = nullptr;
  qVOADM::VOADM_Label* fFewLabel = nullptr;
  qVOADM::VOADM_Label* fManyLabel = nullptr;
  qVOADM::VOADM_TextPushButton* fOK = nullptr;
  qVOADM::VOADM_TextPushButton* fCancel = nullptr;
  qVOADM::VOADM_ModalDialogButtons* fButtons = nullptr;
  // The shape entries with the shape each stands for, in list order.
  std::vector<std::pair<qVOADM::VOADM_ComboEntry*, int>> fShapeEntries;
};
