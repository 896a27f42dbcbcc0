// An entry of a drop-down list. The client owns it; deleting it removes its row. It finds its row
// through the address stored in the row, so rows may be inserted anywhere. An entry whose list
// has gone keeps its texts and leaves the list alone.
#pragma once
#include <cstddef>
#include <cstdint>

#include <QPointer>

#include "VOADM_ListEntryBase.h"
#include "VOADM_Types.h"

class QComboBox;

namespace qVOADM {

class VOADM_Dialog;
class VOADM_DropDownList;

class VOADM_ComboEntry : public VOADM_ListEntryBase {
 public:
  VOADM_ComboEntry(VOADM_DropDownList* list, const char* text, bool localise = false);
  VOADM_ComboEntry(VOADM_DropDownList* list, const char16_t* text, bool localise = false);
  VOADM_ComboEntry(VOADM_DropDownList* list, const char* context, const char* text);
  // A negative index: the sorted place.
  VOADM_ComboEntry(int32_t index, VOADM_DropDownList* list, const char* text, bool localise = false);
  // Separator rows.
  VOADM_ComboEntry(int32_t index, VOADM_DropDownList* list);
  explicit VOADM_ComboEntry(VOADM_DropDownList* list);
  ~VOADM_ComboEntry() override;
  VOADM_ComboEntry(const VOADM_ComboEntry&) = delete;
  VOADM_ComboEntry& operator=(const VOADM_ComboEntry&) = delete;

  // -1 when the entry is no longer in the list.
  int32_t GetIndex() const;
  void SetText(const char* text, bool localise = false);
  void SetText(const char* context, const char* text);
  void SetTextW(const char16_t* text, bool localise = false);
  void GetText(char* buffer, size_t size, bool localised = true) const;
  size_t GetTextLength(bool localised = true) const;
  void SetTipString(const char* text, bool localise = false, bool richText = false);
  // Above 0 a picture of the bundle, below 0 a transparent one of the icon size, 0 none.
  void SetPictureID(int32_t id);
  void DisableDropDownCheckMark();
  // Shown as a title of the entries under it; it cannot be chosen.
  void MarkAsSectionTitle();
  void Enable(bool enable = true);
  bool IsEnabled() const;
  bool IsSelected() const;
  void Select(bool select = true);
  void Deselect() { Select(false); }
  VOADM_Dialog* GetVODialog() const;
  VOADM_DropDownList* GetList() const;

  // The index of the first entry whose shown text is not below the text (byte order); the entry
  // count when there is none.
  static int32_t SuggestSortedIndex(VOADM_DropDownList* list, const char* text, bool localise);

  virtual void Notify(IADMNotifier& notifier);

 private:
  void Attach(int32_t index, bool separator);
  void SetUnlocalized(const char* text);

  char* fUnlocalizedText = nullptr;
  VOADM_DropDownList* fList;
  QPointer<QComboBox> fCombo;
};

// A separator row of a drop-down list.
class VOADM_ComboEntrySeparator : public VOADM_ComboEntry {
 public:
  explicit VOADM_ComboEntrySeparator(VOADM_DropDownList* list) : VOADM_ComboEntry(list) {}
  VOADM_ComboEntrySeparator(int32_t index, VOADM_DropDownList* list) : VOADM_ComboEntry(index, list) {}
};

}  // namespace qVOADM
