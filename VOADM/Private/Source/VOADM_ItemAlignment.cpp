// Placing items by hand: aligning an item's edges to a rectangle, another item, its parent, its
// dialog or a group, and putting items next to each other with the dialog's standard gaps.
#include <algorithm>

#include "VOADM_Assert.h"
#include "VOADM_Dialog.h"
#include "VOADM_Dimensions.h"
#include "VOADM_Group.h"
#include "VOADM_Item.h"
#include "VOADM_ItemParent.h"

namespace qVOADM {
namespace {

// The bits of the named flags, without the marker.
enum : int32_t {
  // The marker is taken out so that testing a flag against one of these bits cannot succeed
  // through the marker alone.
  kMoveLeft = kADMMoveLeft & ~kADMAlignMarker,
  kMoveRight = kADMMoveRight & ~kADMAlignMarker,
  kSetLeft = kADMSameLeft & ~kADMAlignMarker,
  kSetRight = kADMSameRight & ~kADMAlignMarker,
  kCenterH = kADMCenterHorizontally & ~kADMAlignMarker,
  kMoveTop = kADMMoveTop & ~kADMAlignMarker,
  kMoveBottom = kADMMoveBottom & ~kADMAlignMarker,
  kSetTop = kADMSameTop & ~kADMAlignMarker,
  kSetBottom = kADMSameBottom & ~kADMAlignMarker,
  kCenterV = kADMCenterVertically & ~kADMAlignMarker,
};

// These keep the marker, since AlignParent checks the caller's whole flag value against them.
constexpr int32_t kNamedCombinations = kADMSameLeft | kADMSameRight | kADMSameTop | kADMSameBottom;

// One direction of the alignment: its two edges and its bits.
struct Axis {
  // Pointers to members let AlignAxis treat left/right and top/bottom with the same code.
  int32_t IADMRect::*low;
  int32_t IADMRect::*high;
  int32_t setLow, setHigh, moveLow, moveHigh, center;
};
constexpr Axis kHorizontal{&IADMRect::left, &IADMRect::right, kSetLeft, kSetRight, kMoveLeft, kMoveRight, kCenterH};
constexpr Axis kVertical{&IADMRect::top, &IADMRect::bottom, kSetTop, kSetBottom, kMoveTop, kMoveBottom, kCenterV};

// The set bits move one edge and so change the size; the move and center bits keep the given
// extent. With a reference of 100..200 and a rectangle of 0..30, setHigh alone gives 0..200,
// moveHigh gives 170..200, and center gives (300 - 30) / 2 = 135, so 135..165. Both set bits
// together stretch the rectangle over the reference.
void AlignAxis(IADMRect& rect, const IADMRect& reference, int32_t flags, const Axis& axis, int32_t extent) {
  int32_t& low = rect.*axis.low;
  int32_t& high = rect.*axis.high;
  const int32_t refLow = reference.*axis.low, refHigh = reference.*axis.high;
  if (flags & axis.setLow) low = refLow;
  if (flags & axis.setHigh) high = refHigh;
  if (flags & axis.moveLow) {
    low = refLow;
    high = refLow + extent;
  }
  if (flags & axis.moveHigh) {
    high = refHigh;
    low = refHigh - extent;
  }
  if (flags & axis.center) {
    low = (refLow + refHigh - extent) / 2;  // toward zero, as C++ divides
    high = low + extent;
  }
}

// A plain "flags & combination" would already be nonzero for any shared bit, such as the marker.
bool HasAll(int32_t flags, int32_t combination) { return (flags & combination) == combination; }

IADMRect BoundsOf(VOADM_Item* item) {
  IADMRect rect;
  item->GetBoundsRect(rect);
  return rect;
}

// The parent's margin rectangle aligned to the item's bounds and set back.
void AlignParentTo(VOADM_ItemParent* parent, VOADM_Item* item, int32_t flags) {
  IADMRect rect;
  // This rectangle and the item's bounds are both in the parent widget's coordinates, so they can
  // be compared directly.
  parent->GetLocalMarginRect(rect);
  VOADM_Item::AlignRectToRect(rect, BoundsOf(item), flags);
  // VOADM_ItemParent only resizes here. With margins of 10 and a width of 200 the margin rectangle
  // is 10..190; an item ending at 150 pulls its right edge to 150, and the parent becomes 160
  // wide.
  parent->SetLocalMarginRect(rect);
}

}  // namespace

void VOADM_Item::AlignRectToRect(IADMRect& rect, const IADMRect& reference, int32_t flags) {
  // A value below the marker is not made from the named flags.
  if (flags < kADMAlignMarker) VOADM_ASSERT(false, "Item");
  // Sizes are taken before any change; horizontal then vertical, each in a fixed order, so that
  // a later bit wins on an edge.
  AlignAxis(rect, reference, flags, kHorizontal, rect.Width());
  // The horizontal pass touches only left and right, so the height read here is still the original
  // one.
  AlignAxis(rect, reference, flags, kVertical, rect.Height());
}

// The reference must be in the coordinates of the item's parent, like the item's own bounds. The
// rectangle is worked out first and applied once, which sends a single bounds notification.
void VOADM_Item::AlignToRect(const IADMRect& reference, int32_t flags) {
  IADMRect bounds = BoundsOf(this);
  AlignRectToRect(bounds, reference, flags);
  SetBoundsRect(bounds);
}

// This item is the reference and stays; the other one moves.
void VOADM_Item::AlignItem(VOADM_Item* other, int32_t flags) {
  if (other) other->AlignToRect(BoundsOf(this), flags);
}

// Changes the caller's rectangle only; no item moves.
void VOADM_Item::AlignRect(IADMRect& rect, int32_t flags) { AlignRectToRect(rect, BoundsOf(this), flags); }

void VOADM_Item::AlignItems(int32_t flags, VOADM_Item* i1, VOADM_Item* i2, VOADM_Item* i3, VOADM_Item* i4,
                            VOADM_Item* i5, VOADM_Item* i6, VOADM_Item* i7, VOADM_Item* i8, VOADM_Item* i9,
                            VOADM_Item* i10) {
  // The first item is required because its bounds start the union. The other places may be null in
  // any order.
  VOADM_ASSERT(i1, "Item");
  VOADM_Item* items[] = {i1, i2, i3, i4, i5, i6, i7, i8, i9, i10};
  // The union is complete before any item moves; otherwise later items would be aligned to
  // positions already changed. Items at 10..50 and 30..90 share the reference 10..90.
  IADMRect all = BoundsOf(i1);
  for (VOADM_Item* item : items) {
    if (!item) continue;
    IADMRect bounds = BoundsOf(item);
    all = IADMRect{std::min(all.left, bounds.left), std::min(all.top, bounds.top), std::max(all.right, bounds.right),
                   std::max(all.bottom, bounds.bottom)};
  }
  for (VOADM_Item* item : items)
    if (item) item->AlignToRect(all, flags);
}

// The item is fitted to the parent's margin rectangle. AlignParent works the other way round and
// fits the parent to the item.
void VOADM_Item::AlignToParent(int32_t flags) {
  VOADM_ASSERT(GetVOParent(), "Item");
  GetVOParent()->AlignChild(this, flags);
}

void VOADM_Item::AlignParent(int32_t flags) {
  VOADM_ASSERT(GetVOParent(), "Item");
  VOADM_ItemParent* parent = GetVOParent();
  bool isDialog = parent == GetVODialog();
  // A dialog may follow an item only with its right and bottom edges; other parents may use all
  // four.
  int32_t allowed = isDialog ? (kADMSameRight | kADMSameBottom) : kNamedCombinations;
  // Any bit outside the allowed set is refused, including the move and center bits.
  VOADM_ASSERT(flags >= kADMAlignMarker && (flags & ~allowed) == 0, "Item");
  AlignParentTo(parent, this, flags);
}

void VOADM_Item::AlignDialog(int32_t flags) {
  VOADM_Dialog* dialog = GetVODialog();
  // The item must sit directly in the dialog, because its bounds are compared with the dialog's
  // local rectangle.
  VOADM_ASSERT(dialog && GetVOParent() == dialog, "Item");
  VOADM_ASSERT(HasAll(flags, kADMSameRight) || HasAll(flags, kADMSameBottom), "Item");
  AlignParentTo(dialog, this, flags);
}

void VOADM_Item::AlignGroup(VOADM_Item* group, int32_t flags) {
  // Siblings share one coordinate system, so their bounds can be compared without mapping.
  VOADM_ASSERT(group && group->GetVOParent() == GetVOParent(), "Item");
  VOADM_ASSERT(HasAll(flags, kADMSameLeft) || HasAll(flags, kADMSameRight) || HasAll(flags, kADMSameTop) ||
                   HasAll(flags, kADMSameBottom),
               "Item");
  // A titled group is aligned by its inner rectangle, below its title; any other holder of items
  // by the rectangle inside its margins.
  if (auto* titled = dynamic_cast<VOADM_Group*>(group)) {
    IADMRect inner;
    titled->GetInnerRectangle(inner);
    AlignRectToRect(inner, BoundsOf(this), flags);
    titled->SetInnerRectangle(inner);
    return;
  }
  IADMRect margins;
  if (auto* parent = dynamic_cast<VOADM_ItemParent*>(group)) parent->GetMargins(margins);
  IADMRect bounds = BoundsOf(group);
  // The bounds are shrunk by the margins, aligned, and grown again below. A group at 0..100 with
  // side margins of 8 has the inner range 8..92; an item ending at 60 sets that to 8..60, and the
  // group becomes 0..68.
  IADMRect rect{bounds.left + margins.left, bounds.top + margins.top, bounds.right - margins.right,
                bounds.bottom - margins.bottom};
  AlignRectToRect(rect, BoundsOf(this), flags);
  group->SetBoundsRect(IADMRect{rect.left - margins.left, rect.top - margins.top, rect.right + margins.right,
                                rect.bottom + margins.bottom});
}

namespace {

enum class Side { Under, Right, Above, Left };

// The gap that kADMStandardSpacing stands for between the first and the second item.
int32_t StandardGap(VOADM_Item* self, VOADM_Item* other, Side side) {
  VOADM_Dialog* dialog = self->GetVODialog();
  // Without a dialog there are no metrics to ask, so the items touch.
  if (!dialog) return 0;
  const VOADM_Dimensions& metrics = dialog->GetDimensions();
  switch (side) {
    case Side::Under:
      return metrics.GetVSpace(self, other);
    // The metrics take the upper or left item first. For Above and Left that is the other item, so
    // the arguments are swapped.
    case Side::Above:
      return metrics.GetVSpace(other, self);
    case Side::Right:
      return metrics.GetHSpace(self, other);
    case Side::Left:
      return metrics.GetHSpace(other, self);
  }
  return 0;
}

void Put(VOADM_Item* self, VOADM_Item* other, int32_t flags, int32_t gap, Side side) {
  if (!other) return;
  IADMRect r = BoundsOf(self);
  // The marker alone means that no alignment is wanted.
  if (flags != kADMAlignMarker) other->AlignToRect(r, flags);
  // Read after the alignment, which may have moved or resized the other item.
  IADMRect q = BoundsOf(other);
  if (gap == kADMStandardSpacing) gap = StandardGap(self, other, side);
  switch (side) {
    case Side::Under:
      other->Move(q.left, r.bottom + gap);
      break;
    case Side::Above:
      // The far edge is placed, so the item's own height counts: a top of 100, a gap of 6 and a
      // height of 20 give 74.
      other->Move(q.left, r.top - gap - q.Height());
      break;
    case Side::Right:
      other->Move(r.right + gap, q.top);
      break;
    case Side::Left:
      other->Move(r.left - gap - q.Width(), q.top);
      break;
  }
}

}  // namespace

// In all four, this item stays put and the other one moves. The flags settle the position across
// the direction, and the move then sets the distance along it.
void VOADM_Item::PutUnder(VOADM_Item* other, int32_t flags, int32_t gap) { Put(this, other, flags, gap, Side::Under); }
void VOADM_Item::PutRight(VOADM_Item* other, int32_t flags, int32_t gap) { Put(this, other, flags, gap, Side::Right); }
void VOADM_Item::PutAbove(VOADM_Item* other, int32_t flags, int32_t gap) { Put(this, other, flags, gap, Side::Above); }
void VOADM_Item::PutLeft(VOADM_Item* other, int32_t flags, int32_t gap) { Put(this, other, flags, gap, Side::Left); }

}  // namespace qVOADM
