/*
 * Hands the painting and input of a custom widget to hooks as drawers and trackers. paintEvent()
 * wraps the widget in an IADMDrawer, while the mouse, key and wheel handlers turn a Qt event into
 * an action, a key and two numbers and meet in TrackEvent(), which adds the modifier word. Both
 * paths end in internal::RunHook, under the names "Draw" and "Track".
 */
#include "VOADM_CustomItem.h"

#include <cmath>

#include <QCursor>
#include <QPainter>
#include <QPixmap>

#include "IADMDrawer.h"
#include "VOADM_Hooks.h"
#include "WindowAutomation.h"

namespace qVOADM {

// Keys outside the cases give kADMNullKey, so the tracker learns that a key was struck but not
// which. Zero on the keypad differs from the main one only by Qt's keypad modifier.
qADMVirtualKey QtKeyToADM(int key, Qt::KeyboardModifiers modifiers) {
  switch (key) {
    case Qt::Key_Space:
      return kADMSpaceKey;
    case Qt::Key_0:
      return modifiers & Qt::KeypadModifier ? kADMKeypadZeroKey : kADMZeroKey;
    case Qt::Key_Escape:
      return kADMEscapeKey;
    case Qt::Key_Shift:
      return kADMShiftKey;
    case Qt::Key_Control:
      return kADMControlKey;
    default:
      return kADMNullKey;
  }
}

VOADM_CustomItem::VOADM_CustomItem(VOADM_ItemParent* parent)
    : CustomItemBase(parent, kADMCustomItem), fDefaultPainter([this](QPainter* painter) {
        // Save and restore keep pen, clip or transform changes of defaultPaintEvent() from
        // reaching later drawing with the same painter.
        painter->save();
        defaultPaintEvent(painter);
        painter->restore();
      }) {
  SetItemKind(kerbix_sdk::kCustomKind);
  SetFont(kADMDefaultFont);
  // Clicks and Tab bring no focus here; Focus() still can, as setFocus() ignores the policy.
  setFocusPolicy(Qt::NoFocus);
  clearFocus();
}

void VOADM_CustomItem::Focus() { setFocus(Qt::OtherFocusReason); }

void VOADM_CustomItem::SetCursorID(int32_t id) { setCursor(ADM2QtCursor(id)); }

void VOADM_CustomItem::SetCursorID(int32_t id, int32_t hotX, int32_t hotY) {
  QPixmap picture = IADMDrawer::LoadPixmapFromResources(id, GetScaleFactor(), IADMDrawer::kFollowScheme);
  if (!picture.isNull()) setCursor(QCursor(picture, hotX, hotY));
}

void VOADM_CustomItem::SetCursorID(const char* path, int32_t hotX, int32_t hotY) {
  if (!path) return;
  QPixmap picture(QString::fromUtf8(path));
  if (!picture.isNull()) setCursor(QCursor(picture, hotX, hotY));
}

void VOADM_CustomItem::SetMask(int32_t mask) { setMouseTracking((mask & kTrackUpMovesMask) != 0); }

// The two values differ in bit 0x20000, which is set while the mouse is tracked.
int32_t VOADM_CustomItem::GetMask() const { return hasMouseTracking() ? 0x60006 : 0x40006; }

void VOADM_CustomItem::SetLocalRect(const IADMRect& rect) { setGeometry(rect.left, rect.top, rect.Width(), rect.Height()); }

void VOADM_CustomItem::paintEvent(QPaintEvent*) {
  IADMDrawer drawer(this, &fDefaultPainter);
  internal::RunHook("Draw", [&] { DrawInsideContext(*this, drawer); });
}

void VOADM_CustomItem::defaultPaintEvent(QPainter*) {}

void VOADM_CustomItem::TrackEvent(qADMAction action, qADMVirtualKey key, int32_t h, int32_t v) {
  IADMTracker tracker(action, GetModifierWord(), key, h, v);
  internal::RunHook("Track", [&] { TrackInsideContext(*this, tracker); });
}

void VOADM_CustomItem::TrackMouse(qADMAction action, QMouseEvent* event) {
  const QPointF at = event->position();
  // lround rounds halves away from zero: 10.5 becomes 11.
  TrackEvent(action, kADMNullKey, static_cast<int32_t>(std::lround(at.x())), static_cast<int32_t>(std::lround(at.y())));
}

void VOADM_CustomItem::ManagedMouseDoubleClickEvent(QMouseEvent* event) { TrackMouse(kADMDoubleClickAction, event); }

void VOADM_CustomItem::ManagedMousePressEvent(QMouseEvent* event) {
  // Qt hands a double click on to the press handler as well; it was tracked once, as a double
  // click.
  if (event->type() == QEvent::MouseButtonDblClick) return;
  const Qt::MouseButton button = event->button();
  // Buttons other than left and right, side buttons too, are tracked as the middle one.
  TrackMouse(button == Qt::LeftButton    ? kADMButtonDownAction
             : button == Qt::RightButton ? kADMWinRightButtonDownAction
                                         : kADMWinMiddleButtonDownAction,
             event);
}

void VOADM_CustomItem::ManagedMouseReleaseEvent(QMouseEvent* event) {
  const Qt::MouseButton button = event->button();
  TrackMouse(button == Qt::LeftButton    ? kADMButtonUpAction
             : button == Qt::RightButton ? kADMWinRightButtonUpAction
                                         : kADMWinMiddleButtonUpAction,
             event);
}

void VOADM_CustomItem::ManagedMouseMoveEvent(QMouseEvent* event) {
  // Only the left button makes a move a drag; with just the right one held it counts as an up
  // move.
  TrackMouse(event->buttons() & Qt::LeftButton ? kADMMouseMovedDownAction : kADMMouseMovedUpAction, event);
}

void VOADM_CustomItem::ManagedKeyPressEvent(QKeyEvent* event) {
  TrackEvent(kADMKeyStrokeAction, QtKeyToADM(event->key(), event->modifiers()), 0, 0);
}

void VOADM_CustomItem::ManagedKeyReleaseEvent(QKeyEvent* event) {
  // A held key sends auto-repeat releases too, so only the real release of Space gives
  // kADMSpaceKeyUpAction.
  const bool spaceUp = event->key() == Qt::Key_Space && !event->isAutoRepeat();
  TrackEvent(spaceUp ? kADMSpaceKeyUpAction : kADMKeyStrokeAction, QtKeyToADM(event->key(), event->modifiers()), 0,
             0);
}

void VOADM_CustomItem::ManagedWheelEvent(QWheelEvent* event) {
  const QPoint delta = event->angleDelta();
  // The vertical turn goes in h and the horizontal in v: an angleDelta of (0, 120) gives h 120, v
  // 0.
  TrackEvent(kADMMouseScrolledAction, kADMNullKey, delta.y(), delta.x());
}

}  // namespace qVOADM
