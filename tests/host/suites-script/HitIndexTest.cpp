// The hit test through the spatial index answers as a plain walk of the art, and the cached bounds
// answer as a fresh measure, through every kind of change; hit answers live for one call.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "AIArt.h"
#include "AIHitTest.h"
#include "AILayer.h"
#include "AIPath.h"
#include "AIPathStyle.h"
#include "AcquireSuite.h"
#include "FixtureDocument.h"
#include "SuiteVersions.h"
#include "kerbix/ArtBounds.h"
#include "kerbix/ArtIndex.h"
#include "kerbix/ArtTree.h"
#include "kerbix/DocumentRecords.h"
#include "kerbix/Documents.h"
#include "kerbix/HitTest.h"
#include "kerbix/Host.h"

namespace {

using namespace kerbix_host;

std::string Name(const _AIArt* art) { return art ? ArtName(art) : "(none)"; }

class HitIndex : public ::testing::Test {
 protected:
  void SetUp() override {
    f = fixture::MakeFixture(host);
    // Fills as well as strokes, and a wide stroke, so that every rule is asked.
    for (const char* name : {"G1", "Inside", "SubPath"}) fixture::Find(f.doc, name)->style.fillPaint = true;
    _AIArt* compound = fixture::Find(f.doc, "Compound");
    compound->style.fillPaint = true;
    compound->style.evenodd = true;
    fixture::Find(f.doc, "G2")->style.stroke.width = 12;
    art = Suite<AIArtSuite>(host, kAIArtSuite);
    path = Suite<AIPathSuite>(host, kAIPathSuite);
    pathStyle = Suite<AIPathStyleSuite>(host, kAIPathStyleSuite);
    layers = Suite<AILayerSuite>(host, kAILayerSuite);
    hits = Suite<AIHitTestSuite>(host, kAIHitTestSuite);
    ASSERT_TRUE(art && path && pathStyle && layers && hits);
  }
  // Every point of a grid over the page, from the document and from two of its containers: the
  // index gives the walk's answer. Returns how many points hit something.
  int ExpectSameAnswers() {
    const std::vector<_AIArt*> roots = {nullptr, f.cut->group, fixture::Find(f.doc, "Compound")};
    int hitCount = 0;
    for (double x = -10; x <= 610; x += 4.5)
      for (double y = -10; y <= 410; y += 4.5) {
        const AIRealPoint p{static_cast<AIReal>(x), static_cast<AIReal>(y)};
        for (_AIArt* root : roots) {
          _AIArt* walked = HitByWalk(f.doc, root, p);
          _AIArt* indexed = HitByIndex(f.doc, root, p);
          if (walked != indexed) {
            ADD_FAILURE() << x << ", " << y << " from " << Name(root) << ": walk " << Name(walked) << ", index "
                          << Name(indexed);
            return hitCount;
          }
          if (!root && walked) ++hitCount;
        }
      }
    return hitCount;
  }
  _AIArt* HitAt(double x, double y) {
    return HitByIndex(f.doc, nullptr, AIRealPoint{static_cast<AIReal>(x), static_cast<AIReal>(y)});
  }
  void Move(_AIArt* a, double dx, double dy) {
    std::vector<AIPathSegment> segs = a->segments;
    for (AIPathSegment& s : segs)
      for (AIRealPoint* p : {&s.p, &s.in, &s.out}) {
        p->h += static_cast<AIReal>(dx);
        p->v += static_cast<AIReal>(dy);
      }
    ASSERT_EQ(path->SetPathSegments(a, 0, static_cast<int16_t>(segs.size()), segs.data()), kSPNoError);
  }

  Host host;
  fixture::Fixture f;
  const AIArtSuite* art = nullptr;
  const AIPathSuite* path = nullptr;
  const AIPathStyleSuite* pathStyle = nullptr;
  const AILayerSuite* layers = nullptr;
  const AIHitTestSuite* hits = nullptr;
};

TEST_F(HitIndex, AnswersAsAPlainWalkThroughMovingHidingDeletingAndAddingArt) {
  const int before = ExpectSameAnswers();
  EXPECT_GT(before, 100);
  EXPECT_EQ(Name(HitAt(25, 75)), "G1");
  EXPECT_EQ(Name(HitAt(130, 60)), "Compound");  // a part's hit is its compound path's
  EXPECT_EQ(Name(HitAt(425, 75)), "SubPath");
  const std::vector<std::pair<const char*, std::function<void()>>> changes = {
      {"move", [&] { Move(fixture::Find(f.doc, "G1"), 300, 200); }},
      {"move a compound part", [&] { Move(fixture::Find(f.doc, "Inner"), 15, 0); }},
      {"hide", [&] { ASSERT_EQ(art->SetArtUserAttr(fixture::Find(f.doc, "Inside"), kArtHidden, kArtHidden), 0); }},
      {"hide a layer", [&] { ASSERT_EQ(layers->SetLayerVisible(f.sub, false), 0); }},
      {"widen a stroke",
       [&] {
         AIPathStyle style = fixture::Find(f.doc, "Compound")->style;
         style.strokePaint = true;
         style.stroke.width = 30;
         ASSERT_EQ(pathStyle->SetPathStyle(fixture::Find(f.doc, "Compound"), &style), 0);
       }},
      {"delete", [&] { ASSERT_EQ(art->DisposeArt(fixture::Find(f.doc, "G2")), 0); }},
      {"reorder", [&] { ASSERT_EQ(art->ReorderArt(fixture::Find(f.doc, "Frame"), kPlaceAboveAll, nullptr), 0); }},
      {"add",
       [&] {
         AIArtHandle added = nullptr;
         ASSERT_EQ(art->NewArt(kPathArt, kPlaceInsideOnTop, f.cut->group, &added), 0);
         const AIPathSegment segs[] = {{{500, 300}, {500, 300}, {500, 300}, true},
                                       {{560, 300}, {560, 300}, {560, 300}, true},
                                       {{560, 240}, {560, 240}, {560, 240}, true}};
         ASSERT_EQ(path->SetPathSegments(added, 0, 3, segs), 0);
         ASSERT_EQ(path->SetPathClosed(added, true), 0);
         AIPathStyle style = added->style;
         style.fillPaint = true;
         ASSERT_EQ(pathStyle->SetPathStyle(added, &style), 0);
         added->name = "Added";
       }},
  };
  for (const auto& [what, change] : changes) {
    SCOPED_TRACE(what);
    change();
    ExpectSameAnswers();
  }
  // The changes show: the moved square at its new place only, the new triangle, the hidden art gone.
  EXPECT_EQ(Name(HitAt(325, 275)), "G1");
  EXPECT_EQ(Name(HitAt(25, 75)), "(none)");
  EXPECT_EQ(Name(HitAt(550, 290)), "Added");
  EXPECT_EQ(Name(HitAt(425, 75)), "(none)");  // SubPath, on the hidden sublayer
  EXPECT_EQ(host.Violations(), 0);
}

// Each kind of change, then the cached bounds of every art of the layers against a fresh measure
// (a matrix is never cached).
TEST_F(HitIndex, CachedBoundsFollowEveryKindOfChange) {
  const AIRealMatrix identity{1, 0, 0, 1, 0, 0};
  const int32_t flagSets[] = {0, kNoHiddenArt | kStrokeBounds, kControlBounds, kNoHiddenArt | kNoGuides};
  auto expectFresh = [&] {
    for (_AIArt* a : AllArt(f.doc))
      for (int32_t flags : flagSets) {
        const AIRealRect cached = ArtBounds(a, nullptr, flags), fresh = ArtBounds(a, &identity, flags);
        EXPECT_TRUE(cached.left == fresh.left && cached.top == fresh.top && cached.right == fresh.right &&
                    cached.bottom == fresh.bottom)
            << Name(a) << " flags " << flags << ": " << cached.left << " " << cached.top << " " << cached.right
            << " " << cached.bottom << " against " << fresh.left << " " << fresh.top << " " << fresh.right << " "
            << fresh.bottom;
      }
  };
  const AIRealRect cutBefore = ArtBounds(f.cut->group, nullptr, kNoHiddenArt);
  const std::vector<std::pair<const char*, std::function<void()>>> changes = {
      {"move", [&] { Move(fixture::Find(f.doc, "SubPath"), 100, 250); }},
      {"move a compound part", [&] { Move(fixture::Find(f.doc, "Outer"), -40, 0); }},
      {"stroke of a compound path",
       [&] {
         AIPathStyle style = fixture::Find(f.doc, "Compound")->style;
         style.strokePaint = true;
         style.stroke.width = 20;
         ASSERT_EQ(pathStyle->SetPathStyle(fixture::Find(f.doc, "Compound"), &style), 0);
       }},
      {"hide", [&] { ASSERT_EQ(art->SetArtUserAttr(fixture::Find(f.doc, "Inside"), kArtHidden, kArtHidden), 0); }},
      {"hide a sublayer", [&] { ASSERT_EQ(layers->SetLayerVisible(f.sub, false), 0); }},
      {"show it again", [&] { ASSERT_EQ(layers->SetLayerVisible(f.sub, true), 0); }},
      {"delete", [&] { ASSERT_EQ(art->DisposeArt(fixture::Find(f.doc, "G1")), 0); }},
      {"reorder into another layer",
       [&] { ASSERT_EQ(art->ReorderArt(fixture::Find(f.doc, "Frame"), kPlaceInsideOnTop, f.cut->group), 0); }},
      {"duplicate", [&] {
         AIArtHandle copy = nullptr;
         ASSERT_EQ(art->DuplicateArt(fixture::Find(f.doc, "Compound"), kPlaceInsideOnTop, f.sub->group, &copy), 0);
         Move(copy->children.front(), 0, -300);
       }},
  };
  expectFresh();
  for (const auto& [what, change] : changes) {
    SCOPED_TRACE(what);
    for (_AIArt* a : AllArt(f.doc)) ArtBounds(a, nullptr, kNoHiddenArt | kStrokeBounds);  // all cached
    change();
    expectFresh();
  }
  const AIRealRect cutAfter = ArtBounds(f.cut->group, nullptr, kNoHiddenArt);
  EXPECT_NE(cutAfter.top, cutBefore.top);  // the frame came in
  EXPECT_EQ(host.Violations(), 0);
}

// A path's flattened outline is kept between hit tests: after each change of its segments or of
// its closing, a point of the old outline only misses and a point of the new one hits.
TEST_F(HitIndex, AKeptOutlineIsNeverUsedOnceThePathChanges) {
  AIArtHandle added = nullptr;
  ASSERT_EQ(art->NewArt(kPathArt, kPlaceInsideOnTop, f.cut->group, &added), 0);
  added->name = "Added";
  const AIPathSegment square[] = {{{500, 300}, {500, 300}, {500, 300}, true},
                                  {{560, 300}, {560, 300}, {560, 300}, true},
                                  {{560, 240}, {560, 240}, {560, 240}, true},
                                  {{500, 240}, {500, 240}, {500, 240}, true}};
  ASSERT_EQ(path->SetPathSegments(added, 0, 4, square), 0);
  ASSERT_EQ(path->SetPathClosed(added, true), 0);
  AIPathStyle style = added->style;
  style.fillPaint = true;
  style.strokePaint = false;
  ASSERT_EQ(pathStyle->SetPathStyle(added, &style), 0);
  struct Case {
    const char* what;
    std::function<void()> change;
    AIRealPoint hits, misses;
  };
  const Case cases[] = {
      {"the square as made", [] {}, {530, 270}, {530, 170}},
      // 100 points down: 500..560 by 140..200.
      {"moved", [&] { Move(added, 0, -100); }, {530, 170}, {530, 270}},
      // Three anchors left: (500, 200), (560, 200), (560, 140), the side from the last to the first
      // runs where v = 700 - h.
      {"an anchor fewer", [&] { ASSERT_EQ(path->SetPathSegmentCount(added, 3), 0); }, {550, 190}, {510, 150}},
      {"stroked, not filled",
       [&] {
         AIPathStyle stroked = added->style;
         stroked.fillPaint = false;
         stroked.strokePaint = true;
         stroked.stroke.width = 4;
         ASSERT_EQ(pathStyle->SetPathStyle(added, &stroked), 0);
       },
       {530, 170},  // on the closing side
       {550, 190}},
      {"opened", [&] { ASSERT_EQ(path->SetPathClosed(added, false), 0); }, {560, 170}, {530, 170}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.change();
    for (int twice = 0; twice < 2; ++twice) {  // the second asks the kept outline
      EXPECT_EQ(Name(HitByIndex(f.doc, nullptr, c.hits)), "Added");
      EXPECT_EQ(Name(HitByWalk(f.doc, nullptr, c.hits)), "Added");
      EXPECT_EQ(Name(HitByIndex(f.doc, nullptr, c.misses)), "(none)");
      EXPECT_EQ(Name(HitByWalk(f.doc, nullptr, c.misses)), "(none)");
    }
  }
  EXPECT_EQ(host.Violations(), 0);
}

// A comb of 100 teeth, 403 corners: a base from (700, 300) to (1100, 305), tooth t over h from
// 700 + 4t to 702 + 4t up to v 315, a gap of 2 after each. Its anchors run along the bottom, back
// along the teeth and end at (700, 305): the left side of the base is the closing side. With
// twice, the anchors run round it twice.
std::vector<AIPathSegment> Comb(bool twice = false) {
  std::vector<AIRealPoint> corners = {{700, 300}, {1100, 300}, {1100, 305}};
  for (int t = 99; t >= 0; --t) {
    const AIReal h = 700 + 4 * t;
    corners.insert(corners.end(), {{h + 2, 305}, {h + 2, 315}, {h, 315}, {h, 305}});
  }
  std::vector<AIPathSegment> out;
  for (int round = 0; round < (twice ? 2 : 1); ++round)
    for (const AIRealPoint& c : corners) out.push_back({c, c, c, true});
  return out;
}

// A wobbly blob of 60 smooth anchors round (800, 150), its handles a sixth of the way to the
// neighbours: each segment a curve, cut into chords.
std::vector<AIPathSegment> Blob() {
  const int n = 60;
  auto at = [&](int i) {
    const double a = 2 * M_PI * i / n, r = 60 + 15 * std::sin(5 * a) + 4 * std::sin(23 * a);
    return std::pair{800 + r * std::cos(a), 150 + r * std::sin(a)};
  };
  std::vector<AIPathSegment> out;
  for (int i = 0; i < n; ++i) {
    const auto [h, v] = at(i);
    const auto [h0, v0] = at(i - 1);
    const auto [h1, v1] = at(i + 1);
    const double th = (h1 - h0) / 6, tv = (v1 - v0) / 6;
    out.push_back({{static_cast<AIReal>(h), static_cast<AIReal>(v)},
                   {static_cast<AIReal>(h - th), static_cast<AIReal>(v - tv)},
                   {static_cast<AIReal>(h + th), static_cast<AIReal>(v + tv)},
                   false});
  }
  return out;
}

AIPathStyle Style(bool fill, bool evenodd, bool stroke, double width) {
  AIPathStyle style{};
  style.fillPaint = fill;
  style.evenodd = evenodd;
  style.strokePaint = stroke;
  style.stroke.width = static_cast<AIReal>(width);
  return style;
}

constexpr std::pair<double, double> kDirections[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {0.6, 0.8}, {-0.8, -0.6}};

class LongOutline : public HitIndex {
 protected:
  _AIArt* Add(const std::vector<AIPathSegment>& segs, bool closed) {
    AIArtHandle added = nullptr;
    EXPECT_EQ(art->NewArt(kPathArt, kPlaceInsideOnTop, f.cut->group, &added), 0);
    EXPECT_EQ(path->SetPathSegments(added, 0, static_cast<int16_t>(segs.size()), segs.data()), 0);
    EXPECT_EQ(path->SetPathClosed(added, closed), 0);
    return added;
  }
  // Points all over the path's box and past it, and near every anchor by the reach and a little
  // less and more, each way: the lists of chords give the walk's answer for every style.
  void ExpectTheWalksAnswers(const _AIArt* a, const char* what) {
    const AIPathStyle styles[] = {Style(true, false, false, 0), Style(true, true, false, 0),
                                  Style(false, false, true, 0), Style(false, false, true, 3),
                                  Style(true, false, true, 12), Style(false, false, true, -6)};
    std::vector<AIRealPoint> points;
    double left = 1e9, right = -1e9, bottom = 1e9, top = -1e9;
    for (const AIPathSegment& s : a->segments) {
      left = std::min<double>(left, s.p.h), right = std::max<double>(right, s.p.h);
      bottom = std::min<double>(bottom, s.p.v), top = std::max<double>(top, s.p.v);
      for (double d : {0.0, 0.999, 1.0, 1.001, 2.5, 4.0, 7.0, 7.001})
        for (const auto& [dh, dv] : kDirections)
          points.push_back({static_cast<AIReal>(s.p.h + d * dh), static_cast<AIReal>(s.p.v + d * dv)});
    }
    const double across = std::max(0.37, (right - left + 24) / 100), down = std::max(0.53, (top - bottom + 24) / 100);
    for (double h = left - 12; h <= right + 12; h += across)
      for (double v = bottom - 12; v <= top + 12; v += down) points.push_back({static_cast<AIReal>(h), static_cast<AIReal>(v)});
    int hits = 0, misses = 0;
    for (const AIPathStyle& style : styles)
      for (const AIRealPoint& p : points) {
        const bool walked = HitsPathByWalk(a, style, p);
        if (HitsPath(a, style, p) != walked) {
          ADD_FAILURE() << what << " at " << p.h << ", " << p.v << " (fill " << int{style.fillPaint} << " even-odd "
                        << int{style.evenodd} << " stroke " << int{style.strokePaint} << " width " << style.stroke.width
                        << "): walk " << walked;
          return;
        }
        ++(walked ? hits : misses);
      }
    EXPECT_GT(hits, 1000) << what;
    EXPECT_GT(misses, 1000) << what;
  }
};

TEST_F(LongOutline, AnswersAsAWalkOfEveryChord) {
  ExpectTheWalksAnswers(Add(Comb(), true), "closed comb");
  ExpectTheWalksAnswers(Add(Comb(), false), "open comb");
  ExpectTheWalksAnswers(Add(Comb(true), true), "comb twice round");
  ExpectTheWalksAnswers(Add(Blob(), true), "closed blob");
  ExpectTheWalksAnswers(Add(Blob(), false), "open blob");
}

// The comb's own answers, each plain from its corners: by the fill rule, on the outline, at the
// reach (half the width and a point) and just past it, at corners and across the closing side.
TEST_F(LongOutline, HitsByTheFillRuleAndWithinReachOfTheOutline) {
  _AIArt* closed = Add(Comb(), true);
  _AIArt* open = Add(Comb(), false);
  _AIArt* twice = Add(Comb(true), true);
  const AIPathStyle fill = Style(true, false, false, 0), evenodd = Style(true, true, false, 0);
  const AIPathStyle hairline = Style(false, false, true, 0), wide = Style(false, false, true, 4);
  struct Case {
    const char* what;
    const _AIArt* path;
    AIPathStyle style;
    AIRealPoint point;
    bool hits;
  };
  const Case cases[] = {
      {"in a tooth", closed, fill, {901, 310}, true},
      {"in a gap between teeth", closed, fill, {903, 310}, false},
      {"in the base", closed, fill, {900.5, 302.5}, true},
      {"below the base", closed, fill, {900, 297}, false},
      {"right of the comb", closed, fill, {1101, 302}, false},
      {"the open comb's base, closed for the fill", open, fill, {700.5, 302.5}, true},
      {"twice round, non-zero", twice, fill, {900.5, 302.5}, true},
      {"twice round, even-odd", twice, evenodd, {900.5, 302.5}, false},
      {"once round, even-odd", closed, evenodd, {900.5, 302.5}, true},
      {"a gap's middle, a point from both teeth", closed, hairline, {903, 310}, true},
      {"a tooth's middle, a point from both its sides", closed, hairline, {901, 310}, true},
      {"in the base, far from every side", closed, hairline, {900.5, 302.5}, false},
      {"a point above a tooth's top", closed, hairline, {901, 316}, true},
      {"just past a point above it", closed, hairline, {901, 316.001}, false},
      {"three above it, a wide stroke", closed, wide, {901, 318}, true},
      {"just past that", closed, wide, {901, 318.001}, false},
      {"on a corner", closed, hairline, {900, 315}, true},
      {"off a corner, inside the reach", closed, hairline, {899.3, 315.7}, true},
      {"off a corner, past the reach", closed, hairline, {899.29, 315.71}, false},
      {"beside the closing side", closed, hairline, {699.5, 302.5}, true},
      {"beside the open comb's gap there", open, hairline, {699.5, 302.5}, false},
      {"off the open comb's last anchor", open, hairline, {699.5, 305.5}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(HitsPath(c.path, c.style, c.point), c.hits);
    EXPECT_EQ(HitsPathByWalk(c.path, c.style, c.point), c.hits);
  }
}

// A long outline's lists go with its segments: moved, it answers at its new place only, and with
// corners taken off, for its new shape; each asked twice, the second from the kept lists.
TEST_F(LongOutline, AChangedOutlineAnswersForItsNewShape) {
  _AIArt* comb = Add(Comb(), true);
  comb->name = "Comb";
  AIPathStyle style = comb->style;
  style.fillPaint = true;
  style.strokePaint = false;
  ASSERT_EQ(pathStyle->SetPathStyle(comb, &style), 0);
  struct Case {
    const char* what;
    std::function<void()> change;
    AIRealPoint hits, misses;
  };
  const Case cases[] = {
      {"as made", [] {}, {901, 310}, {901, 290}},
      {"moved 20 down", [&] { Move(comb, 0, -20); }, {901, 290}, {901, 310}},
      // The corners of teeth 24 to 0 gone: the comb closes from tooth 25's last corner (800, 285)
      // straight back to (700, 280), where v = 280 + (h - 700) / 20.
      {"corners taken off", [&] { ASSERT_EQ(path->SetPathSegmentCount(comb, 303), 0); }, {790, 282}, {720, 283}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.change();
    for (int twice = 0; twice < 2; ++twice) {
      EXPECT_EQ(Name(HitByIndex(f.doc, nullptr, c.hits)), "Comb");
      EXPECT_EQ(Name(HitByIndex(f.doc, nullptr, c.misses)), "(none)");
    }
  }
  ExpectTheWalksAnswers(comb, "the changed comb");
  EXPECT_EQ(host.Violations(), 0);
}

TEST_F(HitIndex, AnswersAreFreedWhenReleasedOrAtTheEndOfTheMessage) {
  const AIRealPoint point{25, 75};
  AIHitRef first = nullptr;
  ASSERT_EQ(hits->HitTest(nullptr, &point, kAllHitRequest, &first), 0);
  EXPECT_TRUE(hits->IsHit(first));
  EXPECT_EQ(Name(hits->GetHitArt(first)), "G1");
  hits->Release(first);
  EXPECT_EQ(host.Docs().Hits().Live(), 0u);
  // A released answer is refused, and the next answer, in its slot, is not taken for it.
  AIHitRef second = nullptr;
  ASSERT_EQ(hits->HitTest(nullptr, &point, kAllHitRequest, &second), 0);
  EXPECT_NE(second, first);
  EXPECT_FALSE(hits->IsHit(first));
  ASSERT_EQ(host.Violations(), 1);
  EXPECT_NE(host.ViolationTexts().back().find("IsHit: hit result already released"), std::string::npos);
  EXPECT_TRUE(hits->IsHit(second));
  // Many calls reuse the slots.
  for (int i = 0; i < 1000; ++i) {
    AIHitRef hit = nullptr;
    ASSERT_EQ(hits->HitTest(nullptr, &point, kAllHitRequest, &hit), 0);
    hits->Release(hit);
  }
  EXPECT_EQ(host.Docs().Hits().Live(), 1u);
  // The end of a message frees what is left.
  host.Docs().Hits().ReleaseAll();
  EXPECT_EQ(host.Docs().Hits().Live(), 0u);
  EXPECT_EQ(hits->GetHitArt(second), nullptr);
  // Handles never given out, and null.
  int fake = 0;
  hits->Release(reinterpret_cast<AIHitRef>(&fake));
  EXPECT_FALSE(hits->IsHit(nullptr));
  ASSERT_EQ(host.Violations(), 4);
  EXPECT_NE(host.ViolationTexts()[2].find("Release: handle the host never gave out"), std::string::npos);
  EXPECT_NE(host.ViolationTexts()[3].find("IsHit: null handle"), std::string::npos);
}

}  // namespace
