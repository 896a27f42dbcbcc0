/*
 * Fills the palette's list with a row for each enabled line type and translates between selected
 * rows and sets of UTF-8 names. Names are the only link between the rows and the artwork's line
 * types, so selecting by name finds only what the last load put in the list. Each entry holds its
 * own copy of its record and draws its colour and name from that.
 */
#include "CutLayerList.h"

#include <QSignalBlocker>
#include <vector>

#include "AIColorUtils.h"
#include "CutListEntryDrawing.h"
#include "CutPreferences.h"
#include "IADMDrawer.h"

namespace {
constexpr int kEntryWidth = 230;
constexpr int kEntryHeight = 21;
constexpr int kFirstTabStop = 20;
}  // namespace

CutLayerList::CutLayerList(qVOADM::VOADM_ItemParent* parent) : VOADM_TabListBox(parent, true, true, false) {
  SetEntryWidth(kEntryWidth);
  SetEntryHeight(kEntryHeight);
  fColumnCount = 2;
  // Names start at the first stop. With two columns the second stop, at the full entry width, does
  // not limit the name.
  fTabStops[0] = kFirstTabStop;
  fTabStops[1] = kEntryWidth;
}

void CutLayerList::LoadSettings() {
  // Flushing before the read means a failed read leaves the list empty instead of showing outdated
  // line types.
  Flush();
  std::vector<AIColorWrapper> records;
  if (!CutPreferences::LoadAvailableCurveLayers(records)) return;
  for (const AIColorWrapper& record : records) new CutLayerEntry(this, record);
}

std::set<std::string> CutLayerList::GetSelectedLineTypes() {
  std::set<std::string> names;
  for (int32_t i = 0; i < NumberOfEntries(); ++i) {
    auto* entry = dynamic_cast<CutLayerEntry*>(GetEntry(i));
    if (entry && entry->IsSelected()) names.insert(entry->GetName());
  }
  return names;
}

void CutLayerList::SelectByLineTypes(const std::set<std::string>& lineTypes) {
  {
    // Holds back this list's signals while the block lasts, so a selection made by code is not
    // reported like a user's click.
    QSignalBlocker blocker(this);
    DeselectAllItems();
  }
  if (lineTypes.empty()) {
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    return;
  }
  {
    QSignalBlocker blocker(this);
    for (int32_t i = 0; i < NumberOfEntries(); ++i) {
      auto* entry = dynamic_cast<CutLayerEntry*>(GetEntry(i));
      // Names must match exactly; a requested name without a row is ignored.
      if (entry && lineTypes.count(entry->GetName())) entry->Select(true);
    }
  }
  // Several line types in the selection: a click on one entry restyles it all, so one entry at a
  // time until the selection has no line types again.
  setSelectionMode(QAbstractItemView::SingleSelection);
}

CutLayerEntry::CutLayerEntry(CutLayerList* list, const AIColorWrapper& record)
    : VOADM_TabListEntry(list), fList(list), fRecord(record) {
  NameEntry(*this, GetName());
}

std::string CutLayerEntry::GetName() const { return fRecord.name.as_UTF8(); }

void CutLayerEntry::Draw(qVOADM::IADMDrawer& drawer) {
  qVOADM::IADMRect row;
  drawer.GetBoundsRect(row);
  DrawEntryFrame(drawer, row);
  // In a row starting at 0 the swatch spans 3 to 17, which keeps it clear of the name at 20.
  qVOADM::IADMRect swatch{row.left + 3, row.top + 3, row.left + 17, row.top + 17};
  drawer.SetADMColor(qVOADM::kADMForegroundColor);
  drawer.DrawRect(swatch);
  ADMRGBColor rgb{};
  AIColorUtils::GetADMRGBColor(fRecord.GetAIColor(), rgb, true);
  drawer.SetRGBColor(rgb);
  drawer.FillRect(swatch);
  DrawEntryName(drawer, *fList, row, GetName());
}
