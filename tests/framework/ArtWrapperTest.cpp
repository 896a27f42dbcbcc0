// Qel_AIArt: its own computations (bounds with clip groups, fixed transforms, depth, siblings,
// full selection) and its behaviour without art.
#include <string>

#include "FrameworkErrors.h"
#include "Qel_AIArt.h"
#include "SuitePointers.h"
#include "WrapperFixture.h"
#include "kerbix/ArtTree.h"
#include "kerbix/DocumentRecords.h"

namespace {

class ArtWrapper : public WrapperTest {};

void ExpectRect(const AIRealRect& r, double left, double top, double right, double bottom) {
  EXPECT_DOUBLE_EQ(r.left, left);
  EXPECT_DOUBLE_EQ(r.top, top);
  EXPECT_DOUBLE_EQ(r.right, right);
  EXPECT_DOUBLE_EQ(r.bottom, bottom);
}

TEST_F(ArtWrapper, WithoutArtTheHostIsNotCalled) {
  Qel_AIArt none;
  EXPECT_TRUE(none.IsVisible());
  EXPECT_FALSE(none.IsSelected());
  EXPECT_EQ(none.GetLastError(), 1);
  EXPECT_EQ(none.GetArtType(), -1);
  EXPECT_EQ(none.GetArtOrder(nullptr), -1);
  EXPECT_EQ(none.GetTreeDepth(), 0);
  EXPECT_EQ(none.NrOfSiblings(), 1);
  EXPECT_EQ(none.DisposeArt(), 0);
  AIRealMatrix m{1, 0, 0, 1, 0, 0}, out{};
  EXPECT_EQ(none.FixUpTransform(&m, &out), kQelNoArtErr);
  EXPECT_EQ(host.Violations(), 0);
}

TEST_F(ArtWrapper, ClipGroupBoundsAreTheClipIntersectedWithTheContents) {
  fixture::Fixture f = fixture::MakeFixture(host);
  AIRealRect r{};
  ASSERT_EQ(Qel_AIArt(fixture::Find(f.doc, "Clip")).GetArtBoundsCorrectClipping(r, false), 0);
  ExpectRect(r, 200, 80, 240, 40);
  // Around the clip group the other art counts in full.
  ASSERT_EQ(Qel_AIArt(f.cut->group).GetArtBoundsCorrectClipping(r, false), 0);
  ExpectRect(r, 10, 90, 450, 30);
  // With strokes: the unstroked mask stays, the stroked contents widen by half a point.
  ASSERT_EQ(Qel_AIArt(fixture::Find(f.doc, "G1")).GetArtBoundsCorrectClipping(r, true), 0);
  ExpectRect(r, 9.5, 90.5, 40.5, 59.5);
  // Contents entirely outside the clip leave the group without bounds.
  _AIArt* inside = fixture::Find(f.doc, "Inside");
  for (auto& s : inside->segments) s.p.h += 500;
  kerbix_host::ArtChanged(inside);  // changed past the suites: the host's cached bounds must hear of it
  EXPECT_EQ(Qel_AIArt(fixture::Find(f.doc, "Clip")).GetArtBoundsCorrectClipping(r, false), 1);
  EXPECT_EQ(host.Violations(), 0);
}

TEST_F(ArtWrapper, FixUpTransformActsAboutTheBottomLeftCorner) {
  fixture::Fixture f = fixture::MakeFixture(host);
  Qel_AIArt g1(fixture::Find(f.doc, "G1"));  // (10, 90) to (40, 60)
  const AIRealMatrix scale{2, 0, 0, 2, 0, 0};
  AIRealMatrix fixed{};
  ASSERT_EQ(g1.FixUpTransform(&scale, &fixed), 0);
  EXPECT_DOUBLE_EQ(fixed.tx, -10);
  EXPECT_DOUBLE_EQ(fixed.ty, -60);
  AIRealRect r{};
  ASSERT_EQ(g1.GetArtFixedTransformBounds(&scale, 0, r), 0);
  ExpectRect(r, 10, 120, 70, 60);
  // A translation of its own is kept on top: the corner moves by it.
  const AIRealMatrix scaleAndMove{2, 0, 0, 2, 5, 7};
  ASSERT_EQ(g1.GetArtFixedTransformBounds(&scaleAndMove, 0, r), 0);
  ExpectRect(r, 15, 127, 75, 67);
  EXPECT_EQ(g1.FixUpTransform(nullptr, &fixed), 0);
  EXPECT_EQ(host.Violations(), 0);
}

TEST_F(ArtWrapper, DepthAndSiblings) {
  fixture::Fixture f = fixture::MakeFixture(host);
  Qel_AIArt subPath(fixture::Find(f.doc, "SubPath"));
  EXPECT_EQ(subPath.GetTreeDepth(), 1);
  EXPECT_EQ(subPath.NrOfSiblings(), 1);
  EXPECT_EQ(subPath.GetSiblingNr(), 0);
  Qel_AIArt g2(fixture::Find(f.doc, "G2"));
  EXPECT_EQ(g2.NrOfSiblings(), 2);
  EXPECT_EQ(g2.GetSiblingNr(), 1);
  // A group holding paths; the walk takes in the art after it as well.
  EXPECT_EQ(Qel_AIArt(fixture::Find(f.doc, "G1")).GetTreeDepth(), 1);
  EXPECT_EQ(Qel_AIArt(fixture::Find(f.doc, "Group")).GetTreeDepth(), 2);
  _AIArt* nested = fixture::Add(fixture::Find(f.doc, "Clip"), kGroupArt, "Nested");
  fixture::AddRect(nested, "Deep", 0, 1, 1, 0);
  EXPECT_EQ(Qel_AIArt(fixture::Find(f.doc, "Group")).GetTreeDepth(), 3);
  EXPECT_EQ(Qel_AIArt(fixture::Find(f.doc, "Label")).GetTreeDepth(), 2);
  // Layer groups count the layers of their level.
  Qel_AIArt printGroup(f.print->group);
  EXPECT_EQ(printGroup.NrOfSiblings(), 4);
  EXPECT_EQ(printGroup.GetSiblingNr(), 1);
  EXPECT_EQ(Qel_AIArt(f.sub->group).NrOfSiblings(), 1);
  EXPECT_EQ(host.Violations(), 0);
}

TEST_F(ArtWrapper, SelectionRecursiveAndFull) {
  fixture::Fixture f = fixture::MakeFixture(host);
  Qel_AIArt group(fixture::Find(f.doc, "Group"));
  EXPECT_FALSE(group.IsFullySelected());
  ASSERT_EQ(group.SetSelected(true, true), 0);
  EXPECT_TRUE(Qel_AIArt(fixture::Find(f.doc, "G2")).IsSelected());
  EXPECT_TRUE(group.IsFullySelected());
  ASSERT_EQ(Qel_AIArt(fixture::Find(f.doc, "G2")).SetSelected(false, false), 0);
  EXPECT_TRUE(group.IsSelected());
  EXPECT_FALSE(group.IsFullySelected());
  EXPECT_EQ(host.Violations(), 0);
}

TEST_F(ArtWrapper, NamesAttributesAndStyles) {
  fixture::Fixture f = fixture::MakeFixture(host);
  Qel_AIArt made(kPathArt, kPlaceInsideOnTop, f.print->group);
  ASSERT_NE(made.GetArt(), nullptr);
  char name[32];
  bool isDefault = false;
  ASSERT_EQ(made.GetArtNameUTF8(name, sizeof name, &isDefault), 0);
  EXPECT_STREQ(name, "<Path>");
  EXPECT_TRUE(isDefault);
  ASSERT_EQ(made.SetArtNameUTF8("Kerbix Regmark"), 0);
  ASSERT_EQ(made.GetArtNameUTF8(name, sizeof name, &isDefault), 0);
  EXPECT_STREQ(name, "Kerbix Regmark");
  EXPECT_FALSE(isDefault);
  // An empty host string gives the art its default name back.
  ASSERT_EQ(made.SetArtName(ai::UnicodeString()), 0);
  made.GetArtNameUTF8(name, sizeof name, &isDefault);
  EXPECT_TRUE(isDefault);
  EXPECT_TRUE(made.IsVisible());
  ASSERT_EQ(made.SetVisible(false), 0);
  EXPECT_FALSE(made.IsVisible());
  EXPECT_TRUE(Qel_AIArt(fixture::Find(f.doc, "Outer")).IsPartOfCompound());
  EXPECT_TRUE(Qel_AIArt(fixture::Find(f.doc, "Compound")).IsEvenOddFill());
  EXPECT_TRUE(Qel_AIArt(fixture::Find(f.doc, "Mask")).IsArtClipping());
  EXPECT_TRUE(Qel_AIArt(fixture::Find(f.doc, "Compound")).ArtHasFill());
  // Art made on a locked layer is refused and the wrapper holds none.
  Qel_AIArt refused(kPathArt, kPlaceInsideOnTop, f.locked->group);
  EXPECT_EQ(refused.GetArt(), nullptr);
  EXPECT_EQ(refused.GetLastError(), kAINotEditableError);
  ASSERT_EQ(made.DisposeArt(), 0);
  EXPECT_EQ(made.GetArt(), nullptr);
  EXPECT_EQ(host.Violations(), 0);
}

}  // namespace
