// Qel_AILayer and Qel_LayerIterator against the fixture document.
#include <string>
#include <vector>

#include "AILayer.h"
#include "Qel_AILayer.h"
#include "SuitePointers.h"
#include "WrapperFixture.h"
#include "kerbix/ArtTree.h"
#include "kerbix/DocumentRecords.h"

namespace {

// Runs the iterator to its end, reusing one wrapper object for every layer. The iterator comes by
// reference, so the caller can go on with it afterwards.
std::vector<std::string> Titles(Qel_LayerIterator& it) {
  std::vector<std::string> out;
  Qel_AILayer layer;
  while (it.Next(layer)) {
    char title[64];
    layer.GetLayerTitleUTF8(title, sizeof title);
    out.push_back(title);
  }
  return out;
}

class LayerWrapper : public WrapperTest {};

TEST_F(LayerWrapper, IteratorWithoutMasksGivesEveryTopLevelLayerOnceThenStartsAgain) {
  fixture::MakeFixture(host);
  Qel_LayerIterator it;
  EXPECT_EQ(Titles(it), (std::vector<std::string>{"Cut", "Print", "Locked", "Hidden"}));
  AILayerHandle layer = nullptr;
  // The pass inside Titles ended with a false Next, and that puts the iterator back at the start,
  // so this call gives Cut and not a second false.
  ASSERT_TRUE(it.Next(layer));
  Qel_AILayer first(layer);
  char title[16];
  first.GetLayerTitleUTF8(title, sizeof title);
  EXPECT_STREQ(title, "Cut");
  EXPECT_EQ(host.Violations(), 0);
}

TEST_F(LayerWrapper, IteratorPassesLayersByEachFlagMask) {
  fixture::Fixture f = fixture::MakeFixture(host);
  // Give each flag a layer of its own: Cut preview off, Print not printed and selected and with
  // selected art, Locked a template with dimmed images, and a new empty layer "Empty" at the bottom.
  f.cut->preview = false;
  f.print->printed = false;
  f.print->selected = true;
  fixture::Find(f.doc, "Frame")->attributes |= kArtSelected;
  f.locked->isTemplate = true;
  f.locked->dimPlacedImages = true;
  _AILayer* empty = nullptr;
  kerbix_host::InsertLayer(f.doc, nullptr, kPlaceBelowAll, &empty);
  empty->title = "Empty";
  const std::vector<std::string> all = {"Cut", "Print", "Locked", "Hidden", "Empty"};

  // A layer passes when it has every flag in set and none in clear. For visible and editable
  // without art, visible drops Hidden, editable drops Locked, and only Empty has no art. A bit
  // that stands for no flag, such as 16, is ignored.
  struct Case {
    uint32_t set, clear;
    std::vector<std::string> titles;
  };
  const Case cases[] = {
      {kQelLayerVisible, 0, {"Cut", "Print", "Locked", "Empty"}},
      {0, kQelLayerVisible, {"Hidden"}},
      {kQelLayerPreview, 0, {"Print", "Locked", "Hidden", "Empty"}},
      {kQelLayerEditable, 0, {"Cut", "Print", "Hidden", "Empty"}},
      {0, kQelLayerEditable, {"Locked"}},
      {kQelLayerPrinted, 0, {"Cut", "Locked", "Hidden", "Empty"}},
      {kQelLayerSelected, 0, {"Print"}},
      {kQelLayerHasArt, 0, {"Cut", "Print", "Locked", "Hidden"}},
      {0, kQelLayerHasArt, {"Empty"}},
      {kQelLayerHasSelectedArt, 0, {"Print"}},
      {kQelLayerTemplate, 0, {"Locked"}},
      {0, kQelLayerTemplate, {"Cut", "Print", "Hidden", "Empty"}},
      {kQelLayerDimPlacedImages, 0, {"Locked"}},
      {16, 0, all},  // no flag
      {kQelLayerVisible | kQelLayerEditable, kQelLayerHasArt, {"Empty"}},
      {kQelLayerVisible, kQelLayerVisible, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("set " + std::to_string(c.set) + " clear " + std::to_string(c.clear));
    Qel_LayerIterator it(c.set, c.clear);
    EXPECT_EQ(Titles(it), c.titles);
  }
  // The custom filter sees only the layers the masks pass.
  std::vector<AILayerHandle> seen;
  Qel_LayerIterator it(kQelLayerVisible, 0);
  it.SetCustomFilter(
      [](AILayerHandle layer, void* data) {
        // The handle is stored before front() is read, as front() on an empty vector is undefined.
        // Cut, the first one offered, is thus compared with itself and refused. Hidden fails the
        // mask and never gets here, so four handles are seen and not five.
        static_cast<std::vector<AILayerHandle>*>(data)->push_back(layer);
        return layer != static_cast<std::vector<AILayerHandle>*>(data)->front();
      },
      &seen);
  EXPECT_EQ(Titles(it), (std::vector<std::string>{"Print", "Locked", "Empty"}));
  EXPECT_EQ(seen.size(), 4u);
  EXPECT_EQ(host.Violations(), 0);
}

TEST_F(LayerWrapper, WithoutALayerTheDefaultsAnswerAndTheLastErrorIsOne) {
  Qel_AILayer none;
  EXPECT_TRUE(none.GetLayerVisible());
  // The getter still returns its default of true, so only the last error tells a wrapper without a
  // layer from a layer that is visible.
  EXPECT_EQ(none.GetLastError(), 1);
  EXPECT_FALSE(none.LayerHasArt());
  EXPECT_TRUE(none.GetLayerPrinted());
  EXPECT_FALSE(none.GetLayerIsTemplate());
  EXPECT_EQ(none.GetLastError(), 1);
  EXPECT_EQ(none.GetFirstArtOfLayer(), nullptr);
  EXPECT_EQ(none.GetTreeDepth(), 0);
  EXPECT_EQ(host.Violations(), 0);
}

TEST_F(LayerWrapper, IsValidOnlyForTopLevelLayers) {
  fixture::Fixture f = fixture::MakeFixture(host);
  Qel_AILayer top(f.print);
  EXPECT_TRUE(top.IsValid());
  Qel_AILayer sub(f.sub);
  EXPECT_FALSE(sub.IsValid());
  // A false IsValid is an answer and not a failure, so the last error stays 0.
  EXPECT_EQ(sub.GetLastError(), 0);
  EXPECT_EQ(sub.GetLayerParent(), f.cut);
  EXPECT_EQ(Qel_AILayer(f.cut).GetLayerFirstChild(), f.sub);
  EXPECT_EQ(Qel_AILayer(f.cut).GetNextPreorderLayer(), f.sub);
  // Preorder goes down into Cut's sublayer first; the non-child step skips everything under Cut
  // and lands on its next sibling.
  EXPECT_EQ(Qel_AILayer(f.cut).GetNextNonChildPreorderLayer(), f.print);
  EXPECT_EQ(host.Violations(), 0);
}

TEST_F(LayerWrapper, MadeByTitleAndByInsertion) {
  fixture::Fixture f = fixture::MakeFixture(host);
  Qel_AILayer byTitle("Locked");
  EXPECT_EQ(byTitle.GetLayer(), f.locked);
  EXPECT_FALSE(byTitle.GetLayerEditable());
  Qel_AILayer missing("Nowhere");
  EXPECT_EQ(missing.GetLayer(), nullptr);

  Qel_AILayer fresh(static_cast<AILayerHandle>(nullptr), kPlaceAboveAll);
  ASSERT_NE(fresh.GetLayer(), nullptr);
  EXPECT_EQ(fresh.GetLastError(), 0);
  ASSERT_EQ(fresh.SetLayerTitleUTF8("Regmark"), 0);
  EXPECT_EQ(f.doc->layers.front()->title, "Regmark");
  Qel_AILayer below(f.print, kPlaceBelow);
  // Regmark is now at index 0, Cut at 1 and Print at 2, so the layer placed below Print is at 3.
  EXPECT_EQ(f.doc->layers[3], below.GetLayer());
  // Titles cut to the buffer at whole characters, in UTF-8 and in the platform's encoding.
  ASSERT_EQ(fresh.SetLayerTitleUTF8("K\xC3\xA4se"), 0);
  // "K", the two bytes of the second character and the closing null fill these four bytes exactly.
  char utf8[4], platform[8];
  ASSERT_EQ(fresh.GetLayerTitleUTF8(utf8, sizeof utf8), 0);
  EXPECT_STREQ(utf8, "K\xC3\xA4");
  ASSERT_EQ(fresh.GetLayerTitle(platform, sizeof platform), 0);
  EXPECT_STREQ(platform, "K\x8Ase");
  // One byte less leaves room for only half of the second character, so it is dropped whole. A cut
  // title still returns 0.
  char small[3];
  ASSERT_EQ(fresh.GetLayerTitleUTF8(small, sizeof small), 0);
  EXPECT_STREQ(small, "K");
  EXPECT_EQ(fresh.DeleteLayer(), 0);
  // Deleting also clears the wrapper's handle.
  EXPECT_EQ(fresh.GetLayer(), nullptr);
  EXPECT_EQ(host.Violations(), 0);
}

}  // namespace
