/*
 * Lets the user pick one of nine reference points from a three by three grid of squares. Track
 * turns a click into an index, column plus three times row, stores it through SetSelection and
 * then calls the slot; Draw fills the square with that index. ConvertPosition uses the same
 * numbering to move a coordinate pair between reference points.
 */
#include "VOADM_9PointSel.h"

#include <algorithm>

#include "IADMDrawer.h"

namespace qVOADM {

namespace {

constexpr int32_t kPitch = 7;   // from one square to the next
constexpr int32_t kSquare = 5;  // the side of a square

}  // namespace

// Two pitches of 7 plus a square of 5 make the side of 19.
VOADM_9PointSel::VOADM_9PointSel(VOADM_ItemParent* parent) : VOADM_CustomItem(parent) { Size(19, 19); }

void VOADM_9PointSel::SetSelection(PointAlignmentPos position) {
  fSelection = position;
  update();
}

bool VOADM_9PointSel::Track(IADMTracker& tracker) {
  if (tracker.TestAction(kADMDoubleClickAction) || tracker.TestAction(kADMButtonUpAction)) {
    AIPoint at;
    tracker.GetPoint(at);
    // The one added splits the gap between squares: 5 gives column 0 and 6 gives column 1.
    // Clamping keeps a release outside the item on the nearest square.
    const int32_t column = std::clamp((at.h + 1) / kPitch, 0, 2);
    const int32_t row = std::clamp((at.v + 1) / kPitch, 0, 2);
    SetSelection(static_cast<PointAlignmentPos>(column + 3 * row));
    CallSlot("OnPictureButtonClicked");
  }
  return true;
}

void VOADM_9PointSel::Draw(IADMDrawer& drawer) {
  drawer.SetADMColor(IsEnabled() ? kADMForegroundColor : kADMDisabledColor);
  for (int32_t k : {7, 14}) {
    drawer.DrawLine(IADMPoint{k - 3, 2}, IADMPoint{k, 2});
    drawer.DrawLine(IADMPoint{2, k - 3}, IADMPoint{2, k});
    drawer.DrawLine(IADMPoint{16, k - 3}, IADMPoint{16, k});
    drawer.DrawLine(IADMPoint{k - 3, 16}, IADMPoint{k, 16});
  }
  for (int32_t i = 0; i < 9; ++i) {
    const int32_t left = kPitch * (i % 3), top = kPitch * (i / 3);
    const IADMRect square{left, top, left + kSquare, top + kSquare};
    if (i == fSelection) drawer.FillRect(square);
    else drawer.DrawRect(square);
  }
}

// Only x and y change. From position 0 to 8 with width 100 and height 40 they grow by 100 and 40.
void VOADM_9PointSel::ConvertPosition(PointAlignmentPos from, PointAlignmentPos to, AIReal& x, AIReal& y,
                                      AIReal& width, AIReal& height) {
  if (from == to) return;
  auto offset = [&](PointAlignmentPos position, AIReal& dx, AIReal& dy) {
    dx = (position % 3) * width / 2;
    dy = (position / 3) * height / 2;
  };
  AIReal fromX, fromY, toX, toY;
  offset(from, fromX, fromY);
  offset(to, toX, toY);
  x += toX - fromX;
  y += toY - fromY;
}

}  // namespace qVOADM
