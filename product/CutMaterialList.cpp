/*
 * Lists the enabled materials and records which one is the document's as a flag on the entries.
 * That mark is separate from the selection, so the user can select another row while the mark
 * stays. Loading creates new, unmarked entries, so the document's material has to be marked again
 * after each load.
 */
#include "CutMaterialList.h"

#include <QSignalBlocker>
#include <vector>

#include "CutListEntryDrawing.h"
#include "CutPreferences.h"
#include "IADMDrawer.h"

namespace {
constexpr int kEntryWidth = 230;
constexpr int kEntryHeight = 21;
constexpr int kFirstTabStop = 20;
// The dot of the document's material.
constexpr ADMRGBColor kDocumentMaterialDot{0xF5FF, 0x84FF, 0x20FF};
}  // namespace

CutMaterialList::CutMaterialList(qVOADM::VOADM_ItemParent* parent) : VOADM_TabListBox(parent, true, true, false) {
  SetEntryWidth(kEntryWidth);
  SetEntryHeight(kEntryHeight);
  fColumnCount = 2;
  fTabStops[0] = kFirstTabStop;
  fTabStops[1] = kEntryWidth;
}

void CutMaterialList::LoadSettings() {
  Flush();
  std::vector<MaterialWrapper> materials;
  if (!CutPreferences::LoadAvailableMaterials(materials)) return;
  for (const MaterialWrapper& material : materials) new CutMaterialEntry(this, material);
}

bool CutMaterialList::SelectByMaterial(const std::string& name) {
  QSignalBlocker blocker(this);
  DeselectAllItems();
  bool found = false;
  // The loop does not stop at a match. If two rows share the name, marking the second clears the
  // first, so the last one keeps the mark. Without a match the marking is not touched, and an
  // earlier mark stays.
  for (int32_t i = 0; i < NumberOfEntries(); ++i) {
    auto* entry = dynamic_cast<CutMaterialEntry*>(GetEntry(i));
    if (!entry || entry->GetName() != name) continue;
    entry->Select(true);
    SetIsDocumentMaterial(entry);
    found = true;
  }
  setSelectionMode(QAbstractItemView::SingleSelection);
  return found;
}

void CutMaterialList::SetIsDocumentMaterial(CutMaterialEntry* marked) {
  for (int32_t i = 0; i < NumberOfEntries(); ++i) {
    auto* entry = dynamic_cast<CutMaterialEntry*>(GetEntry(i));
    // Comparing every entry with the argument sets one flag and clears the others in a single
    // pass; null equals no entry, so it clears them all.
    if (entry) entry->SetDocumentMaterial(entry == marked);
  }
  // Setting the flag does not repaint anything, so the list is redrawn here for the dots to
  // change.
  Invalidate();
}

CutMaterialEntry::CutMaterialEntry(CutMaterialList* list, const MaterialWrapper& material)
    : VOADM_TabListEntry(list), fList(list), fName(material.name) {
  NameEntry(*this, GetName());
}

std::string CutMaterialEntry::GetName() const { return fName.as_UTF8(); }

void CutMaterialEntry::Draw(qVOADM::IADMDrawer& drawer) {
  qVOADM::IADMRect row;
  drawer.GetBoundsRect(row);
  DrawEntryFrame(drawer, row);
  qVOADM::IADMRect dot{row.left + 3, row.top + 3, row.left + 17, row.top + 17};
  drawer.SetRGBColor(fIsDocumentMaterial ? kDocumentMaterialDot : ADMRGBColor{0, 0, 0});
  drawer.FillEllipse(dot);
  drawer.SetADMColor(qVOADM::kADMForegroundColor);
  drawer.DrawEllipse(dot);
  DrawEntryName(drawer, *fList, row, GetName());
}
