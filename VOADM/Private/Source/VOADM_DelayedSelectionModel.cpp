/*
 * Holds selection commands back for a little longer than a double click can take, then applies
 * them in one go. beginPendingCommands() starts the timer; while it runs select() only queues, and
 * otherwise it acts at once. The timer's end or a call of commitPendingCommands() replays the
 * queue in order and emits one selectionChanged with the net difference. Clearing, resetting or a
 * change in the model's structure drops the queue.
 */
#include "VOADM_DelayedSelectionModel.h"

#include <QApplication>
#include <QSet>
#include <QTimerEvent>

namespace qVOADM {
namespace internal {

namespace {

// A set of single indexes makes the later comparison independent of how the selection is split
// into ranges.
QSet<QPersistentModelIndex> IndexesOf(const QItemSelection& selection) {
  QSet<QPersistentModelIndex> out;
  for (const QModelIndex& index : selection.indexes()) out.insert(index);
  return out;
}

QItemSelection SelectionOf(const QSet<QPersistentModelIndex>& indexes) {
  QItemSelection out;
  for (const QPersistentModelIndex& index : indexes)
    if (index.isValid()) out.select(index, index);
  return out;
}

}  // namespace

VOADM_DelayedSelectionModel::VOADM_DelayedSelectionModel(QAbstractItemModel* model, QObject* parent)
    : QItemSelectionModel(model, parent) {
  // Pending commands name rows; any change of the rows makes them meaningless.
  if (!model) return;
  connect(model, &QAbstractItemModel::modelAboutToBeReset, this, &VOADM_DelayedSelectionModel::discardPendingCommands);
  connect(model, &QAbstractItemModel::layoutAboutToBeChanged, this, &VOADM_DelayedSelectionModel::discardPendingCommands);
  connect(model, &QAbstractItemModel::rowsAboutToBeInserted, this, &VOADM_DelayedSelectionModel::discardPendingCommands);
  connect(model, &QAbstractItemModel::rowsAboutToBeMoved, this, &VOADM_DelayedSelectionModel::discardPendingCommands);
  connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this, &VOADM_DelayedSelectionModel::discardPendingCommands);
  connect(model, &QAbstractItemModel::columnsAboutToBeInserted, this,
          &VOADM_DelayedSelectionModel::discardPendingCommands);
  connect(model, &QAbstractItemModel::columnsAboutToBeMoved, this, &VOADM_DelayedSelectionModel::discardPendingCommands);
  connect(model, &QAbstractItemModel::columnsAboutToBeRemoved, this,
          &VOADM_DelayedSelectionModel::discardPendingCommands);
}

void VOADM_DelayedSelectionModel::select(const QItemSelection& selection, QItemSelectionModel::SelectionFlags command) {
  if (fTimerId != 0) {
    fPending.emplace_back(selection, command);
    return;
  }
  QItemSelectionModel::select(selection, command);
}

void VOADM_DelayedSelectionModel::clear() {
  // This must come first: while the timer runs, a clear that goes through select() would be queued
  // instead of done.
  discardPendingCommands();
  QItemSelectionModel::clear();
}

void VOADM_DelayedSelectionModel::reset() {
  discardPendingCommands();
  QItemSelectionModel::reset();
}

void VOADM_DelayedSelectionModel::beginTimer() {
  StopTimer();
  // With a double-click interval of 400 ms the wait is 425 ms.
  fTimerId = startTimer(QApplication::doubleClickInterval() + 25, Qt::CoarseTimer);
}

void VOADM_DelayedSelectionModel::beginPendingCommands() { beginTimer(); }

void VOADM_DelayedSelectionModel::commitPendingCommands() {
  if (fPending.empty()) {
    StopTimer();
    return;
  }
  // Blocked so that listeners see no state between two queued commands.
  bool wasBlocked = blockSignals(true);
  QSet<QPersistentModelIndex> before = IndexesOf(selection());
  auto commands = std::move(fPending);
  // Stops the timer, which the move above does not, and leaves fPending empty before the replay.
  discardPendingCommands();
  for (const auto& command : commands) QItemSelectionModel::select(command.first, command.second);
  QSet<QPersistentModelIndex> after = IndexesOf(selection());
  blockSignals(wasBlocked);
  // Two toggles of the same row cancel out and emit nothing.
  if (before == after) return;
  // If {A} became {B, C}, added is {B, C} and removed is {A}. A signal block set by the caller was
  // restored above and still silences the emit.
  QSet<QPersistentModelIndex> added = after, removed = before;
  added.subtract(before);
  removed.subtract(after);
  emit selectionChanged(SelectionOf(added), SelectionOf(removed));
}

void VOADM_DelayedSelectionModel::discardPendingCommands() {
  StopTimer();
  fPending.clear();
}

void VOADM_DelayedSelectionModel::StopTimer() {
  if (fTimerId != 0) killTimer(fTimerId);
  fTimerId = 0;
}

bool VOADM_DelayedSelectionModel::event(QEvent* event) {
  if (event->type() == QEvent::Timer && static_cast<QTimerEvent*>(event)->timerId() == fTimerId && fTimerId != 0) {
    commitPendingCommands();
    return true;
  }
  return QItemSelectionModel::event(event);
}

}  // namespace internal
}  // namespace qVOADM
