// Where automatic register marks go around the artwork, in document points (y up).
#pragma once
#include <vector>

#include "AIDocumentTypes.h"

class CutAlgorithms {
 public:
  // Four corner marks of outer size d around the artwork and at most one orientation mark, those
  // that fit on the active artboard; missing counts the corners that did not fit.
  static AIErr GenerateFourMarks(double d, std::vector<AIRealPoint>& points, int& missing);

  // The same placement from the artwork and artboard bounds given; the orientation mark lies
  // distance m from a corner when the side is long enough.
  static void PlaceFourMarks(double d, double m, const AIDoubleRect& artwork, const AIDoubleRect& artboard,
                             std::vector<AIRealPoint>& points, int& missing);

  // Whether a mark of outer size d centred at (x, y) lies inside the artboard.
  static bool Fits(double d, double x, double y, const AIDoubleRect& artboard);

  // The orientation mark's distance from its corner: 100 mm at document scale 1.
  static constexpr double kOrientationDistance = 283.46;
};
