// The register-mark tools and generators on documents of the stand-in host: the marks' geometry
// and paint, where a click puts the mark, and what a locked mark layer does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AIDocumentTypes.h"
#include "CutOption.h"
#include "CutPlugin.h"
#include "CutRemarkController.h"
#include "CutTool.h"
#include "RegmarkGenerator.h"
#include "RunningProduct.h"
#include "ShownMessages.h"
#include "Utilities.h"
#include "kerbix/DocumentRecords.h"
#include "kerbix/Preferences.h"
#include "kerbix/ToolPanel.h"

namespace {

// Draws register marks and reads the resulting art records back from the document. Marks arrive by
// two routes: Add calls the remark controller directly and hands back its error code, while Choose
// and Click drive a tool through the host's tool panel, so the tool's own colours, the preferences
// and the cursor offset come into play. Both routes end in the "Regmark" layer, which Marks lists
// with the newest mark first, so index 0 is the mark just drawn. Every test begins on a new
// document that has no such layer yet.
class RegmarkTools : public ProductDocument {
 protected:
  // Looked up afresh on each call, because the layer appears only once a mark is added or
  // EnsureRegmarkLayer runs. Until then the result is null, which the test of other shapes relies
  // on.
  _AILayer* RegmarkLayer() const {
    for (_AILayer* layer : doc->layers)
      if (layer->title == "Regmark") return layer;
    return nullptr;
  }
  // The marks of the "Regmark" layer, front to back; the test fails without the layer.
  std::vector<_AIArt*> Marks() const {
    _AILayer* layer = RegmarkLayer();
    // EXPECT and not ASSERT, since a gtest ASSERT needs a function that returns void. The empty
    // list then lets the caller fail on its own size check.
    EXPECT_NE(layer, nullptr);
    // A copy of the list: marks added later show up only in another call.
    return layer ? layer->group->children : std::vector<_AIArt*>{};
  }
  // The size is fixed at kDefaultSize so that the tests can derive every coordinate from it. For a
  // round mark the fill paints the disc and the stroke its rim; for a cross the stroke paints the
  // arms and the fill the square behind them.
  static RegmarkAppearance Appearance(RegmarkShape shape, double weight, AIColor fill, AIColor stroke) {
    RegmarkAppearance appearance;
    appearance.shape = shape;
    appearance.size = CutOption::kDefaultSize;
    appearance.strokeWeight = weight;
    appearance.fill = fill;
    appearance.stroke = stroke;
    return appearance;
  }
  AIErr Add(const RegmarkAppearance& appearance, double x, double y) {
    // The casts are needed because brace initialisation refuses a narrowing conversion.
    return CutRemarkController::Instance()->AddRegmark(appearance, AIRealPoint{static_cast<AIReal>(x), static_cast<AIReal>(y)});
  }
  static bool SameColour(const AIColor& a, const AIColor& b) {
    if (a.kind != b.kind) return false;
    // Outside four-colour paint only the kind counts: two "no colour" values are equal, but so
    // would be two different spot colours.
    if (a.kind != kFourColor) return true;
    return a.c.f.cyan == b.c.f.cyan && a.c.f.magenta == b.c.f.magenta && a.c.f.yellow == b.c.f.yellow &&
           a.c.f.black == b.c.f.black;
  }
  std::string Tool(RegmarkShape shape) const {
    return shape == kRegmarkCross ? CutPlugin::kCrossToolName : CutPlugin::kRoundToolName;
  }
  void Choose(RegmarkShape shape) {
    std::string error;
    // A failed ASSERT leaves this helper only; the calling test runs on.
    ASSERT_TRUE(host.Tools().Choose(Tool(shape), &error)) << error;
  }
  void Click(double x, double y) {
    std::string error;
    // Success means that the host delivered the click, not that a mark was drawn: on a hidden mark
    // layer this still passes and the product shows a message instead.
    ASSERT_TRUE(host.Tools().Click(AIRealPoint{static_cast<AIReal>(x), static_cast<AIReal>(y)}, &error)) << error;
  }

};

void ExpectPoint(const AIRealPoint& p, double x, double y) {
  // The round mark's expected numbers are written to six decimals, so they may be off by half of
  // the last one, 5e-7.
  EXPECT_NEAR(p.h, x, 5e-7);
  EXPECT_NEAR(p.v, y, 5e-7);
}

TEST_F(RegmarkTools, RoundMarkIsACircleOfFourSmoothAnchorsCounterClockwiseFromTheRight) {
  ASSERT_EQ(Add(Appearance(kRegmarkRound, 0, RegmarkBlack(), RegmarkNoColor()), 100, 100), kSPNoError);
  std::vector<_AIArt*> marks = Marks();
  ASSERT_EQ(marks.size(), 1u);
  const _AIArt* mark = marks[0];
  EXPECT_EQ(mark->type, kPathArt);
  EXPECT_EQ(mark->name, "Kerbix Regmark");
  EXPECT_TRUE(mark->closed);
  ASSERT_EQ(mark->segments.size(), 4u);
  // r is half of the default size and k the length of the curve handles, about 0.552 of r, the
  // usual ratio for a circle made of four Bezier segments.
  const double r = 8.503937, k = 4.696435;
  // Each row holds anchor, incoming handle and outgoing handle as x, y. At the right anchor the
  // path comes from below (100 - k) and leaves upwards (100 + k), which makes it counter-clockwise
  // with y up.
  const double expected[4][6] = {
      {100 + r, 100, 100 + r, 100 - k, 100 + r, 100 + k},
      {100, 100 + r, 100 + k, 100 + r, 100 - k, 100 + r},
      {100 - r, 100, 100 - r, 100 + k, 100 - r, 100 - k},
      {100, 100 - r, 100 - k, 100 - r, 100 + k, 100 - r},
  };
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const AIPathSegment& s = mark->segments[i];
    ExpectPoint(s.p, expected[i][0], expected[i][1]);
    ExpectPoint(s.in, expected[i][2], expected[i][3]);
    ExpectPoint(s.out, expected[i][4], expected[i][5]);
    EXPECT_FALSE(s.corner);
  }
  EXPECT_TRUE(mark->style.fillPaint);
  EXPECT_TRUE(mark->style.fill.overprint);
  EXPECT_TRUE(SameColour(mark->style.fill.color, RegmarkBlack()));
  EXPECT_FALSE(mark->style.strokePaint);
  EXPECT_EQ(host.Violations(), 0) << FirstViolation();
}

// Arms without a square behind them need no group, so the mark itself is the compound path and the
// twelve-cornered outline its one child.
TEST_F(RegmarkTools, CrossWithoutFillIsACompoundPathOfTheOutlineOnly) {
  const double w = CutOption::kDefaultStrokeWeight;
  ASSERT_EQ(Add(Appearance(kRegmarkCross, w, RegmarkNoColor(), RegmarkBlack()), 50, 60), kSPNoError);
  std::vector<_AIArt*> marks = Marks();
  ASSERT_EQ(marks.size(), 1u);
  const _AIArt* mark = marks[0];
  EXPECT_EQ(mark->type, kCompoundPathArt);
  EXPECT_EQ(mark->name, "Kerbix Regmark");
  ASSERT_EQ(mark->children.size(), 1u);
  const _AIArt* outline = mark->children[0];
  ASSERT_EQ(outline->segments.size(), 12u);
  EXPECT_TRUE(outline->closed);
  // a is the reach of an arm from the centre and b half its width. The corners run
  // counter-clockwise from the lower corner of the left arm's end, and the inner corners are those
  // at plus or minus b in both directions.
  const double a = CutOption::kDefaultSize / 2, b = w / 2;
  const double expected[12][2] = {{-a, -b}, {-b, -b}, {-b, -a}, {b, -a}, {b, -b}, {a, -b},
                                  {a, b},   {b, b},   {b, a},   {-b, a}, {-b, b}, {-a, b}};
  for (int i = 0; i < 12; ++i) {
    SCOPED_TRACE(i);
    ExpectPoint(outline->segments[i].p, 50 + expected[i][0], 60 + expected[i][1]);
    EXPECT_TRUE(outline->segments[i].corner);
  }
  // The arms are painted as a fill in the stroke colour.
  EXPECT_TRUE(outline->style.fillPaint || mark->style.fillPaint);
  // The paint may sit on the outline or on the compound path around it; either is accepted, and
  // the colour is then read from the one that has it.
  const AIPathStyle& style = outline->style.fillPaint ? outline->style : mark->style;
  EXPECT_TRUE(SameColour(style.fill.color, RegmarkBlack()));
  EXPECT_FALSE(style.strokePaint);
  EXPECT_EQ(host.Violations(), 0) << FirstViolation();
}

TEST_F(RegmarkTools, CrossWithFillIsAGroupWithTheSquareBelowTheOutline) {
  const double w = 2;
  // A stroke colour unlike the black fill, so that swapping the two paints would fail the checks
  // below.
  AIColor red = RegmarkBlack();
  red.c.f.black = 0;
  red.c.f.magenta = 1;
  ASSERT_EQ(Add(Appearance(kRegmarkCross, w, RegmarkBlack(), red), 0, 0), kSPNoError);
  std::vector<_AIArt*> marks = Marks();
  ASSERT_EQ(marks.size(), 1u);
  const _AIArt* mark = marks[0];
  EXPECT_EQ(mark->type, kGroupArt);
  EXPECT_EQ(mark->name, "Kerbix Regmark");
  ASSERT_EQ(mark->children.size(), 2u);
  const _AIArt* outline = mark->children[0];  // front
  const _AIArt* square = mark->children[1];
  EXPECT_EQ(outline->segments.size(), 12u);
  ASSERT_EQ(square->segments.size(), 4u);
  // The square reaches one stroke weight beyond the arm tips: 2 + 8.503937 = 10.503937 from the
  // centre.
  const double h = w + CutOption::kDefaultSize / 2;
  ExpectPoint(square->segments[0].p, -h, -h);
  ExpectPoint(square->segments[1].p, h, -h);
  ExpectPoint(square->segments[2].p, h, h);
  ExpectPoint(square->segments[3].p, -h, h);
  EXPECT_TRUE(square->closed);
  EXPECT_TRUE(square->style.fillPaint);
  EXPECT_TRUE(SameColour(square->style.fill.color, RegmarkBlack()));
  EXPECT_FALSE(square->style.strokePaint);
  EXPECT_TRUE(outline->style.fillPaint);
  EXPECT_TRUE(SameColour(outline->style.fill.color, red));
  EXPECT_EQ(host.Violations(), 0) << FirstViolation();
}

TEST_F(RegmarkTools, ThinOrColourlessStrokesAreNotPainted) {
  struct Case {
    double weight;
    bool strokeColour;
    bool painted;
  };
  // A weight must exceed 0.0001 to be painted: 0.0001 itself is not, 0.00011 is. Without a colour
  // even a weight of 1 paints nothing.
  const Case cases[] = {{0.0001, true, false}, {1, false, false}, {0.00011, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.weight);
    ASSERT_EQ(Run("select-none"), "");
    AIColor stroke = c.strokeColour ? RegmarkBlack() : RegmarkNoColor();
    ASSERT_EQ(Add(Appearance(kRegmarkRound, c.weight, RegmarkBlack(), stroke), 10, 10), kSPNoError);
    // Marks of earlier cases stay in the layer; the new one is in front of them.
    const _AIArt* round = Marks()[0];
    EXPECT_EQ(round->style.strokePaint != 0, c.painted);
    if (c.painted) {
      EXPECT_NEAR(round->style.stroke.width, c.weight, 1e-9);
      EXPECT_TRUE(round->style.stroke.overprint);
    }
    ASSERT_EQ(Add(Appearance(kRegmarkCross, c.weight, RegmarkNoColor(), stroke), 10, 10), kSPNoError);
    const _AIArt* cross = Marks()[0];
    // An unpainted cross still gets its outline path, only without paint.
    ASSERT_EQ(cross->children.size(), 1u);
    const bool outlinePainted = cross->children[0]->style.fillPaint || cross->style.fillPaint;
    EXPECT_EQ(outlinePainted, c.painted);
  }
}

TEST_F(RegmarkTools, OtherShapesDrawNothing) {
  RegmarkAppearance appearance = Appearance(kRegmarkRound, 1, RegmarkBlack(), RegmarkNoColor());
  // A value that is neither round nor cross. It is no error, yet not even the mark layer is made
  // for it.
  appearance.shape = static_cast<RegmarkShape>(2);
  const std::vector<AIRealPoint> points{{1, 1}, {2, 2}};
  EXPECT_EQ(CutRemarkController::Instance()->AddRegmarks(appearance, points), kSPNoError);
  EXPECT_EQ(RegmarkLayer(), nullptr);
  appearance.shape = kRegmarkRound;
  EXPECT_EQ(CutRemarkController::Instance()->AddRegmarks(appearance, points), kSPNoError);
  std::vector<_AIArt*> marks = Marks();
  ASSERT_EQ(marks.size(), 2u);
  // Segment 1 is the top anchor, so the front mark is the one of the second point, (2, 2).
  ExpectPoint(marks[0]->segments[1].p, 2, 2 + CutOption::kDefaultSize / 2);  // the last is on top
}

TEST_F(RegmarkTools, AClickPlacesTheMarkAtThePointAndTheOtherToolGetsItsDefaultColours) {
  CutTool* round = plugin->GetCutTool(kRegmarkRound);
  CutTool* cross = plugin->GetCutTool(kRegmarkCross);
  ASSERT_NE(round, nullptr);
  ASSERT_NE(cross, nullptr);
  // Both tools start with colours that differ from their defaults, so a reset can be told from
  // colours that were left alone.
  AIColor magenta = RegmarkBlack();
  magenta.c.f.magenta = 1;
  cross->SetFillStrokeColor(magenta, magenta);
  round->SetFillStrokeColor(magenta, magenta);

  Choose(kRegmarkRound);
  Click(120, 80);
  std::vector<_AIArt*> marks = Marks();
  ASSERT_EQ(marks.size(), 1u);
  EXPECT_EQ(marks[0]->type, kPathArt);
  ExpectPoint(marks[0]->segments[0].p, 120 + CutOption::kDefaultSize / 2, 80);
  EXPECT_TRUE(SameColour(marks[0]->style.fill.color, magenta));  // the tool's own colours
  AIColor fill{}, stroke{};
  // Drawing with the round tool has put the cross tool back to no fill and black stroke, although
  // it was never chosen.
  cross->GetFillStrokeColor(fill, stroke);
  EXPECT_TRUE(SameColour(fill, RegmarkNoColor()));
  EXPECT_TRUE(SameColour(stroke, RegmarkBlack()));

  Choose(kRegmarkCross);
  Click(0, 0);
  // The same in the other direction: the round tool returns to black fill and no stroke.
  round->GetFillStrokeColor(fill, stroke);
  EXPECT_TRUE(SameColour(fill, RegmarkBlack()));
  EXPECT_TRUE(SameColour(stroke, RegmarkNoColor()));
  EXPECT_EQ(Marks().size(), 2u);
  EXPECT_EQ(host.Violations(), 0) << FirstViolation();
}

TEST_F(RegmarkTools, CrossClickWithAStoredStrokeWeightOfZeroDrawsArmsOneMillimetreWide) {
  // The shape is stored as its enumerator plus one.
  host.Prefs().Set("Kerbix", "Shape", int64_t{kRegmarkCross + 1});
  host.Prefs().Set("Kerbix", "StrokeWeight", 0.0);
  Choose(kRegmarkCross);
  Click(0, 0);
  std::vector<_AIArt*> marks = Marks();
  ASSERT_EQ(marks.size(), 1u);
  ASSERT_EQ(marks[0]->children.size(), 1u);
  // The second corner is an inner one at (-b, -b), so it shows half the arm width directly. A
  // weight of zero taken literally would put it on the centre.
  const AIPathSegment& second = marks[0]->children[0]->segments[1];
  ExpectPoint(second.p, -CutOption::kDefaultStrokeWeight / 2, -CutOption::kDefaultStrokeWeight / 2);
}

TEST_F(RegmarkTools, PreciseCursorsMoveTheMarkByTheOffsetOverTheZoom) {
  host.Prefs().Set("", "usePreciseCursors", int64_t{1});
  doc->view->zoom = 2;
  Choose(kRegmarkRound);
  std::string error;
  ASSERT_TRUE(host.Tools().MoveCursor(AIRealPoint{100, 100}, &error)) << error;
  EXPECT_EQ(host.Tools().CursorID(), 16224);
  // The info panel shows the pointer's own position, without the offset.
  EXPECT_EQ(host.Tools().InfoPanel().at(kInfoDocX), 100);
  EXPECT_EQ(host.Tools().InfoPanel().at(kInfoDocY), 100);
  // The centre lands on (99.875, 100.25): an offset of (-0.25, 0.5) divided by the zoom of 2 gives
  // (-0.125, 0.25).
  Click(100, 100);
  std::vector<_AIArt*> marks = Marks();
  ASSERT_EQ(marks.size(), 1u);
  // The rightmost anchor lies a radius right of the centre.
  ExpectPoint(marks[0]->segments[0].p, 99.875 + CutOption::kDefaultSize / 2, 100.25);

  host.Prefs().Set("", "usePreciseCursors", int64_t{0});
  Choose(kRegmarkCross);
  ASSERT_TRUE(host.Tools().MoveCursor(AIRealPoint{5, 5}, &error)) << error;
  EXPECT_EQ(host.Tools().CursorID(), 16223);
  EXPECT_EQ(plugin->GetCutTool(kRegmarkCross)->GetCursorOffset().h, 0);
  EXPECT_EQ(host.Violations(), 0) << FirstViolation();
}

TEST_F(RegmarkTools, ALockedOrHiddenMarkLayerGivesTheLayerMessageAndNoArt) {
  // Set up before the click, because the message dialog is modal and would otherwise wait for an
  // answer.
  ShownMessages user;
  // The layer has to exist before it can be locked or hidden.
  ASSERT_NE(Utilities::EnsureRegmarkLayer(), nullptr);
  for (int hidden = 0; hidden < 2; ++hidden) {
    SCOPED_TRACE(hidden);
    // One flag at a time: the first pass locks a visible layer, the second hides an unlocked one.
    RegmarkLayer()->editable = hidden != 0;
    RegmarkLayer()->visible = hidden == 0;
    AIErr err = Add(Appearance(kRegmarkRound, 1, RegmarkBlack(), RegmarkNoColor()), 10, 10);
    EXPECT_EQ(err, kAINotEditableError);
    EXPECT_STREQ(CutTool::AddRegmarkFailure(err), "Could not add regmarks because the regmark layer is locked or hidden.");
    EXPECT_EQ(Add(Appearance(kRegmarkCross, 1, RegmarkBlack(), RegmarkBlack()), 10, 10), kAINotEditableError);
    EXPECT_TRUE(Marks().empty());
  }
  Choose(kRegmarkRound);
  // The layer is still hidden from the last pass. Only this click brings up a message; the direct
  // calls above just return their error, so one message is expected in all.
  Click(10, 10);
  EXPECT_TRUE(Marks().empty());
  // The click's failure is shown to the user.
  EXPECT_EQ(user.Messages(),
            (std::vector<std::string>{"Could not add regmarks because the regmark layer is locked or hidden."}));
  // Other failures say what failed instead of blaming the layer.
  EXPECT_STRNE(CutTool::AddRegmarkFailure(kNoRegmarkGroupErr), CutTool::AddRegmarkFailure(kAINotEditableError));
  EXPECT_STRNE(CutTool::AddRegmarkFailure(kSPBadParameterError), CutTool::AddRegmarkFailure(kAINotEditableError));
}

}  // namespace
