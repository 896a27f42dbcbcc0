/*
 * Lays picture buttons out in a row or column and draws one frame around each run of touching
 * buttons. AddButton places a button at fNextOffset and either extends the last segment or starts
 * a new one, while AddSpace moves the offset on and so breaks the run. The order of these calls is
 * therefore the layout, and paintEvent only reads the segments they left.
 */
#include "VOADM_ButtonGroup.h"

#include <algorithm>

#include <QPainter>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionFrame>

#include "VOADM_Assert.h"
#include "VOADM_ButtonKinds.h"
#include "VOADM_Dialog.h"
#include "VOADM_Dimensions.h"
#include "VOADM_PicturePushButton.h"
#include "VOADM_Properties.h"

namespace qVOADM {
namespace {

// Separate bits, so that a button in the middle of a row can carry left and right together as 3.
enum : int { kJoinedLeft = 1, kJoinedRight = 2, kJoinedAbove = 4, kJoinedBelow = 8 };

// The picture buttons of the group's widget. The kinds have no meta-object of their own, so Qt's
// casts cannot find them.
QList<VOADM_PicturePushButton*> ButtonsOf(QWidget* group) {
  QList<VOADM_PicturePushButton*> buttons;
  for (QToolButton* child : group->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly))
    if (auto* button = dynamic_cast<VOADM_PicturePushButton*>(child)) buttons.append(button);
  return buttons;
}

}  // namespace

VOADM_ButtonGroup::VOADM_ButtonGroup(VOADM_ItemParent* parent, bool vertical)
    : VOADM_QMetaObjectProxy(parent, kADMButtonGroupItem), fVertical(vertical) {
  SetItemKind(kerbix_sdk::kGroupKind);
}

void VOADM_ButtonGroup::AddButton(VOADM_PicturePushButton* button) {
  VOADM_ASSERT_AT(button, "button", "Items.cpp", 851);
  // Adding a button a second time changes nothing.
  if (button->parentWidget() == this) return;
  button->setParent(this);
  button->setAutoRaise(false);
  button->SetStyleHint(1);
  // Changing a widget's parent hides it, so it has to be shown again.
  button->show();

  // The along-axis and across-axis measures of a rectangle for this group's direction.
  auto end = [&](const QRect& r) { return fVertical ? r.bottom() : r.right(); };
  // With the last segment ending at 20, an offset of 20 continues it and an offset of 25 starts a
  // new one.
  if (fSegments.isEmpty() || end(fSegments.last()) < fNextOffset) {
    fSegments.append(fVertical ? QRect(1, fNextOffset, 0, 0) : QRect(fNextOffset, 1, 0, 0));
  } else {
    // The previous button of the segment is the last one added before this one.
    for (VOADM_PicturePushButton* previous : ButtonsOf(this)) {
      if (previous == button) continue;
      QRect g = previous->geometry();
      if (end(g) != fNextOffset) continue;
      // The bits are added to those already there, so the previous button keeps its join to its
      // own predecessor.
      int bits = previous->property(property::kMultiButtonStyleHint).toInt();
      previous->setProperty(property::kMultiButtonStyleHint, bits | (fVertical ? kJoinedBelow : kJoinedRight));
    }
    button->setProperty(property::kMultiButtonStyleHint, fVertical ? kJoinedAbove : kJoinedLeft);
  }
  if (fVertical) button->move(1, fNextOffset);
  else button->move(fNextOffset, 1);
  QRect& segment = fSegments.last();
  segment = segment.isEmpty() ? button->geometry() : segment.united(button->geometry());
  // QRect's right and bottom are the last pixel inside. A button 20 wide at 1 ends at 20 and the
  // next one starts at 20, so neighbours overlap by one pixel.
  fNextOffset = end(button->geometry());

  int32_t thickness = fVertical ? button->width() : button->height();
  // All buttons share the greatest thickness. Only the size across the group changes, so the
  // offsets along it remain valid.
  if (thickness > fGreatestThickness) {
    fGreatestThickness = thickness;
    for (VOADM_PicturePushButton* each : ButtonsOf(this)) {
      if (fVertical) each->resize(fGreatestThickness, each->height());
      else each->resize(each->width(), fGreatestThickness);
    }
  } else if (thickness < fGreatestThickness) {
    if (fVertical) button->resize(fGreatestThickness, button->height());
    else button->resize(button->width(), fGreatestThickness);
  }
  // The extra 2 leaves a one-pixel margin on both sides for the frame.
  if (fVertical) resize(fGreatestThickness + 2, fNextOffset + 2);
  else resize(fNextOffset + 2, fGreatestThickness + 2);
}

// Standard spacing comes from the dialog's dimensions and is 0 without a dialog, in which case the
// next button joins the previous one.
void VOADM_ButtonGroup::AddSpace(int32_t n) {
  if (n == kADMStandardSpacing) {
    VOADM_Dialog* dialog = GetVODialog();
    n = dialog ? (fVertical ? dialog->GetDimensions().GetVSpace(this, this) : dialog->GetDimensions().GetHSpace(this, this))
               : 0;
  }
  fNextOffset += n;
}

void VOADM_ButtonGroup::UnsetButtonsValue() {
  for (VOADM_PicturePushButton* button : ButtonsOf(this)) {
    QSignalBlocker blocker(button);
    bool exclusive = button->autoExclusive();
    // Qt will not uncheck the checked button of an exclusive set, so exclusivity is lifted for the
    // moment and then restored. Signals stay blocked meanwhile, so no toggle is reported.
    button->setAutoExclusive(false);
    button->setChecked(false);
    button->setAutoExclusive(exclusive);
  }
}

void VOADM_ButtonGroup::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QStyleOptionFrame option;
  option.initFrom(this);
  option.state |= QStyle::State_Sunken;
  option.frameShape = QFrame::StyledPanel;
  option.lineWidth = std::max(1, style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, this));
  for (const QRect& segment : fSegments) {
    // The frame is drawn one pixel outside the buttons, in the margin that AddButton reserved.
    option.rect = segment.adjusted(-1, -1, 1, 1);
    style()->drawPrimitive(QStyle::PE_Frame, &option, &painter, this);
  }
}

}  // namespace qVOADM
