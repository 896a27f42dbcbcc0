// An entry of a list box: one row of the list widget that the client's own class derives from.
// It keeps its untranslated text, may carry a check box and a tip, and hears of the mouse on its
// row through Track. Deleting an entry removes its row.
#pragma once
#include <QListWidgetItem>

#include "VOADM_ListEntryBase.h"
#include "VOADM_Types.h"
#include "SPTypes.h"

namespace qVOADM {

class IADMDrawer;
class IADMTracker;
class VOADM_Dialog;
class VOADM_ListBox;

class VOADM_ListEntry : public VOADM_ListEntryBase, public QListWidgetItem {
 public:
  VOADM_ListEntry(VOADM_ListBox* list, const char* text = nullptr, bool localise = false);
  // A negative index turns the list's sorting on, so that the row takes its sorted place.
  VOADM_ListEntry(int32_t index, VOADM_ListBox* list, const char* text = nullptr, bool localise = false);
  ~VOADM_ListEntry() override;
  VOADM_ListEntry(const VOADM_ListEntry&) = delete;
  VOADM_ListEntry& operator=(const VOADM_ListEntry&) = delete;

  void SetText(const char* text, bool localise = false);
  void GetText(char* buffer, size_t size, bool localised = true);
  void GetTextW(char16_t* buffer, int32_t count, bool localised = true);
  void SetTipString(const char* text, bool localise = false, bool richText = false);
  void SetUserCheckable();
  void SetCheckState(bool checked);
  bool IsChecked() const { return checkState() != Qt::Unchecked; }
  void Select(bool select = true);
  bool IsSelected() const { return isSelected(); }
  void Enable(bool enable = true);
  bool IsEnabled() const { return (flags() & Qt::ItemIsEnabled) != 0; }
  void EnableDragging(bool enable = true);
  bool IsDraggingEnabled() const { return (flags() & Qt::ItemIsDragEnabled) != 0; }
  void EnableDropping(bool enable = true);
  bool IsDroppingEnabled() const { return (flags() & Qt::ItemIsDropEnabled) != 0; }
  void MakeInBounds();
  void Invalidate();
  int32_t GetIndex() const;
  // In viewport pixels, right and bottom one past the row.
  void GetBoundsRect(IADMRect& rect) const;
  void GetLocalRect(IADMRect& rect) const;
  void LocalToScreenPoint(IADMPoint& point) const;
  void LocalToScreenRect(IADMRect& rect) const;
  VOADM_Dialog* GetVODialog() const;
  bool IsInBounds() const { return false; }
  VOADM_ListBox* GetList() const { return fList; }

  // Forwarded to the list's Notify.
  virtual void Notify(IADMNotifier& notifier);
  // Paints the row; the standard look (text, check box, selection) unless a subclass draws its own.
  virtual void Draw(IADMDrawer& drawer);
  // True when the entry took the input; aborting the tracker keeps the list from handling it.
  virtual bool Track(IADMTracker& tracker);

 private:
  char* fUnlocalizedText = nullptr;
  VOADM_ListBox* fList;
};

}  // namespace qVOADM
