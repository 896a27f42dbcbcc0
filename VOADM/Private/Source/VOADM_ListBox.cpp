/*
 * Implements a list box on QListWidget that can hold back the selection made by a click until a
 * timer or a query commits it. Mouse presses feed the delayed selection model; methods that read
 * the selection commit the held-back click first, so that they report what the user sees as
 * chosen. Selections made by the program block the list's signals. The height and width methods
 * share one layout rule with the item delegate: a separator takes one extra pixel below its row.
 * Tool tip events go to the entry under the mouse before Qt handles them.
 */
#include "VOADM_ListBox.h"

#include <algorithm>

#include <QApplication>
#include <QHelpEvent>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QToolTip>

#include "VOADM_Assert.h"
#include "VOADM_ButtonKinds.h"
#include "VOADM_DelayedSelectionModel.h"
#include "VOADM_ListEntry.h"
#include "VOADM_ListEntryDelegate.h"
#include "VOADM_Tracker.h"
#include "VOADM_Translate.h"
#include "WindowAutomation.h"

namespace qVOADM {

namespace {
// Setting the scroll range re-enters the range signal; one flag for all lists shuts that out.
bool sInRangeChange = false;
}  // namespace

VOADM_ListBox::VOADM_ListBox(VOADM_ItemParent* parent, bool multipleSelection)
    : VOADM_QMetaObjectProxy(parent, kADMListBoxItem), fDelayedSelection(multipleSelection) {
  SetItemKind(kerbix_sdk::kListKind);
  setSelectionMode(multipleSelection ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
  // setSelectionModel does not delete the model it replaces, so the old one is remembered and
  // released by hand.
  QItemSelectionModel* old = selectionModel();
  setSelectionModel(new internal::VOADM_DelayedSelectionModel(model(), this));
  if (old) old->deleteLater();
  // The list widget relays the new model's selectionChanged as itemSelectionChanged itself; a
  // second relay would report every change twice.
  setItemDelegate(new internal::VOADM_ListEntryDelegate(this));
  SetFont(kADMDefaultFont);
  ensurePolished();
  internal::NoFocusOnPalettes(this);
  setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The range is trimmed in the slot each time Qt recomputes it, as a layout would otherwise bring
  // the full range back.
  connect(verticalScrollBar(), &QScrollBar::rangeChanged, this, &VOADM_ListBox::VerticalSliderRangeChanged);
  // The leading 2 and 1 are the codes that Qt's SIGNAL and SLOT macros put before a signature.
  ConnectToSlot("2itemSelectionChanged()", "1OnListBoxChanged()");
  ConnectToSlot("2itemSelectionChanged()", "1OnListBoxChangedAsync()", true);
  ConnectToSlot("2itemDoubleClicked(QListWidgetItem*)", "1OnListBoxItemDoubleClicked()");
}

// Not the virtual Flush: a subclass is already gone here, and the entries must go whatever it did.
VOADM_ListBox::~VOADM_ListBox() { DeleteEntries(); }

// Null when the list's selection model is of another class, so callers test the result.
internal::VOADM_DelayedSelectionModel* VOADM_ListBox::DelayedModel() const {
  return qobject_cast<internal::VOADM_DelayedSelectionModel*>(selectionModel());
}

void VOADM_ListBox::CommitPendingSelection() {
  if (auto* delayed = DelayedModel()) delayed->commitPendingCommands();
}

// Null for an index out of range, and also for a row that is not a VOADM_ListEntry.
VOADM_ListEntry* VOADM_ListBox::GetEntry(int32_t index) {
  if (index < 0 || index >= count()) return nullptr;
  return dynamic_cast<VOADM_ListEntry*>(item(index));
}

VOADM_ListEntry* VOADM_ListBox::GetEntry(const QModelIndex& index) {
  return index.isValid() ? dynamic_cast<VOADM_ListEntry*>(itemFromIndex(index)) : nullptr;
}

// Matches the beginning of the row text without regard to case, so "app" finds "Apple"; the
// topmost match wins.
VOADM_ListEntry* VOADM_ListBox::FindEntry(const char* text) {
  if (!text) return nullptr;
  QString wanted = QString::fromUtf8(text);
  for (int row = 0; row < count(); ++row)
    if (item(row)->text().startsWith(wanted, Qt::CaseInsensitive)) return GetEntry(row);
  return nullptr;
}

// Takes the first row whose text begins with the wanted one; without a match neither the selection
// nor a held-back click is touched.
void VOADM_ListBox::SelectByText(const char* text, bool localise) {
  QString wanted = internal::Translate(text, localise, this, 1);
  for (int row = 0; row < count(); ++row) {
    if (!item(row)->text().startsWith(wanted, Qt::CaseInsensitive)) continue;
    // The user's held-back click takes effect first, and is told like any commit; only the
    // program's own choice is silent.
    CommitPendingSelection();
    QSignalBlocker blocker(this);
    setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
    return;
  }
}

VOADM_ListEntry* VOADM_ListBox::GetActiveEntry() {
  CommitPendingSelection();
  // A row can stay current after it was deselected, so an empty selection has to be ruled out
  // before currentIndex is used.
  if (selectionModel()->selectedIndexes().isEmpty()) return nullptr;
  return GetEntry(currentIndex());
}

std::vector<VOADM_ListEntry*> VOADM_ListBox::GetVisuallySortedSelection() {
  CommitPendingSelection();
  QModelIndexList rows = selectionModel()->selectedIndexes();
  // selectedIndexes follows the selection ranges, not the rows, so the order on screen has to be
  // made here.
  std::sort(rows.begin(), rows.end(), [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
  std::vector<VOADM_ListEntry*> out;
  for (const QModelIndex& index : rows) out.push_back(GetEntry(index));
  return out;
}

// Counts within the selection from the top: with rows 2, 5 and 7 selected, 1 gives the entry of
// row 5. The sorted selection is built anew on each call, so a loop does better with
// GetVisuallySortedSelection.
VOADM_ListEntry* VOADM_ListBox::GetActiveEntry(int32_t i) {
  std::vector<VOADM_ListEntry*> selected = GetVisuallySortedSelection();
  if (i < 0 || i >= static_cast<int32_t>(selected.size())) return nullptr;
  return selected[static_cast<size_t>(i)];
}

int32_t VOADM_ListBox::NumberOfSelectedEntries() {
  CommitPendingSelection();
  return static_cast<int32_t>(selectionModel()->selectedIndexes().size());
}

void VOADM_ListBox::DeselectAllItems() {
  QSignalBlocker blocker(this);
  clearSelection();
}

bool VOADM_ListBox::AllowsMultipleSelection() const {
  return selectionMode() != QAbstractItemView::SingleSelection && selectionMode() != QAbstractItemView::NoSelection;
}

void VOADM_ListBox::SetDelayedSelectionMode(bool delayed) {
  // Commits under the old mode, so that no click stays held back once presses stop using the
  // timer.
  CommitPendingSelection();
  fDelayedSelection = delayed;
}

void VOADM_ListBox::Flush() { DeleteEntries(); }

void VOADM_ListBox::DeleteEntries() {
  QSignalBlocker blocker(this);
  // Held-back commands concern rows that are about to go, so they are dropped, not committed.
  if (auto* delayed = DelayedModel()) delayed->discardPendingCommands();
  while (count() > 0) {
    QListWidgetItem* row = item(0);
    VOADM_ASSERT_AT(dynamic_cast<VOADM_ListEntry*>(row), "false", "List", __LINE__);
    // Deleting a QListWidgetItem also takes it out of its list, so count() falls and the next row
    // becomes row 0.
    delete row;
  }
}

// Geometry

void VOADM_ListBox::SetBackgroundColor(ADMColor color) {
  IADMDrawer::SetBackgroundOf(this, color, QPalette::Base);
  // The rows lie on the viewport, which paints its own background.
  IADMDrawer::SetBackgroundOf(viewport(), color, QPalette::Base);
}

// A height set by SetEntryHeight wins. Otherwise the delegate's hint for the first row is used,
// less the separator pixel: a hint of 20 with a separator gives 19.
int32_t VOADM_ListBox::GetEntryHeight() {
  if (fEntryHeight > 0) return fEntryHeight;
  QStyleOptionViewItem option;
  initViewItemOption(&option);
  return itemDelegate()->sizeHint(option, model()->index(0, 0)).height() - SeparatorPixel();
}

void VOADM_ListBox::SetEntryHeight(int32_t height) {
  fEntryHeight = height;
  // With a fixed height Qt may measure one row for all; zero or less goes back to the delegate's
  // own measure.
  setUniformItemSizes(height > 0);
  doItemsLayout();
}

// The width counts whether or not the bar is showing at the moment, so the entry width does not
// jump when it appears.
int32_t VOADM_ListBox::ScrollBarExtent() const {
  if (verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff) return 0;
  return style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
}

// The inverse of GetEntryWidth: entries of 200 with side margins of 1 each and a scroll bar of 16
// make a list 218 wide.
void VOADM_ListBox::SetEntryWidth(int32_t w) {
  QMargins margins = contentsMargins();
  resize(w + margins.left() + margins.right() + ScrollBarExtent(), height());
}

int32_t VOADM_ListBox::GetEntryWidth() {
  QMargins margins = contentsMargins();
  return width() - margins.left() - margins.right() - ScrollBarExtent();
}

void VOADM_ListBox::ResizeToFitEntries() {
  int widest = 0;
  for (int row = 0; row < count(); ++row) widest = std::max(widest, sizeHintForIndex(model()->index(row, 0)).width());
  SetEntryWidth(widest);
}

// The height that shows n rows exactly. Separators lie only between rows, hence n - 1 of them:
// five rows of 19 with margins of 1 and 1 need 2 + 95 + 4 = 101.
int32_t VOADM_ListBox::GetOptimumHeight(int32_t n) {
  QMargins margins = contentsMargins();
  int32_t height = margins.top() + margins.bottom() + n * GetEntryHeight();
  if (n > 0) {
    if (fEntriesSeparated) height += n - 1;
    else if (fCustomPaintedSeparators) height -= 1;
  }
  return height;
}

// Cuts the height down to whole rows and returns it. The last row needs no separator, so s is
// added before the remainder is taken: h = 105, margins 1 and 1, entry height 19 and s = 1 give
// 104 % 20 = 4 and a height of 101.
int32_t VOADM_ListBox::SizeConstrained(int32_t w, int32_t h) {
  QMargins margins = contentsMargins();
  int32_t s = SeparatorPixel();
  int32_t row = GetEntryHeight() + s;
  int32_t height = row > 0 ? h - ((h + s - margins.top() - margins.bottom()) % row) : h;
  Size(w, height);
  return height;
}

void VOADM_ListBox::GetLocalRect(IADMRect& rect) { rect = IADMRect{0, 0, width(), height()}; }

void VOADM_ListBox::SetLocalRect(const IADMRect& rect) { resize(rect.right - rect.left, rect.bottom - rect.top); }

void VOADM_ListBox::SetEntriesSeparated(bool separated) {
  fEntriesSeparated = separated;
  doItemsLayout();
}

void VOADM_ListBox::SetCustomPaintedSeparators(bool custom) {
  fCustomPaintedSeparators = custom;
  doItemsLayout();
}

void VOADM_ListBox::Invalidate() { viewport()->update(); }

// Takes one off the maximum, so that the separator pixel under the last row cannot be scrolled to:
// 0 to 100 becomes 0 to 99. An empty range is left alone, as its maximum would fall below its
// minimum.
void VOADM_ListBox::VerticalSliderRangeChanged(int minimum, int maximum) {
  if (sInRangeChange || minimum >= maximum || !(fEntriesSeparated || fCustomPaintedSeparators)) return;
  sInRangeChange = true;
  verticalScrollBar()->setRange(minimum, maximum - 1);
  sInRangeChange = false;
}

// Tool tips

void VOADM_ListBox::ShowToolTip(const AIPoint& p, const char* text, const VOADM_ListEntry* entry, const AIRect* area,
                                bool localise) {
  QString tip = internal::Translate(text, localise, this, 1);
  // Without an entry, the point and area count from the viewport's corner; with one, from the
  // row's corner.
  QRect base = viewport()->rect();
  if (entry) {
    base = visualItemRect(entry);
    if (fEntriesSeparated || fCustomPaintedSeparators) base.setHeight(base.height() - 1);
  }
  QPoint at = viewport()->mapToGlobal(QPoint(p.h, p.v) + base.topLeft());
  // Left empty when there is neither area nor entry; Qt then ties the tip to no rectangle.
  QRect active;
  if (area) {
    // QRect's corner points are inclusive while the area's right and bottom are not, hence the -
    // 1: left 0 and right 10 make a width of 10.
    active = QRect(QPoint(area->left, area->top), QPoint(area->right - 1, area->bottom - 1)).translated(base.topLeft());
    active = active.intersected(base);
  } else if (entry) {
    active = base;
  }
  QToolTip::showText(at, tip, viewport(), active);
}

void VOADM_ListBox::HideToolTip() { QToolTip::hideText(); }

// Input

void VOADM_ListBox::mousePressEvent(QMouseEvent* event) {
  internal::VOADM_DelayedSelectionModel* delayed = fDelayedSelection ? DelayedModel() : nullptr;
  if (!delayed) return QListWidget::mousePressEvent(event);
  // The order matters: an earlier click is committed before this press adds its own, and the timer
  // starts only once the base class has passed on the new selection.
  delayed->commitPendingCommands();
  QListWidget::mousePressEvent(event);
  delayed->beginTimer();
}

void VOADM_ListBox::mouseDoubleClickEvent(QMouseEvent* event) {
  // The click that began the double click is dropped, so that it is not committed later by the
  // timer.
  if (auto* delayed = DelayedModel()) delayed->discardPendingCommands();
  QListWidget::mouseDoubleClickEvent(event);
}

bool VOADM_ListBox::viewportEvent(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    auto* help = static_cast<QHelpEvent*>(event);
    QModelIndex index = indexAt(help->pos());
    if (VOADM_ListEntry* entry = GetEntry(index)) {
      QPoint local = help->pos() - visualRect(index).topLeft();
      IADMTracker tracker(kADMToolTipAction, IADMTracker::KeyboardModifierBits(QApplication::keyboardModifiers()),
                          kADMNullKey, local.x(), local.y());
      // An aborted tracker ends the event here; otherwise Qt goes on and shows the item's own tip,
      // such as one set by SetTipString.
      if (internal::TrackEntry(*entry, tracker)) return true;
    }
  }
  return QListWidget::viewportEvent(event);
}

// With drag and drop off, moving the mouse with the button down does not change the selection;
// other events follow Qt's rules.
QItemSelectionModel::SelectionFlags VOADM_ListBox::selectionCommand(const QModelIndex& index, const QEvent* event) const {
  if (event && event->type() == QEvent::MouseMove && dragDropMode() == QAbstractItemView::NoDragDrop)
    return QItemSelectionModel::NoUpdate;
  return QListWidget::selectionCommand(index, event);
}

}  // namespace qVOADM
