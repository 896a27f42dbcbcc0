/*
 * Runs the modal dialog in which the user ticks the line types and materials the palettes offer
 * and edits the entries of the group "Custom". Line types and materials are two sides with the
 * same structure, so templates over CutPreferencesSide do the work for both. Loading fills a side
 * with its groups and enabled names. Choosing a group then refills one shared set of check
 * entries, and the checks on screen must be cached by name before those entries are reused. Edits
 * stay in the sides until OK writes both to files and preferences. The material-size toggle works
 * differently: it changes the document at once, and Cancel has to take that back.
 */
#include "CutPreferencesDialog.h"

#include <algorithm>

#include <QSignalBlocker>

#include "CutNewLineTypeDialog.h"
#include "CutNewMaterialDialog.h"
#include "Loc.h"
#include "SuitePointers.h"
#include "VOADM_Alerts.h"
#include "VOADM_Frame.h"
#include "VOADM_Label.h"
#include "VOADM_PicturePushButton.h"
#include "VOADM_TextPushButton.h"
#include "VOADM_Toggle.h"
#include "VOADM_Tracker.h"

using namespace qVOADM;

namespace {

constexpr const char* kTitle = "Create Line Type Layers and Materials Preferences";
// Used both as the entry text that turns editing on and as the key of the group's enabled names,
// so it must be the same string everywhere.
constexpr const char* kCustomGroup = "Custom";
constexpr const char* kPlaceHolder = "PlaceHolder";
constexpr const char* kVersion = "Kerbix 2026.1";
constexpr int32_t kAddPicture = 16041;
constexpr int32_t kRemovePicture = 16055;
constexpr int32_t kGroupEntryHeight = 24;
constexpr int32_t kListWidth = 200;
constexpr int32_t kCheckListWidth = 250;
constexpr int32_t kCheckListHeight = 200;
constexpr int32_t kSeparatorWidth = 450;
// Group names and the names of line types and materials are far below this.
constexpr size_t kEntryTextSize = 1024;

// An entry's text doubles as the key of its group or record. It is therefore read untranslated: a
// translated "Standard" name would match neither a record nor a stored name.
std::string UntranslatedText(VOADM_ListEntry* entry) {
  // Zeroed, so that the result is an empty string if nothing is written to the buffer.
  char text[kEntryTextSize] = {};
  entry->GetText(text, sizeof text, false);
  return text;
}

// A name the host cannot convert becomes an empty string instead of an exception passing through
// the dialog's event handling.
std::string Utf8(const ai::UnicodeString& name) {
  try {
    return name.as_UTF8();
  } catch (const ai::Error&) {
    return std::string();
  }
}

// The pointer leads into the side's own vectors, so it holds only until records are added or
// removed. Null means that no group has this name, which ShowGroup treats as a group without
// records.
template <class Record>
const std::vector<Record>* RecordsOf(const CutPreferencesSide<Record>& side, const std::string& group) {
  if (group == kCustomGroup) return &side.customGroup.second;
  for (const auto& factory : side.factoryGroups)
    if (factory.first == group) return &factory.second;
  return nullptr;
}

// Replaces the cached list of the shown group with the names ticked on screen. With A ticked, B
// unticked and C in a hidden entry, the list becomes just A. Enabled names that no visible entry
// stands for are lost here, which is why FillGroups copies those of an unreadable user's file
// beforehand.
template <class Record>
void CacheChecks(CutPreferencesSide<Record>& side) {
  // Nothing has been shown yet: the entries are no group's.
  if (side.currentGroup.empty()) return;
  std::vector<std::string>& names = side.enabledNames[side.currentGroup];
  names.clear();
  for (VOADM_ListEntry* entry : side.checkEntries)
    if (!entry->isHidden() && entry->IsChecked()) names.push_back(UntranslatedText(entry));
}

// The group's records in the check entries, from the stored enabled names.
template <class Record, class Entry>
void ShowGroup(CutPreferencesSide<Record>& side, const std::string& group, CutPreferencesDialog* dialog,
               VOADM_PicturePushButton* removeButton) {
  // Static, because the reference below may be bound to it and must not refer to a temporary.
  static const std::vector<std::string> kNone;
  auto found = side.enabledNames.find(group);
  const std::vector<std::string>& enabled = found == side.enabledNames.end() ? kNone : found->second;
  static const std::vector<Record> kNoRecords;
  const std::vector<Record>* records = RecordsOf(side, group);
  if (!records) records = &kNoRecords;
  removeButton->Enable(!records->empty());
  // Hiding, ticking and renaming entries below would otherwise send the list's signals as if the
  // user had made the changes.
  QSignalBlocker blocker(side.checkList);
  // The entries are a pool that grows to the largest group shown and does not shrink. After a
  // group of five, a group of three reuses the first three entries and hides the other two.
  while (side.checkEntries.size() < records->size()) {
    side.checkEntries.push_back(new Entry(side.checkList, dialog, kPlaceHolder));
  }
  // Only the factory's "Standard" names are shown translated. The check state is still looked up
  // with the untranslated name.
  const bool translated = group == CutPreferences::kStandardGroup;
  for (size_t i = 0; i < side.checkEntries.size(); ++i) {
    VOADM_ListEntry* entry = side.checkEntries[i];
    if (i < records->size()) {
      std::string name = Utf8((*records)[i].name);
      entry->setHidden(false);
      entry->SetCheckState(std::find(enabled.begin(), enabled.end(), name) != enabled.end());
      entry->SetText(name.c_str(), translated);
    } else {
      // Hidden is what marks an entry as unused: CacheChecks skips it and Append may take it.
      entry->setHidden(true);
      entry->SetCheckState(false);
    }
  }
  // Set last, as it tells the next CacheChecks whose names the entries now carry. Changing it
  // before the old checks were cached would file them under the wrong group.
  side.currentGroup = group;
}

template <class Record, class Entry>
void Refresh(CutPreferencesSide<Record>& side, const std::string& group, CutPreferencesDialog* dialog,
             VOADM_PicturePushButton* removeButton) {
  // The checks of the group shown so far are kept before the entries change, also when the same
  // group is shown again: it may have been changed while the other side was in front.
  CacheChecks(side);
  // ShowGroup reads the list CacheChecks has just written, so showing the same group again brings
  // its ticks back unchanged.
  ShowGroup<Record, Entry>(side, group, dialog, removeButton);
}

// Compares exact UTF-8 text, so names that differ only in case count as different. Factory groups
// are not searched.
template <class Record>
bool HasCustom(const CutPreferencesSide<Record>& side, const std::string& name) {
  for (const Record& record : side.customGroup.second)
    if (Utf8(record.name) == name) return true;
  return false;
}

// The new record goes into the first unused check entry, checked, so that it is enabled at once.
template <class Record, class Entry>
void Append(CutPreferencesSide<Record>& side, const Record& record, CutPreferencesDialog* dialog,
            VOADM_PicturePushButton* removeButton) {
  // The record has to be in the group before the refresh at the end, which builds the entries from
  // the records.
  side.customGroup.second.push_back(record);
  side.customChanged = true;
  VOADM_ListEntry* entry = nullptr;
  // Entries are filled from the front, so with three records shown the first hidden one is the
  // fourth, the new record's own place.
  for (VOADM_ListEntry* candidate : side.checkEntries)
    if (candidate->isHidden()) {
      entry = candidate;
      break;
    }
  if (!entry) {
    entry = new Entry(side.checkList, dialog, kPlaceHolder);
    side.checkEntries.push_back(entry);
  }
  std::string name = Utf8(record.name);
  entry->setHidden(false);
  entry->SetText(name.c_str(), false);
  entry->SetCheckState(true);
  // The refresh first caches the ticks, now including the new entry's, and then ticks the new
  // record from that cache. An entry left unticked above would start disabled.
  Refresh<Record, Entry>(side, kCustomGroup, dialog, removeButton);
}

// Called after the record itself has its new name. The entry on screen must follow before the
// refresh: a ticked "Fold" renamed to "Fold 2" is then cached as "Fold 2" and stays ticked,
// whereas a cached "Fold" would match no record and the tick would be lost.
template <class Record, class Entry>
void Rename(CutPreferencesSide<Record>& side, const std::string& oldName, const std::string& newName,
            CutPreferencesDialog* dialog, VOADM_PicturePushButton* removeButton) {
  side.customChanged = true;
  for (VOADM_ListEntry* entry : side.checkEntries)
    if (!entry->isHidden() && UntranslatedText(entry) == oldName) {
      entry->SetText(newName.c_str(), false);
      break;
    }
  Refresh<Record, Entry>(side, kCustomGroup, dialog, removeButton);
}

// Removes the selected record, or the last one when no row within the records is selected.
template <class Record, class Entry>
void Remove(CutPreferencesSide<Record>& side, CutPreferencesDialog* dialog, VOADM_PicturePushButton* removeButton) {
  std::vector<Record>& records = side.customGroup.second;
  if (records.empty()) return;
  const int32_t count = static_cast<int32_t>(records.size());
  const int32_t row = side.checkList->currentRow();
  std::string name;
  if (row >= 0 && row < count) {
    auto* entry = dynamic_cast<VOADM_ListEntry*>(side.checkList->currentItem());
    if (!entry) entry = side.checkList->GetEntry(side.checkList->count() - 1);
    name = entry ? UntranslatedText(entry) : Utf8(records.back().name);
  } else {
    name = Utf8(records.back().name);
  }
  // The ticks of the remaining entries are saved first, since ShowGroup rebuilds them from the
  // cache.
  CacheChecks(side);
  side.customChanged = true;
  std::vector<std::string>& enabled = side.enabledNames[kCustomGroup];
  // The name leaves the enabled list as well, so that it is not stored for an entry that is gone.
  enabled.erase(std::remove(enabled.begin(), enabled.end(), name), enabled.end());
  // Takes out every record of that name, not just the selected one.
  records.erase(std::remove_if(records.begin(), records.end(), [&](const Record& r) { return Utf8(r.name) == name; }),
                records.end());
  // ShowGroup is called directly, not through Refresh. The entries still show the removed name,
  // and caching them again would put it back among the enabled ones.
  ShowGroup<Record, Entry>(side, kCustomGroup, dialog, removeButton);
}

// The group list's entries, one per factory group and the user's group, with their enabled names.
template <class Record>
void FillGroups(CutPreferencesSide<Record>& side, bool (*enabledNames)(const std::pair<std::string, std::vector<Record>>&,
                                                                          std::vector<std::string>&)) {
  std::vector<const typename CutPreferencesSide<Record>::Group*> groups;
  for (const auto& group : side.factoryGroups) groups.push_back(&group);
  groups.push_back(&side.customGroup);
  QSignalBlocker blocker(side.groupList);
  for (const auto* group : groups) {
    std::vector<std::string>& names = side.enabledNames[group->first];
    // When the stored list cannot be read, the names are the group's defaults. A copy is kept so
    // that SaveSide can tell whether the user changed them.
    if (!enabledNames(*group, names)) side.unreadableLists[group->first] = names;
    side.groupEntries.push_back(new VOADM_ListEntry(side.groupList, group->first.c_str(), false));
  }
  // These names have no records to be shown with, so the first caching of the empty group would
  // drop them. The copy lets CustomNamesToStore add them again.
  if (side.customUnreadable) side.unseenCustomNames = side.enabledNames[kCustomGroup];
}

// The default group chosen as a user's click would choose it, so that its side is shown.
template <class Record>
void ChooseGroup(CutPreferencesSide<Record>& side, const std::string& group) {
  for (VOADM_ListEntry* entry : side.groupEntries)
    if (UntranslatedText(entry) == group) {
      // Signals are not blocked here, unlike in FillGroups, because the list's reaction to the
      // choice is wanted. A name that no entry has leaves the list without a choice.
      side.groupList->setCurrentItem(entry);
      return;
    }
}

// The enabled names of the user's group as they are stored: the checked ones, and those of a
// set-aside file's entries, which no entry of the new file stands for.
template <class Record>
std::vector<std::string> CustomNamesToStore(const CutPreferencesSide<Record>& side, std::vector<std::string> names) {
  // A name that has a record again is decided by its tick alone. With A and B unseen and a new,
  // unticked A, only B is added to the stored names.
  for (const std::string& unseen : side.unseenCustomNames)
    if (!HasCustom(side, unseen) && std::find(names.begin(), names.end(), unseen) == names.end())
      names.push_back(unseen);
  return names;
}

template <class Record>
bool SaveSide(const CutPreferencesSide<Record>& side,
              bool (*saveNames)(const std::string&, const std::vector<std::string>&),
              bool (*saveCustom)(const std::pair<std::string, std::vector<Record>>&), bool (*setAside)()) {
  // Without the factory file the side holds nothing that was read, and saving it would replace the
  // user's file and lists with empty ones.
  if (!side.loaded) return false;
  // A user's file that could not be read still holds the user's entries, which the dialog never
  // showed: it and their enabled names stay as they are unless the user changed the entries, and
  // it is set aside before a new file takes its place.
  const bool keepCustom = side.customUnreadable && !side.customChanged;
  // The order of the conditions matters: an unreadable file is moved away first, and if that fails
  // saveCustom is not reached and the file stays. The file is also written before the lists,
  // because the loop needs to know whether that worked.
  const bool customSaved = !keepCustom && (!side.customUnreadable || setAside()) && saveCustom(side.customGroup);
  for (const auto& group : side.enabledNames) {
    const bool custom = group.first == kCustomGroup;
    if (custom && keepCustom) continue;
    // Changed entries that could not be saved: the list keeps naming what the file still holds.
    if (custom && side.customChanged && !customSaved) continue;
    // A list that could not be read stays as it is unless the user changed its checks.
    auto unread = side.unreadableLists.find(group.first);
    if (unread != side.unreadableLists.end() && unread->second == group.second) continue;
    // Groups the user did not open are written too. A "Standard" group without a stored list
    // therefore has an explicit one after the first OK, and no longer falls back to having all its
    // names enabled.
    saveNames(group.first, custom ? CustomNamesToStore(side, group.second) : group.second);
  }
  // Tells only whether the user's file was written; a list that could not be stored does not show
  // here.
  return customSaved;
}

}  // namespace

// Rows

TypeLayerEntry::TypeLayerEntry(VOADM_ListBox* list, CutPreferencesDialog* dialog, const char* text)
    : VOADM_ListEntry(list, text, false), fDialog(dialog) {
  SetUserCheckable();
  SetCheckState(false);
}

// A double click opens the editor only while "Custom" is the chosen group, as factory entries
// cannot be edited. The entry's text is the key by which EditLineType finds the record.
bool TypeLayerEntry::Track(IADMTracker& tracker) {
  if (tracker.GetAction() == kADMDoubleClickAction && fDialog->IsEditEnabled()) fDialog->EditLineType(UntranslatedText(this));
  return true;
}

MaterialEntry::MaterialEntry(VOADM_ListBox* list, CutPreferencesDialog* dialog, const char* text)
    : VOADM_ListEntry(list, text, false), fDialog(dialog) {
  SetUserCheckable();
  SetCheckState(false);
}

bool MaterialEntry::Track(IADMTracker& tracker) {
  if (tracker.GetAction() == kADMDoubleClickAction && fDialog->IsEditEnabled()) fDialog->EditMaterial(UntranslatedText(this));
  return true;
}

// Group lists

Group_ListBox::Group_ListBox(VOADM_ItemParent* parent, CutPreferencesDialog* dialog)
    : VOADM_ListBox(parent, false), fDialog(dialog) {}

// Clicking a group brings its side to the front and fills the check list with its entries. Other
// notifications, and a list without an active entry, change nothing.
void Group_ListBox::Notify(IADMNotifier& notifier) {
  VOADM_ListBox::Notify(notifier);
  if (!notifier.IsNotifierType(kADMUserChangedNotifier)) return;
  VOADM_ListEntry* entry = GetActiveEntry();
  if (!entry) return;
  fDialog->ShowLineTypeSide();
  fDialog->RefreshGroupLayerEntries(UntranslatedText(entry));
}

GroupMaterial_ListBox::GroupMaterial_ListBox(VOADM_ItemParent* parent, CutPreferencesDialog* dialog)
    : VOADM_ListBox(parent, false), fDialog(dialog) {}

void GroupMaterial_ListBox::Notify(IADMNotifier& notifier) {
  VOADM_ListBox::Notify(notifier);
  if (!notifier.IsNotifierType(kADMUserChangedNotifier)) return;
  VOADM_ListEntry* entry = GetActiveEntry();
  if (!entry) return;
  fDialog->ShowMaterialSide();
  fDialog->RefreshGroupMaterialEntries(UntranslatedText(entry));
}

// The dialog

CutPreferencesDialog::CutPreferencesDialog() { Modal(kTitle, true); }

// True when "Custom" is active in either group list. Showing one side clears the other's choice,
// so this speaks for the side in front. A list that has not been created yet counts as having no
// choice.
bool CutPreferencesDialog::IsEditEnabled() {
  for (VOADM_ListBox* list : {static_cast<VOADM_ListBox*>(fLineTypeGroupList), static_cast<VOADM_ListBox*>(fMaterialGroupList)}) {
    VOADM_ListEntry* entry = list ? list->GetActiveEntry() : nullptr;
    if (entry && UntranslatedText(entry) == kCustomGroup) return true;
  }
  return false;
}

void CutPreferencesDialog::ShowLineTypeSide() {
  fLineTypeCheckLabel->Show(true);
  fLineTypeCheckList->Show(true);
  fMaterialCheckLabel->Show(false);
  fMaterialCheckList->Show(false);
  {
    // Clearing the other list keeps at most one group chosen, which IsEditEnabled relies on. The
    // blocker keeps this from being taken for a choice made in that list.
    QSignalBlocker blocker(fMaterialGroupList);
    fMaterialGroupList->setCurrentItem(nullptr);
    fMaterialGroupList->DeselectAllItems();
  }
  // The add and remove buttons follow the chosen group; the dialog's size may not change, so the
  // layout is asked for directly.
  OnBoundsChanged();
}

void CutPreferencesDialog::ShowMaterialSide() {
  fMaterialCheckLabel->Show(true);
  fMaterialCheckList->Show(true);
  fLineTypeCheckLabel->Show(false);
  fLineTypeCheckList->Show(false);
  {
    QSignalBlocker blocker(fLineTypeGroupList);
    fLineTypeGroupList->setCurrentItem(nullptr);
    fLineTypeGroupList->DeselectAllItems();
  }
  OnBoundsChanged();
}

// The entry type matters as well as the record type: it decides which editor a double click on a
// newly created entry opens.
void CutPreferencesDialog::RefreshGroupLayerEntries(const std::string& group) {
  Refresh<AIColorWrapper, TypeLayerEntry>(fLineTypes, group, this, fRemoveButton);
}

void CutPreferencesDialog::RefreshGroupMaterialEntries(const std::string& group) {
  Refresh<MaterialWrapper, MaterialEntry>(fMaterials, group, this, fRemoveButton);
}

void CutPreferencesDialog::CacheCurrentCheckState() { CacheChecks(fLineTypes); }

void CutPreferencesDialog::CacheCurrentMaterialCheckState() { CacheChecks(fMaterials); }

bool CutPreferencesDialog::IsDuplicatedCustomLayer(const std::string& name) const { return HasCustom(fLineTypes, name); }

bool CutPreferencesDialog::IsDuplicatedCustomMaterial(const std::string& name) const {
  return HasCustom(fMaterials, name);
}

void CutPreferencesDialog::AddLineType() {
  AIColorWrapper record;
  // Only the user's own names are taken: one named like a factory line type is the factory one's
  // in the palettes, which keep the first of a name.
  CutNewLineTypeDialog(record, [this](const std::string& name) { return IsDuplicatedCustomLayer(name); });
  // A record that comes back without a name adds nothing.
  if (record.name.empty()) return;
  Append<AIColorWrapper, TypeLayerEntry>(fLineTypes, record, this, fRemoveButton);
}

void CutPreferencesDialog::AddMaterial() {
  MaterialWrapper record;
  CutNewMaterialDialog(record, [this](const std::string& name) { return IsDuplicatedCustomMaterial(name); });
  if (record.name.empty()) return;
  Append<MaterialWrapper, MaterialEntry>(fMaterials, record, this, fRemoveButton);
}

// The dialog works on the record in place, so the old name survives only in the parameter, and
// Rename needs it to find the entry. An unknown name does nothing.
void CutPreferencesDialog::EditLineType(const std::string& name) {
  for (AIColorWrapper& record : fLineTypes.customGroup.second) {
    if (Utf8(record.name) != name) continue;
    CutNewLineTypeDialog(record, [this](const std::string& newName) { return IsDuplicatedCustomLayer(newName); });
    Rename<AIColorWrapper, TypeLayerEntry>(fLineTypes, name, Utf8(record.name), this, fRemoveButton);
    return;
  }
}

void CutPreferencesDialog::EditMaterial(const std::string& name) {
  for (MaterialWrapper& record : fMaterials.customGroup.second) {
    if (Utf8(record.name) != name) continue;
    CutNewMaterialDialog(record, [this](const std::string& newName) { return IsDuplicatedCustomMaterial(newName); });
    Rename<MaterialWrapper, MaterialEntry>(fMaterials, name, Utf8(record.name), this, fRemoveButton);
    return;
  }
}

void CutPreferencesDialog::RemoveLineType() { Remove<AIColorWrapper, TypeLayerEntry>(fLineTypes, this, fRemoveButton); }

void CutPreferencesDialog::RemoveMaterial() { Remove<MaterialWrapper, MaterialEntry>(fMaterials, this, fRemoveButton); }

// The items are created first, then the two sides get their pointers to them, and only then are
// the definitions loaded, since loading already fills the lists and sets the remove button.
void CutPreferencesDialog::BuildItems() {
  fLineTypeCheckLabel = new VOADM_Label(this, "Show in Create Line Type Layers palette:");
  fLineTypeCheckList = new VOADM_ListBox(this, false);
  fMaterialCheckLabel = new VOADM_Label(this, "Show in Assign Material palette:");
  fMaterialCheckList = new VOADM_ListBox(this, false);
  fLineTypeGroupList = new Group_ListBox(this, this);
  fMaterialGroupList = new GroupMaterial_ListBox(this, this);
  fMaterialSizeToggle = new VOADM_Toggle(this, "Material Size from Artboard");
  fLineTypeGroupsLabel = new VOADM_Label(this, "Line Type Groups:");
  fMaterialGroupsLabel = new VOADM_Label(this, "Material Groups:");
  fVersionLabel = new VOADM_Label(this, kVersion, false);
  fOK = new VOADM_TextPushButton(this, "OK");
  fCancel = new VOADM_TextPushButton(this, "Cancel");
  fAddButton = new VOADM_PicturePushButton(this, kAddPicture);
  fRemoveButton = new VOADM_PicturePushButton(this, kRemovePicture);
  fSeparator = new VOADM_Frame(this, true);
  SetDefaultItem(fOK);
  SetCancelItem(fCancel);
  // Starts from the stored preference, not from the value recorded in the document.
  fMaterialSizeToggle->SetValue(CutPreferences::LoadMaterialSize());
  fLineTypeGroupList->SetEntryHeight(kGroupEntryHeight);
  fMaterialGroupList->SetEntryHeight(kGroupEntryHeight);
  // Until a group is chosen the line-type side is the one in front.
  fMaterialCheckLabel->Show(false);
  fMaterialCheckList->Show(false);
  fLineTypes.checkLabel = fLineTypeCheckLabel;
  fLineTypes.checkList = fLineTypeCheckList;
  fLineTypes.groupList = fLineTypeGroupList;
  fMaterials.checkLabel = fMaterialCheckLabel;
  fMaterials.checkList = fMaterialCheckList;
  fMaterials.groupList = fMaterialGroupList;
  LoadLineTypes();
  LoadMaterials();
}

void CutPreferencesDialog::LoadLineTypes() {
  std::string defaultGroup, errorText;
  if (!CutPreferences::LoadCurveLayerDefinitions(fLineTypes.factoryGroups, defaultGroup, errorText)) {
    // The reader appends group by group, so a file that fails halfway may have left some behind.
    fLineTypes.factoryGroups.clear();
    VOADM_ErrorAlert("%s", LocTranslate(errorText.c_str()));
    return;
  }
  // Set as soon as the factory file is read, since a failing user's file must not stop the side
  // from being saved. While it is false, SaveSide writes nothing.
  fLineTypes.loaded = true;
  if (!CutPreferences::LoadCustomerLayerDefinitions(fLineTypes.customGroup, false)) {
    // Records read before the failure are dropped, so that part of a file is not taken for the
    // whole.
    fLineTypes.customGroup.second.clear();
    // Tells a missing file, which is normal before the first entry is made, from one that is there
    // but cannot be read and must be set aside before it is replaced.
    fLineTypes.customUnreadable = CutPreferences::HasCustomerLayerDefinitions();
  }
  // Needed before FillGroups, which uses this name for the list entry and as the key of the
  // enabled names.
  fLineTypes.customGroup.first = kCustomGroup;
  FillGroups(fLineTypes, &CutPreferences::LoadAvailableLayerNames);
  ChooseGroup(fLineTypes, defaultGroup);
  RefreshGroupLayerEntries(defaultGroup);
}

void CutPreferencesDialog::LoadMaterials() {
  std::string defaultGroup, errorText;
  if (!CutPreferences::LoadMaterialDefinitions(fMaterials.factoryGroups, defaultGroup, errorText)) {
    fMaterials.factoryGroups.clear();
    VOADM_ErrorAlert("%s", LocTranslate(errorText.c_str()));
    return;
  }
  fMaterials.loaded = true;
  if (!CutPreferences::LoadCustomerMaterialDefinitions(fMaterials.customGroup, false)) {
    fMaterials.customGroup.second.clear();
    fMaterials.customUnreadable = CutPreferences::HasCustomerMaterialDefinitions();
  }
  fMaterials.customGroup.first = kCustomGroup;
  FillGroups(fMaterials, &CutPreferences::LoadAvailableMaterialNames);
  // No group is chosen in the list here, because the line-type side starts in front. The material
  // entries are only filled in advance behind it.
  RefreshGroupMaterialEntries(defaultGroup);
}

// Places the items from top to bottom. In the Put calls the item called on stays where it is and
// the argument moves next to it, so each item must have its final place before another is put
// beside it.
void CutPreferencesDialog::OnBoundsChanged() {
  fLineTypeGroupsLabel->AlignToParent(kADMMoveLeft | kADMMoveTop);
  fLineTypeGroupsLabel->SetWidth(kListWidth);
  // The top is only a temporary place for this label. The material check label takes its position
  // from it, level with the line types' one, before the label itself moves below the line-type
  // list.
  fMaterialGroupsLabel->AlignToParent(kADMMoveLeft | kADMMoveTop);
  fMaterialGroupsLabel->SetWidth(kListWidth);
  fLineTypeGroupsLabel->PutRight(fLineTypeCheckLabel, kADMCenterVertically, kADMStandardSpacing);
  fMaterialGroupsLabel->PutRight(fMaterialCheckLabel, kADMCenterVertically, kADMStandardSpacing);

  fLineTypeGroupList->Size(kListWidth, 100);
  fMaterialGroupList->Size(kListWidth, 52);
  fLineTypeGroupsLabel->PutUnder(fLineTypeGroupList, kADMMoveLeft, 2);
  fLineTypeGroupList->PutUnder(fMaterialGroupsLabel, kADMMoveLeft, 2);
  fMaterialGroupsLabel->PutUnder(fMaterialGroupList, kADMMoveLeft, 2);
  fMaterialGroupList->PutUnder(fMaterialSizeToggle, kADMMoveLeft, 24);

  fLineTypeCheckLabel->PutUnder(fLineTypeCheckList, kADMMoveLeft, 2);
  fMaterialCheckLabel->PutUnder(fMaterialCheckList, kADMMoveLeft, 2);
  fLineTypeCheckList->SetWidth(kCheckListWidth);
  fMaterialCheckLabel->SetWidth(kCheckListWidth);
  const bool editing = IsEditEnabled();
  if (editing) {
    // The lists give up the height of the buttons, so the lower edge stays the same. With buttons
    // 20 high the list gets 180, and the two together are 200 again.
    const int32_t height = kCheckListHeight - fAddButton->Height();
    fLineTypeCheckList->SetHeight(height);
    fMaterialCheckList->SetHeight(height);
    // Both check lists have the same place and height, so placing the buttons by one of them suits
    // either side.
    fLineTypeCheckList->PutUnder(fAddButton, kADMMoveLeft, 0);
    fAddButton->PutRight(fRemoveButton, kADMCenterVertically, 0);
  } else {
    fLineTypeCheckList->SetHeight(kCheckListHeight);
    fMaterialCheckList->SetHeight(kCheckListHeight);
  }
  fAddButton->Show(editing);
  fRemoveButton->Show(editing);

  // The separator runs under whatever is lowest of the buttons, the group lists and the toggle.
  fSeparator->Size(kSeparatorWidth, 1);
  VOADM_Item* above = editing ? static_cast<VOADM_Item*>(fRemoveButton) : static_cast<VOADM_Item*>(fMaterialGroupList);
  if (fMaterialSizeToggle->Bottom() > above->Bottom()) above = fMaterialSizeToggle;
  above->PutUnder(fSeparator, kADMAlignMarker, kADMStandardSpacing);
  // Set separately because the item above may be the remove button, which stands further right
  // than the group lists.
  fSeparator->SetLeft(fLineTypeGroupList->Left());
  fSeparator->SetWidth(kSeparatorWidth);

  fMaterialGroupList->PutUnder(fVersionLabel, kADMMoveLeft, 10);
  fSeparator->PutUnder(fOK, kADMAlignMarker, kADMStandardSpacing);
  // Lines up the right edges: a list ending at 470 and a button 80 wide put the button at 390. The
  // top is the one the separator has just given it.
  fOK->Move(fLineTypeCheckList->Right() - fOK->Width(), fOK->Top());
  fOK->PutLeft(fCancel, kADMCenterVertically, kADMStandardSpacing);
  fOK->AlignDialog(kADMSameRight | kADMSameBottom);
  // Comes last, as the label takes its height from the final row of OK. Its left edge is still the
  // one set under the material list.
  fOK->AlignItem(fVersionLabel, kADMCenterVertically);
}

void CutPreferencesDialog::OnItemChanged(VOADM_Item* item) {
  if (item == fOK) {
    // SaveSide reads only the cached names, so the ticks on screen must be cached first or the
    // latest changes would be missing.
    CacheCurrentCheckState();
    CacheCurrentMaterialCheckState();
    SaveSide(fLineTypes, &CutPreferences::SaveAvailableLayerNames, &CutPreferences::SaveCustomerLayerDefinitions,
             &CutPreferences::SetAsideCustomerLayerDefinitions);
    SaveSide(fMaterials, &CutPreferences::SaveAvailableMaterialNames, &CutPreferences::SaveCustomerMaterialDefinitions,
             &CutPreferences::SetAsideCustomerMaterialDefinitions);
    // The document is not written here, as the toggle has already done that.
    CutPreferences::SaveMaterialSize(fMaterialSizeToggle->GetValue());
    fCancelled = false;
    EndModal(1);
  } else if (item == fCancel) {
    fCancelled = true;
    RestoreDocument();
    EndModal(0, true);
  } else if (item == fAddButton) {
    // The add and remove buttons serve both sides; a hidden line-type list means that the material
    // side is in front.
    if (fLineTypeCheckList->isHidden()) AddMaterial();
    else AddLineType();
  } else if (item == fRemoveButton) {
    if (fLineTypeCheckList->isHidden()) RemoveMaterial();
    else RemoveLineType();
  } else if (item == fMaterialSizeToggle) {
    // The document follows the toggle at once; Cancel takes it back.
    RememberDocument();
    // Has to follow RememberDocument, since writing may mark the document as modified and the
    // earlier state could then no longer be read.
    CutPreferences::WriteDocumentMaterialSize(fMaterialSizeToggle->GetValue());
  }
}

void CutPreferencesDialog::RememberDocument() {
  // Only the first toggle is remembered. At a second one the modified flag may already come from
  // the dialog's own write.
  if (fToggledDocument || !sAIDocument) return;
  AIDocumentHandle document = nullptr;
  AIBoolean modified = false;
  if (sAIDocument->GetDocument(&document) != kSPNoError || !document) return;
  if (sAIDocument->GetDocumentModified(&modified) != kSPNoError) return;
  // Set only when both reads worked, so a remembered document always has a known modified state.
  // Otherwise Cancel leaves the document alone.
  fToggledDocument = document;
  fToggledDocumentModified = modified != 0;
}

void CutPreferencesDialog::RestoreDocument() {
  AIDocumentHandle document = nullptr;
  // If another document is current by now, nothing is written, as the property would go into the
  // wrong one.
  if (!fToggledDocument || sAIDocument->GetDocument(&document) != kSPNoError || document != fToggledDocument) return;
  // What the document-changed notifier would write at the next change: the stored choice.
  CutPreferences::WriteDocumentMaterialSize(CutPreferences::LoadMaterialSize());
  // Done after the write, which may itself mark the document as modified. A document with earlier
  // unsaved changes keeps its mark.
  if (!fToggledDocumentModified) sAIDocument->SetDocumentModified(false);
}
