// The owner-drawn item: it paints only through its Draw hook and hands every mouse, wheel and key
// event to its Track hook as a tracker record.
#pragma once
#include <cstdint>

#include <QWidget>

#include "IADMDefaultPainters.h"
#include "VOADM_InputStateManaged.h"
#include "VOADM_Item.h"
#include "VOADM_Tracker.h"

namespace qVOADM {

// The virtual key of a Qt key: space, 0 (the keypad's apart), escape, shift and control; 0 for
// any other.
qADMVirtualKey QtKeyToADM(int key, Qt::KeyboardModifiers modifiers);

using CustomItemBase = VOADM_QMetaObjectProxy<VOADM_Item, InputStateManaged<QWidget>>;

class VOADM_CustomItem : public CustomItemBase {
 public:
  explicit VOADM_CustomItem(VOADM_ItemParent* parent);

  // Keys reach the item only once it has been given the focus.
  void Focus();
  void SetCursorID(int32_t id);
  // A bundle picture as the cursor; nothing when it does not load.
  void SetCursorID(int32_t id, int32_t hotX, int32_t hotY);
  // An image file as the cursor; nothing when it does not load.
  void SetCursorID(const char* path, int32_t hotX, int32_t hotY);
  // Bit 0x20000: moves without a held button are tracked too.
  void SetMask(int32_t mask);
  int32_t GetMask() const;
  // The geometry, without a bounds-changed notification.
  void SetLocalRect(const IADMRect& rect);

  static constexpr int32_t kTrackUpMovesMask = 0x20000;

 protected:
  void paintEvent(QPaintEvent* event) override;
  // The plain widget's look: nothing.
  virtual void defaultPaintEvent(QPainter* painter);
  void ManagedMouseDoubleClickEvent(QMouseEvent* event) override;
  void ManagedMousePressEvent(QMouseEvent* event) override;
  void ManagedMouseReleaseEvent(QMouseEvent* event) override;
  void ManagedMouseMoveEvent(QMouseEvent* event) override;
  void ManagedKeyPressEvent(QKeyEvent* event) override;
  void ManagedKeyReleaseEvent(QKeyEvent* event) override;
  void ManagedWheelEvent(QWheelEvent* event) override;

 private:
  void TrackEvent(qADMAction action, qADMVirtualKey key, int32_t h, int32_t v);
  void TrackMouse(qADMAction action, QMouseEvent* event);

  ItemDefaultPainter fDefaultPainter;
};

}  // namespace qVOADM
