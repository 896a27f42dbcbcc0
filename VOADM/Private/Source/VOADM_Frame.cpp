/*
 * Provides a container item that is drawn as a line, a box or nothing, depending on its bounds.
 * Child and show events are passed to the item holder helpers as well as to QFrame, and the
 * background setters share FillBackground so that the new colour is actually painted.
 */
#include "VOADM_Frame.h"

#include <QChildEvent>
#include <QColor>
#include <QPalette>

#include "IADMDrawer.h"
#include "VOADM_ItemHolder.h"

namespace qVOADM {

VOADM_Frame::VOADM_Frame(VOADM_ItemParent* parent, bool framed) : FrameBase(parent, kADMFrameItem), fFramed(framed) {
  internal::InitializeItemHolder(*this, *this);
  // Through the bounds, so that a framed frame has its shape (a line at this height) at once.
  Size(width(), 2);
}

// Height is tested before width: 200 by 2 becomes a horizontal line, 2 by 100 a vertical one, 200
// by 100 a box.
void VOADM_Frame::SetBoundsRect(const IADMRect& rect) {
  if (!fFramed) setFrameShape(QFrame::NoFrame);
  else if (rect.Height() < 3) setFrameShape(QFrame::HLine);
  else if (rect.Width() < 3) setFrameShape(QFrame::VLine);
  else setFrameShape(QFrame::Box);
  VOADM_Item::SetBoundsRect(rect);
}

void VOADM_Frame::SetBackColor(ADMColor color) {
  IADMDrawer::SetBackgroundOf(this, color, QPalette::Window);
  FillBackground();
}

void VOADM_Frame::SetBackColor(const ADMRGBColor& color) {
  IADMDrawer::SetBackgroundOf(this, ADM2QtRGBColor(color), QPalette::Window);
  FillBackground();
}

void VOADM_Frame::FillBackground() {
  setAutoFillBackground(true);
  setFrameShadow(QFrame::Plain);
}

void VOADM_Frame::SetBackColor(const ADMRGBColor* color) {
  if (color) SetBackColor(*color);
}

void VOADM_Frame::childEvent(QChildEvent* event) {
  internal::ItemHolderChildEvent(this, event);
  QFrame::childEvent(event);
}

void VOADM_Frame::showEvent(QShowEvent* event) {
  internal::ItemHolderShown(this);
  QFrame::showEvent(event);
}

}  // namespace qVOADM
