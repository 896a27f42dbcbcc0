// Marks spread over the free space around the artwork, found with a hit tester that stands for
// the host's.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "CutAlgorithms.h"

namespace {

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

TEST(ManyMarks, MarksLieInFreeSpaceApartAndMoreAreAskedMoreArePlaced) {
  const AIDoubleRect art{100, 300, 300, 100}, page{-200, 600, 600, -200};
  size_t previous = 0;
  for (long n : {2L, 8L}) {
    SCOPED_TRACE(n);
    RectangleArt hits;
    hits.art = art;
    std::vector<AIRealPoint> marks;
    CutAlgorithms::PlaceManyMarks(kD, n, 1, page, art, hits, marks);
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
  CutAlgorithms::PlaceManyMarks(kD, 2, 1, page, art, hits, marks);
  EXPECT_EQ(marks.size(), 4u);
}

TEST(ManyMarks, TheInsideOfARingOfArtIsNeverTestedNorMarked) {
  RectangleArt hits;
  hits.art = {0, 400, 400, 0};
  hits.hole = 60;  // a free square of 280 points inside
  std::vector<AIRealPoint> marks;
  CutAlgorithms::PlaceManyMarks(kD, 20, 1, AIDoubleRect{-300, 700, 700, -300}, hits.art, hits, marks);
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

TEST(ManyMarks, ASingleFreePositionIsUsedWhateverTheQuantity) {
  // Cells of 22.24 points from -34: only the cell centred at (10.5, 10.5) is free with its
  // neighbours.
  for (long n : {2L, 20L}) {
    SCOPED_TRACE(n);
    Pocket hits;
    hits.size = 60;
    std::vector<AIRealPoint> marks;
    const AIDoubleRect page{0, 600, 600, 0};
    CutAlgorithms::PlaceManyMarks(kD, n, 1, page, page, hits, marks);
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_NEAR(marks[0].h, 10.48, 0.01);
    EXPECT_NEAR(marks[0].v, 10.48, 0.01);
  }
}

TEST(ManyMarks, DegenerateSizesAndQuantitiesPlaceWhatTheyCan) {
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
    CutAlgorithms::PlaceManyMarks(c.d, c.n, 1, c.page, hits.art, hits, marks);
    for (const AIRealPoint& p : marks) {
      EXPECT_TRUE(std::isfinite(p.h) && std::isfinite(p.v));
      EXPECT_FALSE(Inside(p, hits.art));
    }
  }
}

TEST(ManyMarks, TheViewChangesOnlyWhenTheArtworkIsNotWhollyInIt) {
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
