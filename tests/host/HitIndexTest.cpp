// The hit test through the spatial index answers as a plain walk of the art, and the cached bounds
// answer as a fresh measure, through every kind of change; hit answers live for one call.
#include <gtest/gtest.h>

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
#include "kerbix/ArtIndex.h"
#include "kerbix/Document.h"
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
