/*
 * Draws two overlapping colour squares and turns mouse gestures on them into state changes. Track
 * stores the press point and hands the release to ReleasedAt, which compares the two points; a
 * double click goes to PickActiveColor instead. The active flag sets both the painting order and
 * the owner of the overlap in the hit tests, so the two must stay in step. Gestures that change
 * the state end in Invalidate, which has Draw show it.
 */
#include "VOADM_FillStrokeItem.h"

#include <QPainter>
#include <QPen>

#include "AIColorUtils.h"
#include "IADMDrawer.h"
#include "Qel_AIUtilities.h"

using namespace qVOADM;

namespace {

constexpr ADMColor kFrameColor = static_cast<ADMColor>(0x636363FF);
constexpr ADMColor kWhite = -1;

// Moves all four sides inwards: a swatch 21 units wide inset by 5 leaves 11.
qVOADM::IADMRect Inset(const qVOADM::IADMRect& r, int32_t by) {
  return qVOADM::IADMRect{r.left + by, r.top + by, r.right - by, r.bottom - by};
}

bool Inside(const AIPoint& p, int32_t left, int32_t top, int32_t right, int32_t bottom) {
  return p.h >= left && p.h <= right && p.v >= top && p.v <= bottom;
}

// Edges count as inside, so the squares share 10 to 21 in both directions. A point such as (15,
// 15) is in both, and the caller decides which one owns it.
bool InFill(const AIPoint& p) { return Inside(p, 0, 0, VOADM_FillStrokeItem::kSwatchSide, VOADM_FillStrokeItem::kSwatchSide); }
bool InStroke(const AIPoint& p) {
  return Inside(p, VOADM_FillStrokeItem::kStrokeOffset, VOADM_FillStrokeItem::kStrokeOffset, VOADM_FillStrokeItem::kSide,
                VOADM_FillStrokeItem::kSide);
}

// The red diagonal of a swatch without colour, from bottom-left to top-right, one unit inside.
void DrawNoneLine(IADMDrawer& drawer, const qVOADM::IADMRect& r) {
  QPainter* painter = drawer.GetQPainter();
  // The painter belongs to the drawer, so the pen and the hint are undone by restore before other
  // drawing goes on.
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing, true);
  painter->setPen(QPen(QColor(255, 0, 0), 2));
  painter->drawLine(QPointF(r.left + 1, r.bottom - 1), QPointF(r.right - 1, r.top + 1));
  painter->restore();
}

void FillWith(IADMDrawer& drawer, const AIColor& color, const qVOADM::IADMRect& r) {
  if (color.kind == kNoneColor) {
    drawer.SetADMColor(kWhite);
    drawer.FillRect(r);
    return;
  }
  ADMRGBColor rgb;
  AIColorUtils::GetADMRGBColorInGamut(color, rgb);
  drawer.SetRGBColor(rgb);
  drawer.FillRect(r);
}

}  // namespace

VOADM_FillStrokeItem::VOADM_FillStrokeItem(VOADM_ItemParent* parent) : VOADM_CustomItem(parent) {
  fFill.kind = kThreeColor;
  fFill.c.rgb = AIThreeColorStyle{0, 0, 0};
  fStroke.kind = kNoneColor;
  Size(kSide, kSide);
}

void VOADM_FillStrokeItem::SetFillColor(const AIColor& color) {
  fFill = color;
  Invalidate();
}

void VOADM_FillStrokeItem::SetStrokeColor(const AIColor& color) {
  fStroke = color;
  Invalidate();
  // Fired last, so that a handler reading GetStrokeColor finds the new colour.
  FireNotifier(kADMUserChangedNotifier);
}

void VOADM_FillStrokeItem::SetFillActive(bool active) {
  fFillActive = active;
  Invalidate();
}

// Paints from the outside in, each step inside the one before: of 21 units the colour keeps 17.
// The diagonal comes last, or the fill would cover it.
void VOADM_FillStrokeItem::DrawFillSwatch(IADMDrawer& drawer, const qVOADM::IADMRect& r) {
  drawer.SetADMColor(kFrameColor);
  drawer.DrawRect(r);
  drawer.SetADMColor(kWhite);
  drawer.DrawRect(Inset(r, 1));
  FillWith(drawer, fFill, Inset(r, 2));
  if (fFill.kind == kNoneColor) DrawNoneLine(drawer, Inset(r, 2));
}

void VOADM_FillStrokeItem::DrawStrokeSwatch(IADMDrawer& drawer, const qVOADM::IADMRect& r) {
  drawer.SetADMColor(kFrameColor);
  drawer.DrawRect(r);
  drawer.SetADMColor(kWhite);
  drawer.DrawRect(Inset(r, 1));
  FillWith(drawer, fStroke, Inset(r, 2));
  drawer.SetADMColor(kWhite);
  drawer.DrawRect(Inset(r, 3));
  drawer.SetADMColor(kFrameColor);
  drawer.DrawRect(Inset(r, 4));
  // The inside shows the window, leaving a ring of the stroke's colour.
  drawer.SetADMColor(kADMWindowColor);
  drawer.FillRect(Inset(r, 5));
  // Drawn after the inside is cleared, so the diagonal runs unbroken across the hole.
  if (fStroke.kind == kNoneColor) DrawNoneLine(drawer, Inset(r, 2));
}

void VOADM_FillStrokeItem::Draw(IADMDrawer& drawer) {
  qVOADM::IADMRect bounds;
  GetLocalRect(bounds);
  const qVOADM::IADMRect fill{bounds.left, bounds.top, bounds.left + kSwatchSide, bounds.top + kSwatchSide};
  // Shifted by 10, the 21-unit square ends at 31, the item's full side.
  const qVOADM::IADMRect stroke = fill.Shifted(kStrokeOffset, kStrokeOffset);
  if (fFillActive) {
    DrawStrokeSwatch(drawer, stroke);
    DrawFillSwatch(drawer, fill);
  } else {
    DrawFillSwatch(drawer, fill);
    DrawStrokeSwatch(drawer, stroke);
  }
}

bool VOADM_FillStrokeItem::Track(IADMTracker& tracker) {
  AIPoint point;
  tracker.GetPoint(point);
  switch (tracker.GetAction()) {
    case kADMButtonDownAction:
      fPressed = true;
      fPressPoint = point;
      break;
    case kADMButtonUpAction:
      if (fPressed) ReleasedAt(point);
      fPressed = false;
      break;
    case kADMDoubleClickAction:
      // Drops the pending press, so that a release after the double click does not also switch or
      // copy.
      fPressed = false;
      PickActiveColor();
      break;
    default:
      break;
  }
  return true;
}

// With the fill active, a press at (28, 28) released at (25, 25) activates the stroke, while a
// drag from (5, 5) to (28, 28) copies the fill to it. With the stroke active, (15, 15) belongs to
// the stroke, so dragging from there to (5, 5) copies the stroke to the fill. Other pairs of
// points change nothing.
void VOADM_FillStrokeItem::ReleasedAt(const AIPoint& release) {
  const AIPoint& press = fPressPoint;
  // The inactive swatch shows only where the active one does not cover it.
  if (fFillActive) {
    const bool pressInStrokeOnly = InStroke(press) && !InFill(press);
    if (pressInStrokeOnly && InStroke(release) && !InFill(release)) fFillActive = false;
    else if (InFill(press) && InStroke(release) && !InFill(release)) fStroke = fFill;
    else if (pressInStrokeOnly && InFill(release)) fFill = fStroke;
  } else {
    const bool pressInFillOnly = InFill(press) && !InStroke(press);
    if (pressInFillOnly && InFill(release) && !InStroke(release)) fFillActive = true;
    else if (InStroke(press) && InFill(release) && !InStroke(release)) fFill = fStroke;
    else if (pressInFillOnly && InStroke(release)) fStroke = fFill;
  }
  Invalidate();
}

void VOADM_FillStrokeItem::PickActiveColor() {
  const AIColor& active = fFillActive ? fFill : fStroke;
  // The host's picker works on screen RGB: the active colour is shown as it prints.
  ADMRGBColor shown;
  if (active.kind == kGrayColor) {
    // Gray counts ink, the channels count light: gray 0.25 gives 49151 of 65535.
    const auto channel = static_cast<uint16_t>((1 - active.c.g.gray) * 65535);
    shown.red = shown.green = shown.blue = channel;
  } else if (active.kind != kNoneColor) {
    AIColorUtils::GetADMRGBColorInGamut(active, shown);
  }
  // Any answer but 0 leaves the colour and its kind as they were.
  if (Qel_AIUtilities::ChooseColor(shown) != 0) return;
  AIColor picked{};
  // The result is RGB whatever the kind was before, so a gray colour does not stay gray after a
  // pick.
  picked.kind = kThreeColor;
  picked.c.rgb = AIThreeColorStyle{shown.red / 65535.0, shown.green / 65535.0, shown.blue / 65535.0};
  if (fFillActive) SetFillColor(picked);
  else SetStrokeColor(picked);
}
