/*
 * Implements one row of a list box as a QListWidgetItem that keeps its untranslated text beside
 * the shown one. Geometry and selection go through listWidget(), which is null while the row is in
 * no list, so those methods then do nothing or give an empty result. The pointer given at
 * construction serves for translation, the dialog and notifications. Draw and Track are the hooks
 * that the item delegate calls, and their defaults paint the standard row and accept the event.
 */
#include "VOADM_ListEntry.h"

#include <cstring>

#include <QSignalBlocker>

#include "IADMDrawer.h"
#include "VOADM_Assert.h"
#include "VOADM_HeapCopy.h"
#include "VOADM_Item.h"
#include "VOADM_ListBox.h"
#include "VOADM_Tracker.h"
#include "VOADM_Translate.h"

namespace qVOADM {

using internal::HeapCopy;

// The base constructor appends the row to the list at once, so the text is set on a row that is
// already in it.
VOADM_ListEntry::VOADM_ListEntry(VOADM_ListBox* list, const char* text, bool localise)
    : QListWidgetItem(list), fList(list) {
  if (text) SetText(text, localise);
}

VOADM_ListEntry::VOADM_ListEntry(int32_t index, VOADM_ListBox* list, const char* text, bool localise)
    : QListWidgetItem(), fList(list) {
  // Set before the row is inserted, so that a sorted list can place it by its text.
  if (text) setText(internal::Translate(text, localise, list, 1));
  if (text) fUnlocalizedText = HeapCopy(text);
  if (!list) return;
  QSignalBlocker blocker(list);
  if (index < 0) {
    // A negative index turns sorting on for the whole list, and it stays on for later rows.
    list->setSortingEnabled(true);
    list->addItem(this);
  } else {
    list->insertItem(index, this);
  }
}

VOADM_ListEntry::~VOADM_ListEntry() { delete[] fUnlocalizedText; }

void VOADM_ListEntry::SetText(const char* text, bool localise) {
  // Copied first: the text may be our own, or a translation in a buffer the next one overwrites.
  char* copy = text ? HeapCopy(text) : nullptr;
  setText(internal::Translate(copy, localise, fList, 1));
  delete[] fUnlocalizedText;
  fUnlocalizedText = copy;
}

// The unlocalised text is the string as it was handed in; an entry that never had one gives an
// empty string.
void VOADM_ListEntry::GetText(char* buffer, size_t size, bool localised) {
  if (localised) {
    voadm_strncpy_utf8(buffer, text(), size);
  } else if (fUnlocalizedText) {
    // Strictly greater, to leave room for the terminating zero.
    VOADM_ASSERT(size > std::strlen(fUnlocalizedText), "List");
    voadm_strncpy_utf8(buffer, fUnlocalizedText, size);
  } else {
    voadm_strncpy(buffer, "", size);
  }
}

void VOADM_ListEntry::GetTextW(char16_t* buffer, int32_t count, bool localised) {
  VOADM_ASSERT_AT(localised == true, "localized == true", "List", __LINE__);
  if (!buffer || count < 1) return;
  QString shown = text();
  // The count includes the terminating zero: a text of 6 units and a count of 4 give n = 4, so
  // three units are copied and the fourth is the zero.
  int32_t n = std::min<int32_t>(static_cast<int32_t>(shown.size()) + 1, count);
  for (int32_t i = 0; i < n - 1; ++i) buffer[i] = static_cast<char16_t>(shown.at(i).unicode());
  buffer[n - 1] = 0;
}

void VOADM_ListEntry::SetTipString(const char* text, bool localise, bool richText) {
  setToolTip(internal::Translate(text, localise, fList, richText ? 1 : 0));
}

void VOADM_ListEntry::SetUserCheckable() {
  setFlags(flags() | Qt::ItemIsUserCheckable);
  // Qt draws a check box only once the item has a check state; one that was set before is kept.
  if (data(Qt::CheckStateRole).isNull()) setCheckState(Qt::Unchecked);
}

void VOADM_ListEntry::SetCheckState(bool checked) { setCheckState(checked ? Qt::Checked : Qt::Unchecked); }

void VOADM_ListEntry::Select(bool select) {
  QListWidget* list = listWidget();
  if (!list) return;
  // A held-back click of the user's takes effect first and is told; the program's change is not.
  if (fList) fList->CommitPendingSelection();
  QSignalBlocker blocker(list);
  // A single-selection list keeps one row selected.
  bool several = fList && fList->AllowsMultipleSelection();
  // Where several rows may be selected this one is added to them; otherwise it replaces the
  // selected one.
  if (select) list->setCurrentItem(this, several ? QItemSelectionModel::Select : QItemSelectionModel::ClearAndSelect);
  else setSelected(false);
}

void VOADM_ListEntry::Enable(bool enable) {
  setFlags(enable ? (flags() | Qt::ItemIsEnabled) : (flags() & ~Qt::ItemIsEnabled));
}

void VOADM_ListEntry::EnableDragging(bool enable) {
  setFlags(enable ? (flags() | Qt::ItemIsDragEnabled) : (flags() & ~Qt::ItemIsDragEnabled));
}

void VOADM_ListEntry::EnableDropping(bool enable) {
  setFlags(enable ? (flags() | Qt::ItemIsDropEnabled) : (flags() & ~Qt::ItemIsDropEnabled));
}

void VOADM_ListEntry::MakeInBounds() {
  if (QListWidget* list = listWidget()) list->scrollToItem(this);
}

void VOADM_ListEntry::Invalidate() {
  if (QListWidget* list = listWidget()) list->viewport()->update(list->visualItemRect(this));
}

// -1 when the entry is in no list.
int32_t VOADM_ListEntry::GetIndex() const {
  QListWidget* list = listWidget();
  return list ? list->row(this) : -1;
}

void VOADM_ListEntry::GetBoundsRect(IADMRect& rect) const {
  QListWidget* list = listWidget();
  QRect r = list ? list->visualItemRect(this) : QRect();
  // QRect::right() is left + width - 1, so the exclusive edges are computed from the size: a row
  // at (0, 20) of 100 by 19 gives right 100 and bottom 39. Without a list all four are 0.
  rect = IADMRect{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

void VOADM_ListEntry::GetLocalRect(IADMRect& rect) const {
  GetBoundsRect(rect);
  // Reads the size from the bounds just stored in rect, then moves the corner to (0, 0).
  rect = IADMRect{0, 0, rect.Width(), rect.Height()};
}

// Goes from row coordinates through the viewport to the screen; without a list the point is left
// unchanged.
void VOADM_ListEntry::LocalToScreenPoint(IADMPoint& point) const {
  QListWidget* list = listWidget();
  if (!list) return;
  QPoint global = list->viewport()->mapToGlobal(list->visualItemRect(this).topLeft() + QPoint(point.h, point.v));
  point = IADMPoint{global.x(), global.y()};
}

// Only the top left corner is converted; the rectangle is shifted by the same distance and so
// keeps its size.
void VOADM_ListEntry::LocalToScreenRect(IADMRect& rect) const {
  IADMPoint corner{rect.left, rect.top};
  LocalToScreenPoint(corner);
  rect = rect.Shifted(corner.h - rect.left, corner.v - rect.top);
}

VOADM_Dialog* VOADM_ListEntry::GetVODialog() const { return fList ? fList->GetVODialog() : nullptr; }

void VOADM_ListEntry::Notify(IADMNotifier& notifier) {
  if (fList) fList->Notify(notifier);
}

void VOADM_ListEntry::Draw(IADMDrawer& drawer) { drawer.DrawDefault(); }

// TrackEntry does not look at this result; it goes by the tracker's IsAborted.
bool VOADM_ListEntry::Track(IADMTracker&) { return true; }

}  // namespace qVOADM
