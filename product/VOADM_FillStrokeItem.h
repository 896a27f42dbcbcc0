// The fill and stroke swatches of the register-mark options: two overlapping squares, the active
// one on top. Clicking the visible part of the other one makes it active, dragging from one
// swatch to the other copies its colour, and a double click opens the host's colour picker on
// the active colour.
#pragma once
#include "AIColor.h"
#include "VOADM_CustomItem.h"

class VOADM_FillStrokeItem : public qVOADM::VOADM_CustomItem {
 public:
  static constexpr int32_t kSide = 31;
  static constexpr int32_t kSwatchSide = 21;
  static constexpr int32_t kStrokeOffset = 10;

  explicit VOADM_FillStrokeItem(qVOADM::VOADM_ItemParent* parent);

  const AIColor& GetFillColor() const { return fFill; }
  void SetFillColor(const AIColor& color);
  const AIColor& GetStrokeColor() const { return fStroke; }
  // Also tells the dialog, as a change of the user's does.
  void SetStrokeColor(const AIColor& color);
  bool IsFillActive() const { return fFillActive; }
  void SetFillActive(bool active);

  bool Track(qVOADM::IADMTracker& tracker) override;
  void Draw(qVOADM::IADMDrawer& drawer) override;

 private:
  void DrawFillSwatch(qVOADM::IADMDrawer& drawer, const qVOADM::IADMRect& rect);
  void DrawStrokeSwatch(qVOADM::IADMDrawer& drawer, const qVOADM::IADMRect& rect);
  void ReleasedAt(const AIPoint& point);
  void PickActiveColor();

  AIColor fFill{};
  AIColor fStroke{};
  bool fFillActive = true;
  bool fPressed = false;
  AIPoint fPressPoint{0, 0};
};
