/*
 * Connects Qt's item painting and mouse handling to list entries. For painting, the delegate moves
 * the origin to the row's corner, wraps the painter in a drawer and lets the entry draw, then adds
 * the separator itself. For the mouse, it turns the event into a tracker in the same row
 * coordinates and sends it through TrackEntry. sizeHint and paint have to agree on the separator
 * pixel, which the one adds and the other takes away.
 */
#include "VOADM_ListEntryDelegate.h"

#include <QMouseEvent>
#include <QPainter>

#include "IADMDefaultPainters.h"
#include "IADMDrawer.h"
#include "VOADMQtManager.h"
#include "VOADM_Hooks.h"
#include "VOADM_ListBox.h"
#include "VOADM_ListEntry.h"
#include "VOADM_NonModalDialog.h"
#include "VOADM_Tracker.h"

namespace qVOADM {
namespace internal {

bool TrackEntry(VOADM_ListEntry& entry, IADMTracker& tracker) {
  IADMTracker copy(tracker);
  // An entry without a dialog counts as not on a palette, since the cast of null gives null.
  bool onPalette = dynamic_cast<VOADM_NonModalDialog*>(entry.GetVODialog()) != nullptr;
  if (onPalette) {
    // Lives until the end of the block, so the context covers the whole Track call.
    AppContextScope context;
    entry.Track(copy);
  } else {
    entry.Track(copy);
  }
  return tracker.IsAborted();
}

VOADM_ListEntryDelegate::VOADM_ListEntryDelegate(VOADM_ListBox* list) : QItemDelegate(list), fList(list) {}

void VOADM_ListEntryDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const {
  // Paired with restore, so that whatever an entry does to the painter cannot reach the next row
  // or the separator.
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing, true);
  // The entry draws in row coordinates: its rectangle starts at (0, 0).
  painter->translate(option.rect.topLeft());
  QStyleOptionViewItem row(option);
  // The bottom pixel is kept out of the entry's rectangle, as the separator is drawn there.
  row.rect = QRect(0, 0, option.rect.width(), option.rect.height() - (fList->AreEntriesSeparated() ? 1 : 0));
  painter->setFont(fList->font());
  if (VOADM_ListEntry* entry = fList->GetEntry(index)) {
    ItemDelegateDefaultPainter standard(this, row, index);
    IADMDrawer drawer(fList, painter, row.rect, &standard);
    // Disabled is tested first, so a row both disabled and selected is drawn as disabled.
    if (!(option.state & QStyle::State_Enabled)) drawer.SetRecolorStyle(kADMDisabledRecolor);
    else if (option.state & QStyle::State_Selected) drawer.SetRecolorStyle(kADMSelectedRecolor);
    else drawer.SetRecolorStyle(kADMNoRecolor);
    // Entries draw inside the host's application context on every kind of dialog.
    AppContextScope context;
    entry->Draw(drawer);
  } else {
    ItemDelegateDefaultPainter(this, row, index).DrawDefault(painter);
  }
  painter->restore();
  // Drawn on the viewport only, so a row rendered to another device, such as a pixmap, gets no
  // line. The painter is back in viewport coordinates here, hence option.rect.
  if (fList->AreEntriesSeparated() && painter->device() == fList->viewport()) {
    painter->save();
    QColor line = VOADMQtManager::QtManager::GetControlColor(fList, VOADMQtManager::QtManager::kFrameColor,
                                                             fList->isEnabled());
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setPen(QPen(line, 1));
    // The half pixel centres the antialiased line on one pixel row: for a bottom of 39, a pen of
    // width 1 at 39.5 covers exactly 39 to 40.
    double y = option.rect.bottom() + 0.5;
    painter->drawLine(QPointF(option.rect.left() + 0.5, y), QPointF(option.rect.right() + 0.5, y));
    painter->restore();
  }
}

QSize VOADM_ListEntryDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  QSize size = QItemDelegate::sizeHint(option, index);
  // A height set on the list replaces the measured one; the separator comes on top of either, so
  // 19 becomes 20.
  int height = fList->GetEntryHeightSetting() > 0 ? fList->GetEntryHeightSetting() : size.height();
  size.setHeight(height + (fList->AreEntriesSeparated() ? 1 : 0));
  return size;
}

bool VOADM_ListEntryDelegate::editorEvent(QEvent* event, QAbstractItemModel* model,
                                          const QStyleOptionViewItem& option, const QModelIndex& index) {
  // The base class goes first: a click it uses to toggle the check box never reaches the entry.
  if (QItemDelegate::editorEvent(event, model, option, index)) return true;
  qADMAction action;
  switch (event->type()) {
    case QEvent::MouseButtonPress:
      action = kADMButtonDownAction;
      break;
    case QEvent::MouseButtonRelease:
      action = kADMButtonUpAction;
      break;
    case QEvent::MouseButtonDblClick:
      action = kADMDoubleClickAction;
      break;
    default:
      return false;
  }
  VOADM_ListEntry* entry = fList->GetEntry(index);
  if (!entry) return false;
  auto* mouse = static_cast<QMouseEvent*>(event);
  QPoint local = mouse->position().toPoint() - option.rect.topLeft();
  // buttons() holds the buttons still down, so on a release the one just let go is not among them.
  int32_t modifiers = IADMTracker::KeyboardModifierBits(mouse->modifiers()) | IADMTracker::MouseButtonBits(mouse->buttons());
  IADMTracker tracker(action, modifiers, kADMNullKey, local.x(), local.y());
  return TrackEntry(*entry, tracker);
}

}  // namespace internal
}  // namespace qVOADM
