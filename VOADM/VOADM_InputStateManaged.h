// The widget under owner-drawn items: it keeps the held modifiers, mouse buttons and space bar
// across Qt events and hands every mouse, wheel and key event to a "managed" handler first.
#pragma once
#include <cstdint>
#include <utility>

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

#include "VOADM_Tracker.h"

namespace qVOADM {

// Adds input tracking to a Qt widget class by overriding its mouse, wheel and key handlers. Each
// override first refreshes the stored state, then calls the matching managed handler, then the
// base widget's own handler. A managed handler therefore reads a modifier word that already
// reflects its event, and the base handling follows whatever the managed handler did.
template <class Widget>
class InputStateManaged : public Widget {
 public:
  template <class... Args>
  explicit InputStateManaged(Args&&... args) : Widget(std::forward<Args>(args)...) {}

  // The modifier word of a tracker made from this widget's input.
  int32_t GetModifierWord() const { return fModifierState | fButtonState | fKeyState; }

  // The defaults do nothing, so a subclass overrides just the events it needs. They return no
  // value and so cannot stop the base widget's handling.
  virtual void ManagedMouseDoubleClickEvent(QMouseEvent*) {}
  virtual void ManagedMousePressEvent(QMouseEvent*) {}
  virtual void ManagedMouseReleaseEvent(QMouseEvent*) {}
  virtual void ManagedMouseMoveEvent(QMouseEvent*) {}
  virtual void ManagedKeyPressEvent(QKeyEvent*) {}
  virtual void ManagedKeyReleaseEvent(QKeyEvent*) {}
  virtual void ManagedWheelEvent(QWheelEvent*) {}

 protected:
  void mousePressEvent(QMouseEvent* event) override {
    TakeMouseState(event->buttons(), event->modifiers());
    ManagedMousePressEvent(event);
    Widget::mousePressEvent(event);
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    // Qt's buttons() leaves out the button just released: with left and right held, letting go of
    // left leaves just the right button's bits for the handler.
    TakeMouseState(event->buttons(), event->modifiers());
    ManagedMouseReleaseEvent(event);
    Widget::mouseReleaseEvent(event);
  }
  void mouseDoubleClickEvent(QMouseEvent* event) override {
    TakeMouseState(event->buttons(), event->modifiers());
    ManagedMouseDoubleClickEvent(event);
    Widget::mouseDoubleClickEvent(event);
  }
  void mouseMoveEvent(QMouseEvent* event) override {
    TakeMouseState(event->buttons(), event->modifiers());
    ManagedMouseMoveEvent(event);
    Widget::mouseMoveEvent(event);
  }
  void wheelEvent(QWheelEvent* event) override {
    TakeMouseState(event->buttons(), event->modifiers());
    ManagedWheelEvent(event);
    Widget::wheelEvent(event);
  }
  void keyPressEvent(QKeyEvent* event) override {
    // Qt has no keyboard modifier for the space bar, so its bit is kept from key events.
    // Auto-repeated presses merely set it again.
    if (event->key() == Qt::Key_Space) fKeyState |= kADMSpaceKeyDownModifier;
    fModifierState = IADMTracker::KeyboardModifierBits(event->modifiers());
    ManagedKeyPressEvent(event);
    Widget::keyPressEvent(event);
  }
  void keyReleaseEvent(QKeyEvent* event) override {
    if (event->key() == Qt::Key_Space) fKeyState &= ~kADMSpaceKeyDownModifier;
    fModifierState = IADMTracker::KeyboardModifierBits(event->modifiers());
    ManagedKeyReleaseEvent(event);
    Widget::keyReleaseEvent(event);
  }

 private:
  // Overwrites both words instead of adding bits, so each mouse event replaces stale state. The
  // space bit stays as it was, since mouse events don't report it.
  void TakeMouseState(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
    fButtonState = IADMTracker::MouseButtonBits(buttons);
    fModifierState = IADMTracker::KeyboardModifierBits(modifiers);
  }

  // Kept as separate words so that refreshing one source leaves the bits of the others alone.
  int32_t fModifierState = 0;
  int32_t fButtonState = 0;
  int32_t fKeyState = 0;
};

}  // namespace qVOADM
