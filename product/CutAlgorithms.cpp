/*
 * Finds the centres of register marks around the artwork: either four corners with an orientation
 * mark, or many marks spread over the free space. The Generate functions read bounds, scale and
 * view from the host and pass them to the Place functions, which do the geometry. For many marks
 * the view is first moved if it does not show the artwork, then a staggered grid of cells is
 * hit-tested from its border inwards. Free cells close to something become candidates, buckets
 * thin these out, and a last pass drops the crowded ones.
 */
#include "CutAlgorithms.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "AIDocument.h"
#include "AIDocumentView.h"
#include "AIHitTest.h"
#include "AIRealMath.h"
#include "SuitePointers.h"
#include "Utilities.h"

namespace {

AIRealPoint Point(double x, double y) { return AIRealPoint{static_cast<AIReal>(x), static_cast<AIReal>(y)}; }

}  // namespace

bool CutAlgorithms::HostHitTester::Hit(const AIRealPoint& point) {
  // Without the suite every point reads as no hit. The whole grid then becomes free, and
  // IsCandidate, which wants something not free nearby, accepts no cell.
  if (!sAIHitTest) return false;
  AIHitRef hit = nullptr;
  if (sAIHitTest->HitTest(nullptr, &point, kAllHitRequest, &hit) != kSPNoError || !hit) return false;
  // The answer is read before Release, which gives the reference back to the host.
  const bool found = sAIHitTest->IsHit(hit) != 0;
  sAIHitTest->Release(hit);
  return found;
}

bool CutAlgorithms::Fits(double d, double x, double y, const AIDoubleRect& artboard) {
  // The order is left, top, right, bottom with y up: d 10 at (50, 20) gives 45, 25, 55, 15.
  const AIRealRect square{x - d / 2, y + d / 2, x + d / 2, y - d / 2};
  return sAIRealMath && sAIRealMath->AIRealRectInAIRealRect(&square, &artboard) != 0;
}

// Appends to points without clearing it; an orientation mark goes in before the corners.
void CutAlgorithms::PlaceFourMarks(double d, double m, const AIDoubleRect& artwork, const AIDoubleRect& artboard,
                                   std::vector<AIRealPoint>& points, int& missing) {
  // Centres lie d outside the artwork, which leaves d / 2 between a mark's edge and the art.
  // Artwork from 0 to 100 with d 10 gives L -10, R 110 and W 120.
  const double L = artwork.left - d, R = artwork.right + d, T = artwork.top + d, Bt = artwork.bottom - d;
  const double W = R - L, H = T - Bt;

  bool orientation = true;
  double ox = 0, oy = 0;
  // At L + m the mark keeps at least 2 * d to the right corner's centre; failing that, the middle
  // of the side serves if it is more than 2 * d from both corners. With d 10 and m 283.46, W 320
  // leaves 36.54 and takes the first case, while W 120 takes the second. The right side is tried
  // only when W is at most 4 * d and H is larger than W.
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
  // Zeroed before the bounds are read, so that an early error return does not leave the caller's
  // old count.
  missing = 0;
  AIDoubleRect artwork{}, artboard{};
  AIErr err = Utilities::GetPlacementBounds(artwork);
  if (err != kSPNoError) return err;
  err = Utilities::GetArtBoardBounds(artboard);
  if (err != kSPNoError) return err;
  // The distance shrinks with the scale: at document scale 10 it is 28.346 points.
  PlaceFourMarks(d, kOrientationDistance / Utilities::GetDocumentScale(), artwork, artboard, points, missing);
  return kSPNoError;
}

bool CutAlgorithms::ZoomToShow(double d, const AIDoubleRect& artwork, const AIDoubleRect& view, double zoom,
                               double& newZoom) {
  // Set first, so that every false return hands back the zoom unchanged.
  newZoom = zoom;
  if (artwork.left > view.left && artwork.right < view.right && artwork.bottom > view.bottom &&
      artwork.top < view.top)
    return false;
  const double viewWidth = view.right - view.left, viewHeight = view.top - view.bottom;
  // Written as negations so that NaN is turned away too, not only an empty view.
  if (!(viewWidth > 0) || !(viewHeight > 0)) return false;
  // Centred, the artwork gets 2.5 * d of room on each side, and the tighter direction decides.
  // Artwork of 700 by 200 with d 20 in a view of 400 by 300 gives 2 and 1, so zoom 1 becomes 0.5.
  // Small artwork outside the view gives a ratio below 1 and zooms in.
  const double ratio = std::max((artwork.right - artwork.left + 5 * d) / viewWidth,
                                (artwork.top - artwork.bottom + 5 * d) / viewHeight);
  if (!(ratio > 0) || !std::isfinite(ratio)) return false;
  newZoom = zoom / ratio;
  return true;
}

namespace {

// A new grid is all kUntested. A cell the search never reaches keeps that value, and Free treats
// it as not free.
enum Cell : uint8_t { kUntested = 0, kOccupied = 1, kFree = 2 };

// The staggered grid of cells and what the hit tests found in them.
class Occupancy {
 public:
  // Indices run up to and including gx and gy, hence the + 1 in the cell count. The tester is held
  // by reference and must outlive the grid.
  Occupancy(double lx, double ly, double stepx, double stepy, int gx, int gy, double side,
            CutAlgorithms::HitTester& hits)
      : lx_(lx), ly_(ly), stepx_(stepx), stepy_(stepy), gx_(gx), gy_(gy), side_(side), hits_(hits),
        cells_(static_cast<size_t>(gx + 1) * static_cast<size_t>(gy + 1), kUntested) {}

  AIRealPoint Centre(int i, int j) const {
    // Odd columns sit half a step higher, which gives an inner cell six near neighbours. With
    // stepy 10, row 0 lies at ly in column 0 and at ly + 5 in column 1.
    const double y = ly_ + j * stepy_ + (i % 2 ? stepy_ / 2 : 0);
    return AIRealPoint{static_cast<AIReal>(lx_ + i * stepx_), static_cast<AIReal>(y)};
  }
  // Outside the grid counts as not free.
  Cell At(int i, int j) const {
    if (i < 0 || j < 0 || i > gx_ || j > gy_) return kOccupied;
    return static_cast<Cell>(cells_[Index(i, j)]);
  }
  bool Free(int i, int j) const { return At(i, j) == kFree; }
  // There is no range check here, unlike in At, so the indices must lie within the grid.
  void Test(int i, int j) { cells_[Index(i, j)] = Probe(Centre(i, j)) ? kOccupied : kFree; }

 private:
  size_t Index(int i, int j) const { return static_cast<size_t>(i) * static_cast<size_t>(gy_ + 1) + j; }
  bool Probe(const AIRealPoint& centre) {
    if (hits_.Hit(centre)) return true;
    // The cell is probed at k by k points from corner to corner, and k is at least 2 so that the
    // step never divides by zero. Side 11 gives k 6 and a step of 2.2; side 3 gives k 2, the four
    // corners only.
    const int k0 = static_cast<int>(std::trunc((side_ + 2) / 2));
    const int k = k0 >= 3 ? k0 : 2;
    const double left = centre.h - side_ / 2, bottom = centre.v - side_ / 2, step = side_ / (k - 1);
    for (int i = 0; i < k; ++i)
      for (int j = 0; j < k; ++j)
        if (hits_.Hit(AIRealPoint{static_cast<AIReal>(left + i * step), static_cast<AIReal>(bottom + j * step)}))
          return true;
    return false;
  }

  double lx_, ly_, stepx_, stepy_;
  int gx_, gy_;
  double side_;
  CutAlgorithms::HitTester& hits_;
  std::vector<uint8_t> cells_;
};

// Free with its six neighbours, and near something: at least two of the next ring not free.
bool IsCandidate(const Occupancy& grid, int i, int j) {
  // The rows of the adjacent columns depend on the stagger: for an even column they are j - 1 and
  // j, for an odd one j and j + 1.
  const int p = i % 2;
  const int inner[6][2] = {{i, j - 1}, {i, j + 1}, {i - 1, j - 1 + p}, {i - 1, j + p}, {i + 1, j - 1 + p}, {i + 1, j + p}};
  if (!grid.Free(i, j)) return false;
  for (const auto& c : inner)
    if (!grid.Free(c[0], c[1])) return false;
  const int outer[12][2] = {{i, j - 2},         {i, j + 2},         {i - 2, j - 1},     {i - 2, j},
                            {i - 2, j + 1},     {i + 2, j - 1},     {i + 2, j},         {i + 2, j + 1},
                            {i - 1, j - 2 + p}, {i - 1, j + 1 + p}, {i + 1, j - 2 + p}, {i + 1, j + 1 + p}};
  int notFree = 0;
  for (const auto& c : outer)
    if (!grid.Free(c[0], c[1])) ++notFree;
  return notFree >= 2;
}

// Whole cells of size step in extent; 0 when there is no room or no size.
int Steps(double extent, double step) {
  if (!(step > 0) || !(extent > 0)) return 0;
  // The cap is applied before the cast, since a double too large for int has no defined
  // conversion.
  const double n = std::trunc(extent / step);
  return n > 1e6 ? 1000000 : static_cast<int>(n);
}

}  // namespace

void CutAlgorithms::PlaceManyMarks(double d, long quantity, double scale, const AIDoubleRect& page,
                                   const AIDoubleRect& artwork, const AIDoubleRect& artboard, HitTester& hits,
                                   std::vector<AIRealPoint>& points) {
  points.clear();
  // A cell is a tenth wider than the mark, so a free cell leaves a little air around it.
  const double s = 1.1 * d;
  // The grid starts 3 * s outside the artwork or at the page's edge, whichever is further in, and
  // then 2 * s further out because candidates begin at index 2. With d 10, a page from 0 to 600
  // and artwork from 100 to 400, it runs from 45 to 488, which gives 40 steps of 11.075.
  const double lx = std::max(page.left + d / 2, artwork.left - 3 * s) - 2 * s;
  const double ly = std::max(page.bottom + d / 2, artwork.bottom - 3 * s) - 2 * s;
  const double ex = std::min(page.right - d / 2, artwork.right + 3 * s) + 5 * s - lx;
  const double ey = std::min(page.top - d / 2, artwork.top + 3 * s) + 5 * s - ly;
  const int gx = Steps(ex, s), gy = Steps(ey, s);
  // A grid without inner cells has no room for candidates.
  if (gx < 4 || gy < 4) return;
  Occupancy grid(lx, ly, ex / gx, ey / gy, gx, gy, s, hits);

  // The whole border is tested first; its free cells are the seeds of the search below.
  for (int i = 0; i <= gx; ++i) {
    if (i == 0 || i == gx) {
      for (int j = 0; j <= gy; ++j) grid.Test(i, j);
    } else {
      grid.Test(i, 0);
      grid.Test(i, gy);
    }
  }
  // Free space spreads inwards from tested free cells until a pass tests nothing new. A gap fully
  // enclosed by art is never reached, so it gets no mark and costs no hit tests.
  for (bool tested = true; tested;) {
    tested = false;
    for (int i = 1; i < gx; ++i)
      for (int j = 1; j < gy; ++j)
        if (grid.At(i, j) == kUntested &&
            (grid.Free(i - 1, j) || grid.Free(i, j - 1) || grid.Free(i, j + 1) || grid.Free(i + 1, j))) {
          grid.Test(i, j);
          tested = true;
        }
  }

  // The grid reaches past the page, so a free cell may still have no room for the whole mark. Such
  // a cell is no candidate at all: otherwise it could win its bucket over one that fits, or crowd
  // out a neighbour, and then be dropped itself, leaving the space around it without a mark.
  std::vector<AIRealPoint> candidates;
  // These limits keep both rings that IsCandidate looks at inside the grid.
  for (int i = 2; i <= gx - 2; ++i)
    for (int j = 2; j <= gy - 2 - i % 2; ++j)
      if (IsCandidate(grid, i, j)) {
        const AIRealPoint centre = grid.Centre(i, j);
        if (Fits(d, centre.h, centre.v, artboard)) candidates.push_back(centre);
      }
  if (candidates.empty()) return;

  std::vector<AIRealPoint> chosen;
  // With a quantity below 1 all candidates go on, and only the crowding pass thins them.
  if (candidates.size() < 4 || quantity < 1) {
    chosen = candidates;
  } else {
    const long n = quantity;
    long columns, rows;
    // The quantity is the number of buckets along the longer side, not the total; the other side
    // gets its share, rounded, and 2 when that is below 3. For quantity 6, ex 443 and ey 300 there
    // are 6 columns and 4 rows.
    if (ex / n > ey / n) {
      columns = n;
      rows = static_cast<long>(std::trunc(n * ey / ex + 0.5));
      if (rows < 3) rows = 2;
    } else {
      rows = n;
      columns = static_cast<long>(std::trunc(n * ex / ey + 0.5));
      if (columns < 3) columns = 2;
    }
    const double bucketWidth = ex / columns, bucketHeight = ey / rows;
    // This is the squared bucket diagonal, as the distances it is compared with are squared as
    // well.
    const double reach = bucketWidth * bucketWidth + bucketHeight * bucketHeight;
    // One target per bucket, spread from edge to edge; a single row or column sits on the edge.
    const double targetStepX = columns > 1 ? ex / (columns - 1) : 0;
    const double targetStepY = rows > 1 ? ey / (rows - 1) : 0;
    for (long c = 0; c < columns; ++c) {
      for (long r = 0; r < rows; ++r) {
        const double tx = lx + c * targetStepX, ty = ly + r * targetStepY;
        const AIRealPoint* best = nullptr;
        double bestDistance = 0;
        for (const AIRealPoint& p : candidates) {
          if (static_cast<long>(std::trunc((p.h - lx) / bucketWidth)) != c) continue;
          if (static_cast<long>(std::trunc((p.v - ly) / bucketHeight)) != r) continue;
          const double dx = p.h - tx, dy = p.v - ty, distance = dx * dx + dy * dy;
          if (distance < reach && (!best || distance < bestDistance)) {
            best = &p;
            bestDistance = distance;
          }
        }
        if (best) chosen.push_back(*best);
      }
    }
  }

  // Distance is the sum of the horizontal and vertical offsets, and the earlier mark wins, in
  // order of columns from the left and rows from the bottom. At scale 1 with d 10 the limit is
  // 144, so offsets of 80 and 80 are far enough; at scale 10 it is 40.
  const double crowding = std::max(144 / (scale > 0 ? scale : 1), 4 * d);
  for (const AIRealPoint& p : chosen) {
    bool crowded = false;
    for (const AIRealPoint& kept : points)
      if (std::fabs(p.h - kept.h) + std::fabs(p.v - kept.v) < crowding) crowded = true;
    if (!crowded) points.push_back(p);
  }
}

AIErr CutAlgorithms::GenerateManyMarks(double d, long quantity, std::vector<AIRealPoint>& points) {
  points.clear();
  if (!sAIDocument || !sAIDocumentView) return kSPSuiteNotFoundError;
  AIRealPoint origin{};
  AIDocumentSetup setup{};
  AIErr err = sAIDocument->GetDocumentRulerOrigin(&origin);
  if (err != kSPNoError) return err;
  if ((err = sAIDocument->GetDocumentSetup(&setup)) != kSPNoError) return err;
  // Page edges are expressed relative to the ruler origin: a 600 by 800 page with origin (100, 50)
  // gives left -100, top 750, right 500, bottom -50.
  AIDoubleRect page{-origin.h, setup.height - origin.v, setup.width - origin.h, -origin.v};
  AIDoubleRect artwork{}, artboard{};
  bool several = false;
  if ((err = Utilities::GetPlacementBounds(artwork, &several)) != kSPNoError) return err;
  if ((err = Utilities::GetArtBoardBounds(artboard)) != kSPNoError) return err;
  // Of several sheets, the grid stays within the one in front.
  if (several) page = artboard;

  // The hit tests see what the window shows.
  AIReal zoom = 1;
  AIRealPoint centre{};
  AIRealRect view{};
  if ((err = sAIDocumentView->GetDocumentViewZoom(nullptr, &zoom)) != kSPNoError) return err;
  if ((err = sAIDocumentView->GetDocumentViewCenter(nullptr, &centre)) != kSPNoError) return err;
  if ((err = sAIDocumentView->GetDocumentViewBounds(nullptr, &view)) != kSPNoError) return err;
  double newZoom = zoom;
  if (ZoomToShow(d, artwork, view, zoom, newZoom)) {
    const AIRealPoint artworkCentre{(artwork.left + artwork.right) / 2, (artwork.top + artwork.bottom) / 2};
    if ((err = sAIDocumentView->SetDocumentViewCenter(nullptr, &artworkCentre)) != kSPNoError) return err;
    if ((err = sAIDocumentView->SetDocumentViewZoom(nullptr, newZoom)) != kSPNoError) return err;
  }
  HostHitTester hits;
  PlaceManyMarks(d, quantity, Utilities::GetDocumentScale(), page, artwork, artboard, hits, points);
  return kSPNoError;
}
