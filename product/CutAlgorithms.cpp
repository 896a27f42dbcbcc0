#include "CutAlgorithms.h"

#include "AIRealMath.h"
#include "SuitePointers.h"
#include "Utilities.h"

namespace {

AIRealPoint Point(double x, double y) { return AIRealPoint{static_cast<AIReal>(x), static_cast<AIReal>(y)}; }

}  // namespace

bool CutAlgorithms::Fits(double d, double x, double y, const AIDoubleRect& artboard) {
  const AIRealRect square{x - d / 2, y + d / 2, x + d / 2, y - d / 2};
  return sAIRealMath && sAIRealMath->AIRealRectInAIRealRect(&square, &artboard) != 0;
}

void CutAlgorithms::PlaceFourMarks(double d, double m, const AIDoubleRect& artwork, const AIDoubleRect& artboard,
                                   std::vector<AIRealPoint>& points, int& missing) {
  const double L = artwork.left - d, R = artwork.right + d, T = artwork.top + d, Bt = artwork.bottom - d;
  const double W = R - L, H = T - Bt;

  bool orientation = true;
  double ox = 0, oy = 0;
  if (W - m >= 2 * d) {
    ox = L + m, oy = Bt;
  } else if (W > 4 * d) {
    ox = (L + R) / 2, oy = Bt;
  } else if (H > W && H - m >= 2 * d) {
    ox = R, oy = Bt + m;
  } else if (H > W && H > 4 * d) {
    ox = R, oy = (T + Bt) / 2;
  } else {
    orientation = false;
  }
  // An orientation mark without room is left out unreported.
  if (orientation && Fits(d, ox, oy, artboard)) points.push_back(Point(ox, oy));

  missing = 0;
  const double corners[4][2] = {{L, T}, {R, T}, {R, Bt}, {L, Bt}};
  for (const auto& corner : corners) {
    if (Fits(d, corner[0], corner[1], artboard)) points.push_back(Point(corner[0], corner[1]));
    else ++missing;
  }
}

AIErr CutAlgorithms::GenerateFourMarks(double d, std::vector<AIRealPoint>& points, int& missing) {
  missing = 0;
  AIDoubleRect artwork{}, artboard{};
  AIErr err = Utilities::GetArtsBounds(artwork);
  if (err != kSPNoError) return err;
  err = Utilities::GetArtBoardBounds(artboard);
  if (err != kSPNoError) return err;
  PlaceFourMarks(d, kOrientationDistance / Utilities::GetDocumentScale(), artwork, artboard, points, missing);
  return kSPNoError;
}
