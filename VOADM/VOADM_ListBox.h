// The list box: a list item over a Qt list widget whose rows are the client's entry objects. A
// user's change of the selection notifies the item at once and the dialog once more after the
// event that caused it; in multiple selection the changes after a click wait one double-click
// interval, so that a double click on a selected group keeps the group.
#pragma once
#include <vector>

#include <QListWidget>

#include "IADMDrawer.h"
#include "VOADM_ListBase.h"
#include "VOADM_ListEntry.h"
#include "VOADM_Types.h"

class QModelIndex;

namespace qVOADM {

namespace internal {
class VOADM_DelayedSelectionModel;
}

class VOADM_ListBox : public VOADM_QMetaObjectProxy<VOADM_ListBase, QListWidget> {
  Q_OBJECT

 public:
  VOADM_ListBox(VOADM_ItemParent* parent, bool multipleSelection);
  ~VOADM_ListBox() override;

  int32_t NumberOfEntries() override { return count(); }
  VOADM_ListEntry* GetEntry(int32_t index) override;
  virtual VOADM_ListEntry* GetEntry(const QModelIndex& index);
  // The first entry whose text starts with the text, in any case; the text is not translated.
  VOADM_ListEntry* FindEntry(const char* text) override;
  // The current entry while something is selected.
  VOADM_ListEntry* GetActiveEntry() override;
  // The i-th selected entry, top first.
  virtual VOADM_ListEntry* GetActiveEntry(int32_t i);
  void Flush() override;

  void SelectByText(const char* text, bool localise = false);
  std::vector<VOADM_ListEntry*> GetVisuallySortedSelection();
  int32_t NumberOfSelectedEntries();
  int32_t NumberOfActiveEntries() { return NumberOfSelectedEntries(); }
  void DeselectAllItems();
  bool AllowsMultipleSelection() const;
  void SetDelayedSelectionMode(bool delayed);
  bool IsDelayedSelectionMode() const { return fDelayedSelection; }
  void SetDefaultItem(VOADM_Item* item) { fDefaultItem = item; }
  VOADM_Item* GetDefaultItem() const { return fDefaultItem; }
  VOADM_ListEntry* PickEntry(const AIPoint&) { return nullptr; }
  // Applies the selection changes held back by the delay, notifying as the user's change.
  void CommitPendingSelection();

  // The rows' background: an ADM colour's palette role, else the colour itself.
  void SetBackgroundColor(ADMColor color);
  int32_t GetEntryHeight();
  // The height given to SetEntryHeight (0 or less: the natural height).
  int32_t GetEntryHeightSetting() const { return fEntryHeight; }
  void SetEntryHeight(int32_t height);
  void SetEntryWidth(int32_t width);
  int32_t GetEntryWidth();
  void ResizeToFitEntries();
  virtual int32_t GetOptimumHeight(int32_t entries);
  int32_t SizeConstrained(int32_t width, int32_t height);
  void GetLocalRect(IADMRect& rect);
  void SetLocalRect(const IADMRect& rect);
  void SetEntriesSeparated(bool separated);
  bool AreEntriesSeparated() const { return fEntriesSeparated; }
  void SetCustomPaintedSeparators(bool custom);
  bool HasCustomPaintedSeparators() const { return fCustomPaintedSeparators; }
  void ShowToolTip(const AIPoint& point, const char* text, const VOADM_ListEntry* entry, const AIRect* area,
                   bool localise);
  void HideToolTip();
  void Invalidate() override;

 public slots:
  void VerticalSliderRangeChanged(int minimum, int maximum);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  bool viewportEvent(QEvent* event) override;
  QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index, const QEvent* event) const override;

 private:
  internal::VOADM_DelayedSelectionModel* DelayedModel() const;
  // The entries deleted from the top, signals blocked; the destructor's part of Flush.
  void DeleteEntries();
  int32_t SeparatorPixel() const { return fEntriesSeparated ? 1 : 0; }
  int32_t ScrollBarExtent() const;

  int32_t fEntryHeight = 0;
  VOADM_Item* fDefaultItem = nullptr;
  bool fDelayedSelection;
  bool fEntriesSeparated = false;
  bool fCustomPaintedSeparators = false;
};

}  // namespace qVOADM
