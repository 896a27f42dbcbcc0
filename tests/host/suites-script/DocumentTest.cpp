// The stand-in host's document model: the .sdoc format, bounds, paint orders, locks, and the
// strictness of the document suites.
#include <gtest/gtest.h>

#include "AICommandManager.h"
#include "AIDocumentView.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <sstream>
#include <vector>

#include "AIArt.h"
#include "AIArtSet.h"
#include "AIAssetManagement.h"
#include "AIDocument.h"
#include "AILayer.h"
#include "AIUUID.h"
#include "AIUnicodeString.h"
#include "AcquireSuite.h"
#include "FixtureDocument.h"
#include "SuiteVersions.h"
#include "kerbix/ArtBounds.h"
#include "kerbix/ArtTree.h"
#include "kerbix/DocumentFile.h"
#include "kerbix/DocumentRecords.h"
#include "kerbix/Documents.h"
#include "kerbix/Host.h"

namespace {

using namespace kerbix_host;
namespace fs = std::filesystem;

// Binary mode hands back the bytes as they are on disk, so the comparisons against DocumentText
// are exact down to line ends. A file that cannot be opened gives an empty string rather than a
// failure here.
std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Replaces whatever the file held. The stream closes when the function returns, so the text is on
// disk before a test calls Open on the same path.
void Write(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

// Each test gets a fresh Host and an empty directory of its own. The process id in the directory's
// name keeps test processes that run at the same time out of each other's files, and TearDown
// removes the directory before the next test in this process makes it again.
class Documents : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("kerbix-doc-" + std::to_string(::getpid()));
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  Host host;
  fs::path dir;
};

// Saves, closes and reopens, then compares at three levels: the file's text, the host's report,
// and a sample of the model itself. The sample matters because a value that the writer and the
// reader both dropped would leave the two texts equal.
TEST_F(Documents, FixtureSavedAndReopenedIsTheSameDocument) {
  fixture::Fixture f = fixture::MakeFixture(host);
  // Copied before Close, because f.doc must not be used once the document is closed.
  const std::string packet = f.doc->xmp;
  std::string error;
  ASSERT_TRUE(host.Docs().SaveAs(f.doc, (dir / "fixture.sdoc").string(), &error)) << error;
  const std::string saved = Read(dir / "fixture.sdoc");
  // Taken after the save and before the close, so that it describes the document in the same state
  // as the report made after reopening.
  const std::string reportSaved = host.Docs().Report().dump();
  host.Docs().Close(f.doc);
  EXPECT_EQ(host.Docs().Current(), nullptr);

  _AIDocument* doc = host.Docs().Open((dir / "fixture.sdoc").string(), &error);
  ASSERT_NE(doc, nullptr) << error;
  // The reopened model is written out again and must give the bytes it was read from, so the order
  // of keys, the number format and the spacing count as well as the values.
  EXPECT_EQ(DocumentText(*doc), saved);
  EXPECT_EQ(host.Docs().Report().dump(), reportSaved);
  EXPECT_FALSE(doc->modified);
  EXPECT_EQ(doc->xmp, packet);

  // A few things the text comparison stands for, looked at in the reopened model.
  ASSERT_EQ(doc->layers.size(), 4u);
  EXPECT_EQ(doc->layers[0]->title, "Cut");
  EXPECT_FALSE(doc->layers[2]->editable);
  EXPECT_FALSE(doc->layers[3]->visible);
  _AIArt* cut = doc->layers[0]->group;
  ASSERT_EQ(cut->children.size(), 5u);
  // A sublayer lives among its parent's art: the last child of the layer's group is itself a group
  // whose layer pointer is set. Ordinary art has no layer there.
  ASSERT_NE(cut->children.back()->layer, nullptr);
  EXPECT_EQ(cut->children.back()->layer->title, "Sub");
  _AIArt* clip = fixture::Find(doc, "Clip");
  EXPECT_TRUE(clip->clipped);
  EXPECT_TRUE(fixture::Find(doc, "Mask")->attributes & kArtIsClipMask);
  EXPECT_EQ(fixture::Find(doc, "Compound")->children.size(), 2u);
  _AIArt* label = fixture::Find(doc, "Label");
  ASSERT_TRUE(label->box.has_value());
  EXPECT_EQ(label->box->left, 300);
  EXPECT_EQ(label->text, "Job 42");
  _AIArt* g1 = fixture::Find(doc, "G1");
  ASSERT_EQ(g1->style.stroke.color.kind, kCustomColor);
  EXPECT_EQ(g1->style.stroke.color.c.c.color->name, "Thru-cut");
  // The colour refers to its swatch by pointer, so loading has to tie it to the reopened
  // document's own swatch and not to one of the closed document.
  EXPECT_EQ(g1->style.stroke.color.c.c.color->document, doc);
  EXPECT_TRUE(fixture::Find(doc, "Guide")->guide);
  const auto& entries = fixture::Find(doc, "Group")->dictionary->entries;
  // The two escaped bytes are a single non-ASCII letter in UTF-8, which must come through the file
  // unchanged.
  EXPECT_EQ(entries.at("QRUSCGroupType").text, "QRGroup \xC3\xA4");
  EXPECT_TRUE(entries.at("nested").dictionary->entries.at("flag").boolean);
  EXPECT_EQ(entries.at("list").array->items.size(), 2u);
  EXPECT_EQ(doc->artboards.size(), 2u);
  EXPECT_EQ(host.Violations(), 0);
}

// Covers the links between objects that a tree of children does not hold: art attached to plugin
// art, symbols and fills that point at patterns, and the pointers back from a definition to its
// pattern. The file cannot store pointers, so each one has to be set up again on opening.
TEST_F(Documents, AttachedPatternAndSymbolArtSurviveTheFile) {
  _AIDocument* doc = fixture::MakeContainers(host);
  std::string error;
  ASSERT_TRUE(host.Docs().SaveAs(doc, (dir / "c.sdoc").string(), &error)) << error;
  const std::string saved = Read(dir / "c.sdoc");
  host.Docs().Close(doc);
  doc = host.Docs().Open((dir / "c.sdoc").string(), &error);
  ASSERT_NE(doc, nullptr) << error;
  EXPECT_EQ(DocumentText(*doc), saved);
  _AIArt* plugin = fixture::Find(doc, "Plugin");
  ASSERT_EQ(plugin->attached.size(), 3u);
  // Attached art is not among the children, so its way back to the plugin art is owner. The three
  // attached pieces are told apart by their key.
  EXPECT_EQ(plugin->attached.at(kAttachedResult)->owner, plugin);
  EXPECT_EQ(fixture::Find(doc, "Symbol")->symbol, doc->patterns[0]);
  EXPECT_EQ(fixture::Find(doc, "Patterned")->style.fill.color.c.p.pattern, doc->patterns[1]);
  EXPECT_EQ(doc->patterns[1]->art->definitionOf, doc->patterns[1]);
  EXPECT_TRUE(fixture::Find(doc, "StyledGroup")->styledArt);
}

TEST_F(Documents, TheExampleDocumentOpensAndSavesAsItIs) {
  const fs::path example = fs::path(KERBIX_SOURCE_DIR) / "examples" / "sample.sdoc";
  std::string error;
  _AIDocument* doc = host.Docs().Open(example.string(), &error);
  ASSERT_NE(doc, nullptr) << error;
  // The example must be byte for byte what the writer produces. Editing it by hand with other
  // spacing or key order fails here even when it still opens, and so does a change to the writer's
  // layout.
  EXPECT_EQ(DocumentText(*doc), Read(example));
  EXPECT_EQ(doc->layers.size(), 3u);
}

// Every case begins with a good file and spoils one thing, so that a refusal comes from that one
// edit. After each refusal the host must hold no document and no more art than before, which means
// that whatever was built before the error was found has been taken down again.
TEST_F(Documents, FilesThatAreNoDocumentAreRefusedAndLeaveNothingBehind) {
  fixture::Fixture f = fixture::MakeFixture(host);
  std::string error;
  ASSERT_TRUE(host.Docs().SaveAs(f.doc, (dir / "good.sdoc").string(), &error));
  const std::string good = Read(dir / "good.sdoc");
  host.Docs().Close(f.doc);
  // Counted after the fixture is closed, so this is the level to which each refused file has to
  // return.
  const size_t artBefore = host.LiveObjects<_AIArt>().size();

  // Parses the good text anew on each call, so no edit carries over into the next case.
  auto edited = [&](const std::function<void(nlohmann::ordered_json&)>& edit) {
    nlohmann::ordered_json j = nlohmann::ordered_json::parse(good);
    edit(j);
    return j.dump();
  };
  nlohmann::ordered_json deep = {{"type", 1}, {"children", nlohmann::ordered_json::array()}};
  // Each pass wraps the value so far in one more group, which puts the innermost one 300 levels
  // down. The reader has to stop at a limit of its own instead of following the file to any depth.
  for (int i = 0; i < 300; ++i) deep = {{"type", 1}, {"children", {deep}}};
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"not JSON", "{\"format\": "},
      {"another format", edited([](auto& j) { j["format"] = "other"; })},
      {"a later version", edited([](auto& j) { j["version"] = 2; })},
      {"an unknown art type", edited([](auto& j) { j["layers"][1]["art"][0]["type"] = 99; })},
      {"a custom colour that is not there",
       edited([](auto& j) { j["swatches"].back()["color"]["custom"] = 40; })},
      {"a compound path holding a group",
       edited([](auto& j) { j["layers"][0]["art"][1]["children"][0] = {{"type", 1}, {"children", {}}}; })},
      {"no layers", edited([](auto& j) { j["layers"] = nlohmann::ordered_json::array(); })},
      {"a segment of the wrong size", edited([](auto& j) { j["layers"][1]["art"][0]["segments"][0] = {1, 2}; })},
      {"art nested too deep", edited([&](auto& j) { j["layers"][1]["art"][0] = deep; })},
  };
  for (const auto& [what, text] : cases) {
    SCOPED_TRACE(what);
    Write(dir / "bad.sdoc", text);
    // Cleared so that a message left from the case before cannot satisfy the check below.
    error.clear();
    EXPECT_EQ(host.Docs().Open((dir / "bad.sdoc").string(), &error), nullptr);
    EXPECT_NE(error.find("is not a document file"), std::string::npos) << error;
    EXPECT_TRUE(host.Docs().All().empty());
    EXPECT_EQ(host.LiveObjects<_AIArt>().size(), artBefore);
  }
  // A file that is not there gets a message of its own, different from the one for a file whose
  // content is wrong.
  EXPECT_EQ(host.Docs().Open((dir / "missing.sdoc").string(), &error), nullptr);
  EXPECT_NE(error.find("cannot read"), std::string::npos);
}

TEST_F(Documents, LayerColourChannelsOutOfRangeAreClampedNotWrapped) {
  _AIDocument* doc = host.Docs().New("", 100, 100, kDocCMYKColor);
  std::string error;
  ASSERT_TRUE(host.Docs().SaveAs(doc, (dir / "c.sdoc").string(), &error));
  host.Docs().Close(doc);
  nlohmann::ordered_json j = nlohmann::ordered_json::parse(Read(dir / "c.sdoc"));
  // One value above the range, one below it and one with a fraction. Cut down to 16 bits, 70000
  // would turn into 4464 and -5 into 65531; clamping gives 65535 and 0 instead. The fraction is
  // dropped, not rounded: 300.7 becomes 300.
  j["layers"][0]["color"] = {70000, -5, 300.7};
  Write(dir / "c.sdoc", j.dump());
  doc = host.Docs().Open((dir / "c.sdoc").string(), &error);
  ASSERT_NE(doc, nullptr) << error;
  EXPECT_EQ(doc->layers[0]->color.red, 65535);
  EXPECT_EQ(doc->layers[0]->color.green, 0);
  EXPECT_EQ(doc->layers[0]->color.blue, 300);
}

TEST_F(Documents, BoundsFlagsAsWrittenDown) {
  _AIDocument* doc = host.Docs().New("", 600, 400, kDocCMYKColor);
  _AIArt* top = doc->layers[0]->group;
  // A curve from (0, 0) to (100, 0) whose handles reach up to 100: the curve itself peaks at 75.
  _AIArt* arc = fixture::Add(top, kPathArt, "Arc");
  // Each segment lists its anchor, the handle coming in, the handle going out and the corner flag.
  // The curve uses the first segment's outgoing handle and the second's incoming one, both at
  // height 100, so halfway along it stands at 3/4 of 100.
  arc->segments = {{{0, 0}, {0, 0}, {0, 100}, false}, {{100, 0}, {100, 100}, {100, 0}, false}};
  arc->style.strokePaint = true;
  arc->style.stroke.width = 4;
  _AIArt* hidden = fixture::AddRect(top, "Hidden", 200, 50, 300, 0);
  hidden->attributes |= kArtHidden;
  _AIArt* guide = fixture::AddPath(top, "Guide", {{-50, 10}, {-40, 10}}, false);
  guide->guide = true;
  _AIArt* empty = fixture::Add(top, kGroupArt, "Empty");

  struct Case {
    const _AIArt* art;
    int32_t flags;
    AIRealRect expected;
  };
  // Rectangles read left, top, right, bottom, with top the larger number because y grows upwards.
  // A stroke of 4 adds 2 on every side, so 75 becomes 77, but just when kStrokeBounds asks for it.
  // For the layer's group, flags of 0 count hidden art and guides too: dropping the hidden
  // rectangle brings the right edge from 300 to 100, and dropping the guide moves the left edge
  // from -50 to 0.
  const Case cases[] = {
      {arc, 0, {0, 75, 100, 0}},
      {arc, kControlBounds, {0, 100, 100, 0}},
      {arc, kStrokeBounds, {-2, 77, 102, -2}},
      {hidden, 0, {200, 50, 300, 0}},
      {guide, 0, {-50, 10, -40, 10}},
      {top, 0, {-50, 75, 300, 0}},
      {top, kNoHiddenArt, {-50, 75, 100, 0}},
      {top, kNoHiddenArt | kNoGuides, {0, 75, 100, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.art->name + " flags " + std::to_string(c.flags));
    AIRealRect r = ArtBounds(c.art, nullptr, c.flags);
    EXPECT_NEAR(r.left, c.expected.left, 1e-9);
    EXPECT_NEAR(r.top, c.expected.top, 1e-9);
    EXPECT_NEAR(r.right, c.expected.right, 1e-9);
    EXPECT_NEAR(r.bottom, c.expected.bottom, 1e-9);
  }
  // A group with nothing in it has no bounds at all, and the answer says so with an empty
  // rectangle.
  EXPECT_TRUE(IsEmptyRect(ArtBounds(empty, nullptr, 0)));
  // The layer is hidden here, not the art in it. With kNoHiddenArt that is enough to leave the
  // layer's group with no bounds, although the arc inside carries no hidden attribute.
  doc->layers[0]->visible = false;
  EXPECT_TRUE(IsEmptyRect(ArtBounds(top, nullptr, kNoHiddenArt)));
  // Through a matrix: scaled by 2 and moved right by 10.
  AIRealMatrix m{2, 0, 0, 2, 10, 0};
  AIRealRect r = ArtBounds(hidden, &m, 0);
  EXPECT_EQ(r.left, 410);
  EXPECT_EQ(r.right, 610);
  EXPECT_EQ(r.top, 100);
}

// A square's outline of one straight side and three curves, each bulging out past the square on a
// side of its own: the bounds reach every bulge, whichever of a curve's handles lies outside.
TEST_F(Documents, PathBoundsReachTheBulgesOfCurvesBetweenStraightSegments) {
  _AIDocument* doc = host.Docs().New("", 600, 400, kDocCMYKColor);
  _AIArt* path = fixture::Add(doc->layers[0]->group, kPathArt, "Bulges");
  path->segments = {
      {{0, 0}, {0, 0}, {0, 0}, false},  // to (100, 0) straight
      // Both handles out to the right, level with the curve's ends: it peaks at 175.
      {{100, 0}, {100, 0}, {200, 0}, false},
      // The first handle on its anchor, the second up at 200: up to 100 + 300 * 4 / 27.
      {{100, 100}, {200, 100}, {100, 100}, false},
      // The first handle out to the left, the second on its anchor: out to -300 * 4 / 27.
      {{0, 100}, {0, 200}, {-100, 100}, false},
  };
  // Closing the path adds the curve from the last anchor back to the first. Without it the left
  // bulge would not exist and the left edge would be 0.
  path->closed = true;
  // With one handle on its anchor and the other 100 away, the curve's distance is 100 * 3 * t * t
  // * (1 - t). That is greatest at t = 2/3, where it is 100 * 4 / 9, about 44.4. The mirrored
  // curve peaks at t = 1/3 with the same value.
  const double bulge = 400.0 / 9;

  struct Case {
    const char* what;
    std::optional<AIRealMatrix> m;
    AIRealRect expected;
  };
  // The scaled case must give three times the first result, 525 for 175, so the peaks have to be
  // found correctly for the transformed curve as well.
  const Case cases[] = {
      {"as drawn", std::nullopt, {-bulge, 100 + bulge, 175, 0}},
      {"scaled by 3", AIRealMatrix{3, 0, 0, 3, 0, 0}, {-3 * bulge, 300 + 3 * bulge, 525, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const AIRealRect r = ArtBounds(path, c.m ? &*c.m : nullptr, 0);
    EXPECT_NEAR(r.left, c.expected.left, 1e-9);
    EXPECT_NEAR(r.top, c.expected.top, 1e-9);
    EXPECT_NEAR(r.right, c.expected.right, 1e-9);
    EXPECT_NEAR(r.bottom, c.expected.bottom, 1e-9);
  }
}

// Lists a container's children from front to back. A child that is a layer's group shows as the
// layer's title in brackets, so a sublayer cannot pass for art of the same name.
std::vector<std::string> Names(const _AIArt* container) {
  std::vector<std::string> out;
  for (const _AIArt* a : container->children) out.push_back(a->layer ? "[" + a->layer->title + "]" : a->name);
  return out;
}

TEST_F(Documents, PaintOrdersPlaceArtAsWrittenDown) {
  _AIDocument* doc = host.Docs().New("", 600, 400, kDocCMYKColor);
  _AIArt* top = doc->layers[0]->group;
  _AIArt* b = fixture::Add(top, kGroupArt, "B");
  _AIArt* art = nullptr;
  const std::pair<AIPaintOrder, const char*> orders[] = {{kPlaceAbove, "above"},       {kPlaceBelow, "below"},
                                                         {kPlaceInsideOnTop, "inTop"}, {kPlaceInsideOnBottom, "inBottom"},
                                                         {kPlaceAboveAll, "aboveAll"}, {kPlaceBelowAll, "belowAll"}};
  for (const auto& [order, name] : orders) {
    // The two orders for the whole document take no reference art, so null is passed for them; the
    // other four are relative to B. As each new path lands next to B, inside it or at an end, the
    // order of the calls does not affect the expected lists.
    ASSERT_EQ(NewArt(doc, kPathArt, order, order == kPlaceAboveAll || order == kPlaceBelowAll ? nullptr : b, &art),
              kSPNoError);
    art->name = name;
  }
  EXPECT_EQ(Names(top), (std::vector<std::string>{"aboveAll", "above", "B", "below", "belowAll"}));
  EXPECT_EQ(Names(b), (std::vector<std::string>{"inTop", "inBottom"}));

  // A compound path holds paths only; a path holds nothing; art does not go beside a layer.
  _AIArt* compound = fixture::Add(top, kCompoundPathArt, "C");
  // Two kinds of refusal are kept apart. A container that cannot hold the art answers with the
  // wrong type error; a place that makes no sense, such as beside a layer's group or inside the
  // art itself, answers with the bad parameter error. Moving B into its own child path gives the
  // type error, because a path holds nothing.
  EXPECT_EQ(NewArt(doc, kGroupArt, kPlaceInsideOnTop, compound, &art), kAIWrongArtTypeError);
  EXPECT_EQ(NewArt(doc, kPathArt, kPlaceInsideOnTop, fixture::Find(doc, "above"), &art), kAIWrongArtTypeError);
  EXPECT_EQ(NewArt(doc, kPathArt, kPlaceAbove, top, &art), kSPBadParameterError);
  EXPECT_EQ(ReorderArt(b, kPlaceInsideOnTop, fixture::Find(doc, "inTop")), kAIWrongArtTypeError);
  EXPECT_EQ(ReorderArt(b, kPlaceInsideOnTop, b), kSPBadParameterError);

  // Layers: above all, below a layer, and a layer group duplicated above a layer is a layer.
  _AILayer* l2 = nullptr;
  _AILayer* l3 = nullptr;
  ASSERT_EQ(InsertLayer(doc, nullptr, kPlaceAboveAll, &l2), kSPNoError);
  ASSERT_EQ(InsertLayer(doc, l2, kPlaceBelow, &l3), kSPNoError);
  l2->title = "Top";
  l3->title = "Middle";
  EXPECT_EQ(doc->layers, (std::vector<_AILayer*>{l2, l3, doc->layers[2]}));
  _AIArt* copy = nullptr;
  // The two inserted layers have pushed the first layer to index 2. Its group is the source here
  // and the front layer's group is the reference, so the copy becomes the new front layer and
  // takes the title along.
  ASSERT_EQ(DuplicateArt(doc->layers[2]->group, kPlaceAbove, l2->group, &copy), kSPNoError);
  ASSERT_NE(copy->layer, nullptr);
  EXPECT_EQ(doc->layers.front(), copy->layer);
  EXPECT_EQ(copy->layer->title, "Layer 1");
  EXPECT_EQ(Names(copy), Names(top));
  // The copy has children of its own with the same names; sharing them would put one piece of art
  // in two places.
  EXPECT_NE(copy->children.front(), top->children.front());
  // The last top-level layer stays.
  ASSERT_EQ(DeleteLayer(l2), kSPNoError);
  ASSERT_EQ(DeleteLayer(l3), kSPNoError);
  ASSERT_EQ(DeleteLayer(copy->layer), kSPNoError);
  EXPECT_EQ(DeleteLayer(doc->layers[0]), kSPBadParameterError);
}

TEST_F(Documents, LockedAndHiddenLayersRefuseChanges) {
  fixture::Fixture f = fixture::MakeFixture(host);
  _AIArt* art = nullptr;
  EXPECT_EQ(NewArt(f.doc, kPathArt, kPlaceInsideOnTop, f.locked->group, &art), kAINotEditableError);
  EXPECT_EQ(NewArt(f.doc, kPathArt, kPlaceInsideOnTop, f.hidden->group, &art), kAINotEditableError);
  _AIArt* lockedPath = fixture::Find(f.doc, "LockedPath");
  // A move is checked at both ends: art may not leave a locked layer, and art from an open layer
  // may not enter one.
  EXPECT_EQ(ReorderArt(lockedPath, kPlaceInsideOnTop, f.print->group), kAINotEditableError);
  EXPECT_EQ(ReorderArt(fixture::Find(f.doc, "Frame"), kPlaceInsideOnTop, f.locked->group), kAINotEditableError);
  EXPECT_EQ(DisposeArt(lockedPath), kAINotEditableError);
  // Moving into a hidden layer is allowed: only new art needs to be seen.
  EXPECT_EQ(ReorderArt(fixture::Find(f.doc, "Frame"), kPlaceInsideOnTop, f.hidden->group), kSPNoError);
  // A sublayer of a locked layer is locked with it.
  f.cut->editable = false;
  EXPECT_EQ(NewArt(f.doc, kPathArt, kPlaceInsideOnTop, f.sub->group, &art), kAINotEditableError);
  // Unlocking the layer lets the same disposal through that was refused above, which shows that
  // the lock was the cause and that the refusal left the art intact.
  f.locked->editable = true;
  EXPECT_EQ(DisposeArt(lockedPath), kSPNoError);
}

// For tests that go through the suites as a plugin does. The host must stay the first member,
// since the suite pointers below are fetched from it while the object is being built.
class DocumentSuites : public ::testing::Test {
 protected:
  Host host;
  const AIArtSuite* art = Suite<AIArtSuite>(host, kAIArtSuite);
  const AILayerSuite* layers = Suite<AILayerSuite>(host, kAILayerSuite);
  const AIDocumentSuite* document = Suite<AIDocumentSuite>(host, kAIDocumentSuite);
};

// Art placed, moved and taken out at every place of two lists, the front, the back and between:
// stepping through siblings both ways gives the order kept beside them.
TEST_F(DocumentSuites, SiblingStepsFollowEveryPlacingAndTakingOut) {
  _AIDocument* doc = host.Docs().New("", 600, 400, kDocCMYKColor);
  _AIArt* groups[2] = {fixture::Add(doc->layers[0]->group, kGroupArt, "A"),
                       fixture::Add(doc->layers[0]->group, kGroupArt, "B")};
  std::vector<_AIArt*> model[2];
  // A fixed seed makes every run take the same steps, so a failing step number can be reached
  // again.
  std::mt19937 random(7);
  auto pick = [&](size_t n) { return static_cast<size_t>(random() % n); };
  // Walks the siblings forwards from the first child and backwards from the last, and compares
  // both walks with the model. Each loop stops once it holds one item more than the model, so
  // links that form a ring end in a failed comparison instead of an endless loop.
  auto expectOrder = [&](int g) {
    std::vector<_AIArt*> forward, backward;
    AIArtHandle a = nullptr;
    ASSERT_EQ(art->GetArtFirstChild(groups[g], &a), kSPNoError);
    while (a && forward.size() <= model[g].size()) {
      forward.push_back(a);
      ASSERT_EQ(art->GetArtSibling(a, &a), kSPNoError);
    }
    ASSERT_EQ(forward, model[g]);
    a = model[g].empty() ? nullptr : model[g].back();
    while (a && backward.size() <= model[g].size()) {
      backward.insert(backward.begin(), a);
      ASSERT_EQ(art->GetArtPriorSibling(a, &a), kSPNoError);
    }
    ASSERT_EQ(backward, model[g]);
  };
  // Where order puts art against prep (an item of list g, or the list's group for inside).
  auto place = [&](int g, AIPaintOrder order, _AIArt* prep) {
    auto& list = model[g];
    if (order == kPlaceInsideOnTop) return list.begin();
    if (order == kPlaceInsideOnBottom) return list.end();
    auto at = std::find(list.begin(), list.end(), prep);
    return order == kPlaceAbove ? at : at + 1;
  };
  // An empty list has no item to stand beside, so the choice is then limited to the last two
  // orders, which name the group itself.
  auto target = [&](int g, AIPaintOrder* order) -> _AIArt* {
    const AIPaintOrder orders[] = {kPlaceAbove, kPlaceBelow, kPlaceInsideOnTop, kPlaceInsideOnBottom};
    *order = orders[model[g].empty() ? 2 + pick(2) : pick(4)];
    return *order == kPlaceAbove || *order == kPlaceBelow ? model[g][pick(model[g].size())] : groups[g];
  };
  for (int step = 0; step < 3000; ++step) {
    const size_t total = model[0].size() + model[1].size();
    // Disposal is number 3 and can come up just when more than 80 pieces exist. The lists
    // therefore grow first and then stay long enough to have many places in the middle.
    const size_t what = pick(total > 80 ? 4 : 3);
    const int g = static_cast<int>(pick(2));
    AIPaintOrder order{};
    if (what == 0 || total == 0) {  // new art
      _AIArt* prep = target(g, &order);
      const auto at = place(g, order, prep);
      _AIArt* made = nullptr;
      ASSERT_EQ(NewArt(doc, kPathArt, order, prep, &made), kSPNoError);
      model[g].insert(at, made);
    } else {
      const int from = model[0].empty() ? 1 : model[1].empty() ? 0 : static_cast<int>(pick(2));
      auto it = model[from].begin() + static_cast<std::ptrdiff_t>(pick(model[from].size()));
      _AIArt* moved = *it;
      // Taken out of the model before the new place is worked out, so the place is counted without
      // the moved art. Moving a below c in a, b, c looks at b, c, finds the end, and gives b, c,
      // a.
      model[from].erase(it);
      if (what == 3) {
        ASSERT_EQ(DisposeArt(moved), kSPNoError);
      } else {  // moved in its own list or into the other
        _AIArt* prep = nullptr;
        do prep = target(g, &order);
        while (prep == moved);
        const auto at = place(g, order, prep);
        ASSERT_EQ(ReorderArt(moved, order, prep), kSPNoError);
        model[g].insert(at, moved);
      }
    }
    SCOPED_TRACE(step);
    expectOrder(0);
    expectOrder(1);
    // A failed ASSERT inside the lambda leaves the lambda alone, so the test has to ask for it
    // here; otherwise thousands of later steps would fail as well.
    if (HasFatalFailure()) return;
  }
  EXPECT_EQ(host.Violations(), 0);
}

// An art set holds each art once, lets go of art that has gone, and takes art added after that.
TEST_F(DocumentSuites, AnArtSetHoldsEachArtOnceAndNoneThatHasGone) {
  auto* sets = Suite<AIArtSetSuite>(host, kAIArtSetSuite);
  ASSERT_TRUE(sets);
  _AIDocument* doc = host.Docs().New("", 600, 400, kDocCMYKColor);
  std::vector<_AIArt*> paths;
  for (const char* name : {"P1", "P2", "P3"}) paths.push_back(fixture::Add(doc->layers[0]->group, kPathArt, name));
  AIArtSet set = nullptr;
  ASSERT_EQ(sets->NewArtSet(&set), kSPNoError);
  auto contents = [&] {
    size_t count = 0;
    EXPECT_EQ(sets->CountArtSet(set, &count), kSPNoError);
    std::vector<_AIArt*> out;
    for (size_t i = 0; i < count; ++i) {
      AIArtHandle a = nullptr;
      EXPECT_EQ(sets->IndexArtSet(set, i, &a), kSPNoError);
      out.push_back(a);
    }
    return out;
  };
  // Five calls with three different paths: the repeats are accepted without an error but add
  // nothing, and the set keeps the order of first adding, P2, P1, P3.
  for (_AIArt* a : {paths[1], paths[0], paths[1], paths[2], paths[0]}) ASSERT_EQ(sets->AddArtToArtSet(set, a), kSPNoError);
  EXPECT_EQ(contents(), (std::vector<_AIArt*>{paths[1], paths[0], paths[2]}));
  // The set is not told about the disposal by this test; the art has to drop out by itself, and
  // the items after it move up.
  ASSERT_EQ(DisposeArt(paths[0]), kSPNoError);
  EXPECT_EQ(contents(), (std::vector<_AIArt*>{paths[1], paths[2]}));
  _AIArt* later = fixture::Add(doc->layers[0]->group, kPathArt, "P4");
  ASSERT_EQ(sets->AddArtToArtSet(set, later), kSPNoError);
  ASSERT_EQ(sets->RemoveArtFromArtSet(set, paths[2]), kSPNoError);
  ASSERT_EQ(sets->AddArtToArtSet(set, paths[1]), kSPNoError);
  EXPECT_EQ(contents(), (std::vector<_AIArt*>{paths[1], later}));
  // A layer's art replaces what the set held, and adding one of it again changes nothing.
  ASSERT_EQ(sets->LayerArtSet(doc->layers[0], set), kSPNoError);
  const std::vector<_AIArt*> layerArt(doc->layers[0]->group->children.begin(), doc->layers[0]->group->children.end());
  ASSERT_EQ(layerArt, (std::vector<_AIArt*>{paths[1], paths[2], later}));
  ASSERT_EQ(sets->AddArtToArtSet(set, later), kSPNoError);
  EXPECT_EQ(contents(), layerArt);
  // The first entry goes, so the others change position. Adding P3 again must still find it in the
  // set.
  ASSERT_EQ(DisposeArt(paths[1]), kSPNoError);
  ASSERT_EQ(sets->AddArtToArtSet(set, paths[2]), kSPNoError);  // already there
  EXPECT_EQ(contents(), (std::vector<_AIArt*>{paths[2], later}));
  EXPECT_EQ(sets->DisposeArtSet(&set), kSPNoError);
  EXPECT_EQ(host.Violations(), 0);
}

TEST_F(DocumentSuites, FitInFitsTheViewToTheActiveArtboard) {
  auto* commands = Suite<AICommandManagerSuite>(host, kAICommandManagerSuite);
  auto* view = Suite<AIDocumentViewSuite>(host, kAIDocumentViewSuite);
  ASSERT_TRUE(commands && view);
  int32_t id = 0;
  // An unknown name and a missing document are ordinary answers and leave the violation count at
  // 0, as the check further down shows. An unknown command id, at the end, does count as one.
  EXPECT_EQ(commands->GetCommandIDFromName("nosuch", &id), kSPBadParameterError);
  ASSERT_EQ(commands->GetCommandIDFromName(kAIFitInWindowCommand, &id), kSPNoError);
  EXPECT_EQ(commands->PerformCommand(id), kNoDocumentErr);  // no document yet
  _AIDocument* doc = host.Docs().New("", 2048, 768, kDocCMYKColor);
  ASSERT_EQ(commands->PerformCommand(id), kSPNoError);
  AIRealPoint centre{};
  AIReal zoom = 0;
  ASSERT_EQ(view->GetDocumentViewCenter(nullptr, &centre), kSPNoError);
  ASSERT_EQ(view->GetDocumentViewZoom(nullptr, &zoom), kSPNoError);
  const AIRealRect& r = doc->artboards[0].rect;
  EXPECT_EQ(centre.h, (r.left + r.right) / 2);
  EXPECT_EQ(centre.v, (r.top + r.bottom) / 2);
  // The width decides here: 1024 / 2048 is 0.5.
  EXPECT_EQ(zoom, 0.5);  // 1024 pixels across 2048 points
  EXPECT_EQ(host.Violations(), 0);
  EXPECT_EQ(view->SetDocumentViewZoom(nullptr, 0), kSPBadParameterError);
  EXPECT_EQ(host.Violations(), 0);
  EXPECT_EQ(commands->PerformCommand(id + 100), kSPBadParameterError);
  EXPECT_EQ(host.Violations(), 1);
}

TEST_F(DocumentSuites, ADisposedHandleUsedAgainIsAViolation) {
  host.Docs().New("", 100, 100, kDocCMYKColor);
  AIArtHandle path = nullptr;
  // Null as the reference goes with kPlaceAboveAll, which puts the path at the front of the
  // current document.
  ASSERT_EQ(art->NewArt(kPathArt, kPlaceAboveAll, nullptr, &path), kSPNoError);
  ASSERT_EQ(art->DisposeArt(path), kSPNoError);
  EXPECT_EQ(host.Violations(), 0);
  AIArtType type = 0;
  EXPECT_EQ(art->GetArtType(path, &type), kSPBadHandleError);
  ASSERT_EQ(host.Violations(), 1);
  EXPECT_NE(host.ViolationTexts()[0].find("handle already disposed"), std::string::npos);
  // So is art of a document that was closed, and a handle the host never gave out.
  AILayerHandle layer = nullptr;
  ASSERT_EQ(layers->GetFirstLayer(&layer), kSPNoError);
  host.Docs().Close(host.Docs().Current());
  AIBoolean visible = false;
  EXPECT_EQ(layers->GetLayerVisible(layer, &visible), kSPBadHandleError);
  // The address of a real variable, so it can be read without harm yet is no handle of this host.
  // Together with the disposed path and the closed document's layer it brings the count to 3.
  int junk = 0;
  EXPECT_EQ(art->GetArtType(reinterpret_cast<AIArtHandle>(&junk), &type), kSPBadHandleError);
  EXPECT_EQ(host.Violations(), 3);
}

TEST_F(DocumentSuites, ArtIsFoundByItsUniqueIdInEveryOpenDocument) {
  auto* ids = Suite<AIUUIDSuite>(host, kAIUUIDSuite);
  ASSERT_TRUE(ids);
  // Enough art in two documents, copies among it, that every id is looked up among many.
  std::vector<AIArtHandle> made;
  std::vector<AIUUID> uuids;
  // Reads the id while the art's document is still the current one, and keeps handle and id at the
  // same index for the lookups below.
  auto keep = [&](AIArtHandle handle) {
    AIUUID uuid{};
    ASSERT_EQ(art->GetArtUUID(handle, &uuid), kSPNoError);
    made.push_back(handle);
    uuids.push_back(uuid);
  };
  for (int d = 0; d < 2; ++d) {
    host.Docs().New("", 100, 100, kDocCMYKColor);
    for (int i = 0; i < 300; ++i) {
      AIArtHandle path = nullptr;
      ASSERT_EQ(art->NewArt(kPathArt, kPlaceAboveAll, nullptr, &path), kSPNoError);
      keep(path);
      // Copies are made for i = 0, 50 and so on up to 250, six for each document, which gives 612
      // pieces in all. A copy must have an id of its own, or looking it up would give back the
      // original.
      if (i % 50 == 0) {
        AIArtHandle copy = nullptr;
        ASSERT_EQ(art->DuplicateArt(path, kPlaceAboveAll, nullptr, &copy), kSPNoError);
        keep(copy);
      }
    }
  }
  // The first document is no longer current by now, yet its art is still found: lookup by id
  // covers all open documents, unlike calls that take an art handle.
  for (size_t i = 0; i < made.size(); ++i) {
    AIArtHandle found = nullptr;
    ASSERT_EQ(ids->GetArtFromUUID(&uuids[i], &found), kSPNoError) << i;
    EXPECT_EQ(found, made[i]) << i;
  }
  // Disposed art (among the rest) is found no more; ids no art was given find nothing.
  const size_t gone = made.size() - 100;
  ASSERT_EQ(art->DisposeArt(made[gone]), kSPNoError);
  // Starts as a real handle, so the null below shows that a failed lookup clears the answer.
  AIArtHandle found = made[0];
  EXPECT_EQ(ids->GetArtFromUUID(&uuids[gone], &found), kSPNotFoundError);
  EXPECT_EQ(found, nullptr);
  AIUUID zero{}, otherFirstByte = uuids[100], otherMiddleByte = uuids[100];
  // Each of these differs from an id in use by a single bit, one in the first byte and one further
  // in, so a lookup that compares just part of the id would wrongly find art.
  otherFirstByte.bytes[0] ^= 0x01;
  otherMiddleByte.bytes[3] ^= 0x80;
  for (const AIUUID& never : {zero, otherFirstByte, otherMiddleByte}) {
    found = made[0];
    EXPECT_EQ(ids->GetArtFromUUID(&never, &found), kSPNotFoundError);
    EXPECT_EQ(found, nullptr);
  }
  EXPECT_EQ(host.Violations(), 0);
}

TEST_F(DocumentSuites, ArtOfADocumentThatIsNotCurrentIsAViolation) {
  host.Docs().New("", 100, 100, kDocCMYKColor);
  AIArtHandle path = nullptr;
  ASSERT_EQ(art->NewArt(kPathArt, kPlaceAboveAll, nullptr, &path), kSPNoError);
  // Creating a second document makes it the current one. The first stays open and its path still
  // exists, but using the path's handle now counts as misuse.
  host.Docs().New("", 100, 100, kDocCMYKColor);
  AIArtType type = 0;
  EXPECT_EQ(art->GetArtType(path, &type), kSPBadHandleError);
  EXPECT_EQ(host.Violations(), 1);
}

TEST_F(DocumentSuites, ChangesSetTheModifiedFlagAndSelectionDoesNot) {
  // Set to true beforehand so that the false read from the new document must have been written by
  // the call.
  AIBoolean modified = true;
  EXPECT_EQ(document->GetDocumentModified(&modified), kNoDocumentErr);
  host.Docs().New("", 100, 100, kDocCMYKColor);
  ASSERT_EQ(document->GetDocumentModified(&modified), kSPNoError);
  EXPECT_FALSE(modified);
  AIArtHandle path = nullptr;
  ASSERT_EQ(art->NewArt(kPathArt, kPlaceAboveAll, nullptr, &path), kSPNoError);
  document->GetDocumentModified(&modified);
  EXPECT_TRUE(modified);
  // The flag is put back before each action under test, so the next reading reflects that action
  // alone. Selecting leaves it false; locking sets it.
  ASSERT_EQ(document->SetDocumentModified(false), kSPNoError);
  ASSERT_EQ(art->SetArtUserAttr(path, kArtSelected, kArtSelected), kSPNoError);
  document->GetDocumentModified(&modified);
  EXPECT_FALSE(modified);
  ASSERT_EQ(art->SetArtUserAttr(path, kArtLocked, kArtLocked), kSPNoError);
  document->GetDocumentModified(&modified);
  EXPECT_TRUE(modified);
  // The packet is kept byte for byte, and setting the same one again is no change.
  const char* packet = nullptr;
  document->SetDocumentModified(false);
  ASSERT_EQ(document->GetDocumentXAP(&packet), kSPNoError);
  // Copied into a buffer of its own, so the packet passed back is equal in content but not in
  // address, and the comparison has to look at the bytes.
  std::string same = packet;
  ASSERT_EQ(document->SetDocumentXAP(same.c_str()), kSPNoError);
  document->GetDocumentModified(&modified);
  EXPECT_FALSE(modified);
  const std::string odd = "<x>\r\n\xC3\xA4 \t</x>";
  ASSERT_EQ(document->SetDocumentXAP(odd.c_str()), kSPNoError);
  document->GetDocumentXAP(&packet);
  EXPECT_EQ(std::string(packet), odd);
  document->GetDocumentModified(&modified);
  EXPECT_TRUE(modified);
  // A packet is UTF-8 text; anything else would not survive a save.
  EXPECT_EQ(document->SetDocumentXAP("<x>\xFF</x>"), kSPBadParameterError);
  document->GetDocumentXAP(&packet);
  EXPECT_EQ(std::string(packet), odd);
  EXPECT_EQ(host.Violations(), 0);
}

TEST_F(Documents, ASaveThatCannotBeWrittenLosesNothing) {
  fixture::Fixture f = fixture::MakeFixture(host);
  std::string error;
  const fs::path file = dir / "keep.sdoc";
  ASSERT_TRUE(host.Docs().SaveAs(f.doc, file.string(), &error));
  const std::string before = Read(file);
  // C3 begins a two-byte character and nothing follows it, so the name is not valid UTF-8 and the
  // document cannot be written out.
  fixture::Find(f.doc, "G1")->name = "bad \xC3";
  EXPECT_FALSE(host.Docs().Save(f.doc, &error));
  EXPECT_NE(error.find("not UTF-8"), std::string::npos);
  EXPECT_EQ(Read(file), before);
  // The failed save must leave the old file as it was and no half-made file beside it.
  EXPECT_FALSE(fs::exists(file.string() + ".saving"));
  // Made without a path, so Save has nowhere to write and reports that; SaveAs is what gives a
  // document its file.
  _AIDocument* untitled = host.Docs().New("", 10, 10, kDocCMYKColor);
  EXPECT_FALSE(host.Docs().Save(untitled, &error));
  EXPECT_NE(error.find("never been saved"), std::string::npos);
}

TEST_F(Documents, AssetManagementSetsFieldsInAPacket) {
  auto* asset = Suite<AIAssetManagementSuite>(host, kAIAssetManagementSuite);
  auto* strings = Suite<AIUnicodeStringSuite>(host, kAIUnicodeStringSuite);
  ASSERT_TRUE(asset && strings);
  const std::string kXMP = "http://ns.adobe.com/xap/1.0/";
  const std::string packet =
      "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"><rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">"
      "<rdf:Description rdf:about=\"\" xmlns:xmp=\"" + kXMP + "\"><xmp:CreatorTool>Drawing host</xmp:CreatorTool>"
      "<xmp:CutterMaterial>Old</xmp:CutterMaterial></rdf:Description></rdf:RDF></x:xmpmeta>";
  const std::string keep = "keep";
  AIUnicodeStringRef updated = nullptr;
  ASSERT_EQ(strings->InitializeUTF8(&updated, keep.data(), keep.size()), kSPNoError);
  // Reads the whole result through a fixed buffer of 8192 bytes. The buffer starts out zeroed, so
  // the text ends at its first zero byte.
  auto text = [&] {
    char buffer[8192] = {};
    size_t needed = 0;
    EXPECT_EQ(strings->GetUTF8(updated, buffer, sizeof buffer, &needed), kSPNoError);
    return std::string(buffer);
  };

  // Each field gives the namespace, the prefixed name, the value and whether to replace. The first
  // replaces a value and needs its markup characters escaped, the second is added because the
  // packet has none, and the third uses a namespace that the packet does not declare yet, so the
  // declaration has to be added too.
  AIXMPDataField fields[] = {{kXMP.c_str(), "xmp:CutterMaterial", "A&B <x>", true},
                             {kXMP.c_str(), "xmp:Label", "new", false},
                             {"http://example.com/press/", "prs:Line", "2", true}};
  ASSERT_EQ(asset->UpdateMetadataFields(packet.c_str(), fields, 3, updated), kSPNoError);
  std::string out = text();
  EXPECT_NE(out.find("<xmp:CreatorTool>Drawing host</xmp:CreatorTool>"), std::string::npos) << out;
  EXPECT_NE(out.find("<xmp:CutterMaterial>A&amp;B &lt;x&gt;</xmp:CutterMaterial>"), std::string::npos) << out;
  EXPECT_NE(out.find("<xmp:Label>new</xmp:Label>"), std::string::npos) << out;
  EXPECT_NE(out.find("xmlns:prs=\"http://example.com/press/\""), std::string::npos) << out;
  EXPECT_NE(out.find("<prs:Line>2</prs:Line>"), std::string::npos) << out;

  // Without replace, a value the packet holds stays.
  AIXMPDataField keepOld = {kXMP.c_str(), "xmp:CutterMaterial", "Other", false};
  ASSERT_EQ(asset->UpdateMetadataFields(packet.c_str(), &keepOld, 1, updated), kSPNoError);
  EXPECT_NE(text().find("<xmp:CutterMaterial>Old</xmp:CutterMaterial>"), std::string::npos);

  // A packet that does not parse leaves the answer as it was.
  strings->Destroy(updated);
  // The earlier updates overwrote the string, so it is made again with a known text that shows
  // whether a failed call touched it.
  ASSERT_EQ(strings->InitializeUTF8(&updated, keep.data(), keep.size()), kSPNoError);
  EXPECT_EQ(asset->UpdateMetadataFields("<x:xmpmeta", fields, 1, updated), kSPBadParameterError);
  EXPECT_EQ(text(), keep);
  EXPECT_EQ(host.Violations(), 0);

  // Misuse: fields missing for the count, a field without a name, a string never given out.
  EXPECT_EQ(asset->UpdateMetadataFields(packet.c_str(), nullptr, 1, updated), kSPBadParameterError);
  AIXMPDataField nameless = {kXMP.c_str(), nullptr, "v", true};
  EXPECT_EQ(asset->UpdateMetadataFields(packet.c_str(), &nameless, 1, updated), kSPBadParameterError);
  EXPECT_EQ(asset->UpdateMetadataFields(packet.c_str(), fields, -1, updated), kSPBadParameterError);
  int bogus = 0;
  EXPECT_EQ(asset->UpdateMetadataFields(packet.c_str(), fields, 1, reinterpret_cast<AIUnicodeStringRef>(&bogus)),
            kSPBadHandleError);
  EXPECT_EQ(text(), keep);
  EXPECT_EQ(host.Violations(), 4);
  strings->Destroy(updated);
}

}  // namespace
