// A selection model that can hold back selection changes for a while: between the start of a
// delay and its end (a commit, a discard or the delay timer) every selection command is kept in
// arrival order, and a commit applies them together with one change signal for the net change.
#pragma once
#include <utility>
#include <vector>

#include <QItemSelectionModel>

namespace qVOADM {
namespace internal {

class VOADM_DelayedSelectionModel : public QItemSelectionModel {
  Q_OBJECT

 public:
  VOADM_DelayedSelectionModel(QAbstractItemModel* model, QObject* parent);

  using QItemSelectionModel::select;
  void select(const QItemSelection& selection, QItemSelectionModel::SelectionFlags command) override;
  void clear() override;
  void reset() override;
  bool HasPendingCommands() const { return !fPending.empty(); }
  bool IsDelaying() const { return fTimerId != 0; }
  // Starts (or restarts) the delay of a double-click interval plus 25 ms.
  void beginTimer();

 public slots:
  void beginPendingCommands();
  void commitPendingCommands();
  void discardPendingCommands();

 protected:
  bool event(QEvent* event) override;

 private:
  void StopTimer();

  std::vector<std::pair<QItemSelection, QItemSelectionModel::SelectionFlags>> fPending;
  int fTimerId = 0;
};

}  // namespace internal
}  // namespace qVOADM
