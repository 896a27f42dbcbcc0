/*
 * Draws a register mark as path art in the host document, on top of what the register-mark layer
 * already holds. Both AddRegmark methods here get the layer's group from
 * Utilities::EnsureRegmarkLayer, build the geometry around the given point, style it and lastly
 * name the mark's outermost object. A mark is thus a single child of that group, which is how
 * Utilities::ClearActiveArtboardRegmarks tells marks apart when it removes them.
 */
#include "RegmarkGenerator.h"

#include "AIArt.h"
#include "AIPath.h"
#include "AIPathStyle.h"
#include "AIUnicodeString.h"
#include "SuitePointers.h"
#include "Utilities.h"
#include "ai/UnicodeString.h"

namespace {

// Below this the stroke would not print.
constexpr double kMinStrokeWeight = 0.0001;

bool IsPainted(const AIColor& colour) { return colour.kind != kNoneColor; }

// A weight of exactly kMinStrokeWeight still counts as no stroke.
bool HasStroke(const RegmarkAppearance& appearance) {
  return appearance.strokeWeight > kMinStrokeWeight && IsPainted(appearance.stroke);
}

AIPathSegment Corner(double x, double y) {
  AIPathSegment segment{};
  // Both handles lie on the anchor, so the sides that meet here are straight.
  segment.p = segment.in = segment.out = AIRealPoint{static_cast<AIReal>(x), static_cast<AIReal>(y)};
  segment.corner = true;
  return segment;
}

AIPathSegment Smooth(double x, double y, double inX, double inY, double outX, double outY) {
  AIPathSegment segment{};
  segment.p = AIRealPoint{static_cast<AIReal>(x), static_cast<AIReal>(y)};
  segment.in = AIRealPoint{static_cast<AIReal>(inX), static_cast<AIReal>(inY)};
  segment.out = AIRealPoint{static_cast<AIReal>(outX), static_cast<AIReal>(outY)};
  segment.corner = false;
  return segment;
}

AIErr NameMark(AIArtHandle art) {
  ai::UnicodeString name(kRegmarkArtName);
  return sAIArt->SetArtName(art, name.ref());
}

// The zeroed style has strokePaint false, so the object gets a fill alone.
AIPathStyle FillOnly(const AIColor& colour) {
  AIPathStyle style{};
  style.fillPaint = true;
  style.fill.color = colour;
  style.fill.overprint = true;
  return style;
}

}  // namespace

AIErr RoundRegmarkGenerator::AddRegmark(const RegmarkAppearance& appearance, const AIRealPoint& point) {
  AIArtHandle group = Utilities::EnsureRegmarkLayer();
  if (!group) return kNoRegmarkGroupErr;
  AIArtHandle path = nullptr;
  AIErr err = sAIArt->NewArt(kPathArt, kPlaceInsideOnTop, group, &path);
  if (err != kSPNoError) return err;

  const double x = point.h, y = point.v;
  const double r = appearance.size / 2;
  // For a size of 10, r is 5 and k about 2.76: the rightmost point at (x + 5, y) has its handles
  // 2.76 below and above it.
  const double k = kHandleFactor * r;
  // Counter-clockwise (y up) from the rightmost point.
  const AIPathSegment segments[4] = {
      Smooth(x + r, y, x + r, y - k, x + r, y + k),
      Smooth(x, y + r, x + k, y + r, x - k, y + r),
      Smooth(x - r, y, x - r, y + k, x - r, y - k),
      Smooth(x, y - r, x - k, y - r, x + k, y - r),
  };
  for (int16_t i = 0; i < 4; ++i) {
    err = sAIPath->SetPathSegments(path, i, 1, &segments[i]);
    if (err != kSPNoError) return err;
  }
  sAIPath->SetPathClosed(path, true);

  AIPathStyle style{};
  if (IsPainted(appearance.fill)) style = FillOnly(appearance.fill);
  if (HasStroke(appearance)) {
    style.strokePaint = true;
    style.stroke.color = appearance.stroke;
    style.stroke.overprint = true;
    style.stroke.width = static_cast<AIReal>(appearance.strokeWeight);
  }
  err = sAIPathStyle->SetPathStyle(path, &style);
  if (err != kSPNoError) return err;
  return NameMark(path);
}

AIErr CrossRegmarkGenerator::AddRegmark(const RegmarkAppearance& appearance, const AIRealPoint& point) {
  AIArtHandle group = Utilities::EnsureRegmarkLayer();
  if (!group) return kNoRegmarkGroupErr;
  const bool filled = IsPainted(appearance.fill);
  AIArtHandle container = nullptr;
  // The square and the plus differ in colour, which the parts of one compound path cannot, so a
  // fill calls for a group.
  AIErr err = sAIArt->NewArt(filled ? kGroupArt : kCompoundPathArt, kPlaceInsideOnTop, group, &container);
  if (err != kSPNoError) return err;

  const double x = point.h, y = point.v;
  // For a size of 20 and a stroke weight of 2, a is 10, b is 1 and h is 12: the plus spans 20 with
  // arms 2 wide, and the square's side of 24 leaves a rim of 2 beyond the arm ends.
  const double a = appearance.size / 2, b = appearance.strokeWeight / 2, h = appearance.strokeWeight + a;
  if (filled) {
    AIArtHandle square = nullptr;
    // The square comes first because the plus is placed on top of it later.
    err = sAIArt->NewArt(kPathArt, kPlaceInsideOnTop, container, &square);
    if (err != kSPNoError) return err;
    const AIPathSegment corners[4] = {Corner(x - h, y - h), Corner(x + h, y - h), Corner(x + h, y + h),
                                      Corner(x - h, y + h)};
    if ((err = sAIPath->SetPathSegments(square, 0, 4, corners)) != kSPNoError) return err;
    if ((err = sAIPath->SetPathClosed(square, true)) != kSPNoError) return err;
    const AIPathStyle style = FillOnly(appearance.fill);
    if ((err = sAIPathStyle->SetPathStyle(square, &style)) != kSPNoError) return err;
  }

  AIArtHandle outline = nullptr;
  const AIPathSegment plus[12] = {
      Corner(x - a, y - b), Corner(x - b, y - b), Corner(x - b, y - a), Corner(x + b, y - a),
      Corner(x + b, y - b), Corner(x + a, y - b), Corner(x + a, y + b), Corner(x + b, y + b),
      Corner(x + b, y + a), Corner(x - b, y + a), Corner(x - b, y + b), Corner(x - a, y + b),
  };
  // An outline that could not be finished still gets its style; its error is not the mark's.
  err = sAIArt->NewArt(kPathArt, kPlaceInsideOnTop, container, &outline);
  if (err != kSPNoError || !outline) return err != kSPNoError ? err : kNoRegmarkGroupErr;
  if (sAIPath->SetPathSegments(outline, 0, 12, plus) == kSPNoError) sAIPath->SetPathClosed(outline, true);
  AIPathStyle style{};
  // The arms are an area, not a line, so the stroke colour goes in as the fill; without a stroke
  // the outline stays unpainted.
  if (HasStroke(appearance)) style = FillOnly(appearance.stroke);
  err = sAIPathStyle->SetPathStyle(outline, &style);
  if (err != kSPNoError) return err;
  return NameMark(container);
}
