// Marks spread over the free space around the artwork, found with a hit tester that stands for
// the host's.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "CutAlgorithms.h"
#include "RunningProduct.h"

namespace {

// The marks' fit on the artboard is the host's rectangle test, so the host runs; the artboard is
// the page in these cases.
class ManyMarks : public RunningProduct {
 protected:
  void SetUp() override {
    RunningProduct::SetUp();
    Start();
  }
};

// Art fills the rectangle, except a hole of that margin inside it when hole is above 0.
struct RectangleArt : CutAlgorithms::HitTester {
  AIDoubleRect art{};
  double hole = 0;
  std::vector<AIRealPoint> probes;
  bool Hit(const AIRealPoint& p) override {
    probes.push_back(p);
    const bool in = p.h >= art.left && p.h <= art.right && p.v >= art.bottom && p.v <= art.top;
    const bool inHole = hole > 0 && p.h > art.left + hole && p.h < art.right - hole && p.v > art.bottom + hole &&
                        p.v < art.top - hole;
    return in && !inHole;
  }
};

const double kD = 20;  // outer size; cells are 22 points

bool Inside(const AIRealPoint& p, const AIDoubleRect& r) {
  return p.h > r.left && p.h < r.right && p.v > r.bottom && p.v < r.top;
}

TEST_F(ManyMarks, MarksLieInFreeSpaceApartAndMoreAreAskedMoreArePlaced) {
  const AIDoubleRect art{100, 300, 300, 100}, page{-200, 600, 600, -200};
  size_t previous = 0;
  for (long n : {2L, 8L}) {
    SCOPED_TRACE(n);
    RectangleArt hits;
    hits.art = art;
    std::vector<AIRealPoint> marks;
    CutAlgorithms::PlaceManyMarks(kD, n, 1, page, art, page, hits, marks);
    EXPECT_GT(marks.size(), previous);
    previous = marks.size();
    for (size_t i = 0; i < marks.size(); ++i) {
      // Off the art by the mark's size, about two cells out, and on the page.
      EXPECT_FALSE(Inside(marks[i], AIDoubleRect{art.left - kD, art.top + kD, art.right + kD, art.bottom - kD}));
      EXPECT_TRUE(Inside(marks[i], AIDoubleRect{art.left - 100, art.top + 100, art.right + 100, art.bottom - 100}));
      for (size_t j = 0; j < i; ++j)
        EXPECT_GE(std::fabs(marks[i].h - marks[j].h) + std::fabs(marks[i].v - marks[j].v), 144);
    }
  }
  // A 2 x 2 target grid: a mark on each side of the square art.
  RectangleArt hits;
  hits.art = art;
  std::vector<AIRealPoint> marks;
  CutAlgorithms::PlaceManyMarks(kD, 2, 1, page, art, page, hits, marks);
  EXPECT_EQ(marks.size(), 4u);
}

// Artwork reaching two edges of the artboard: the grid runs on past them (on the right and at the
// top by three cells), but no mark leaves the artboard; the room on the other two sides still gets
// marks.
TEST_F(ManyMarks, NoMarkLeavesTheArtboardWhereTheArtworkReachesItsEdges) {
  const AIDoubleRect artboard{0, 400, 500, 0};
  struct Case {
    const char* what;
    AIDoubleRect art;
  };
  const Case cases[] = {{"right and top", {200, 400, 500, 150}}, {"left and bottom", {0, 250, 300, 0}}};
  for (const Case& c : cases) {
    for (long n : {2L, 8L, 20L}) {
      SCOPED_TRACE(std::string(c.what) + " " + std::to_string(n));
      RectangleArt hits;
      hits.art = c.art;
      std::vector<AIRealPoint> marks;
      CutAlgorithms::PlaceManyMarks(kD, n, 1, artboard, hits.art, artboard, hits, marks);
      bool beside = false, below = false;  // left or right of the art, above or below it
      for (const AIRealPoint& p : marks) {
        EXPECT_TRUE(p.h - kD / 2 >= 0 && p.h + kD / 2 <= 500 && p.v - kD / 2 >= 0 && p.v + kD / 2 <= 400)
            << p.h << ", " << p.v;
        beside = beside || p.h + kD / 2 < c.art.left || p.h - kD / 2 > c.art.right;
        below = below || p.v + kD / 2 < c.art.bottom || p.v - kD / 2 > c.art.top;
      }
      EXPECT_TRUE(beside);
      EXPECT_TRUE(below);
    }
  }
}

TEST_F(ManyMarks, TheInsideOfARingOfArtIsNeverTestedNorMarked) {
  RectangleArt hits;
  hits.art = {0, 400, 400, 0};
  hits.hole = 60;  // a free square of 280 points inside
  std::vector<AIRealPoint> marks;
  const AIDoubleRect page{-300, 700, 700, -300};
  CutAlgorithms::PlaceManyMarks(kD, 20, 1, page, hits.art, page, hits, marks);
  EXPECT_FALSE(marks.empty());
  const AIDoubleRect deepInside{60 + 22, 400 - 60 - 22, 400 - 60 - 22, 60 + 22};
  for (const AIRealPoint& p : hits.probes) EXPECT_FALSE(Inside(p, deepInside)) << p.h << ", " << p.v;
  for (const AIRealPoint& p : marks) EXPECT_FALSE(Inside(p, hits.art)) << p.h << ", " << p.v;
}

// Art everywhere but a pocket in the page's lower-left corner.
struct Pocket : CutAlgorithms::HitTester {
  double size = 0;
  bool Hit(const AIRealPoint& p) override { return !(p.h < size && p.v < size); }
};

TEST_F(ManyMarks, ASingleFreePositionIsUsedWhateverTheQuantity) {
  // Cells of 22.24 points from -34: only the cell centred at (10.5, 10.5) is free with its
  // neighbours.
  for (long n : {2L, 20L}) {
    SCOPED_TRACE(n);
    Pocket hits;
    hits.size = 60;
    std::vector<AIRealPoint> marks;
    const AIDoubleRect page{0, 600, 600, 0};
    CutAlgorithms::PlaceManyMarks(kD, n, 1, page, page, page, hits, marks);
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_NEAR(marks[0].h, 10.48, 0.01);
    EXPECT_NEAR(marks[0].v, 10.48, 0.01);
  }
}

// Reference placements worked by hand. d = 10, so cells have side s = 11; page 0..100 both ways,
// art the square 40..60 (a cell is occupied when its square, sampled 6 x 6 to its edges, meets it).
// Grid: lx = max(0 + 5, 40 - 33) - 22 = -15, ex = min(100 - 5, 60 + 33) + 55 + 15 = 163, the same
// vertically; gx = gy = trunc(163 / 11) = 14, step t = 163/14. Cell (i, j) is centred at
// (-15 + i t, -15 + j t), odd columns t/2 higher.
// Occupied: column 5 (x 43.21) rows 4, 5, 6 (y 37.39, 49.04, 60.68) and column 6 (x 54.86) rows 5
// and 6 (y 43.21, 54.86); everything else is free and reached from the border.
// Candidates (free with their six neighbours, two of the outer twelve not free), column by column:
// (3,4) (3,5) (3,6) (6,3) (6,8) (7,3) (7,7) (8,5) (8,6); e.g. (3,4) has (5,4), (5,5) in its outer
// ring, (3,7) only (5,6).
// The document scale is 10, so the crowding distance is max(14.4, 4d) = 40.
TEST_F(ManyMarks, ReferencePlacementsAroundASmallSquare) {
  const double t = 163.0 / 14;
  auto centre = [t](int i, int j) {
    return AIRealPoint{static_cast<AIReal>(-15 + i * t), static_cast<AIReal>(-15 + j * t + (i % 2 ? t / 2 : 0))};
  };
  struct Case {
    long n;
    std::vector<std::pair<int, int>> cells;
  };
  const Case cases[] = {
      // n = 2: ex / n = ey / n, so 2 rows and trunc(2 + 0.5) = 2 columns; buckets of 81.5, targets at
      // -15 and 148 (reach squared 2 x 81.5^2 = 13284.5). Bucket (0,0), target (-15,-15): (3,4) at
      // 3965 beats (6,3) at 6100; (0,1): (6,8) at 9760; (1,0), target (148,-15): (8,5) at 8269 beats
      // (7,3) at 8303; (1,1): (7,7) at 12370, then crowded out by (6,8) (11.6 + 5.8 < 40).
      {2, {{3, 4}, {6, 8}, {8, 5}}},
      // n = 3: 3 x 3 buckets of 54.33, targets at -15, 66.5, 148 (reach squared 5904). (0,0): (3,4)
      // at 3965; (0,1), target (-15, 66.5): (3,6) at 1254 beats (3,5) at 1525; (1,0): (6,3) at 1356
      // beats (7,3) at 1660; (1,1): (7,7) at 33.9; the other buckets hold none or none in reach.
      // Crowding drops (3,6) (23.3 from (3,4)).
      {3, {{3, 4}, {6, 3}, {7, 7}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    RectangleArt hits;
    hits.art = {40, 60, 60, 40};
    std::vector<AIRealPoint> marks;
    const AIDoubleRect page{0, 100, 100, 0};
    CutAlgorithms::PlaceManyMarks(10, c.n, 10, page, hits.art, page, hits, marks);
    ASSERT_EQ(marks.size(), c.cells.size());
    for (size_t k = 0; k < marks.size(); ++k) {
      const AIRealPoint expected = centre(c.cells[k].first, c.cells[k].second);
      EXPECT_NEAR(marks[k].h, expected.h, 1e-4) << k;
      EXPECT_NEAR(marks[k].v, expected.v, 1e-4) << k;
    }
  }
  // The same centres written out, for n = 2.
  RectangleArt hits;
  hits.art = {40, 60, 60, 40};
  std::vector<AIRealPoint> marks;
  const AIDoubleRect page{0, 100, 100, 0};
  CutAlgorithms::PlaceManyMarks(10, 2, 10, page, hits.art, page, hits, marks);
  ASSERT_EQ(marks.size(), 3u);
  EXPECT_NEAR(marks[0].h, 19.928571, 1e-5);
  EXPECT_NEAR(marks[0].v, 37.392857, 1e-5);
  EXPECT_NEAR(marks[1].h, 54.857143, 1e-5);
  EXPECT_NEAR(marks[1].v, 78.142857, 1e-5);
  EXPECT_NEAR(marks[2].h, 78.142857, 1e-5);
  EXPECT_NEAR(marks[2].v, 43.214286, 1e-5);
}

// Art everywhere but three pockets open to the outside.
struct Pockets : CutAlgorithms::HitTester {
  std::vector<AIDoubleRect> free;
  bool Hit(const AIRealPoint& p) override {
    for (const AIDoubleRect& r : free)
      if (p.h >= r.left && p.h < r.right && p.v >= r.bottom && p.v < r.top) return false;
    return true;
  }
};

// Page 0..600, d = 20: s = 22, lx = ly = max(10, -66) - 44 = -34, ex = ey = min(590, 666) + 110 + 34
// = 734, gx = gy = 33, step 734/33 = 22.24. Three pockets give one candidate each: (2,2) at
// (10.48, 10.48) in the corner, (2,10) at (10.48, 188.42) in the slot 150..230 (rows 9 to 11 lie in
// it, rows 8 and 12 do not), (10,2) at (188.42, 10.48). With n = 2 all three fall into the bucket
// (0,0) of 367 x 367, where only the nearest to (-34, -34) would be taken; fewer than four are kept
// whole, and they lie 177.9 and more apart, beyond the crowding distance 144.
TEST_F(ManyMarks, FewerThanFourCandidatesAreAllKept) {
  const double t = 734.0 / 33;
  for (long n : {2L, 20L}) {
    SCOPED_TRACE(n);
    Pockets hits;
    hits.free = {{-1e9, 60, 60, -1e9}, {-1e9, 230, 60, 150}, {150, 60, 230, -1e9}};
    std::vector<AIRealPoint> marks;
    const AIDoubleRect page{0, 600, 600, 0};
    CutAlgorithms::PlaceManyMarks(kD, n, 1, page, page, page, hits, marks);
    ASSERT_EQ(marks.size(), 3u);
    const double expected[3][2] = {{-34 + 2 * t, -34 + 2 * t}, {-34 + 2 * t, -34 + 10 * t}, {-34 + 10 * t, -34 + 2 * t}};
    for (int k = 0; k < 3; ++k) {
      EXPECT_NEAR(marks[k].h, expected[k][0], 1e-4) << k;
      EXPECT_NEAR(marks[k].v, expected[k][1], 1e-4) << k;
    }
  }
}

TEST_F(ManyMarks, DegenerateSizesAndQuantitiesPlaceWhatTheyCan) {
  struct Case {
    double d;
    long n;
    AIDoubleRect page;
  };
  const Case cases[] = {
      {0, 4, {-200, 600, 600, -200}},     // no cell size
      {kD, 0, {-200, 600, 600, -200}},    // no quantity: every candidate, apart
      {kD, 1, {-200, 600, 600, -200}},    // a single target row and column
      {kD, 4, {100, 300, 300, 100}},      // the page is the art: no room outside
      {kD, 4, {300, 100, 100, 300}},      // an inverted page
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.d * 1000 + c.n);
    RectangleArt hits;
    hits.art = {100, 300, 300, 100};
    std::vector<AIRealPoint> marks;
    CutAlgorithms::PlaceManyMarks(c.d, c.n, 1, c.page, hits.art, c.page, hits, marks);
    for (const AIRealPoint& p : marks) {
      EXPECT_TRUE(std::isfinite(p.h) && std::isfinite(p.v));
      EXPECT_FALSE(Inside(p, hits.art));
    }
  }
}

TEST_F(ManyMarks, TheViewChangesOnlyWhenTheArtworkIsNotWhollyInIt) {
  double zoom = 0;
  const AIDoubleRect view{0, 400, 600, 0};
  EXPECT_FALSE(CutAlgorithms::ZoomToShow(kD, AIDoubleRect{10, 390, 590, 10}, view, 2, zoom));
  EXPECT_EQ(zoom, 2);
  // Touching the edge is not inside: (600 + 100) / 600 is the larger ratio.
  ASSERT_TRUE(CutAlgorithms::ZoomToShow(kD, AIDoubleRect{0, 300, 600, 100}, view, 2, zoom));
  EXPECT_NEAR(zoom, 2 / (700.0 / 600), 1e-12);
  // A view without size stays as it is.
  EXPECT_FALSE(CutAlgorithms::ZoomToShow(kD, AIDoubleRect{0, 390, 600, 10}, AIDoubleRect{5, 5, 5, 5}, 2, zoom));
  EXPECT_EQ(zoom, 2);
}

}  // namespace

namespace {

// Free space only in a frame along the grid's border and in discs around chosen cells: each such
// cell is free with its six neighbours (whose squares reach about 1.8 steps from its centre) and
// every cell of its next ring is occupied, so the chosen cells are exactly the candidates.
struct Discs : CutAlgorithms::HitTester {
  double lx = 0, step = 0, extent = 0;
  std::vector<AIRealPoint> centres;
  bool Hit(const AIRealPoint& p) override {
    const double x = p.h - lx, y = p.v - lx;  // the grid starts at (lx, lx)
    const double frame = 0.6 * step;
    if (x < frame || y < frame || x > extent - frame || y > extent - frame) return false;
    for (const AIRealPoint& c : centres)
      if (std::hypot(p.h - c.h, p.v - c.v) <= 1.85 * step) return false;
    return true;
  }
};

}  // namespace

// Two candidates exactly as far from their bucket's target: the one met first, the left column
// before the right one, is kept. d = 20 (s = 22), page and art symmetric in x and y so the grid is
// square: lx = ly = (0 - 3s) - 2s = -110, ex = ey = (600 + 3s) + 5s + 110 = 886, gx = gy =
// trunc(886 / 22) = 40, step t = 886 / 40. Two marks asked: a 2 x 2 target grid with buckets of
// 443, the targets at the grid's corners. Candidates (2, 4) and (4, 2) lie in the lower-left bucket,
// (36, 38) and (38, 36) in the upper-right one; each pair's distances to its target are the same
// two squares added in the other order, hence equal to the last bit.
TEST_F(ManyMarks, OfCandidatesEquallyFarFromTheTargetTheFirstInColumnOrderIsKept) {
  const AIDoubleRect box{0, 600, 600, 0};
  const double s = 1.1 * kD, lx = (0 - 3 * s) - 2 * s, ex = std::min(1e6, 600 + 3 * s) + 5 * s - lx;
  ASSERT_EQ(std::trunc(ex / s), 40);
  const double t = ex / 40;
  auto centre = [&](int i, int j) { return AIRealPoint{lx + i * t, lx + j * t}; };  // even columns
  Discs hits;
  hits.lx = lx;
  hits.step = t;
  hits.extent = ex;
  hits.centres = {centre(2, 4), centre(4, 2), centre(36, 38), centre(38, 36)};
  // The premise: both pairs tie exactly as the placement measures them.
  auto distance = [](const AIRealPoint& p, double tx, double ty) {
    const double dx = p.h - tx, dy = p.v - ty;
    return dx * dx + dy * dy;
  };
  const double far = lx + 1 * (ex / (2 - 1));
  ASSERT_EQ(distance(centre(2, 4), lx, lx), distance(centre(4, 2), lx, lx));
  ASSERT_EQ(distance(centre(36, 38), far, far), distance(centre(38, 36), far, far));

  std::vector<AIRealPoint> all, marks;
  // A scale of 10 makes the crowding distance 4d = 80, less than the 4t between a pair's cells.
  const AIDoubleRect page{-1e6, 1e6, 1e6, -1e6};
  CutAlgorithms::PlaceManyMarks(kD, 0, 10, page, box, page, hits, all);
  ASSERT_EQ(all.size(), 4u);  // every candidate, when no quantity is asked
  CutAlgorithms::PlaceManyMarks(kD, 2, 10, page, box, page, hits, marks);
  ASSERT_EQ(marks.size(), 2u);
  EXPECT_EQ(marks[0].h, centre(2, 4).h);
  EXPECT_EQ(marks[0].v, centre(2, 4).v);
  EXPECT_EQ(marks[1].h, centre(36, 38).h);
  EXPECT_EQ(marks[1].v, centre(36, 38).v);
}
