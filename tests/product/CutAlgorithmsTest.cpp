// The automatic placement of corner and orientation marks around the artwork.
#include <gtest/gtest.h>

#include <vector>

#include "CutAlgorithms.h"
#include "CutOption.h"
#include "CutRemarkController.h"
#include "FixtureDocument.h"
#include "RunningProduct.h"
#include "Utilities.h"
#include "kerbix/DocumentRecords.h"
#include "kerbix/Documents.h"

namespace {

using Points = std::vector<std::pair<double, double>>;

class FourMarks : public RunningProduct {
 protected:
  void SetUp() override {
    RunningProduct::SetUp();
    Start();
  }
  static Points Of(const std::vector<AIRealPoint>& points) {
    Points out;
    for (const AIRealPoint& p : points) out.emplace_back(p.h, p.v);
    return out;
  }
  const AIDoubleRect kWideArtboard{-1000, 1000, 1000, -1000};
};

void ExpectPoints(const Points& actual, const Points& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (size_t i = 0; i < actual.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(actual[i].first, expected[i].first, 1e-9);
    EXPECT_NEAR(actual[i].second, expected[i].second, 1e-9);
  }
}

TEST_F(FourMarks, SquareArtworkGetsTheOrientationMarkOnTheBottomLineFirst) {
  std::vector<AIRealPoint> points;
  int missing = -1;
  CutAlgorithms::PlaceFourMarks(20, 283.46, AIDoubleRect{0, 300, 300, 0}, kWideArtboard, points, missing);
  EXPECT_EQ(missing, 0);
  ExpectPoints(Of(points), {{-20 + 283.46, -20}, {-20, 320}, {320, 320}, {320, -20}, {-20, -20}});
}

TEST_F(FourMarks, OrientationMarkFollowsTheArtworksShape) {
  struct Case {
    const char* what;
    AIDoubleRect artwork;
    Points orientation;
  };
  const Case cases[] = {
      // W = 60: too narrow for the bottom; H - m = 156.54.
      {"narrow and tall", {0, 400, 20, 0}, {{40, -20 + 283.46}}},
      // H = 260 < m + 2d: the middle of the right side.
      {"narrow, tall but short of m", {0, 220, 20, 0}, {{40, 110}}},
      // W = 100 > 4d: the middle of the bottom side.
      {"wide short of m", {0, 20, 60, 0}, {{30, -20}}},
      {"narrow and short", {0, 20, 20, 0}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<AIRealPoint> points;
    int missing = -1;
    CutAlgorithms::PlaceFourMarks(20, 283.46, c.artwork, kWideArtboard, points, missing);
    EXPECT_EQ(missing, 0);
    ASSERT_EQ(points.size(), 4 + c.orientation.size());
    ExpectPoints(Of(std::vector<AIRealPoint>(points.begin(), points.begin() + c.orientation.size())), c.orientation);
  }
}

TEST_F(FourMarks, CornersLeavingTheArtboardAreCountedTheOrientationMarkIsNot) {
  std::vector<AIRealPoint> points;
  int missing = -1;
  // The artboard ends at the artwork: no mark has room.
  CutAlgorithms::PlaceFourMarks(20, 283.46, AIDoubleRect{0, 300, 300, 0}, AIDoubleRect{0, 300, 300, 0}, points,
                                missing);
  EXPECT_TRUE(points.empty());
  EXPECT_EQ(missing, 4);
  // Room on the left and below only: the bottom-left corner and the orientation mark.
  points.clear();
  CutAlgorithms::PlaceFourMarks(20, 283.46, AIDoubleRect{0, 300, 300, 0}, AIDoubleRect{-40, 300, 300, -40}, points,
                                missing);
  EXPECT_EQ(missing, 3);
  ExpectPoints(Of(points), {{263.46, -20}, {-20, -20}});
}

TEST_F(FourMarks, OrientationRulesAtTheirBoundaries) {
  // d = 20 and m = 256, so the sums are exact. The expanded rectangle is the artwork grown by d:
  // W = width + 40, H = height + 40, L = Bt = -20.
  struct Case {
    const char* what;
    AIDoubleRect artwork;
    Points orientation;
  };
  const Case cases[] = {
      // W = 296, W - m = 40 = 2d: on the bottom side at L + m = 236.
      {"W - m exactly 2d", {0, 20, 256, 0}, {{236, -20}}},
      // W = 295.5: W - m < 2d, W > 4d: the middle of the bottom side, (L + R) / 2 = 127.75.
      {"W - m just short of 2d", {0, 20, 255.5, 0}, {{127.75, -20}}},
      // W = 80.5 > 4d: the middle of the bottom side, 20.25.
      {"W just above 4d", {0, 20, 40.5, 0}, {{20.25, -20}}},
      // W = 80 = 4d, H = 60 <= W: none.
      {"W exactly 4d", {0, 20, 40, 0}, {}},
      // W = 60, H = 296 > W, H - m = 40 = 2d: on the right side at Bt + m = 236.
      {"H - m exactly 2d", {0, 256, 20, 0}, {{40, 236}}},
      // W = 60, H = 80.5 > 4d: the middle of the right side, (T + Bt) / 2 = 20.25.
      {"H just above 4d", {0, 40.5, 20, 0}, {{40, 20.25}}},
      // W = 60, H = 80 = 4d: none.
      {"H exactly 4d", {0, 40, 20, 0}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<AIRealPoint> points;
    int missing = -1;
    CutAlgorithms::PlaceFourMarks(20, 256, c.artwork, kWideArtboard, points, missing);
    EXPECT_EQ(missing, 0);
    ASSERT_EQ(points.size(), 4 + c.orientation.size());
    ExpectPoints(Of(std::vector<AIRealPoint>(points.begin(), points.begin() + c.orientation.size())), c.orientation);
  }
}

TEST_F(FourMarks, AMarkFitsWhenItsSquareOfHalfTheSizeEachWayTouchesTheArtboardEdge) {
  // Artwork 0..300 and d = 20: corners at -20 and 320, each square reaching 10 further.
  struct Case {
    AIDoubleRect artboard;
    int missing;
    Points corners;
  };
  const Case cases[] = {
      {{-30, 330, 330, -30}, 0, {{150, -20}, {-20, 320}, {320, 320}, {320, -20}, {-20, -20}}},
      // The left edge 0.5 inside: both left corners go.
      {{-29.5, 330, 330, -30}, 2, {{150, -20}, {320, 320}, {320, -20}}},
      // The top edge 0.5 inside: both top corners go.
      {{-30, 329.5, 330, -30}, 2, {{150, -20}, {320, -20}, {-20, -20}}},
      // The bottom edge 0.5 inside: the orientation mark goes unreported, the bottom corners count.
      {{-30, 330, 330, -29.5}, 2, {{-20, 320}, {320, 320}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.artboard.left * 1000 + c.artboard.top);
    std::vector<AIRealPoint> points;
    int missing = -1;
    // With m = 1000, W = 340 > 4d puts the orientation mark in the middle of the bottom side.
    CutAlgorithms::PlaceFourMarks(20, 1000, AIDoubleRect{0, 300, 300, 0}, c.artboard, points, missing);
    EXPECT_EQ(missing, c.missing);
    ExpectPoints(Of(points), c.corners);
  }
}

TEST_F(FourMarks, CornerActionReplacesEveryMarkAndManualActionKeepsThem) {
  ASSERT_EQ(Run("new 600 400"), "");
  _AIDocument* doc = host.Docs().Current();
  CutOption option;
  int missing = -1;
  // Without artwork there is nothing to place marks around.
  option.action = kRegmarkActionCorner;
  EXPECT_EQ(CutRemarkController::Instance()->GenerateMarks(option, missing), kNoArtworkBoundsErr);

  fixture::AddRect(doc->layers[0]->group, "Box", 100, 300, 400, 100);
  AIArtHandle group = Utilities::EnsureRegmarkLayer();
  ASSERT_NE(group, nullptr);
  ASSERT_EQ(CutRemarkController::Instance()->AddRegmark(option.getScaledAppearance(), AIRealPoint{5, 5}), kSPNoError);
  option.action = kRegmarkActionManual;
  EXPECT_EQ(CutRemarkController::Instance()->GenerateMarks(option, missing), kSPNoError);
  ASSERT_EQ(doc->layers.front()->title, "Regmark");
  EXPECT_EQ(doc->layers.front()->group->children.size(), 1u);

  option.action = kRegmarkActionCorner;
  EXPECT_EQ(CutRemarkController::Instance()->GenerateMarks(option, missing), kSPNoError);
  EXPECT_EQ(missing, 0);
  ASSERT_EQ(doc->layers.front()->title, "Regmark");
  const std::vector<_AIArt*>& marks = doc->layers.front()->group->children;
  ASSERT_EQ(marks.size(), 5u);  // the mark at (5, 5) went
  // Front to back: the last corner drawn is the bottom-left one.
  const double d = CutOption::GetOuterSize(option.getScaledAppearance());
  EXPECT_NEAR(marks[0]->segments[1].p.h, 100 - d, 1e-6);
  EXPECT_EQ(host.Violations(), 0) << FirstViolation();
}

}  // namespace

namespace {

class HostHits : public ProductDocument {
 protected:
  bool Hit(double x, double y) {
    CutAlgorithms::HostHitTester hits;
    return hits.Hit(AIRealPoint{static_cast<AIReal>(x), static_cast<AIReal>(y)});
  }
};

TEST_F(HostHits, FillsHitInsideStrokesNearTheOutlineHiddenLayersNever) {
  _AIArt* filled = fixture::AddRect(doc->layers[0]->group, "Filled", 100, 300, 200, 200);
  filled->style = AIPathStyle{};
  filled->style.fillPaint = true;
  _AIArt* stroked = fixture::AddRect(doc->layers[0]->group, "Stroked", 300, 300, 400, 200);
  stroked->style = AIPathStyle{};
  stroked->style.strokePaint = true;
  stroked->style.stroke.width = 4;
  struct Case {
    double x, y;
    bool hit;
  };
  const Case cases[] = {
      {150, 250, true},  {99, 250, false},   // the filled square and just beside it
      {350, 250, false},                     // an unfilled inside
      {302.9, 250, true}, {297.1, 250, true}, {303.2, 250, false},  // half the stroke plus 1
      {500, 350, false},
  };
  for (const Case& c : cases) EXPECT_EQ(Hit(c.x, c.y), c.hit) << c.x << ", " << c.y;
  doc->layers[0]->visible = false;
  EXPECT_FALSE(Hit(150, 250));
  EXPECT_EQ(host.Violations(), 0) << FirstViolation();
}

}  // namespace

namespace {

TEST_F(HostHits, AutomaticActionSpreadsMarksAroundTheArtworkAndZoomsOnlyWhenNeeded) {
  fixture::AddRect(doc->layers[0]->group, "Box", 200, 250, 400, 150)->style.fillPaint = true;
  doc->view->center = AIRealPoint{300, 200};
  doc->view->zoom = 1;
  CutOption option;
  option.action = kRegmarkActionAuto;
  option.quantity = 4;
  int missing = -1;
  ASSERT_EQ(CutRemarkController::Instance()->GenerateMarks(option, missing), kSPNoError);
  EXPECT_EQ(missing, 0);
  ASSERT_EQ(doc->layers.front()->title, "Regmark");
  const std::vector<_AIArt*>& marks = doc->layers.front()->group->children;
  EXPECT_GE(marks.size(), 2u);
  for (const _AIArt* mark : marks) {
    const AIRealPoint& right = mark->segments[0].p;  // a radius right of the centre
    const bool onBox = right.h > 200 && right.h - 2 * 8.5 < 400 && right.v > 150 && right.v < 250;
    EXPECT_FALSE(onBox) << right.h << ", " << right.v;
  }
  // The artwork was in the window.
  EXPECT_EQ(doc->view->zoom, 1);
  EXPECT_EQ(doc->view->center.h, 300);

  // Zoomed in on a corner, the window is centred on the artwork and zoomed out to show it.
  doc->view->center = AIRealPoint{0, 0};
  doc->view->zoom = 8;
  ASSERT_EQ(CutRemarkController::Instance()->GenerateMarks(option, missing), kSPNoError);
  EXPECT_EQ(doc->view->center.h, 300);
  EXPECT_EQ(doc->view->center.v, 200);
  EXPECT_LT(doc->view->zoom, 8);
  EXPECT_EQ(host.Violations(), 0) << FirstViolation();
}

}  // namespace
