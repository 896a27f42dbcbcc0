// What the host refuses from the plug-in's own calls: numbers that are not finite, symbols shown
// inside their own art; and what it keeps track of for it: the selection of each layer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "AIArt.h"
#include "AIDocumentList.h"
#include "AIDocumentView.h"
#include "AIHitTest.h"
#include "AILayer.h"
#include "AIPath.h"
#include "AIPathStyle.h"
#include "AISymbol.h"
#include "AcquireSuite.h"
#include "FixtureDocument.h"
#include "kerbix/ArtBounds.h"
#include "kerbix/ArtTree.h"
#include "kerbix/DocumentLimits.h"
#include "kerbix/DocumentRecords.h"
#include "kerbix/Documents.h"
#include "kerbix/Host.h"

namespace {

using namespace kerbix_host;

constexpr double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// Google Test builds a fresh object of this class for each test, so the violation count and the
// documents of one test don't carry over into the next.
class PluginInput : public ::testing::Test {
 protected:
  // The host has to stay the first member: members are initialised in the order they are declared,
  // and each suite pointer below is acquired from it.
  Host host;
  const AIArtSuite* art = Suite<AIArtSuite>(host, kAIArtSuite);
  const AIPathSuite* path = Suite<AIPathSuite>(host, kAIPathSuite);
  const AIPathStyleSuite* style = Suite<AIPathStyleSuite>(host, kAIPathStyleSuite);
  const AIHitTestSuite* hit = Suite<AIHitTestSuite>(host, kAIHitTestSuite);
  const AIDocumentListSuite* list = Suite<AIDocumentListSuite>(host, kAIDocumentListSuite);
  const AIDocumentViewSuite* view = Suite<AIDocumentViewSuite>(host, kAIDocumentViewSuite);
  const AISymbolSuite* symbols = Suite<AISymbolSuite>(host, kAISymbolSuite);
};

TEST_F(PluginInput, NumbersThatAreNotFiniteAreViolationsAndNothingIsStored) {
  // A suite that could not be acquired is a null pointer here, so the test stops before the calls
  // below go through it.
  ASSERT_TRUE(art && path && style && hit && list && view);
  _AIDocument* doc = host.Docs().New("", 100, 100, kDocCMYKColor);
  _AIArt* rect = fixture::AddRect(doc->layers.front()->group, "R", 0, 10, 10, 0);
  // Copies, not references: they must keep the values from before the calls, because they serve
  // both as the valid starting point of each bad input and as what the path is compared with at
  // the end.
  const std::vector<AIPathSegment> segments = rect->segments;
  const AIPathStyle styleBefore = rect->style;
  const AIRealPoint centre = doc->view->center;
  struct Case {
    const char* what;
    // The lambdas capture by reference and run only in the loop further down, so the rectangle and
    // the saved copies must live until then.
    std::function<AIErr()> call;
  } cases[] = {
      {"an anchor at infinity",
       [&] {
         // Each case starts from valid data and spoils a single number, so nothing else in the
         // input can be the reason for the refusal.
         AIPathSegment s = segments[1];
         s.p.h = kInf;
         return path->SetPathSegments(rect, 1, 1, &s);
       }},
      {"a NaN in a direction point",
       [&] {
         AIPathSegment s[2] = {segments[0], segments[1]};
         // The bad number sits in the second of two segments, so a check that stops after the
         // first one would miss it.
         s[1].in.v = kNaN;
         return path->SetPathSegments(rect, 0, 2, s);
       }},
      {"an outgoing point at minus infinity",
       [&] {
         AIPathSegment s = segments[2];
         s.out.h = -kInf;
         return path->SetPathSegments(rect, 2, 1, &s);
       }},
      {"a stroke width that is NaN",
       [&] {
         AIPathStyle s = styleBefore;
         s.stroke.width = kNaN;
         return style->SetPathStyle(rect, &s);
       }},
      {"a dash of infinite length",
       [&] {
         AIPathStyle s = styleBefore;
         // With a length of 2 both entries belong to the dash, so the infinite second one counts
         // although the first is an ordinary 3.
         s.stroke.dash.length = 2;
         s.stroke.dash.array[0] = 3;
         s.stroke.dash.array[1] = kInf;
         return style->SetPathStyle(rect, &s);
       }},
      {"a matrix with an infinite scale",
       [&] {
         AIRealMatrix m{kInf, 0, 0, 1, 0, 0};
         AIRealRect bounds{};
         return art->GetArtTransformBounds(rect, &m, 0, &bounds);
       }},
      {"a matrix with a NaN offset",
       [&] {
         AIRealMatrix m{1, 0, 0, 1, 0, kNaN};
         AIRealRect bounds{};
         return art->GetArtTransformBounds(rect, &m, 0, &bounds);
       }},
      {"a NaN angle",
       [&] {
         AIRealRect bounds{};
         return art->GetArtRotatedBounds(rect, kNaN, 0, &bounds);
       }},
      {"a hit test at infinity",
       [&] {
         AIRealPoint p{5, kInf};
         AIHitRef ref = nullptr;
         return hit->HitTest(nullptr, &p, kAllHitRequest, &ref);
       }},
      {"a document of infinite width",
       [&] {
         AIDocumentHandle made = nullptr;
         return list->New(nullptr, kDocCMYKColor, kInf, 100, kDialogNone, &made);
       }},
      {"a view centre that is NaN",
       [&] {
         AIRealPoint p{kNaN, 0};
         return view->SetDocumentViewCenter(nullptr, &p);
       }},
  };
  int violations = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.call(), kSPBadParameterError);
    // Each refused call must add exactly one violation, so the eleven cases end at 11. A wrong
    // count stops the test, since every later count would be off as well and the next line needs a
    // recorded text to read.
    ASSERT_EQ(host.Violations(), ++violations);
    EXPECT_NE(host.ViolationTexts().back().find("not finite"), std::string::npos) << host.ViolationTexts().back();
  }
  ASSERT_EQ(rect->segments.size(), segments.size());
  for (size_t i = 0; i < segments.size(); ++i) {
    // The three fields compared are the ones the path cases tried to spoil: the anchor of segment
    // 1, its incoming point and the outgoing point of segment 2. A stored NaN would show up too,
    // since NaN equals nothing.
    EXPECT_EQ(rect->segments[i].p.h, segments[i].p.h) << i;
    EXPECT_EQ(rect->segments[i].in.v, segments[i].in.v) << i;
    EXPECT_EQ(rect->segments[i].out.h, segments[i].out.h) << i;
  }
  EXPECT_EQ(rect->style.stroke.width, styleBefore.stroke.width);
  EXPECT_EQ(rect->style.stroke.dash.length, styleBefore.stroke.dash.length);
  // The refused New must not leave a half-made document behind: only the one from the start of the
  // test is listed.
  EXPECT_EQ(host.Docs().All().size(), 1u);
  EXPECT_EQ(doc->view->center.h, centre.h);
  // The same calls with finite numbers pass, so the refusals were about the numbers.
  AIPathSegment s = segments[1];
  // A large finite value, far outside the 100 by 100 document, is accepted: being finite is what
  // is asked, not lying on the page.
  s.p.h = 1000;
  EXPECT_EQ(path->SetPathSegments(rect, 1, 1, &s), kSPNoError);
  AIRealRect bounds{};
  AIRealMatrix m{2, 0, 0, 2, 0, 0};
  EXPECT_EQ(art->GetArtTransformBounds(rect, &m, 0, &bounds), kSPNoError);
  EXPECT_EQ(host.Violations(), violations);
}

// Builds a symbol directly in the host's records, without a suite call. The symbol and its art
// must point at each other, through art and definitionOf, and the symbol must be listed in the
// document's patterns. The name is not compared with those already there.
_AIPattern* NewSymbol(Host& host, _AIDocument* doc, const std::string& name) {
  auto* symbol = host.Make<_AIPattern>();
  symbol->document = doc;
  symbol->name = name;
  symbol->symbol = true;
  symbol->art = MakeArt(doc, kGroupArt);
  symbol->art->definitionOf = symbol;
  doc->patterns.push_back(symbol);
  return symbol;
}

TEST_F(PluginInput, ArtCallsThatWouldShowASymbolInsideItsOwnArtAreRefused) {
  ASSERT_TRUE(art && symbols);
  _AIDocument* doc = fixture::MakeContainers(host);
  _AIArt* instance = fixture::Find(doc, "Symbol");
  AIPatternHandle star = nullptr;
  ASSERT_EQ(symbols->GetSymbolPatternOfSymbolArt(instance, &star), kSPNoError);
  AIArtHandle starArt = nullptr;
  ASSERT_EQ(symbols->GetSymbolPatternArt(star, &starArt), kSPNoError);
  // A second symbol whose art shows the first; and a group in the layer holding an instance.
  _AIPattern* ring = NewSymbol(host, doc, "Ring");
  _AIArt* inRing = fixture::Add(ring->art, kSymbolArt, "StarInRing");
  inRing->symbol = star;
  _AIArt* group = fixture::Add(doc->layers.front()->group, kGroupArt, "Holder");
  // This makes a chain of two steps: the group shows the ring, and the ring's art shows the star.
  // Placing the group in the star's art would close the circle although the group holds no
  // instance of the star itself.
  fixture::Add(group, kSymbolArt, "RingInHolder")->symbol = ring;
  const size_t starChildren = starArt->children.size();

  AIArtHandle made = nullptr;
  // Directly: a copy of the instance into its own symbol's art, or the instance moved there.
  EXPECT_EQ(art->DuplicateArt(instance, kPlaceInsideOnTop, starArt, &made), kSPBadParameterError);
  EXPECT_EQ(made, nullptr);
  EXPECT_EQ(art->ReorderArt(instance, kPlaceInsideOnBottom, starArt), kSPBadParameterError);
  // Here the place is named by a neighbour instead of a container, so the host has to judge by the
  // parent the copy would get, not by the art it was handed.
  EXPECT_EQ(art->DuplicateArt(instance, kPlaceAbove, fixture::Find(doc, "InSymbol"), &made), kSPBadParameterError);
  // Through the other symbol: the group shows the ring, whose art shows the star.
  EXPECT_EQ(art->ReorderArt(group, kPlaceInsideOnTop, starArt), kSPBadParameterError);
  EXPECT_EQ(art->DuplicateArt(group, kPlaceInsideOnTop, starArt, &made), kSPBadParameterError);
  // A refusal must come before anything is moved: the star's art keeps its number of children, and
  // both pieces of art keep their old parent.
  EXPECT_EQ(starArt->children.size(), starChildren);
  EXPECT_EQ(instance->parent, doc->layers.front()->group);
  EXPECT_EQ(group->parent, doc->layers.front()->group);
  // Showing the star once more in the ring's art, or the ring anywhere in the layer, makes no cycle.
  EXPECT_EQ(art->DuplicateArt(instance, kPlaceInsideOnTop, ring->art, &made), kSPNoError);
  EXPECT_EQ(made->parent, ring->art);
  EXPECT_EQ(art->DuplicateArt(group, kPlaceAboveAll, nullptr, &made), kSPNoError);
  // Art without instances still goes into a symbol's art.
  EXPECT_EQ(art->NewArt(kPathArt, kPlaceInsideOnTop, starArt, &made), kSPNoError);
  // These refusals are ordinary error results. Unlike numbers that are not finite, they return the
  // same error code but are not counted as violations.
  EXPECT_EQ(host.Violations(), 0);
}

TEST_F(PluginInput, MeasuringEndsOnASymbolCycleAndBeyondTheDepthLimit) {
  _AIDocument* doc = fixture::MakeContainers(host);
  _AIArt* instance = fixture::Find(doc, "Symbol");
  // A cycle made behind the suites' back: the star's art shows the star again.
  _AIArt* loop = fixture::Add(instance->symbol->art, kSymbolArt, "Loop");
  loop->symbol = instance->symbol;
  // The expected box is that of the star's art alone, 0 to 10 both ways: the instance inside the
  // cycle adds nothing, and the measuring comes to an end.
  const AIRealRect r = ArtBounds(instance, nullptr, 0);
  EXPECT_EQ(r.left, 0);
  EXPECT_EQ(r.top, 10);
  EXPECT_EQ(r.right, 10);
  EXPECT_EQ(r.bottom, 0);
  // Takes the cycle out again, so that the rest of the test does not run with a symbol that
  // contains itself.
  loop->symbol = nullptr;

  // Groups nested to the limit are measured; one level more is not.
  for (int extra : {0, 1}) {
    SCOPED_TRACE(extra);
    _AIDocument* deep = host.Docs().New("", 100, 100, kDocCMYKColor);
    _AIArt* inner = deep->layers.front()->group;
    // The layer's own group is the first level, hence the minus one. Were the limit 4, three
    // groups would be added for extra 0, making four nested groups with the rectangle in the
    // innermost, and four for extra 1, which is one too many.
    for (int i = 0; i < kMaxMeasuredDepth - 1 + extra; ++i) inner = fixture::Add(inner, kGroupArt, "G");
    fixture::AddRect(inner, "Deepest", 2, 8, 6, 4);
    const AIRealRect b = ArtBounds(deep->layers.front()->group, nullptr, 0);
    if (extra == 0) {
      EXPECT_EQ(b.left, 2);
      EXPECT_EQ(b.top, 8);
    } else {
      // The rectangle is the only art with any extent, so once it lies too deep the whole answer
      // is an empty rectangle rather than a partial one.
      EXPECT_TRUE(IsEmptyRect(b));
    }
    host.Docs().Close(deep);
  }
}

// Instances measure their symbol's art, which is measured once and kept: whatever changes in it,
// however many symbols away, every instance's bounds follow.
TEST_F(PluginInput, AnInstancesBoundsFollowItsSymbolsArtThroughOtherSymbols) {
  ASSERT_TRUE(art && path);
  _AIDocument* doc = host.Docs().New("", 100, 100, kDocCMYKColor);
  _AIPattern* base = NewSymbol(host, doc, "Base");
  _AIArt* square = fixture::AddRect(base->art, "Square", 2, 8, 6, 4);
  // Outer shows the base twice; the layer shows outer in a group.
  _AIPattern* outer = NewSymbol(host, doc, "Outer");
  // Both instances show the base in the same place, so the union of their bounds is still the
  // bounds of the one square.
  for (const char* name : {"Base1", "Base2"}) fixture::Add(outer->art, kSymbolArt, name)->symbol = base;
  _AIArt* holder = fixture::Add(doc->layers.front()->group, kGroupArt, "Holder");
  fixture::Add(holder, kSymbolArt, "Top")->symbol = outer;
  // An ASSERT inside a lambda leaves only the lambda, so after a failed call the test itself goes
  // on. The edges are compared exactly, which works because the halves and small whole numbers
  // used here have exact floating-point values.
  auto expect = [&](AIArtHandle a, const AIRealMatrix* m, int32_t flags, AIRealRect want) {
    AIRealRect r{};
    ASSERT_EQ(art->GetArtTransformBounds(a, m, flags, &r), 0);
    EXPECT_EQ(r.left, want.left);
    EXPECT_EQ(r.top, want.top);
    EXPECT_EQ(r.right, want.right);
    EXPECT_EQ(r.bottom, want.bottom);
  };
  const AIRealMatrix twice{2, 0, 0, 2, 0, 0};
  expect(holder, nullptr, 0, {2, 8, 6, 4});
  // Half a point is added on each side, as for a stroke one point wide: 2 becomes 1.5, 8 becomes
  // 8.5, 6 becomes 6.5 and 4 becomes 3.5. These first measurements also fill what the host keeps,
  // so bounds left stale by the later changes would show.
  expect(holder, nullptr, kStrokeBounds, {1.5, 8.5, 6.5, 3.5});
  expect(holder, &twice, 0, {4, 16, 12, 8});

  // The square moved through the path suite.
  std::vector<AIPathSegment> moved(square->segments);
  for (AIPathSegment& s : moved) {
    s.p.h += 20;
    // The direction points move onto the anchor. Left at the old place they would bend the sides
    // back towards it, and the bounds would no longer be the plain shift from 2 and 6 to 22 and
    // 26.
    s.in = s.out = s.p;
  }
  ASSERT_EQ(path->SetPathSegments(square, 0, static_cast<int16_t>(moved.size()), moved.data()), 0);
  expect(holder, nullptr, 0, {22, 8, 26, 4});
  expect(holder, nullptr, kStrokeBounds, {21.5, 8.5, 26.5, 3.5});
  expect(holder, &twice, 0, {44, 16, 52, 8});
  // Hidden, and then a second square added beside it.
  ASSERT_EQ(art->SetArtUserAttr(square, kArtHidden, kArtHidden), 0);
  AIRealRect none{};
  ASSERT_EQ(art->GetArtTransformBounds(holder, nullptr, kNoHiddenArt, &none), 0);
  EXPECT_TRUE(IsEmptyRect(none));
  AIArtHandle added = nullptr;
  ASSERT_EQ(art->DuplicateArt(square, kPlaceInsideOnTop, base->art, &added), 0);
  // The second argument names the bits to change and the third their new values, so this clears
  // the hidden bit on the copy. The original stays hidden, so the bounds expected next can come
  // only from the copy.
  ASSERT_EQ(art->SetArtUserAttr(added, kArtHidden, 0), 0);
  expect(holder, nullptr, kNoHiddenArt, {22, 8, 26, 4});
  EXPECT_EQ(host.Violations(), 0);
}

// Whether any art inside the layer, its sublayers' too, is selected, by a plain walk.
bool Walk(const _AIArt* art) {
  // A child with a layer set is a sublayer's group: its own selected bit is ignored, but the art
  // inside it still counts.
  for (const _AIArt* child : art->children)
    if ((!child->layer && (child->attributes & kArtSelected)) || Walk(child)) return true;
  return false;
}

TEST_F(PluginInput, EachLayersSelectionFollowsEveryChange) {
  ASSERT_TRUE(art && Suite<AILayerSuite>(host, kAILayerSuite));
  const AILayerSuite* layers = Suite<AILayerSuite>(host, kAILayerSuite);
  fixture::Fixture f = fixture::MakeFixture(host);
  _AIDocument* doc = f.doc;
  _AIArt* frame = fixture::Find(doc, "Frame");
  // The steps build on each other and must run in this order: each starts from the state the one
  // before it left, and later ones find the copy by the name given to it here.
  struct Step {
    const char* what;
    std::function<void()> change;
  } steps[] = {
      {"nothing yet", [] {}},
      {"selected through the art suite", [&] { art->SetArtUserAttr(frame, kArtSelected, kArtSelected); }},
      {"moved to the sublayer", [&] { ReorderArt(frame, kPlaceInsideOnTop, f.sub->group); }},
      {"moved to another top layer", [&] { ReorderArt(frame, kPlaceInsideOnBottom, f.hidden->group); }},
      {"copied into the first layer", [&] {
         _AIArt* copy = nullptr;
         DuplicateArt(frame, kPlaceAboveAll, nullptr, &copy);
         copy->name = "Copy";
       }},
      {"the copy deselected", [&] { SetSelected(fixture::Find(doc, "Copy"), false); }},
      {"the original disposed", [&] { DisposeArt(frame); }},
      {"a path selected by a direct write", [&] { fixture::Find(doc, "Copy")->attributes |= kArtSelected; }},
      {"every layer's art selected", [&] {
         for (_AILayer* l : LayersInPreorder(doc)) layers->SelectArtOnLayer(l);
       }},
      {"the sublayer's art deselected", [&] { layers->DeselectArtOnLayer(f.sub); }},
      {"the sublayer deleted", [&] { DeleteLayer(f.sub); }},
      {"every layer's art deselected", [&] {
         for (_AILayer* l : LayersInPreorder(doc)) layers->DeselectArtOnLayer(l);
       }},
      {"new art selected at once", [&] {
         _AIArt* made = nullptr;
         NewArt(doc, kPathArt, kPlaceAboveAll, nullptr, &made);
         SetSelected(made, true);
       }},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.change();
    // The layers are listed anew after each step because one of the steps deletes a layer. For
    // each one the host's answer is held against a full walk of its art, which keeps no state and
    // so cannot go stale.
    for (_AILayer* layer : LayersInPreorder(doc)) {
      AIBoolean answer = false;
      ASSERT_EQ(layers->LayerHasSelectedArt(layer, &answer), kSPNoError);
      EXPECT_EQ(answer != 0, Walk(layer->group)) << layer->title;
    }
  }
  EXPECT_EQ(host.Violations(), 0);
}

// Art placed in front, behind and between keeps the order a plain vector gives.
TEST_F(PluginInput, PaintOrderOfManyPlacementsMatchesAPlainList) {
  _AIDocument* doc = host.Docs().New("", 100, 100, kDocCMYKColor);
  _AIArt* group = doc->layers.front()->group;
  // The model holds the expected order with the frontmost art at index 0, so placing above all
  // inserts at the beginning and placing below all appends.
  std::vector<_AIArt*> model;
  for (int i = 0; i < 200; ++i) {
    _AIArt* made = nullptr;
    // This case wins when both conditions hold, as for 24, which leaves 3 when divided by 7 and 4
    // when divided by 5. At 3, the first time it applies, the model has three entries and the new
    // art goes right behind model[1].
    if (i % 7 == 3 && !model.empty()) {
      _AIArt* prep = model[model.size() / 2];
      ASSERT_EQ(NewArt(doc, kPathArt, kPlaceBelow, prep, &made), kSPNoError);
      model.insert(std::find(model.begin(), model.end(), prep) + 1, made);
    } else if (i % 5 == 4) {
      ASSERT_EQ(NewArt(doc, kPathArt, kPlaceBelowAll, nullptr, &made), kSPNoError);
      model.push_back(made);
    } else {
      ASSERT_EQ(NewArt(doc, kPathArt, kPlaceAboveAll, nullptr, &made), kSPNoError);
      model.insert(model.begin(), made);
    }
    // Disposals are mixed in so that the order must also survive gaps. At 10 the model has 11
    // entries and model[3] goes; over the whole loop 18 are removed, which leaves 182.
    if (i % 11 == 10) {
      _AIArt* gone = model[model.size() / 3];
      ASSERT_EQ(DisposeArt(gone), kSPNoError);
      model.erase(std::find(model.begin(), model.end(), gone));
    }
  }
  ASSERT_EQ(group->children.size(), model.size());
  for (size_t i = 0; i < model.size(); ++i) EXPECT_EQ(group->children[i], model[i]) << i;
  // The same order is read in three ways: by index above, as a whole vector here, and through the
  // suite's first child and sibling calls below. All of them must agree with the model.
  const std::vector<_AIArt*>& asVector = group->children;
  EXPECT_EQ(asVector, model);
  AIArtHandle first = nullptr, second = nullptr;
  ASSERT_EQ(art->GetArtFirstChild(group, &first), kSPNoError);
  ASSERT_EQ(art->GetArtSibling(first, &second), kSPNoError);
  EXPECT_EQ(first, model[0]);
  EXPECT_EQ(second, model[1]);
}

}  // namespace
