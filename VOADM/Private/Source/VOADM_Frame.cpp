#include "VOADM_Frame.h"

#include <QChildEvent>
#include <QColor>
#include <QPalette>

#include "VOADM_ItemHolder.h"

namespace qVOADM {

VOADM_Frame::VOADM_Frame(VOADM_ItemParent* parent, bool framed) : FrameBase(parent, kADMFrameItem), fFramed(framed) {
  internal::InitializeItemHolder(*this, *this);
  resize(width(), 2);
}

void VOADM_Frame::SetBoundsRect(const IADMRect& rect) {
  if (!fFramed) setFrameShape(QFrame::NoFrame);
  else if (rect.Height() < 3) setFrameShape(QFrame::HLine);
  else if (rect.Width() < 3) setFrameShape(QFrame::VLine);
  else setFrameShape(QFrame::Box);
  VOADM_Item::SetBoundsRect(rect);
}

void VOADM_Frame::SetBackColor(const ADMRGBColor& color) {
  QPalette shown = palette();
  QPalette::ColorRole role = backgroundRole() == QPalette::NoRole ? QPalette::Window : backgroundRole();
  shown.setColor(role, QColor(color.red >> 8, color.green >> 8, color.blue >> 8));
  setPalette(shown);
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
