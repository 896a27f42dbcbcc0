// Qel_ArtIterator: its options and filters against the fixture documents.
#include <string>
#include <vector>

#include "AIArt.h"
#include "Qel_AIArt.h"
#include "Qel_ArtIterator.h"
#include "SuitePointers.h"
#include "WrapperFixture.h"
#include "kerbix/ArtTree.h"
#include "kerbix/DocumentRecords.h"
#include "kerbix/Documents.h"

namespace {

// Walks the art of test documents with Qel_ArtIterator and compares the names it yields, in order,
// with expected lists. An iterator takes a start (nothing for the whole document, a layer or an
// art object), then options and filters, and serves its list through Next. Options are refused
// once the list is built, so the tests set them before reading, and the table tests make a new
// iterator for each row. Collect drains an iterator and turns its handles into names with NameOf.
std::string NameOf(AIArtHandle art) {
  char name[64];
  bool isDefault = false;
  Qel_AIArt(art).GetArtNameUTF8(name, sizeof name, &isDefault);
  return name;
}

// Reads from the iterator's present position to its end and does not restart it, so a second call
// without Restart would give nothing.
std::vector<std::string> Collect(Qel_ArtIterator& it) {
  std::vector<std::string> out;
  AIArtHandle art = nullptr;
  while (it.Next(art)) out.push_back(NameOf(art));
  return out;
}

using Names = std::vector<std::string>;

class ArtIterator : public WrapperTest {};

TEST_F(ArtIterator, DefaultGivesTheArtOfEveryLayerInChildOrder) {
  fixture::MakeFixture(host);
  Qel_ArtIterator it;
  // Groups are entered but not listed themselves, while a compound path counts as one item, so
  // Compound appears without its Outer and Inner. Hidden and locked art is included by default.
  EXPECT_EQ(Collect(it), (Names{"G1", "G2", "Compound", "Mask", "Inside", "Label", "SubPath", "Frame", "HiddenPath",
                                "InHiddenGroup", "Guide", "LockedPath", "HiddenLayerPath"}));
  EXPECT_EQ(host.Violations(), 0);
}

TEST_F(ArtIterator, CountsCallsAndTotal) {
  _AIDocument* doc = host.Docs().New("", 100, 100, kDocCMYKColor);
  _AIArt* group = fixture::Add(doc->layers[0]->group, kGroupArt, "G");
  fixture::AddRect(group, "A", 0, 1, 1, 0);
  fixture::AddRect(group, "B", 0, 1, 1, 0);
  _AILayer* second = nullptr;
  // Layers are read from top to bottom, so placing this one below the first makes C follow A and
  // B.
  kerbix_host::InsertLayer(doc, doc->layers[0], kPlaceBelow, &second);
  fixture::AddRect(second->group, "C", 0, 1, 1, 0);

  Qel_ArtIterator it;
  EXPECT_EQ(it.GetTotal(), 3u);
  AIArtHandle art = nullptr;
  EXPECT_TRUE(it.PreviewNext(art));
  EXPECT_EQ(NameOf(art), "A");
  EXPECT_EQ(it.GetCurrent(), 0u);
  EXPECT_EQ(Collect(it), (Names{"A", "B", "C"}));
  // The count is of Next calls, not of items: three that gave art and the fourth that returned
  // false and ended Collect. PreviewNext did not add to it.
  EXPECT_EQ(it.GetCurrent(), 4u);
  EXPECT_FALSE(it.Next(art));
  EXPECT_EQ(art, nullptr);
  it.Restart();
  EXPECT_EQ(it.GetCurrent(), 0u);
  EXPECT_TRUE(it.Next(art));
  EXPECT_EQ(NameOf(art), "A");
  // Options are frozen once the list is built, until Reset.
  EXPECT_EQ(it.SetIterationOptions(kQelCollectContainers), 1);
  EXPECT_EQ(it.SetArtFilter(kArtSelected, 0), 1);
  it.Reset();
  EXPECT_EQ(it.SetIterationOptions(kQelCollectContainers), 0);
  // G and the groups of the two layers now join the three paths: 3 + 1 + 2 = 6.
  EXPECT_EQ(it.GetTotal(), 6u);
  EXPECT_EQ(host.Violations(), 0);
}

TEST_F(ArtIterator, OptionsAndFiltersOnTheFixture) {
  fixture::Fixture f = fixture::MakeFixture(host);
  // Both flags serve single rows of the table: the lock makes G1 and G2 drop out under
  // kQelSkipLockedContents, and the selection makes G2 the one match for kArtSelected. The other
  // rows give the same names with or without them.
  fixture::Find(f.doc, "Group")->attributes |= kArtLocked;
  fixture::Find(f.doc, "G2")->attributes |= kArtSelected;
  struct Case {
    const char* what;
    AIArtHandle start;
    // Attributes that must be set on the layer, set on the art and clear on the art, in that
    // order; 0 demands nothing.
    uint32_t options, layerSet, artSet, artClear;
    Names names;
  };
  AIArtHandle cut = f.cut->group;
  // The art filter judges each object by its own attributes and not by its parents: asking for
  // kArtHidden to be clear drops HiddenPath but keeps InHiddenGroup. Leaving that out as well
  // takes kQelSkipHiddenContents.
  const Case cases[] = {
      {"compound paths entered", cut, kQelEnterCompoundPaths, 0, 0, 0,
       {"G1", "G2", "Outer", "Inner", "Mask", "Inside", "Label", "SubPath"}},
      {"containers collected too", cut, kQelEnterCompoundPaths | kQelCollectContainers, 0, 0, 0,
       {"Cut", "Group", "G1", "G2", "Compound", "Outer", "Inner", "Clip", "Mask", "Inside", "Label", "Sub",
        "SubPath"}},
      {"groups collected", cut, kQelCollectGroups, 0, 0, 0,
       {"Cut", "Group", "G1", "G2", "Compound", "Clip", "Mask", "Inside", "Label", "Sub", "SubPath"}},
      {"groups below the start as one item", cut, kQelGroupsAsItems, 0, 0, 0,
       {"Group", "Compound", "Clip", "Label", "Sub"}},
      {"locked contents passed over", cut, kQelSkipLockedContents, 0, 0, 0,
       {"Compound", "Mask", "Inside", "Label", "SubPath"}},
      {"guides skipped", f.print->group, kQelSkipGuides, 0, 0, 0, {"Frame", "HiddenPath", "InHiddenGroup"}},
      {"hidden art filtered out, a hidden group still entered", f.print->group, 0, 0, 0, kArtHidden,
       {"Frame", "InHiddenGroup", "Guide"}},
      {"hidden contents passed over too", f.print->group, kQelSkipHiddenContents, 0, 0, kArtHidden,
       {"Frame", "Guide"}},
      {"selected art only", nullptr, 0, 0, kArtSelected, 0, {"G2"}},
      {"visible layers only", nullptr, kQelGroupsAsItems, kQelLayerVisible, 0, 0,
       {"Group", "Compound", "Clip", "Label", "Sub", "Frame", "HiddenPath", "HiddenGroup", "Guide", "LockedPath"}},
      {"a path as start gives itself", fixture::Find(f.doc, "Frame"), 0, 0, 0, 0, {"Frame"}},
      {"the standard set", cut, kQelStandardOptions, 0, 0, 0,
       {"Cut", "Group", "G1", "G2", "Compound", "Outer", "Inner", "Clip", "Mask", "Inside", "Label", "Sub",
        "SubPath"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Qel_ArtIterator it(c.start);
    it.SetIterationOptions(c.options);
    it.SetLayerFilter(c.layerSet, 0);
    it.SetArtFilter(c.artSet, c.artClear);
    EXPECT_EQ(Collect(it), c.names);
  }
  // The custom filters.
  Qel_ArtIterator it(cut);
  it.SetCustomFilter([](AIArtHandle art, void*) -> AIBoolean { return NameOf(art).size() == 2; }, nullptr);
  EXPECT_EQ(Collect(it), (Names{"G1", "G2"}));
  Qel_ArtIterator layers;
  layers.SetCustomLayerFilter([](AILayerHandle layer, void* cutLayer) { return layer == cutLayer; }, f.cut);
  // f.cut has six items of its own and SubPath makes seven: the sublayer comes along with its
  // accepted parent, although the filter matches f.cut alone.
  EXPECT_EQ(layers.GetTotal(), 7u);
  EXPECT_EQ(host.Violations(), 0);
}

TEST_F(ArtIterator, GroupsAsItemsStillEntersTheStartGroup) {
  fixture::Fixture f = fixture::MakeFixture(host);
  _AIArt* clip = fixture::Find(f.doc, "Clip");
  fixture::AddRect(fixture::Add(clip, kGroupArt, "Nested"), "Deep", 0, 1, 1, 0);
  Qel_ArtIterator it(clip);
  // The option spares the start group, so Mask and Inside come out singly, while Nested, one level
  // down, stands for its Deep.
  it.SetIterationOptions(kQelGroupsAsItems);
  EXPECT_EQ(Collect(it), (Names{"Mask", "Inside", "Nested"}));
  Qel_ArtIterator plain(clip);
  EXPECT_EQ(Collect(plain), (Names{"Mask", "Inside", "Deep"}));
}

TEST_F(ArtIterator, ContainersOutsideTheTreeAreEnteredByTheirOptions) {
  _AIDocument* doc = fixture::MakeContainers(host);
  // The names given when no container is entered. Some options put the contents in the container's
  // place, as InSymbol for Symbol; others list both, as Patterned followed by InPattern. The
  // repeat and the art of unknown kind add no name until their option is set.
  const Names plain = {"Placed", "Plugin", "Symbol", "Styled", "Patterned", "Masked"};
  struct Case {
    const char* what;
    uint32_t options;
    Names names;
  };
  const Case cases[] = {
      {"nothing entered", 0, plain},
      {"placed content", kQelEnterPlacedArt, {"InPlaced", "Plugin", "Symbol", "Styled", "Patterned", "Masked"}},
      {"placed content and the placed art", kQelEnterPlacedArt | kQelCollectContainers,
       {"L", "Placed", "PlacedContent", "InPlaced", "Plugin", "Symbol", "Styled", "Patterned", "Masked"}},
      {"plug-in result art", kQelEnterPluginArt, {"Placed", "ResultPath", "Symbol", "Styled", "Patterned", "Masked"}},
      {"plug-in edit art", kQelEnterPluginArt | kQelPluginEditArt,
       {"Placed", "EditPath", "Symbol", "Styled", "Patterned", "Masked"}},
      {"envelope object", kQelEnterEnvelopes,
       {"Placed", "Plugin", "EnvelopeObject", "Symbol", "Styled", "Patterned", "Masked"}},
      {"symbol definitions", kQelEnterSymbols, {"Placed", "Plugin", "InSymbol", "Styled", "Patterned", "Masked"}},
      {"appearances", kQelFollowAppearance, {"Placed", "Plugin", "Symbol", "StyledPath", "Patterned", "Masked"}},
      {"patterns", kQelEnterPatterns, {"Placed", "Plugin", "Symbol", "Styled", "Patterned", "InPattern", "Masked"}},
      {"opacity masks", kQelEnterOpacityMasks,
       {"Placed", "Plugin", "Symbol", "Styled", "Patterned", "Masked", "InMask"}},
      {"repeats as groups", kQelRepeatsAsGroups,
       {"Placed", "Plugin", "Symbol", "Styled", "Patterned", "Masked", "InRepeat"}},
      {"art of no known kind", kQelEnterUnknownContainers,
       {"Placed", "Plugin", "Symbol", "Styled", "Patterned", "Masked", "InUnknown"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Qel_ArtIterator it(doc->layers[0]);
    it.SetIterationOptions(c.options);
    EXPECT_EQ(Collect(it), c.names);
  }
  EXPECT_EQ(host.Violations(), 0);
}

TEST_F(ArtIterator, LayerRunsRecordWhichLayerEachStretchBelongsTo) {
  fixture::Fixture f = fixture::MakeFixture(host);
  Qel_ArtIterator it;
  it.SetIterationOptions(kQelRecordLayerRuns);
  EXPECT_EQ(it.GetTotal(), 13u);
  std::vector<std::pair<AILayerHandle, uint32_t>> runs;
  AILayerHandle layer = nullptr;
  uint32_t position = 0;
  while (it.NextLayerRun(layer, position)) runs.push_back({layer, position});
  // Each position is where a run ends, one past its last item: f.cut covers items 0 to 5 and f.sub
  // item 6. The second f.cut run, on return from the sublayer, is empty and so ends at 7 again;
  // f.print covers 7 to 10. A null layer at the total of 13 closes the list.
  const std::vector<std::pair<AILayerHandle, uint32_t>> expected = {
      {f.cut, 6}, {f.sub, 7}, {f.cut, 7}, {f.print, 11}, {f.locked, 12}, {f.hidden, 13}, {nullptr, 13}};
  EXPECT_EQ(runs, expected);
  EXPECT_EQ(host.Violations(), 0);
}

}  // namespace
