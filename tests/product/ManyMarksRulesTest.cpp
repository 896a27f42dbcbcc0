// The rules of the automatic placement one at a time, each on a small grid built to show it, with
// the expected cells worked by hand.
//
// Most cases use one grid: d = 10, so cells have side s = 11; the page reaches far beyond the
// artwork (0, 0)-(121, 55), so lx = ly = (0 - 3s) - 2s = -55, ex = (121 + 3s) + 5s + 55 = 264 and
// ey = (55 + 3s) + 5s + 55 = 198; gx = 264 / 11 = 24, gy = 198 / 11 = 18, both steps exactly 11.
// Cell (i, j) is centred at (-55 + 11i, -55 + 11j), plus 5.5 in odd columns.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>
#include <vector>

#include "CutAlgorithms.h"
#include "RunningProduct.h"

namespace {

using Cell = std::pair<int, int>;
using Cells = std::vector<Cell>;

constexpr double kD = 10, kStep = 11;
const AIDoubleRect kFarPage{-1000, 1000, 1000, -1000};
const AIDoubleRect kArtwork{0, 55, 121, 0};
constexpr int kGx = 24, kGy = 18;

AIRealPoint Centre(int i, int j) { return AIRealPoint{-55 + kStep * i, -55 + kStep * j + (i % 2 ? kStep / 2 : 0)}; }

// Art everywhere but in the squares of the free cells: the grid's border (columns 0 and gx, rows 0
// and gy), the cells given, and the discs given, each the cells whose centres lie within 1.3 steps
// of a cell's (the cell and the six about it). Every point asked is kept.
struct CellArt : CutAlgorithms::HitTester {
  std::set<Cell> free;
  std::vector<AIRealPoint> probes;

  CellArt(const Cells& cells, const Cells& discs, bool border = true, int gx = kGx, int gy = kGy) {
    for (int i = 0; i <= gx; ++i)
      for (int j = 0; j <= gy; ++j) {
        if (border && (i == 0 || i == gx || j == 0 || j == gy)) free.insert({i, j});
        for (const Cell& d : discs) {
          const AIRealPoint a = Centre(i, j), b = Centre(d.first, d.second);
          if (std::hypot(a.h - b.h, a.v - b.v) <= 1.3 * kStep) free.insert({i, j});
        }
      }
    free.insert(cells.begin(), cells.end());
  }
  bool Hit(const AIRealPoint& p) override {
    probes.push_back(p);
    for (const Cell& c : free) {
      const AIRealPoint q = Centre(c.first, c.second);
      if (std::fabs(p.h - q.h) <= kStep / 2 + 1e-9 && std::fabs(p.v - q.v) <= kStep / 2 + 1e-9) return false;
    }
    return true;
  }
  // A cell's test starts at its centre.
  bool Tested(int i, int j) const {
    const AIRealPoint c = Centre(i, j);
    for (const AIRealPoint& p : probes)
      if (p.h == c.h && p.v == c.v) return true;
    return false;
  }
};

// Counts and records; hits everywhere or nowhere.
struct Everywhere : CutAlgorithms::HitTester {
  bool art = false;
  std::vector<AIRealPoint> probes;
  bool Hit(const AIRealPoint& p) override {
    probes.push_back(p);
    return art;
  }
};

class ManyMarkRules : public RunningProduct {
 protected:
  void SetUp() override {
    RunningProduct::SetUp();
    Start();
  }
  // The placement on the common grid, the marks' cells read back (none when a mark is not a centre).
  static Cells Place(CutAlgorithms::HitTester& hits, long n, double scale = 100,
                     const AIDoubleRect& artboard = kFarPage, const AIDoubleRect& artwork = kArtwork,
                     int gx = kGx, int gy = kGy) {
    std::vector<AIRealPoint> marks;
    CutAlgorithms::PlaceManyMarks(kD, n, scale, kFarPage, artwork, artboard, hits, marks);
    Cells cells;
    for (const AIRealPoint& m : marks) {
      Cell found{-1, -1};
      for (int i = 0; i <= gx; ++i)
        for (int j = 0; j <= gy; ++j)
          if (std::fabs(Centre(i, j).h - m.h) < 1e-9 && std::fabs(Centre(i, j).v - m.v) < 1e-9) found = {i, j};
      cells.push_back(found);
    }
    return cells;
  }
};

// A cell is first asked at its centre (the host's test of request code 7, pinned with the host's
// hit tests); only without a hit there come k x k samples of its square, k = trunc((s + 2) / 2) or
// 2 when that is below 3, column by column from the left, within a column from the bottom.
TEST_F(ManyMarkRules, ACellIsAskedAtItsCentreThenSampledColumnByColumnFromTheBottomLeft) {
  struct Case {
    double d;
    int k;  // by hand from s = 1.1 d
  };
  // s = 1.1: trunc(1.55) = 1, so 2; s = 2.2: trunc(2.1) = 2; s = 4.4: trunc(3.2) = 3; s = 11: 6.
  const Case cases[] = {{1, 2}, {2, 2}, {4, 3}, {10, 6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.d);
    Everywhere hits;
    std::vector<AIRealPoint> marks;
    const double s = 1.1 * c.d;
    CutAlgorithms::PlaceManyMarks(c.d, 4, 1, kFarPage, kArtwork, kFarPage, hits, marks);
    ASSERT_GT(hits.probes.size(), static_cast<size_t>(c.k * c.k + 1));
    // The first cell, (0, 0), is centred at (lx, ly) = (-5s, -5s), the artwork's corner pushed out.
    const AIRealPoint centre = hits.probes[0];
    EXPECT_NEAR(centre.h, -5 * s, 1e-9);
    EXPECT_NEAR(centre.v, -5 * s, 1e-9);
    for (int a = 0; a < c.k; ++a)
      for (int b = 0; b < c.k; ++b) {
        const AIRealPoint& p = hits.probes[1 + a * c.k + b];
        EXPECT_NEAR(p.h, centre.h - s / 2 + a * s / (c.k - 1), 1e-9) << a << "," << b;
        EXPECT_NEAR(p.v, centre.v - s / 2 + b * s / (c.k - 1), 1e-9) << a << "," << b;
      }
    // Then the next cell of column 0, one row up, at its centre.
    const AIRealPoint& next = hits.probes[1 + c.k * c.k];
    EXPECT_NEAR(next.h, centre.h, 1e-9);
    EXPECT_GT(next.v, centre.v + s / 2);
  }
}

// With art everywhere the border cells are each asked once, at the centre, and nothing spreads:
// columns 0 and gx whole, the inner columns in rows 0 and gy only.
TEST_F(ManyMarkRules, TheBorderPassAsksColumnsZeroAndGxWholeAndRowsZeroAndGyOfTheOthers) {
  Everywhere hits;
  hits.art = true;
  EXPECT_TRUE(Place(hits, 4).empty());
  std::vector<AIRealPoint> expected;
  for (int i = 0; i <= kGx; ++i)
    for (int j = 0; j <= kGy; ++j)
      if (i == 0 || i == kGx || j == 0 || j == kGy) expected.push_back(Centre(i, j));
  ASSERT_EQ(hits.probes.size(), expected.size());  // 2 x 19 + 23 x 2 = 84
  auto order = [](const AIRealPoint& a, const AIRealPoint& b) { return a.h < b.h || (a.h == b.h && a.v < b.v); };
  std::sort(expected.begin(), expected.end(), order);
  std::sort(hits.probes.begin(), hits.probes.end(), order);
  for (size_t k = 0; k < expected.size(); ++k) {
    EXPECT_EQ(hits.probes[k].h, expected[k].h) << k;
    EXPECT_EQ(hits.probes[k].v, expected[k].v) << k;
  }
}

// Free space reached only through each of the four neighbours in turn, in the passes' unfavourable
// directions, from the free column 0: right along row 9 to (3, 9), up to (3, 11), right to (5, 11),
// down to (5, 7) and left to (3, 7). A pass runs left to right and bottom to top, so every step down
// or left needs a pass of its own: (5, 10) in the 2nd, (5, 7) in the 5th, (4, 7) in the 6th and
// (3, 7) in the 7th. The neighbours are those of the cell numbers, not of the stagger: (4, 3) shares
// an edge with (3, 2), the end of a corridor along row 2 ((3, 2) lies half a step higher), but its
// own four, (3, 3), (4, 2), (4, 4) and (5, 3), are art, so it is never asked though free.
TEST_F(ManyMarkRules, FreeSpaceSpreadsThroughTheFourNeighboursPassAfterPassUntilNothingIsLeft) {
  const Cells corridor = {{1, 9},  {2, 9}, {3, 9}, {3, 10}, {3, 11}, {4, 11}, {5, 11},
                          {5, 10}, {5, 9}, {5, 8}, {5, 7},  {4, 7},  {3, 7},  {1, 2},
                          {2, 2},  {3, 2}};
  Cells cells = corridor;
  cells.push_back({4, 3});
  CellArt hits(cells, {}, false);
  for (int j = 0; j <= kGy; ++j) hits.free.insert({0, j});
  Place(hits, 4);
  for (const Cell& c : corridor) EXPECT_TRUE(hits.Tested(c.first, c.second)) << c.first << "," << c.second;
  EXPECT_TRUE(hits.Tested(4, 2));  // art beside the corridor is asked, and found occupied
  EXPECT_FALSE(hits.Tested(4, 3));
  EXPECT_FALSE(hits.Tested(10, 10));
}

// The target grid: n columns when the grid is wider than high (ex / n > ey / n), else n rows; the
// other count m = trunc(n x (the other extent) / (this extent) + 0.5), or 2 when that is below 3.
// Each case's candidates (discs) lie where the count of buckets decides which are kept; the nearest
// to its bucket's target, among those of the bucket, is kept. The crowding distance is 4d = 40.
TEST_F(ManyMarkRules, TheTargetGridGivesNToTheLongerSideAndRoundsTheOther) {
  struct Case {
    const char* what;
    long n;
    AIDoubleRect artwork;
    int gx, gy;
    Cells discs, marks;
  };
  const Case cases[] = {
      // ex = 264 > ey = 198: 4 columns of 66 (targets x -55, 33, 121, 209), m = trunc(3 + 0.5) = 3
      // rows of 66. Along row 2 (y -33), x - lx = 22, 66, 154, 198, 242 fall in columns 0, 1, 2, 3,
      // 3; in column 3 (22, 2) at x 187 is nearer to 209 than (18, 2) at 143. With the counts the
      // other way round (4 rows, 5 columns of 52.8) each would have a bucket of its own.
      {"wide: n columns", 4, kArtwork, kGx, kGy,
       {{2, 2}, {6, 2}, {14, 2}, {18, 2}, {22, 2}}, {{2, 2}, {6, 2}, {14, 2}, {22, 2}}},
      // The same turned: artwork 55 wide and 121 high gives ex = 198, ey = 264, gx = 18, gy = 24.
      {"tall: n rows", 4, {0, 121, 55, 0}, 18, 24,
       {{2, 2}, {2, 6}, {2, 14}, {2, 18}, {2, 22}}, {{2, 2}, {2, 6}, {2, 14}, {2, 22}}},
      // n = 5: 5 columns, m = trunc(3.75 + 0.5) = 4 rows of 49.5 (targets y -55, 11, 77, 143): along
      // column 2, y - ly = 22, 66, 110, 154 fall in rows 0 to 3, one each. Without the rounding, 3
      // rows of 66 would put (2, 6) and (2, 10) together.
      {"m rounded", 5, kArtwork, kGx, kGy,
       {{2, 2}, {2, 6}, {2, 10}, {2, 14}}, {{2, 2}, {2, 6}, {2, 10}, {2, 14}}},
      // n = 3: m = trunc(2.25 + 0.5) = 2 rows of 99 (targets y -55, 143) and 3 columns of 88: (2, 2)
      // and (2, 8) (y - ly 22, 88) share row 0, where (2, 2) is nearer; (22, 2) is in column 2.
      {"m of 2 stays 2", 3, kArtwork, kGx, kGy,
       {{2, 2}, {2, 8}, {2, 14}, {22, 2}}, {{2, 2}, {2, 14}, {22, 2}}},
      // Artwork 220 wide: ex = 363 (gx = 33), ey = 198; n = 2 gives m = trunc(1.09 + 0.5) = 1, so 2
      // rows: each of the four candidates (two in column 0, two in column 1 from x - lx = 181.5) has
      // a bucket of its own. A single row would keep only the lower two.
      {"m of 1 becomes 2", 2, {0, 55, 220, 0}, 33, kGy,
       {{2, 2}, {2, 14}, {30, 2}, {30, 16}}, {{2, 2}, {2, 14}, {30, 2}, {30, 16}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CellArt hits({}, c.discs, true, c.gx, c.gy);
    EXPECT_EQ(Place(hits, c.n, 100, kFarPage, c.artwork, c.gx, c.gy), c.marks);
  }
}

// A candidate is kept only nearer to its bucket's target than the bucket's diagonal. With n = 2 the
// buckets are 132 x 99 and the top-right target is the grid's corner (209, 143); (12, 9) at (77, 44),
// reached along row 9, is its bucket's only candidate and lies exactly 132^2 + 99^2 from it: not
// below, so that bucket stays empty.
TEST_F(ManyMarkRules, ACandidateAsFarFromItsTargetAsTheBucketsDiagonalIsNotTaken) {
  Cells corridor;
  for (int i = 1; i <= 10; ++i) corridor.push_back({i, 9});
  CellArt hits(corridor, {{2, 2}, {2, 16}, {22, 2}, {12, 9}});
  const Cells expected = {{2, 2}, {2, 16}, {22, 2}};
  EXPECT_EQ(Place(hits, 2), expected);
}

// The crowding rule drops a mark whose |dx| + |dy| to an earlier one is below max(144 / scale, 4d);
// with two candidates both are kept before it. (2, 2) lies at (-33, -33).
TEST_F(ManyMarkRules, AMarkCloserThanTheCrowdingDistanceToAnEarlierOneIsDropped) {
  struct Case {
    double scale;  // the distance: 4d = 40 at scale 100, 144 / 3.2 = 45, 144 / 3.3 = 43.6
    Cell other;
    Cells cells;  // free cells that lead to it
    bool kept;
  };
  const Case cases[] = {
      {100, {6, 2}, {}, true},     // (11, -33): 44, not below 40
      {100, {5, 2}, {}, false},    // (0, -27.5): 33 + 5.5 = 38.5
      {3.2, {6, 2}, {}, false},    // 44 below 45
      {3.3, {6, 2}, {}, true},     // 44 above 43.6
      {144.0 / 44, {6, 2}, {}, true},  // exactly 44: not below
      {3.2, {5, 4}, {{5, 1}, {5, 2}}, true},  // (0, -5.5): 33 + 27.5 = 60.5, though only 43 straight
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scale * 100 + c.other.first * 10 + c.other.second);
    CellArt hits(c.cells, {{2, 2}, c.other});
    Cells expected = {{2, 2}};
    if (c.kept) expected.push_back(c.other);
    EXPECT_EQ(Place(hits, 2, c.scale), expected);
  }
}

// Only a mark whose square fits on the artboard can be chosen, before the buckets: (2, 2) at
// (-33, -33) is nearest to the lower-left target but leaves the artboard (0, 0)-(1000, 1000), so
// (6, 6) at (11, 11), reached along row 6, takes that bucket; the other three have one each.
TEST_F(ManyMarkRules, ACandidateWithoutRoomOnTheArtboardLeavesItsBucketToOneWithRoom) {
  const Cells corridor = {{1, 6}, {2, 6}, {3, 6}, {4, 6}};
  CellArt hits(corridor, {{2, 2}, {6, 6}, {6, 16}, {22, 6}, {22, 16}});
  const Cells expected = {{6, 6}, {6, 16}, {22, 6}, {22, 16}};
  EXPECT_EQ(Place(hits, 2, 100, AIDoubleRect{0, 1000, 1000, 0}), expected);
  // On an artboard with room for all, (2, 2) wins the bucket.
  CellArt again(corridor, {{2, 2}, {6, 6}, {6, 16}, {22, 6}, {22, 16}});
  const Cells all = {{2, 2}, {6, 16}, {22, 6}, {22, 16}};
  EXPECT_EQ(Place(again, 2), all);
}

// The odd columns lie half a step higher, so their candidates end a row earlier: rows 2 to gy - 2
// in the even columns, 2 to gy - 3 in the odd ones (gy = 18). Each case is one opening at the top,
// a disc reached from the free top row; its centre is free with its six neighbours and has art
// beyond (below it, and beside it two columns away), so only the row limit decides.
TEST_F(ManyMarkRules, TheOddColumnsCandidatesEndOneRowBelowTheEvenColumns) {
  struct Case {
    const char* what;
    Cell disc;
    Cells cells;  // further free cells that lead to it
    Cells marks;
  };
  const Case cases[] = {
      {"even column, row gy - 2", {12, 16}, {}, {{12, 16}}},
      {"odd column, row gy - 3", {11, 15}, {{11, 17}}, {{11, 15}}},
      {"odd column, row gy - 2", {11, 16}, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CellArt hits(c.cells, {c.disc});
    EXPECT_EQ(Place(hits, 4), c.marks);
    EXPECT_TRUE(hits.Tested(c.disc.first, c.disc.second));  // it was looked at, and found free
  }
}

}  // namespace
