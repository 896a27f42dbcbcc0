/*
 * Keeps the set of living item parents, maps points and rectangles between a parent's widget and
 * its surroundings, and does the margin arithmetic. Items ask IsAlive before they follow a stored
 * parent pointer. Margins are kept apart from the widget: reading the margin rectangle takes them
 * off the widget's size, and setting it adds them back before the resize. Aligning children and
 * setting inner sizes both build on that pair.
 */
#include "VOADM_ItemParent.h"

#include <algorithm>
#include <unordered_set>

#include <QPoint>
#include <QWidget>

#include "VOADM_Dimensions.h"

namespace qVOADM {
namespace {

// The item parents whose destruction has not begun (UI thread only).
// Kept for the process's life: parents may still go while static objects are destroyed.
std::unordered_set<const VOADM_ItemParent*>& LiveParents() {
  static auto* parents = new std::unordered_set<const VOADM_ItemParent*>;
  return *parents;
}

enum class Mapping { FromGlobal, ToGlobal, FromParent, ToParent };

QPoint Map(QWidget* widget, Mapping mapping, QPoint point) {
  // Without a widget the point comes back unchanged, so the rectangle versions shift by zero.
  if (!widget) return point;
  switch (mapping) {
    case Mapping::FromGlobal:
      return widget->mapFromGlobal(point);
    case Mapping::ToGlobal:
      return widget->mapToGlobal(point);
    case Mapping::FromParent:
      return widget->mapFromParent(point);
    case Mapping::ToParent:
      return widget->mapToParent(point);
  }
  return point;
}

void MapPoint(QWidget* widget, Mapping mapping, IADMPoint& point) {
  QPoint mapped = Map(widget, mapping, QPoint(point.h, point.v));
  point = IADMPoint{mapped.x(), mapped.y()};
}

// A rectangle moves with its top-left corner; its size stays.
void MapRect(QWidget* widget, Mapping mapping, IADMRect& rect) {
  QPoint mapped = Map(widget, mapping, QPoint(rect.left, rect.top));
  // Shifting by the difference puts the corner on its mapped place: a corner at 10, 20 mapped to
  // 110, 220 moves the rectangle by 100 and 200.
  rect = rect.Shifted(mapped.x() - rect.left, mapped.y() - rect.top);
}

}  // namespace

VOADM_ItemParent::VOADM_ItemParent() { LiveParents().insert(this); }

VOADM_ItemParent::~VOADM_ItemParent() { LiveParents().erase(this); }

// Compares addresses only and does not touch the object, so a pointer to a parent already
// destroyed may be passed. Null is not alive.
bool VOADM_ItemParent::IsAlive(const VOADM_ItemParent* parent) { return parent && LiveParents().count(parent) != 0; }

void VOADM_ItemParent::GetLocalRect(IADMRect& rect) {
  QWidget* widget = GetWidget();
  rect = widget ? IADMRect{0, 0, widget->width(), widget->height()} : IADMRect{};
}

void VOADM_ItemParent::SetLocalRect(const IADMRect& rect) {
  // Only the size of the rectangle is used; the widget keeps its position.
  if (QWidget* widget = GetWidget()) widget->resize(rect.Width(), rect.Height());
}

void VOADM_ItemParent::ScreenToLocalPoint(IADMPoint& point) { MapPoint(GetWidget(), Mapping::FromGlobal, point); }
void VOADM_ItemParent::LocalToScreenPoint(IADMPoint& point) { MapPoint(GetWidget(), Mapping::ToGlobal, point); }
void VOADM_ItemParent::ParentToLocalPoint(IADMPoint& point) { MapPoint(GetWidget(), Mapping::FromParent, point); }
void VOADM_ItemParent::LocalToParentPoint(IADMPoint& point) { MapPoint(GetWidget(), Mapping::ToParent, point); }
void VOADM_ItemParent::ScreenToLocalRect(IADMRect& rect) { MapRect(GetWidget(), Mapping::FromGlobal, rect); }
void VOADM_ItemParent::LocalToScreenRect(IADMRect& rect) { MapRect(GetWidget(), Mapping::ToGlobal, rect); }
void VOADM_ItemParent::ParentToLocalRect(IADMRect& rect) { MapRect(GetWidget(), Mapping::FromParent, rect); }
void VOADM_ItemParent::LocalToParentRect(IADMRect& rect) { MapRect(GetWidget(), Mapping::ToParent, rect); }

// Negative margins are raised to 0, so the margin rectangle cannot reach outside the widget
// through them.
void VOADM_ItemParent::SetMargins(const IADMRect& margins) {
  fMargins = IADMRect{std::max(0, margins.left), std::max(0, margins.top), std::max(0, margins.right),
                      std::max(0, margins.bottom)};
}

void VOADM_ItemParent::SetMargin(int32_t margin) { fMargins = IADMRect{margin, margin, margin, margin}; }

// A widget of 200 x 100 with margins of 10 gives 10..190 across and 10..90 down.
void VOADM_ItemParent::GetLocalMarginRect(IADMRect& rect) {
  GetLocalRect(rect);
  rect = IADMRect{rect.left + fMargins.left, rect.top + fMargins.top, rect.right - fMargins.right,
                  rect.bottom - fMargins.bottom};
}

// The inverse of GetLocalMarginRect: 10..190 with margins of 10 becomes 0..200 again, and the
// widget is resized to that.
void VOADM_ItemParent::SetLocalMarginRect(const IADMRect& rect) {
  SetLocalRect(IADMRect{rect.left - fMargins.left, rect.top - fMargins.top, rect.right + fMargins.right,
                        rect.bottom + fMargins.bottom});
}

int32_t VOADM_ItemParent::InnerWidth() {
  IADMRect rect;
  GetLocalMarginRect(rect);
  return rect.Width();
}

int32_t VOADM_ItemParent::InnerHeight() {
  IADMRect rect;
  GetLocalMarginRect(rect);
  return rect.Height();
}

// Works on the whole margin rectangle so that the height is kept. An inner width of 100 with
// margins of 10 makes the widget 120 wide.
void VOADM_ItemParent::SetInnerWidth(int32_t width) {
  IADMRect rect;
  GetLocalMarginRect(rect);
  rect.right = rect.left + width;
  SetLocalMarginRect(rect);
}

void VOADM_ItemParent::SetInnerHeight(int32_t height) {
  IADMRect rect;
  GetLocalMarginRect(rect);
  rect.bottom = rect.top + height;
  SetLocalMarginRect(rect);
}

// The child is changed and the parent stays; a null item is ignored.
void VOADM_ItemParent::AlignChild(VOADM_Item* item, int32_t flags) {
  if (!item) return;
  IADMRect rect;
  GetLocalMarginRect(rect);
  item->AlignToRect(rect, flags);
}

void VOADM_ItemParent::InitializeGroupMargins(const VOADM_Dimensions& metrics) {
  // The top margin is half the inset, in whole numbers: an inset of 9 gives 4 at the top and 9 on
  // the other sides. Earlier margins are replaced.
  fMargins = IADMRect{metrics.groupInset, metrics.groupInset / 2, metrics.groupInset, metrics.groupInset};
}

void VOADM_ItemParent::InitializeDialogMargins(const VOADM_Dimensions& metrics) {
  fMargins = IADMRect{metrics.GetLeftMargin(), metrics.GetTopMargin(), metrics.GetRightMargin(),
                      metrics.GetBottomMargin()};
}

}  // namespace qVOADM
