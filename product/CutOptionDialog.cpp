/*
 * Lets the user edit the register-mark options and, once confirmed, stores them and places the
 * marks. The controls are filled from the caller's CutOption and read back into it; in between,
 * the change handler keeps shape, swatches and stroke weight consistent. Weight and stroke colour
 * drive each other in both directions: no stroke means weight 0, and weight 0 means no stroke.
 * Code that sets one of them therefore has to allow for the other changing too. The static entry
 * point at the end owns the option, runs the dialog on it and carries the result on to the
 * preferences, the tools and the placement.
 */
#include "CutOptionDialog.h"

#include <algorithm>
#include <cmath>

#include "AITool.h"
#include "CutPlugin.h"
#include "CutPreferences.h"
#include "CutQRUSCDialog.h"
#include "CutRemarkController.h"
#include "CutTool.h"
#include "Loc.h"
#include "Qel_AIUtilities.h"
#include "SuitePointers.h"
#include "Utilities.h"
#include "VOADM_ComboEntry.h"
#include "VOADM_DropDownList.h"
#include "VOADM_FillStrokeItem.h"
#include "VOADM_Group.h"
#include "VOADM_Label.h"
#include "VOADM_ModalDialogButtons.h"
#include "VOADM_NumericEdit.h"
#include "VOADM_PictureLabel.h"
#include "VOADM_PicturePushButton.h"
#include "VOADM_Radio.h"
#include "VOADM_Slider.h"
#include "VOADM_TextPushButton.h"

using namespace qVOADM;

namespace {

constexpr int32_t kFieldWidth = 125;
constexpr double kMaxLength = 10000;
// A stroke picked while the weight is 0 is drawn 1 mm wide.
constexpr double kPickedStrokeWeight = CutOption::kDefaultStrokeWeight;

AIColor NoColor() { return RegmarkNoColor(); }

// The group's items start below its title.
void TitledGroupMargins(VOADM_Group* group, const VOADM_Dimensions& metrics) {
  group->InitializeGroupMargins(metrics);
  IADMRect bounds, inner, margins;
  group->GetBoundsRect(bounds);
  group->GetInnerRectangle(inner);
  group->GetMargins(margins);
  // The larger of the standard margin and the title's height wins: with a margin of 10 and a title
  // taking 18, the items start at 18.
  margins.top = std::max(margins.top, inner.top - bounds.top);
  group->SetMargins(margins);
}

}  // namespace

// The option is kept by pointer and must outlive the dialog; with null, loading and saving do
// nothing. The remembered stroke starts black so that a weight typed before any stroke was picked
// still has a colour to bring back.
CutOptionDialog::CutOptionDialog(CutOption* option)
    : fOption(option), fLastShape(option ? option->shape : kRegmarkRound), fRememberedStroke(RegmarkBlack()) {}

void CutOptionDialog::BuildItems() {
  // The document's ruler units, with the decimals its unit needs.
  const int32_t hostUnits = Qel_AIUtilities::GetArtboardUnits();
  // Points stay in force unless the conversion writes another unit.
  ADMUnits units = kADMPointUnits;
  Qel_AIUtilities::AIUnitsToADMUnits(hostUnits, &units);
  const int precision = hostUnits == 1 || hostUnits == 2 ? 4 : 3;

  fAppearanceGroup = new VOADM_Group(this, "Appearance:", true);
  TitledGroupMargins(fAppearanceGroup, GetDimensions());
  fShapeLabel = new VOADM_Label(fAppearanceGroup, "Shape:");
  fSizeLabel = new VOADM_Label(fAppearanceGroup, "Size:");
  fStrokeLabel = new VOADM_Label(fAppearanceGroup, "Stroke Weight:");
  fColorLabel = new VOADM_Label(fAppearanceGroup, "Color:");
  fShapeList = new VOADM_DropDownList(fAppearanceGroup);

  // A mark cannot have size 0, hence the minimum of 0.01. The stroke weight below may be 0,
  // because that is how "no stroke" is expressed.
  fSizeEdit = new VOADM_NumericEdit(fAppearanceGroup, 0.01, kMaxLength, 1, false, precision);
  fStrokeEdit = new VOADM_NumericEdit(fAppearanceGroup, 0, kMaxLength, 1, false, precision);
  for (VOADM_NumericEdit* edit : {fSizeEdit, fStrokeEdit}) {
    edit->SetStepFloatAmount(1);
    edit->ShowButtons(true);
    edit->SetUnits(units);
    edit->SetPrecision(precision);
  }
  fStrokeEdit->SetAllowEmpty(true);

  fFillStroke = new VOADM_FillStrokeItem(fAppearanceGroup);
  fFillStroke->setFocusPolicy(Qt::NoFocus);
  fNoneButton = new VOADM_PicturePushButton(fAppearanceGroup, kNonePicture);
  fNoneButton->SetPictureID(kNonePicture);
  fNoneButton->setFocusPolicy(Qt::NoFocus);
  fNoneButton->SetTipString("None", true);
  fShapePicture = new VOADM_PictureLabel(fAppearanceGroup, kRoundPicture);

  fActionGroup = new VOADM_Group(this, "Action:", true);
  TitledGroupMargins(fActionGroup, GetDimensions());
  fAddLabel = new VOADM_Label(fActionGroup, "Add:");
  fManualRadio = new VOADM_Radio(fActionGroup, "Marks Manually");
  fCornerRadio = new VOADM_Radio(fActionGroup, "Corner Marks");
  fAutoRadio = new VOADM_Radio(fActionGroup, "Auto Marks");
  // Manual is the starting choice, which is why the quantity items are disabled below.
  // LoadSettings then sets the stored action.
  fManualRadio->SetValue(true);
  fQuantitySlider = new VOADM_Slider(fActionGroup, 2, Utilities::GetSliderRange(), 1, true);
  fFewLabel = new VOADM_Label(fActionGroup, "Few");
  fManyLabel = new VOADM_Label(fActionGroup, "Many");
  for (VOADM_Item* item : std::initializer_list<VOADM_Item*>{fQuantitySlider, fFewLabel, fManyLabel})
    item->Enable(false);

  fOK = new VOADM_TextPushButton(this, "OK");
  fCancel = new VOADM_TextPushButton(this, "Cancel");
  fButtons = new VOADM_ModalDialogButtons(this, true);
  fButtons->AddButton(VOADM_ModalDialogButtons::kAcceptRole, fOK, true);
  fButtons->AddButton(VOADM_ModalDialogButtons::kRejectRole, fCancel, false);
  SetDefaultItem(fOK);
  SetCancelItem(fCancel);
}

void CutOptionDialog::LoadSettings() {
  if (!fOption) return;
  // The list and fShapeEntries are emptied and refilled together, because SelectedShape finds the
  // shape by comparing entry pointers.
  fShapeList->Flush();
  fShapeEntries.clear();
  fShapeEntries.push_back({new VOADM_ComboEntry(fShapeList, "Round", true), kRegmarkRound});
  fShapeEntries.push_back({new VOADM_ComboEntry(fShapeList, "Cross", true), kRegmarkCross});
  // Nothing is chosen at first, so a stored shape that is neither round nor cross leaves the list
  // without a choice.
  fShapeList->SelectEntry(-1);
  for (auto& entry : fShapeEntries)
    if (entry.second == fOption->shape) fShapeList->SelectEntry(entry.first->GetIndex());

  fSizeEdit->SetFloatValue(fOption->size);
  // Has to come before the swatches are set, since setting the stroke can replace this weight. A
  // round mark stored with 2.83 ends at 0; loaded after the swatches, the 2.83 would return beside
  // a stroke of none.
  fStrokeEdit->SetFloatValue(fOption->strokeWeight);

  // The dialog starts from the shape's own colours, not the stored ones. Setting the stroke is a
  // change of the swatches like any other: the weight follows it as it would the user's pick, so a
  // stroked cross never opens at weight 0 (which would paint nothing) and a round mark, which has no
  // stroke, opens at weight 0.
  const bool cross = fOption->shape == kRegmarkCross;
  fFillStroke->SetFillColor(cross ? NoColor() : RegmarkBlack());
  fFillStroke->SetFillActive(!cross);
  fFillStroke->SetStrokeColor(cross ? RegmarkBlack() : NoColor());
  ShowShapePicture(fOption->shape);

  switch (fOption->action) {
    case kRegmarkActionManual: fManualRadio->SetValue(true); break;
    case kRegmarkActionCorner: fCornerRadio->SetValue(true); break;
    case kRegmarkActionAuto: fAutoRadio->SetValue(true); break;
    // An unknown action leaves the manual choice made in BuildItems.
    default: break;
  }
  // Reads the auto radio, so it follows the switch that sets it.
  EnableQuantity();
  // Loaded even while the slider is disabled, so the number is kept when another action is
  // confirmed.
  fQuantitySlider->SetValue(static_cast<double>(fOption->quantity));
}

void CutOptionDialog::SaveSettings() {
  if (!fOption) return;
  const int shape = SelectedShape();
  // Without a chosen entry this stores -1, a shape that draws no mark.
  fOption->shape = static_cast<RegmarkShape>(shape);
  fOption->size = fSizeEdit->GetFloatValue();
  fOption->strokeWeight = fStrokeEdit->GetFloatValue();
  fOption->fill = fFillStroke->GetFillColor();
  fOption->stroke = fFillStroke->GetStrokeColor();
  fOption->action = fAutoRadio->GetValue()     ? kRegmarkActionAuto
                    : fCornerRadio->GetValue() ? kRegmarkActionCorner
                                               : kRegmarkActionManual;
  // The fraction is dropped, not rounded: 7.9 gives 7 marks.
  fOption->quantity = static_cast<long>(std::trunc(fQuantitySlider->GetValue()));
}

int CutOptionDialog::SelectedShape() const {
  VOADM_ComboEntry* active = fShapeList->GetActiveEntry();
  for (const auto& entry : fShapeEntries)
    if (entry.first == active) return entry.second;
  return -1;
}

// Any other shape, such as the -1 of an empty choice, keeps the picture already shown.
void CutOptionDialog::ShowShapePicture(int shape) {
  if (shape == kRegmarkRound) fShapePicture->SetPictureID(kRoundPicture);
  else if (shape == kRegmarkCross) fShapePicture->SetPictureID(kCrossPicture);
}

void CutOptionDialog::EnableQuantity() {
  const bool automatic = fAutoRadio->GetValue();
  for (VOADM_Item* item : std::initializer_list<VOADM_Item*>{fQuantitySlider, fFewLabel, fManyLabel})
    item->Enable(automatic);
}

// The test for an existing stroke also ends a loop: setting the colour reports a swatch change,
// which sets the weight to 0, which can lead back here. By then the stroke is none and nothing
// more is set.
void CutOptionDialog::TakeStrokeAwayForZeroWeight() {
  if (fFillStroke->GetStrokeColor().kind != kNoneColor) fFillStroke->SetStrokeColor(NoColor());
}

void CutOptionDialog::OnItemChanged(VOADM_Item* item) {
  if (item == fOK) {
    EndModal(1);
  } else if (item == fCancel) {
    EndModal(0, true);
  } else if (item == fShapeList) {
    const int shape = SelectedShape();
    ShowShapePicture(shape);
    // The black moves between fill and stroke as the shape turns into or out of a cross.
    if ((shape == kRegmarkCross) != (fLastShape == kRegmarkCross)) {
      // Both colours are read before either is set, or the first would be lost. From round to
      // cross, black fill and no stroke become no fill and black stroke, and the stroke change
      // raises the weight from 0 to 1 mm.
      const AIColor oldFill = fFillStroke->GetFillColor();
      const AIColor oldStroke = fFillStroke->GetStrokeColor();
      fFillStroke->SetFillColor(oldStroke);
      fFillStroke->SetStrokeColor(oldFill);
      fFillStroke->SetFillActive(shape != kRegmarkCross);
    }
    // Kept for the next comparison, also when it is -1: going from -1 to round swaps nothing, as
    // neither is a cross.
    fLastShape = shape;
  } else if (item == fFillStroke) {
    if (fFillStroke->GetStrokeColor().kind == kNoneColor) {
      fStrokeEdit->SetFloatValue(0);
    } else {
      // Kept for when the weight goes to 0 and back. Only a weight of exactly 0 is replaced below,
      // so a typed weight of 5 survives a new colour, and so does the weight whose typing brought
      // the stroke back.
      fRememberedStroke = fFillStroke->GetStrokeColor();
      if (fStrokeEdit->GetFloatValue() == 0) fStrokeEdit->SetFloatValue(kPickedStrokeWeight);
    }
  } else if (item == fStrokeEdit) {
    // A zero weight draws no stroke; a weight typed again brings the last stroke colour back.
    if (fStrokeEdit->GetFloatValue() == 0) TakeStrokeAwayForZeroWeight();
    else if (fFillStroke->GetStrokeColor().kind == kNoneColor) fFillStroke->SetStrokeColor(fRememberedStroke);
  } else if (item == fNoneButton) {
    // Clears whichever swatch is active. Clearing the stroke also takes the weight to 0 through
    // the swatch branch above; clearing the fill leaves the weight alone.
    if (fFillStroke->IsFillActive()) fFillStroke->SetFillColor(NoColor());
    else fFillStroke->SetStrokeColor(NoColor());
  } else if (item == fManualRadio || item == fCornerRadio || item == fAutoRadio) {
    EnableQuantity();
  }
}

void CutOptionDialog::OnBoundsChanged() {
  // Before BuildItems has run there are no items to lay out.
  if (!fAppearanceGroup) return;
  // The appearance group: the labels right-aligned to the widest, each control right of its label.
  fAppearanceGroup->AlignToParent(kADMMoveTop | kADMMoveLeft);
  for (VOADM_Item* label : std::initializer_list<VOADM_Item*>{fShapeLabel, fSizeLabel, fStrokeLabel, fColorLabel})
    label->ResizeToBestSize();
  // Found after the labels have their best size, since it compares real widths. The widest one
  // fixes the column's right edge, so no label sticks out at the left.
  VOADM_Label* widest = fShapeLabel;
  for (VOADM_Label* label : {fSizeLabel, fStrokeLabel, fColorLabel})
    if (label->Width() > widest->Width()) widest = label;
  widest->AlignToParent(kADMMoveLeft);
  for (VOADM_Label* label : {fShapeLabel, fSizeLabel, fStrokeLabel, fColorLabel})
    if (label != widest) widest->AlignItem(label, kADMMoveRight);

  for (VOADM_Item* field : std::initializer_list<VOADM_Item*>{fShapeList, fSizeEdit, fStrokeEdit})
    field->SetWidth(kFieldWidth);
  // In the Put calls the item before the arrow is the anchor and the argument is the one moved.
  // Each row must therefore be in place before the next is hung under it.
  fShapeList->AlignToParent(kADMMoveTop);
  fShapeLabel->PutRight(fShapeList);
  fShapeList->PutUnder(fSizeEdit);
  fSizeLabel->PutRight(fSizeEdit);
  fSizeEdit->PutUnder(fStrokeEdit);
  fStrokeLabel->PutRight(fStrokeEdit);
  fStrokeEdit->PutUnder(fFillStroke);
  fColorLabel->PutRight(fFillStroke);
  fShapeList->AlignItem(fShapeLabel, kADMCenterVertically);
  fSizeEdit->AlignItem(fSizeLabel, kADMCenterVertically);
  fStrokeEdit->AlignItem(fStrokeLabel, kADMCenterVertically);
  fFillStroke->AlignItem(fColorLabel, kADMCenterVertically);

  fShapeList->PutRight(fShapePicture, kADMCenterVertically);
  fNoneButton->ResizeToBestSize();
  fFillStroke->PutRight(fNoneButton, kADMMoveBottom);
  // The swatches are the lowest item and the picture the rightmost, so the group's edges are
  // fitted to them once both are placed. The action group takes its width from the result.
  fFillStroke->AlignParent(kADMSameBottom);
  fShapePicture->AlignParent(kADMSameRight);

  // The action group under it, as wide; its radios start where the shape list does.
  fAppearanceGroup->PutUnder(fActionGroup, kADMSameLeft);
  fActionGroup->SetWidth(fAppearanceGroup->Width());
  for (VOADM_Item* item :
       std::initializer_list<VOADM_Item*>{fAddLabel, fManualRadio, fCornerRadio, fAutoRadio, fFewLabel, fManyLabel})
    item->ResizeToBestSize();
  fManualRadio->AlignToParent(kADMMoveTop);
  // The shape list belongs to the other group, but its left position fits here because both groups
  // share the same left edge.
  fManualRadio->Move(fShapeList->Left(), fManualRadio->Top());
  fManualRadio->PutLeft(fAddLabel, kADMCenterVertically);
  fManualRadio->PutUnder(fCornerRadio, kADMSameLeft);
  fCornerRadio->PutUnder(fAutoRadio, kADMSameLeft);
  fAutoRadio->PutUnder(fQuantitySlider, kADMSameLeft);
  fQuantitySlider->Move(-3, 0, true);
  // The slider ends under the middle of the picture: a picture at 240, 60 wide, has its centre at
  // 270, so a slider starting at 97 becomes 173 wide. The minimum of 1 keeps the width positive.
  const int32_t pictureCentre = fShapePicture->Left() + fShapePicture->Width() / 2;
  fQuantitySlider->SetWidth(std::max(pictureCentre - fQuantitySlider->Left(), 1));
  // Both labels hang from the ends of the slider, so its position and width must be final first.
  fFewLabel->Move(fQuantitySlider->Left() - 3, fQuantitySlider->Bottom() - 3);
  fManyLabel->Move(fQuantitySlider->Right() - fManyLabel->Width() + 3, fQuantitySlider->Bottom() - 3);
  fManyLabel->AlignParent(kADMSameBottom);
  fActionGroup->AlignDialog(kADMSameBottom);

  // The buttons beside the appearance group, a little lower.
  fButtons->UpdateSize();
  fAppearanceGroup->PutRight(fButtons, kADMSameTop);
  fButtons->Move(0, 7, true);
  fButtons->AlignDialog(kADMSameRight);
}

AIErr CutOptionDialog::EditOptionsAndPlaceMarks() {
  CutOption option;
  CutPreferences::LoadOption(option);
  int answer = 0;
  {
    // The inner block destroys the dialog before the palette is shown again and marks are placed;
    // the option lives on outside it with the choices made.
    CutOptionDialog dialog(&option);
    answer = dialog.Modal(kTitle, true);
  }
  CutPlugin* plugin = CutPlugin::GetCutPluginInstance();
  // The QR / USC palette is shown again over the document the dialog may have changed.
  if (CutQRUSCDialog* palette = plugin ? plugin->GetCutQRUSCDialog() : nullptr) {
    if (palette->IsVisible()) {
      palette->Show(false);
      palette->Show(true);
    }
  }
  // Only the dialog's OK counts: a host that lets nobody be asked (-1) confirms nothing.
  if (answer != 1) return kSPNoError;

  CutPreferences::SaveOption(option);
  // When no tool is found for the shape, only the colouring and selecting are skipped: the shape
  // is still saved and the marks are still generated.
  if (CutTool* tool = plugin ? plugin->GetCutToolByShape(option.shape) : nullptr) {
    tool->SetFillStrokeColor(option.fill, option.stroke);
    if (sAITool && tool->GetAIToolHandle()) sAITool->SetSelectedTool(tool->GetAIToolHandle());
  }
  CutPreferences::SaveSelectedTool(option.shape);
  int missing = 0, placed = 0;
  const AIErr err = CutRemarkController::Instance()->GenerateMarks(option, missing, &placed);
  // An automatic placement that found room for no mark at all is told too: an artboard without
  // marks cannot be registered on the cutting table.
  const bool automatic = option.action == kRegmarkActionCorner || option.action == kRegmarkActionAuto;
  // The lack-of-room warning comes first, so at most one message appears. Manual placement with
  // nothing placed is no failure and stays silent unless marks are reported missing. The error is
  // returned in either case.
  if (missing > 0 || (err == kSPNoError && automatic && placed == 0))
    Utilities::ShowWarningMessage(
        LocTranslate("Not all regmarks are placed because not enough space in the current artboard."));
  else if (err == kAINotEditableError || err == kNoArtworkBoundsErr)
    Utilities::ShowWarningMessage(LocTranslate(CutTool::AddRegmarkFailure(err)));
  return err;
}
