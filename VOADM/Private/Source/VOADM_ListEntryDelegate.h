// The item delegate of list boxes: rows paint through their entries, take the list's entry height
// and hand mouse presses, releases and double clicks to their entries' Track.
#pragma once
#include <QItemDelegate>

namespace qVOADM {

class IADMTracker;
class VOADM_ListBox;
class VOADM_ListEntry;

namespace internal {

class VOADM_ListEntryDelegate : public QItemDelegate {
 public:
  explicit VOADM_ListEntryDelegate(VOADM_ListBox* list);

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

 private:
  VOADM_ListBox* fList;
};

// The entry's Track with a copy of the record; inside the host's application context when the
// list lies on a palette. True when the entry aborted the tracker.
bool TrackEntry(VOADM_ListEntry& entry, IADMTracker& tracker);

}  // namespace internal
}  // namespace qVOADM
