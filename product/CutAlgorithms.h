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

  // Whether art lies under a document point; a failed test is no hit.
  class HitTester {
   public:
    virtual ~HitTester() = default;
    virtual bool Hit(const AIRealPoint& point) = 0;
  };

  // The host's hit test of the current document's art.
  class HostHitTester : public HitTester {
   public:
    bool Hit(const AIRealPoint& point) override;
  };

  // About quantity marks around the current document's artwork that fit on the active artboard,
  // found by the host's hit tests; the first view is zoomed and centred on the artwork first when it does not show it whole.
  static AIErr GenerateManyMarks(double d, long quantity, std::vector<AIRealPoint>& points);

  // About quantity marks spread over the free space around the artwork, found on a staggered grid
  // of cells reaching out from the page's and the artwork's edges; the outer size is d, the page
  // rectangle page; only marks that fit on the artboard are chosen, and marks closer than the
  // crowding distance to an earlier one are dropped.
  static void PlaceManyMarks(double d, long quantity, double scale, const AIDoubleRect& page,
                             const AIDoubleRect& artwork, const AIDoubleRect& artboard, HitTester& hits,
                             std::vector<AIRealPoint>& points);

  // The zoom that shows the artwork with room for the marks when it is not strictly inside the
  // view; false when the view can stay as it is.
  static bool ZoomToShow(double d, const AIDoubleRect& artwork, const AIDoubleRect& view, double zoom,
                         double& newZoom);

  // The orientation mark's distance from its corner: 100 mm at document scale 1.
  static constexpr double kOrientationDistance = 283.46;
};
