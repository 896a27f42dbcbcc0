/*
 * Provides a titled group box that holds other items and converts between its outer bounds and the
 * inner area left for them. Both directions use the insets from the dialog's dimensions, so
 * GetInnerRectangle and SetInnerRectangle undo each other as long as those stay the same.
 */
#include "VOADM_Group.h"

#include <QChildEvent>
#include <QSignalBlocker>

#include "VOADM_Dialog.h"
#include "VOADM_ItemHolder.h"
#include "VOADM_ButtonKinds.h"

namespace qVOADM {

VOADM_Group::VOADM_Group(VOADM_ItemParent* parent, const char* title, bool localise) : GroupBase(parent, kADMFrameItem) {
  SetItemKind(kerbix_sdk::kGroupKind);
  internal::InitializeItemHolder(*this, *this);
  SetFont(kADMDefaultFont);
  SetText(title, localise, false);
}

void VOADM_Group::Insets(int32_t& side, int32_t& top) {
  // Without a dialog both insets stay 0 and the inner area equals the bounds.
  side = top = 0;
  if (VOADM_Dialog* dialog = GetVODialog()) {
    side = dialog->GetDimensions().groupInset;
    top = dialog->GetDimensions().groupTitleInset;
  }
}

void VOADM_Group::GetInnerRectangle(IADMRect& rect) {
  int32_t side = 0, top = 0;
  Insets(side, top);
  IADMRect bounds;
  GetBoundsRect(bounds);
  // The side inset also serves the bottom. Bounds of 10, 20, 210, 120 with side 8 and top 18 give
  // 18, 38, 202, 112.
  rect = IADMRect{bounds.left + side, bounds.top + top, bounds.right - side, bounds.bottom - side};
}

void VOADM_Group::AlignItemInside(VOADM_Item* item, int32_t flags) {
  if (!item) return;
  IADMRect inner;
  GetInnerRectangle(inner);
  // A child of the group is placed relative to the group's corner, so the corner is subtracted:
  // 18, 38 becomes 8, 18 for a group at 10, 20.
  if (item->GetVOParent() == static_cast<VOADM_ItemParent*>(this)) {
    IADMRect bounds;
    GetBoundsRect(bounds);
    inner = IADMRect{inner.left - bounds.left, inner.top - bounds.top, inner.right - bounds.left,
                     inner.bottom - bounds.top};
  }
  item->AlignToRect(inner, flags);
}

void VOADM_Group::SetInnerRectangle(const IADMRect& rect) {
  int32_t side = 0, top = 0;
  Insets(side, top);
  SetBoundsRect(IADMRect{rect.left - side, rect.top - top, rect.right + side, rect.bottom + side});
}

void VOADM_Group::Check(bool checked) {
  QSignalBlocker block(this);
  setChecked(checked);
}

void VOADM_Group::SetCheckable(bool checkable) {
  // Leaving early when nothing changes keeps the click from being connected twice, which would run
  // the slot twice per click.
  if (checkable == isCheckable()) return;
  setCheckable(checkable);
  if (checkable) {
    ConnectToSlot("2clicked(bool)", "1OnCheckBoxClicked()");
    // Its check box must take clicks even while the group holds nothing.
    setAttribute(Qt::WA_TransparentForMouseEvents, false);
  } else {
    DisconnectFromSlot("1OnCheckBoxClicked()");
  }
}

void VOADM_Group::childEvent(QChildEvent* event) {
  QGroupBox::childEvent(event);
  internal::ItemHolderChildEvent(this, event);
}

void VOADM_Group::showEvent(QShowEvent* event) {
  internal::ItemHolderShown(this);
  QGroupBox::showEvent(event);
}

}  // namespace qVOADM
