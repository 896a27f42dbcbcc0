// The product's layer rules on documents of the stand-in host: the "Regmark" layer, the
// "Ostrel"/"Stavel" order and the line-type layers, the line-typed-path rule, and moving and
// restyling the selection and all line-typed art.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "AICustomColor.h"
#include "FixtureDocument.h"
#include "Qel_AISwatchList.h"
#include "RunningProduct.h"
#include "ShownMessages.h"
#include "SuitePointers.h"
#include "Utilities.h"
#include "kerbix/DocumentRecords.h"

namespace {

using Names = std::vector<std::string>;

// Sets up layers and art through the host, calls the static functions of Utilities and reads the
// document's own records back. MakeLayers builds the layer stack, Rect and Spot supply paths and
// the custom colours whose names act as line types, and H turns a record into the handle that
// Utilities takes. Titles and Children then show the outcome, top to bottom and front to back, so
// a comparison covers order as well as content. Tests that expect a warning keep a ShownMessages
// alive, which answers the dialogs and records their texts.
class LayerUtilities : public ProductDocument {
 protected:
  Names Titles() const {
    Names titles;
    for (const _AILayer* layer : doc->layers) titles.push_back(layer->title);
    return titles;
  }
  // Layers top to bottom; the document's first layer takes the last title.
  void MakeLayers(const Names& topToBottom) {
    // Expects a non-empty list and a document that still has its single layer.
    doc->layers.back()->title = topToBottom.back();
    // The script's "layer" command puts a new layer on top, so the rest is made from the bottom
    // up: for {"A", "Ostrel", "Stavel"} the existing layer becomes Stavel, then Ostrel is made,
    // then A.
    for (auto it = topToBottom.rbegin() + 1; it != topToBottom.rend(); ++it) ASSERT_EQ(Run("layer " + *it), "");
    ASSERT_EQ(Titles(), topToBottom);
  }
  // Matches the whole title, case included, and gives null when there is none.
  _AILayer* Layer(const std::string& title) const {
    for (_AILayer* layer : doc->layers)
      if (layer->title == title) return layer;
    return nullptr;
  }
  // Defines a custom colour in the current document and returns a paint that refers to it by
  // handle. The defaults make a spot colour; another kind or a flag of 0 gives the definitions
  // that the line-typed-path rule refuses.
  AIColor Spot(const std::string& name, AICustomColorTag kind = kCustomThreeColor,
               AICustomColorFlags flag = kCustomSpotColor) {
    AICustomColor definition{};
    definition.kind = kind;
    definition.flag = flag;
    definition.c.rgb = {1, 0, 0};
    AICustomColorHandle handle = nullptr;
    ai::UnicodeString text(name);
    EXPECT_EQ(sAICustomColor->NewCustomColor(&definition, text.ref(), &handle), kSPNoError);
    AIColor colour{};
    colour.kind = kCustomColor;
    colour.c.c.color = handle;
    return colour;
  }
  // A rectangle on the layer, restyled as a path of the line type when colour is given.
  _AIArt* Rect(_AILayer* layer, const std::string& name, const AIColor* colour = nullptr) {
    // The numbers are left, top, right, bottom, with y up.
    _AIArt* art = fixture::AddRect(layer->group, name, 0, 100, 100, 0);
    if (colour) {
      EXPECT_EQ(Utilities::UpdatePathStyle(reinterpret_cast<AIArtHandle>(art), *colour), kSPNoError);
    }
    return art;
  }
  // The host's art handles are the addresses of its _AIArt records, so a cast is enough.
  static AIArtHandle H(_AIArt* art) { return reinterpret_cast<AIArtHandle>(art); }
  // Direct children only; art inside a group is not listed.
  static Names Children(const _AILayer* layer) {
    Names names;
    for (const _AIArt* art : layer->group->children) names.push_back(art->name);
    return names;
  }

};

// ---- bounds and the register-mark layer

TEST_F(LayerUtilities, LongLayerTitlesAreReadWholeForTheArtworkBounds) {
  doc->layers[0]->title = std::string(300, 'L');
  fixture::AddRect(doc->layers[0]->group, "Art", 10, 200, 310, 100);
  AIDoubleRect bounds{};
  ASSERT_EQ(Utilities::GetArtsBounds(bounds), kSPNoError);
  EXPECT_EQ(bounds.left, 10);
  EXPECT_EQ(bounds.right, 310);
  // A long title that only begins like the register-mark layer's is not that layer.
  doc->layers[0]->title = "Regmark" + std::string(200, ' ');
  EXPECT_EQ(Utilities::GetArtsBounds(bounds), kSPNoError);
  // The register-mark layer is recognised whatever the case of its title, and its art does not
  // count. Nothing else is in the document, hence the error instead of bounds.
  doc->layers[0]->title = "REGMARK";
  EXPECT_EQ(Utilities::GetArtsBounds(bounds), kNoArtworkBoundsErr);
}

TEST_F(LayerUtilities, ActiveArtboardBounds) {
  ASSERT_EQ(Run("artboard 700 300 900 100 Second"), "");
  // The index counts from 0, so 1 is the artboard just added and not the one the document came
  // with.
  doc->activeArtboard = 1;
  AIDoubleRect bounds{};
  ASSERT_EQ(Utilities::GetArtboardBounds(bounds), kSPNoError);
  EXPECT_EQ(bounds.left, 700);
  EXPECT_EQ(bounds.top, 300);
  EXPECT_EQ(bounds.right, 900);
  EXPECT_EQ(bounds.bottom, 100);
}

TEST_F(LayerUtilities, RegmarkLayerIsMadeOnceOnTopAndClearedWithoutLeavingNoLayer) {
  AIArtHandle group = Utilities::EnsureRegmarkLayer();
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(Titles(), (Names{"Regmark", "Layer 1"}));
  // A second call finds the layer and returns the same group instead of adding another.
  EXPECT_EQ(Utilities::EnsureRegmarkLayer(), group);
  EXPECT_EQ(Titles().size(), 2u);
  // Clearing removes the layer itself, not just its marks.
  ASSERT_EQ(Utilities::ClearRegmarkLayer(), kSPNoError);
  EXPECT_EQ(Titles(), (Names{"Layer 1"}));
  EXPECT_EQ(Utilities::ClearRegmarkLayer(), kSPNoError);  // none to clear

  // Now the mark layer is the only one. A document must keep a layer, so clearing has to leave one
  // that is empty and no longer bears the mark layer's title.
  doc->layers[0]->title = "Regmark";
  fixture::AddRect(doc->layers[0]->group, "Mark", 0, 10, 10, 0);
  ASSERT_EQ(Utilities::ClearRegmarkLayer(), kSPNoError);
  ASSERT_EQ(doc->layers.size(), 1u);
  EXPECT_NE(doc->layers[0]->title, "Regmark");
  EXPECT_TRUE(doc->layers[0]->group->children.empty());
  EXPECT_EQ(host.Violations(), 0) << FirstViolation();
}

// ---- layer order

TEST_F(LayerUtilities, LineTypeLayersFollowTheOstrelStavelBlockReordered) {
  MakeLayers({"A", "Ostrel", "Stavel"});
  fixture::AddRect(Layer("Ostrel")->group, "Kept", 0, 10, 10, 0);
  // Out of order because A lies above the block.
  EXPECT_FALSE(Utilities::AreLayersInOrder());
  ASSERT_EQ(Utilities::EnsureCutLayers({"Cut", "Crease"}), kSPNoError);
  // The block goes to the top with its two layers swapped, as if each were moved to the top in
  // turn: first Ostrel, then Stavel above it. The new layers follow in the order they were asked
  // for, and A ends below them.
  EXPECT_EQ(Titles(), (Names{"Stavel", "Ostrel", "Cut", "Crease", "A"}));
  EXPECT_TRUE(Utilities::AreLayersInOrder());
  // The moved layer keeps its art.
  EXPECT_EQ(Children(Layer("Ostrel")), (Names{"Kept"}));
  // Only what is missing is made, still below the block.
  ASSERT_EQ(Utilities::EnsureCutLayers({"Crease", "Perforation", "Cut"}), kSPNoError);
  // Cut and Crease keep their places although the request names them in another order; Perforation
  // goes directly below the block.
  EXPECT_EQ(Titles(), (Names{"Stavel", "Ostrel", "Perforation", "Cut", "Crease", "A"}));
  EXPECT_EQ(host.Violations(), 0) << FirstViolation();
}

TEST_F(LayerUtilities, ExistingLineTypeLayersChangeNothingEvenOutOfOrder) {
  MakeLayers({"Cut", "Ostrel", "A"});
  // Nothing is missing, so the block is not moved either, even though Cut lies above it.
  ASSERT_EQ(Utilities::EnsureCutLayers({"Cut"}), kSPNoError);
  EXPECT_EQ(Titles(), (Names{"Cut", "Ostrel", "A"}));
  ASSERT_EQ(Utilities::EnsureCutLayer("Crease"), kSPNoError);
  // Making a layer is what triggers the reordering: Ostrel goes to the top, Crease directly below
  // it, and Cut slides down.
  EXPECT_EQ(Titles(), (Names{"Ostrel", "Crease", "Cut", "A"}));
}

TEST_F(LayerUtilities, WithoutTheBlockLineTypeLayersGoOnTopInTheirOrder) {
  MakeLayers({"A", "Ostrelx", "B"});  // titles are matched whole
  // "Ostrelx" is no part of the block, and a document without a block counts as in order.
  EXPECT_TRUE(Utilities::AreLayersInOrder());
  AILayerHandle last = nullptr;
  ASSERT_EQ(Utilities::GetLastLayerAboveCutLayers(last), kSPNoError);
  // Null is no failure here: it means that there is no layer to go below, so new line-type layers
  // start at the top.
  EXPECT_EQ(last, nullptr);
  ASSERT_EQ(Utilities::EnsureCutLayers({"Cut", "Crease"}), kSPNoError);
  EXPECT_EQ(Titles(), (Names{"Cut", "Crease", "A", "Ostrelx", "B"}));
}

TEST_F(LayerUtilities, ReorderingReversesTheBlock) {
  MakeLayers({"A", "Stavel", "B", "Ostrel"});
  ASSERT_EQ(Utilities::ReorderLayers(), kSPNoError);
  // Stavel was the upper of the two and ends as the lower; A and B keep their order beneath.
  EXPECT_EQ(Titles(), (Names{"Ostrel", "Stavel", "A", "B"}));
  AILayerHandle last = nullptr;
  ASSERT_EQ(Utilities::GetLastLayerAboveCutLayers(last), kSPNoError);
  // The lowest layer of the block is the one that line-type layers are placed under.
  EXPECT_EQ(last, reinterpret_cast<AILayerHandle>(Layer("Stavel")));
}

// ---- the line-typed-path rule

TEST_F(LayerUtilities, LineTypedPathRuleAtTheStrokeWidthBoundary) {
  // The colour's name is what CheckPathStyle hands back as the line type.
  AIColor spot = Spot("Cut");
  _AIArt* art = Rect(doc->layers[0], "P", &spot);
  std::string name;
  ASSERT_TRUE(Utilities::CheckPathStyle(H(art), name));
  EXPECT_EQ(name, "Cut");
  EXPECT_EQ(art->style.stroke.width, 1);
  EXPECT_FALSE(art->style.fillPaint);
  EXPECT_TRUE(art->style.stroke.overprint);

  // Each case spoils one property of a path that was just accepted, so a refusal can only come
  // from that property.
  struct Case {
    const char* what;
    void (*change)(AIPathStyle&);
  };
  // The width has to match exactly: nextafter gives the closest double on either side of 1, and
  // both are refused.
  const Case cases[] = {
      {"wider", [](AIPathStyle& s) { s.stroke.width = std::nextafter(1.0, 2.0); }},
      {"thinner", [](AIPathStyle& s) { s.stroke.width = std::nextafter(1.0, 0.0); }},
      {"no overprint", [](AIPathStyle& s) { s.stroke.overprint = false; }},
      {"filled", [](AIPathStyle& s) { s.fillPaint = true; }},
      {"no stroke", [](AIPathStyle& s) { s.strokePaint = false; }},
      {"process colour", [](AIPathStyle& s) { s.stroke.color.kind = kThreeColor; }},
  };
  for (const Case& c : cases) {
    AIPathStyle saved = art->style;
    c.change(art->style);
    EXPECT_FALSE(Utilities::CheckPathStyle(H(art), name)) << c.what;
    // Restored, or the next case would start from a path that is refused already.
    art->style = saved;
  }
  // These two get the right width, overprint and missing fill from UpdatePathStyle, so the refusal
  // comes from the colour's definition: one is of the four-colour kind, the other lacks the spot
  // flag.
  AIColor process = Spot("Process spot", kCustomFourColor);
  AIColor global = Spot("Global", kCustomThreeColor, 0);
  for (const AIColor& colour : {process, global}) {
    ASSERT_EQ(Utilities::UpdatePathStyle(H(art), colour), kSPNoError);
    EXPECT_FALSE(Utilities::CheckPathStyle(H(art), name));
  }
}

TEST_F(LayerUtilities, LineTypedPathsOfALargeCanvasAreTenTimesThinner) {
  // At a scale of 10 the line width of 1 becomes 1 / 10 = 0.1, both when a path is styled and when
  // it is checked. The ordinary width of 1 is then refused.
  doc->scale = 10;
  AIColor spot = Spot("Cut");
  _AIArt* art = Rect(doc->layers[0], "P", &spot);
  EXPECT_DOUBLE_EQ(art->style.stroke.width, 0.1);
  std::string name;
  EXPECT_TRUE(Utilities::CheckPathStyle(H(art), name));
  art->style.stroke.width = 1;
  EXPECT_FALSE(Utilities::CheckPathStyle(H(art), name));
}

// ---- the selection

TEST_F(LayerUtilities, SelectionGathersPathsAndSkipsClipsTextPlacedArtAndSpecialLayers) {
  MakeLayers({"Ostrel", "A"});
  _AIArt* path = Rect(Layer("A"), "Path");
  _AIArt* clip = Rect(Layer("A"), "Clip");
  // A clip mask is an ordinary path with this attribute bit set, so its type alone does not tell
  // it apart.
  clip->attributes |= kArtIsClipMask;
  fixture::Add(Layer("A")->group, kTextFrameArt, "Text");
  fixture::Add(Layer("A")->group, kPlacedArt, "Placed");
  _AIArt* group = fixture::Add(Layer("Ostrel")->group, kGroupArt, "Outer");
  fixture::AddRect(group, "Inner", 0, 10, 10, 0);
  // Inner is selected, not the group around it.
  ASSERT_EQ(Run("select Path Clip Text Placed Inner"), "");

  std::vector<AIArtHandle> convertible;
  std::set<AIArtHandle> skipped;
  ASSERT_EQ(Utilities::CollectArtsFromSelection(convertible, skipped), kSPNoError);
  EXPECT_EQ(convertible, std::vector<AIArtHandle>{H(path)});
  // For the art on the Ostrel layer the skipped entry is the outer group, not the selected path
  // inside it.
  std::set<AIArtHandle> expected{H(clip), H(fixture::Find(doc, "Text")), H(fixture::Find(doc, "Placed")), H(group)};
  EXPECT_EQ(skipped, expected);
  EXPECT_TRUE(Utilities::WithArtsSelected());
  ASSERT_EQ(Run("select-none"), "");
  EXPECT_FALSE(Utilities::WithArtsSelected());
}

TEST_F(LayerUtilities, StrokeSelectionGivesTheLineTypeItsSwatchColour) {
  ShownMessages user;
  _AIArt* path = Rect(doc->layers[0], "Path");
  _AIArt* clip = Rect(doc->layers[0], "Clip");
  clip->attributes |= kArtIsClipMask;
  // Copies, since the records themselves are changed by the calls below.
  AIPathStyle clipStyle = clip->style;
  ASSERT_EQ(Run("select Path Clip"), "");
  AIColorWrapper lineType;
  lineType.name = ai::UnicodeString("Cut");
  lineType.isCustomDataModel = true;
  lineType.customColor.kind = kCustomThreeColor;
  lineType.customColor.flag = kCustomSpotColor;
  lineType.customColor.c.rgb = {1, 0, 0};

  // Without the line type's swatch there is no colour to give: nothing changes.
  AIPathStyle before = path->style;
  // A null swatch is no error for the caller; the user is told by the message instead.
  EXPECT_EQ(Utilities::StrokeSelection(nullptr), kSPNoError);
  EXPECT_EQ(path->style.stroke.color.kind, before.stroke.color.kind);
  EXPECT_EQ(path->style.stroke.width, before.stroke.width);

  // The swatch has to exist before the second stroke, which takes its colour from it.
  AISwatchRef swatch = Qel_AISwatchUtils::EnsureCustomSwatch(lineType, "Kerbix");
  ASSERT_NE(swatch, nullptr);
  EXPECT_EQ(Utilities::StrokeSelection(swatch), kSPNoError);
  std::string name;
  EXPECT_TRUE(Utilities::CheckPathStyle(H(path), name));
  EXPECT_EQ(name, "Cut");
  // The clip was selected as well, yet its paint stays as it was.
  EXPECT_EQ(clip->style.stroke.color.kind, clipStyle.stroke.color.kind);
  EXPECT_EQ(host.Violations(), 0) << FirstViolation();
  // Neither stroke could convert everything: the first had no swatch, the second not the clip.
  const std::string skipped = "One or more objects could not be converted.";
  EXPECT_EQ(user.Messages(), (std::vector<std::string>{skipped, skipped}));
}

// A line type held as a process colour gets a swatch of that colour; it is no custom colour, so
// the selection is not stroked with it and is reported as not converted.
TEST_F(LayerUtilities, StrokeSelectionTakesNoColourFromASwatchThatIsNoCustomColour) {
  ShownMessages user;
  _AIArt* path = Rect(doc->layers[0], "Path");
  AIPathStyle before = path->style;
  ASSERT_EQ(Run("select Path"), "");
  AIColorWrapper lineType;
  lineType.name = ai::UnicodeString("Cut");
  // Only the process colour is filled in here; the custom colour fields used in the test above are
  // left alone.
  lineType.color.kind = kThreeColor;
  lineType.color.c.rgb = {1, 0, 0};
  AISwatchRef swatch = Qel_AISwatchUtils::EnsureCustomSwatch(lineType, "Kerbix");
  ASSERT_NE(swatch, nullptr);

  // Success is returned although nothing was converted, so the unchanged style and the message are
  // what show the refusal.
  EXPECT_EQ(Utilities::StrokeSelection(swatch), kSPNoError);
  EXPECT_EQ(path->style.fillPaint, before.fillPaint);
  EXPECT_EQ(path->style.strokePaint, before.strokePaint);
  EXPECT_EQ(path->style.stroke.overprint, before.stroke.overprint);
  EXPECT_EQ(path->style.stroke.color.kind, before.stroke.color.kind);
  EXPECT_EQ(user.Messages(), std::vector<std::string>{"One or more objects could not be converted."});
  EXPECT_EQ(host.Violations(), 0) << FirstViolation();
}

TEST_F(LayerUtilities, SelectionMovesToTheBottomOfItsLineTypeLayerUnlessLocked) {
  ShownMessages user;
  MakeLayers({"Cut", "A"});
  AIColor cut = Spot("Cut"), crease = Spot("Crease");
  Rect(Layer("Cut"), "Already");
  Rect(Layer("A"), "One", &cut);
  Rect(Layer("A"), "Two", &crease);
  Rect(Layer("A"), "Other", &cut);
  ASSERT_EQ(Run("select One Two"), "");
  std::set<std::string> candidates;
  // Gathers the line types of the selected paths. Other has the type Cut too but is not selected,
  // and a set lists each name once and sorted.
  Utilities::GetSelectionLineTypeCandidates(candidates);
  EXPECT_EQ(candidates, (std::set<std::string>{"Crease", "Cut"}));

  ASSERT_EQ(Utilities::MoveSelectionToLayer({"Cut", "Crease"}), kSPNoError);
  // Moved art goes below what the layer already holds. Other stays in A, since its line type alone
  // does not make it move.
  EXPECT_EQ(Children(Layer("Cut")), (Names{"Already", "One"}));
  ASSERT_NE(Layer("Crease"), nullptr);  // made for the move
  EXPECT_EQ(Children(Layer("Crease")), (Names{"Two"}));
  EXPECT_EQ(Children(Layer("A")), (Names{"Other"}));

  // A locked or hidden line-type layer keeps the art where it is.
  Layer("Cut")->editable = false;
  ASSERT_EQ(Run("select Other"), "");
  // A refused move still returns success; the message is the only sign of it.
  ASSERT_EQ(Utilities::MoveSelectionToLayer({"Cut"}), kSPNoError);
  EXPECT_EQ(Children(Layer("A")), (Names{"Other"}));
  Layer("Cut")->editable = true;
  Layer("Cut")->visible = false;
  // Other is still selected, so the same move is tried again, now with the layer hidden but not
  // locked.
  ASSERT_EQ(Utilities::MoveSelectionToLayer({"Cut"}), kSPNoError);
  EXPECT_EQ(Children(Layer("A")), (Names{"Other"}));
  // Line types not asked for stay.
  Layer("Cut")->visible = true;
  // The selected path is of type Cut, which is not in the list, so it is left behind and reported
  // with the other message.
  ASSERT_EQ(Utilities::MoveSelectionToLayer({"Crease"}), kSPNoError);
  EXPECT_EQ(Children(Layer("A")), (Names{"Other"}));
  // Each refused move was told: the locked and the hidden layer, then the object left behind.
  const std::string locked = "Could not move selection because one or more line type layers are locked or hidden.";
  const std::string left = "One or more objects could not be moved to a Line Type Layer.";
  EXPECT_EQ(user.Messages(), (std::vector<std::string>{locked, locked, left}));
}

// Unlike the move of the selection, this one needs nothing selected, puts art on top of its layer
// and also takes it out of layers that are locked or hidden.
TEST_F(LayerUtilities, AllLineTypedArtMovesToTheTopOfItsLayerFromLockedAndHiddenLayers) {
  // Both are factory line types, enabled without a stored list.
  MakeLayers({"A", "Locked", "Hidden", "Through Cut"});
  AIColor cut = Spot("Through Cut"), crease = Spot("Crease"), unknown = Spot("Unknown");
  Rect(Layer("Through Cut"), "Own");
  Rect(Layer("Through Cut"), "Stays", &crease);  // a line-type layer's content is left alone
  Rect(Layer("A"), "Cut A", &cut);
  Rect(Layer("A"), "Plain");
  // Styled like a line-typed path, but its name belongs to no enabled line type, so it has to
  // stay.
  Rect(Layer("A"), "Not enabled", &unknown);
  Rect(Layer("Locked"), "Cut L", &cut);
  Rect(Layer("Hidden"), "Crease H", &crease);
  Layer("Locked")->editable = false;
  Layer("Hidden")->visible = false;

  Utilities::MoveAllCutArtworktoLayers();
  // Cut L ends above Cut A because each path is put on top as it is moved, and A, the upper layer,
  // is emptied of its cuts first.
  EXPECT_EQ(Children(Layer("Through Cut")), (Names{"Cut L", "Cut A", "Own", "Stays"}));
  EXPECT_EQ(Children(Layer("A")), (Names{"Plain", "Not enabled"}));
  EXPECT_TRUE(Layer("Locked")->group->children.empty());
  // The source layers must come out as locked and as hidden as they went in.
  EXPECT_FALSE(Layer("Locked")->editable);
  EXPECT_FALSE(Layer("Hidden")->visible);
  // A missing line-type layer is made above all layers.
  EXPECT_EQ(Titles().front(), "Crease");
  // The other crease path is not here: it lies in the Through Cut layer and was left there.
  EXPECT_EQ(Children(Layer("Crease")), (Names{"Crease H"}));
  EXPECT_EQ(host.Violations(), 0) << FirstViolation();
}

}  // namespace
