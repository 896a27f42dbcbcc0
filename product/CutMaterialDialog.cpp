#include "CutMaterialDialog.h"

#include <algorithm>
#include <vector>

#include "AIDocumentUtils.h"
#include "CutMaterialList.h"
#include "CutPreferences.h"
#include "CutXMP.h"
#include "Loc.h"
#include "SuitePointers.h"
#include "Utilities.h"
#include "VOADM_Dimensions.h"
#include "VOADM_Label.h"
#include "VOADM_PicturePushButton.h"
#include "VOADM_TextPushButton.h"

namespace {

constexpr int32_t kWidth = 240;
constexpr int32_t kHeight = 248;
constexpr const char* kUncheckedWarning =
    "The material assigned to this document has been unchecked in Kerbix preferernces.  It will now be "
    "automatically checked.";
constexpr const char* kNotFoundWarning =
    "The material assigned to this document is not found in Kerbix preferernces.  It will now be "
    "automatically added.";

// Whether the write was made; one the document's metadata refused is told with its cause.
bool Written(bool written) {
  if (written) return true;
  if (const char* cause = CutXMP::RefusalText(CutXMP::DocumentRefusal()))
    Utilities::ShowWarningMessage(LocTranslate(cause));
  return false;
}

// A material name comes from the document, which anyone may have written: a name the lists of
// enabled names cannot hold (their separator) or one longer than any list shows would be added
// again on every change of the document, so it is never added.
bool CanBeListed(const std::string& name) {
  return !name.empty() && name.find(CutPreferences::kNameSeparator) == std::string::npos &&
         ai::UnicodeString(name).length() <= CutPreferences::kMaxNameLength;
}

// The factory groups, then the user's own (their long names left out), when the factory file
// can be read.
bool ReadAllMaterialGroups(std::vector<MaterialGroup>& groups, bool skipLongCustomNames) {
  std::string defaultGroup, errorText;
  if (!CutPreferences::LoadMaterialDefinitions(groups, defaultGroup, errorText)) return false;
  MaterialGroup custom;
  if (CutPreferences::LoadCustomerMaterialDefinitions(custom, skipLongCustomNames)) groups.push_back(custom);
  return true;
}

// The name of the last group that defines the material; empty when none does.
std::string GroupDefining(const std::vector<MaterialGroup>& groups, const std::string& name) {
  std::string found;
  for (const MaterialGroup& group : groups)
    for (const MaterialWrapper& material : group.second)
      if (material.name.as_UTF8() == name) found = group.first;
  return found;
}

}  // namespace

CutMaterialDialog::CutMaterialDialog(CutPlugin* plugin) : KerbixPalette(plugin) {
  Create("Assign Cut Material", qVOADM::kADMTabbedResizingFloatingDialogStyle, 0, 16204);
  SetMinWidth(kWidth);
  SetMaxWidth(kWidth);
  SetMinHeight(kHeight);
  SetVerticalIncrement(21);
}

void CutMaterialDialog::BuildItems() {
  KerbixPalette::BuildItems();
  fList = new CutMaterialList(this);
  fAssignButton = new qVOADM::VOADM_TextPushButton(this, "Assign Material");
  fRemoveButton = new qVOADM::VOADM_TextPushButton(this, "Remove Material");
  fFluteLabel = new qVOADM::VOADM_Label(this, "Flute Direction:");
  fAlongXRadio = new qVOADM::VOADM_PictureRadio(this, 16240);
  fAlongYRadio = new qVOADM::VOADM_PictureRadio(this, 16239);
  fNoneRadio = new qVOADM::VOADM_PictureRadio(this, 16238);
  fNoneRadio->SetValue(true);
  EnableAllItems(false);
  Size(kWidth, kHeight);
}

void CutMaterialDialog::LoadSettings() {
  if (!fList) return;
  fList->LoadSettings();
  ShowDeleteButton(false);
  fAssignButton->Enable(false);
}

void CutMaterialDialog::OnBoundsChanged() {
  if (!fList) return;
  qVOADM::IADMRect margin;
  GetLocalMarginRect(margin);
  fList->AlignToRect(margin, qVOADM::kADMMoveLeft | qVOADM::kADMMoveTop);
  fAssignButton->AlignToRect(margin, qVOADM::kADMMoveLeft | qVOADM::kADMMoveBottom);
  fRemoveButton->AlignToRect(margin, qVOADM::kADMMoveLeft | qVOADM::kADMMoveBottom);

  fList->SetRight(margin.right);
  fAssignButton->SetRight(fList->Right() - 12);
  fList->SetBottom(fAssignButton->Top() - GetDimensions().GetVSpace(fList, fAssignButton) - 16);

  fList->PutUnder(fAssignButton);
  fAssignButton->Move(0, -8, true);
  qVOADM::IADMRect assign;
  fAssignButton->GetBoundsRect(assign);
  fRemoveButton->SetBoundsRect(assign);

  fAssignButton->AlignItem(fFluteLabel, qVOADM::kADMMoveLeft);
  fAssignButton->PutUnder(fFluteLabel);
  fAssignButton->PutUnder(fAlongYRadio);
  fAssignButton->PutUnder(fAlongXRadio);
  fAssignButton->PutUnder(fNoneRadio);
  fAlongYRadio->Move(0, -5, true);
  fAlongXRadio->Move(0, -5, true);
  fNoneRadio->Move(0, -5, true);
  fFluteLabel->Move(10, 0, true);
  fFluteLabel->PutRight(fAlongYRadio);
  fAlongYRadio->PutRight(fAlongXRadio);
  fAlongXRadio->PutRight(fNoneRadio);
  fAlongXRadio->AlignItem(fFluteLabel, qVOADM::kADMCenterVertically);
}

void CutMaterialDialog::ShowDeleteButton(bool show) {
  if (fRemoveButton) fRemoveButton->Show(show);
  if (fAssignButton) fAssignButton->Show(!show);
}

void CutMaterialDialog::UpdateBySelection() {
  if (!fList) return;
  auto* entry = dynamic_cast<CutMaterialEntry*>(fList->GetActiveEntry());
  if (entry) {
    fAssignButton->Enable(!entry->IsDocumentMaterial());
    ShowDeleteButton(entry->IsDocumentMaterial());
  } else {
    fAssignButton->Enable(false);
    ShowDeleteButton(false);
  }
}

void CutMaterialDialog::OnItemChanged(qVOADM::VOADM_Item* item) {
  if (!item || !fList) return;
  if (item == fList) {
    UpdateBySelection();
  } else if (item == fAssignButton) {
    WriteDocumentMaterial();
    UpdateBySelection();
  } else if (item == fRemoveButton) {
    DeleteDocumentMaterial();
    UpdateBySelection();
  } else if (item == fNoneRadio) {
    WriteDocumentFluteDirection(0);
  } else if (item == fAlongXRadio) {
    WriteDocumentFluteDirection(1);
  } else if (item == fAlongYRadio) {
    WriteDocumentFluteDirection(2);
  }
}

void CutMaterialDialog::Notify(qVOADM::IADMNotifier& notifier) {
  VOADM_NonModalDialog::Notify(notifier);
  if (notifier.IsNotifierType(qVOADM::kADMPanelShownNotifier)) {
    bool open = AIDocumentUtils::HasDocumentOpened();
    EnableAllItems(open);
    if (open) {
      ReadDocumentMaterial();
      // The radios show the document's direction from the first showing on, not only after the
      // next change of the document.
      ReadDocumentFluteDirection();
    }
  }
  StartQRUSCTimer(notifier, QRUSCTimerStart::kWhenShownOrHidden);
}

void CutMaterialDialog::WriteDocumentMaterial() {
  auto* entry = fList ? dynamic_cast<CutMaterialEntry*>(fList->GetActiveEntry(0)) : nullptr;
  if (entry && Written(CutXMP::WriteMaterial(entry->GetName()))) fList->SetIsDocumentMaterial(entry);
  Invalidate();
  if (fList) fList->Invalidate();
}

void CutMaterialDialog::DeleteDocumentMaterial() {
  // A removal the metadata refused leaves the material assigned, and shown so.
  if (!Written(CutXMP::WriteMaterial(""))) return;
  if (fList) fList->LoadSettings();
  Invalidate();
}

void CutMaterialDialog::ReadDocumentMaterial() {
  if (!fList) return;
  std::string packet;
  bool havePacket = CutXMP::GetDocumentPacket(packet);
  fList->SetIsDocumentMaterial(nullptr);
  fAssignButton->Enable(true);
  ShowDeleteButton(false);
  // Marks the material; false when the list did not hold it at first.
  auto take = [this](const std::string& name) {
    bool listed = fList->SelectByMaterial(name);
    if (!listed) {
      ActivateOrMakeNew(name, true);
      LoadSettings();
      if (IsVisible()) UpdateBySelection();
      fList->SelectByMaterial(name);
    }
    fAssignButton->Enable(false);
    ShowDeleteButton(true);
    return listed;
  };
  if (havePacket) {
    std::string name;
    bool go = true;
    if (CutXMP::ReadDocumentCutterMaterial(name) && !name.empty()) go = take(name);
    name.clear();
    if (go && CutXMP::ReadDocumentProperty(CutXMP::kMaterial, name) && !name.empty()) take(name);
  }
  Invalidate();
  fList->Invalidate();
}

void CutMaterialDialog::ActivateOrMakeNew(const std::string& name, bool warn) {
  if (!CanBeListed(name)) return;
  // Two rounds at most: the second finds the material the first added.
  for (int round = 0; round < 2; ++round) {
    std::vector<MaterialGroup> groups;
    if (!ReadAllMaterialGroups(groups, true)) return;
    std::string group = GroupDefining(groups, name);
    if (!group.empty()) {
      if (warn) Utilities::ShowWarningMessage(LocTranslate(kUncheckedWarning));
      std::vector<MaterialGroup> again;
      std::string defaultGroup, errorText;
      if (!CutPreferences::LoadMaterialDefinitions(again, defaultGroup, errorText)) return;
      MaterialGroup custom;
      if (CutPreferences::LoadCustomerMaterialDefinitions(custom, false)) again.push_back(custom);
      for (const MaterialGroup& each : again) {
        std::vector<std::string> names;
        // Another group's list that cannot be read is left as it is: storing the default would
        // drop the names it holds.
        if (!CutPreferences::LoadAvailableMaterialNames(each, names) && each.first != group) continue;
        if (each.first == group && std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
        CutPreferences::SaveAvailableMaterialNames(each.first, names);
      }
      return;
    }
    if (round == 1) return;
    if (warn) Utilities::ShowWarningMessage(LocTranslate(kNotFoundWarning));
    MaterialGroup custom;
    if (!CutPreferences::LoadCustomerMaterialDefinitions(custom, false)) {
      // A file that is there but cannot be read keeps the user's materials: it is not replaced.
      if (CutPreferences::GetDefaultPresetsFolder().empty() || CutPreferences::HasCustomerMaterialDefinitions()) return;
      custom = MaterialGroup("Custom", {});
    }
    MaterialWrapper material;
    material.name = ai::UnicodeString(name);
    custom.second.push_back(material);
    if (!CutPreferences::SaveCustomerMaterialDefinitions(custom)) return;
    warn = false;
  }
}

void CutMaterialDialog::WriteDocumentFluteDirection(int code) {
  // A direction the metadata refused: the radios show the document's own again.
  if (code >= 0 && code <= 2 && !Written(CutXMP::WriteJobFlute(code))) ReadDocumentFluteDirection();
}

int CutMaterialDialog::ReadDocumentFluteDirection() {
  int code = CutXMP::ReadJobFlute();
  if (fNoneRadio) {
    fNoneRadio->SetValue(code == 0);
    fAlongXRadio->SetValue(code == 1);
    fAlongYRadio->SetValue(code == 2);
  }
  return code;
}
