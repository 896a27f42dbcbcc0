/*
 * Ties one object to one row of a combo box by storing the object's own pointer in the row under
 * kEntryRole. No row number is kept: after construction the row is looked up with GetIndex(), so
 * an entry still finds it when others are inserted or removed, and leaves the combo alone once the
 * row is gone. Changes made here run under a QSignalBlocker, so the combo emits no signals for
 * them. The untranslated text lives beside the row in fUnlocalizedText, a heap copy that the entry
 * owns.
 */
#include "VOADM_ComboEntry.h"

#include <cstring>

#include <QPixmap>
#include <QSignalBlocker>
#include <QStandardItemModel>

#include "IADMDrawer.h"
#include "VOADM_Assert.h"
#include "VOADM_HeapCopy.h"
#include "VOADM_DropDownList.h"
#include "VOADM_Item.h"
#include "VOADM_Properties.h"
#include "VOADM_Translate.h"

namespace qVOADM {

using internal::HeapCopy;

VOADM_ComboEntry::VOADM_ComboEntry(VOADM_DropDownList* list, const char* text, bool localise)
    : fList(list), fCombo(list) {
  Attach(-2, false);
  if (text) SetText(text, localise);
}

VOADM_ComboEntry::VOADM_ComboEntry(VOADM_DropDownList* list, const char16_t* text, bool localise)
    : fList(list), fCombo(list) {
  Attach(-2, false);
  if (text) SetTextW(text, localise);
}

VOADM_ComboEntry::VOADM_ComboEntry(VOADM_DropDownList* list, const char* context, const char* text)
    : fList(list), fCombo(list) {
  Attach(-2, false);
  if (text) SetText(context, text);
}

VOADM_ComboEntry::VOADM_ComboEntry(int32_t index, VOADM_DropDownList* list, const char* text, bool localise)
    : fList(list), fCombo(list) {
  // Any negative index asks for the sorted place, so -2 does not append here as it does in
  // Attach().
  Attach(index < 0 ? SuggestSortedIndex(list, text, localise) : index, false);
  if (text) SetText(text, localise);
}

VOADM_ComboEntry::VOADM_ComboEntry(int32_t index, VOADM_DropDownList* list) : fList(list), fCombo(list) {
  Attach(index, true);
}

VOADM_ComboEntry::VOADM_ComboEntry(VOADM_DropDownList* list) : fList(list), fCombo(list) { Attach(-2, true); }

VOADM_ComboEntry::~VOADM_ComboEntry() {
  int row = GetIndex();
  // No row is found when the combo is gone or has dropped it; then only the text is freed.
  if (row >= 0) {
    QSignalBlocker blocker(fCombo.data());
    fCombo->removeItem(row);
  }
  delete[] fUnlocalizedText;
}

// Index -2 appends.
void VOADM_ComboEntry::Attach(int32_t index, bool separator) {
  if (!fCombo) return;
  QSignalBlocker blocker(fCombo.data());
  // With 3 rows, -2 and 5 both give row 3, at the end, while -1 gives row 0.
  int row = index == -2 || index > fCombo->count() ? fCombo->count() : std::max(0, index);
  if (separator) fCombo->insertSeparator(row);
  else fCombo->insertItem(row, QString());
  // This pointer is what GetIndex() searches for; without it the entry could not find its row.
  fCombo->setItemData(row, QVariant::fromValue<void*>(this), VOADM_DropDownList::kEntryRole);
}

int32_t VOADM_ComboEntry::GetIndex() const {
  if (!fCombo) return -1;
  for (int row = 0; row < fCombo->count(); ++row)
    if (fCombo->itemData(row, VOADM_DropDownList::kEntryRole).value<void*>() == this) return row;
  return -1;
}

VOADM_DropDownList* VOADM_ComboEntry::GetList() const { return fCombo ? fList : nullptr; }

void VOADM_ComboEntry::SetUnlocalized(const char* text) {
  // Copying before freeing lets text point into the present fUnlocalizedText.
  char* copy = HeapCopy(text);
  delete[] fUnlocalizedText;
  fUnlocalizedText = copy;
}

void VOADM_ComboEntry::SetText(const char* text, bool localise) {
  int row = GetIndex();
  if (row >= 0) {
    QSignalBlocker blocker(fCombo.data());
    fCombo->setItemText(row, internal::Translate(text, localise, GetList(), 1));
  }
  // Kept even when there is no row, since GetText() and GetTextLength() can return it without one.
  SetUnlocalized(text);
}

void VOADM_ComboEntry::SetText(const char* context, const char* text) {
  VOADM_ASSERT(context && text, "Combo");
  int row = GetIndex();
  if (row >= 0) {
    QSignalBlocker blocker(fCombo.data());
    fCombo->setItemText(row, internal::Translate(context, text, GetList(), 1));
  }
  SetUnlocalized(text);
}

void VOADM_ComboEntry::SetTextW(const char16_t* text, bool localize) {
  VOADM_ASSERT_AT(localize == false, "localize == false", "Combo", __LINE__);
  int row = GetIndex();
  if (row >= 0) {
    QSignalBlocker blocker(fCombo.data());
    fCombo->setItemText(row, text ? QString::fromUtf16(text) : QString());
  }
  SetUnlocalized(nullptr);
}

// The localised text is read back from the row and the other from the stored copy; if the wanted
// one does not exist, the buffer gets an empty string.
void VOADM_ComboEntry::GetText(char* buffer, size_t size, bool localised) const {
  int row = GetIndex();
  if (localised && row >= 0) {
    voadm_strncpy_utf8(buffer, fCombo->itemText(row), size);
  } else if (!localised && fUnlocalizedText) {
    VOADM_ASSERT(size > std::strlen(fUnlocalizedText), "Combo");
    voadm_strncpy_utf8(buffer, fUnlocalizedText, size);
  } else {
    voadm_strncpy(buffer, "", size);
  }
}

size_t VOADM_ComboEntry::GetTextLength(bool localised) const {
  int row = GetIndex();
  // Lengths are in UTF-8 bytes without the terminator: "é" counts 2, so a buffer for it needs 3.
  if (localised) return row >= 0 ? static_cast<size_t>(fCombo->itemText(row).toUtf8().size()) : 0;
  return fUnlocalizedText ? std::strlen(fUnlocalizedText) : 0;
}

void VOADM_ComboEntry::SetTipString(const char* text, bool localise, bool richText) {
  int row = GetIndex();
  if (row < 0) return;
  QSignalBlocker blocker(fCombo.data());
  fCombo->setItemData(row, internal::Translate(text, localise, GetList(), richText ? 1 : 0), Qt::ToolTipRole);
}

void VOADM_ComboEntry::SetPictureID(int32_t id) {
  int row = GetIndex();
  if (row < 0) return;
  QSignalBlocker blocker(fCombo.data());
  QIcon icon;
  if (id > 0) {
    icon = IADMDrawer::LoadIconFromResources(id);
  } else if (id < 0) {
    // A clear picture of the combo's icon size keeps the text in line with rows that have a
    // picture; id 0 sets an empty icon, which removes an earlier one.
    QPixmap clear(fCombo->iconSize());
    clear.fill(Qt::transparent);
    icon = QIcon(clear);
  }
  fCombo->setItemIcon(row, icon);
  fCombo->setItemData(row, id, VOADM_DropDownList::kPictureRole);
}

void VOADM_ComboEntry::DisableDropDownCheckMark() {
  int row = GetIndex();
  if (row < 0) return;
  QSignalBlocker blocker(fCombo.data());
  fCombo->setItemData(row, 0, VOADM_DropDownList::kCheckMarkRole);
}

void VOADM_ComboEntry::MarkAsSectionTitle() {
  int row = GetIndex();
  if (row < 0) return;
  QSignalBlocker blocker(fCombo.data());
  fCombo->setItemData(row, QString::fromLatin1(property::kSectionTitleRow), Qt::AccessibleDescriptionRole);
  // A disabled row cannot be picked by the user.
  Enable(false);
}

void VOADM_ComboEntry::Enable(bool enable) {
  int row = GetIndex();
  // The enabled state is reached through a QStandardItemModel, which is QComboBox's default; with
  // a model of another class the call does nothing.
  auto* model = fCombo ? qobject_cast<QStandardItemModel*>(fCombo->model()) : nullptr;
  QStandardItem* item = row >= 0 && model ? model->item(row) : nullptr;
  if (!item || item->isEnabled() == enable) return;
  QSignalBlocker blocker(fCombo.data());
  item->setEnabled(enable);
}

bool VOADM_ComboEntry::IsEnabled() const {
  int row = GetIndex();
  auto* model = fCombo ? qobject_cast<QStandardItemModel*>(fCombo->model()) : nullptr;
  QStandardItem* item = row >= 0 && model ? model->item(row) : nullptr;
  return !item || item->isEnabled();
}

bool VOADM_ComboEntry::IsSelected() const {
  int row = GetIndex();
  return row >= 0 && fCombo->currentIndex() == row;
}

void VOADM_ComboEntry::Select(bool select) {
  int row = GetIndex();
  if (row < 0) return;
  QSignalBlocker blocker(fCombo.data());
  fCombo->setCurrentIndex(select ? row : -1);
}

VOADM_Dialog* VOADM_ComboEntry::GetVODialog() const { return GetList() ? GetList()->GetVODialog() : nullptr; }

// Finds the first entry whose shown text is not less than the new one, which gives a sorted place
// only if the list is sorted already. Among "Apple" and "Cherry", "Banana" gets 1, a second
// "Cherry" also 1 and "Plum" 2. strcmp compares UTF-8 bytes, so "apple" goes after "Plum".
int32_t VOADM_ComboEntry::SuggestSortedIndex(VOADM_DropDownList* list, const char* text, bool localise) {
  if (!list) return 0;
  QByteArray wanted = internal::Translate(text, localise, list, 1).toUtf8();
  int32_t n = list->NumberOfEntries();
  for (int32_t i = 0; i < n; ++i) {
    VOADM_ComboEntry* entry = list->GetEntry(i);
    if (!entry) continue;
    char buffer[1024];
    entry->GetText(buffer, sizeof buffer, true);
    if (std::strcmp(buffer, wanted.constData()) >= 0) return i;
  }
  return n;
}

void VOADM_ComboEntry::Notify(IADMNotifier& notifier) {
  if (VOADM_DropDownList* list = GetList()) list->Notify(notifier);
}

}  // namespace qVOADM
