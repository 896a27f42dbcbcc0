// Annotators, artboards and the framework's exceptions.
#include <string>

#include "AIArtboard.h"
#include "Annotator.h"
#include "Artboard.h"
#include "Exceptions.h"
#include "FrameworkErrors.h"
#include "Qel_RAII.h"
#include "SuitePointers.h"
#include "WrapperFixture.h"
#include "kerbix/AnnotatorList.h"
#include "kerbix/Document.h"
#include "kerbix/DocumentRecords.h"
#include "kerbix/Documents.h"

namespace {

using Orbane::AIPluginWrappers::Annotator;
using Orbane::AIPluginWrappers::Artboard;
namespace Exceptions = Orbane::AIPluginWrappers::Exceptions;

// Runs annotators and artboards against the test host and checks drawing, coordinate conversion
// and error texts. An annotator is built from a plug-in object; the host's Draw then sends it a
// message that ends in drawAnnotation, and the members filled there tell the test what happened.
// Artboards are read by index from the open document, so those reads must come before the document
// is closed.
struct DrawingAnnotator : Annotator {
  using Annotator::Annotator;
  AIErr drawAnnotation(AIAnnotatorMessage const& message) override {
    ++draws;
    Qel::raii::ScopedAIAnnotatorDrawer drawer(message.drawer);
    drawer.setLineWidth(3);
    drawer.setColor({0xFFFF, 0, 0});
    // Reads the width back through the host's suite and not through the wrapper, so the 3 seen by
    // the test shows that setLineWidth reached the drawer of this message.
    sAIAnnotatorDrawer->GetLineWidth(message.drawer, &widthInside);
    return 0;
  }
  // A kind that draws shifted, as a derived annotator keeps its drawing offset.
  void SetOffset(double h, double v) {
    fOffsetH = h;
    fOffsetV = v;
  }
  int draws = 0;
  AIReal widthInside = 0;
};

class Annotators : public WrapperTest {};

TEST_F(Annotators, DrawMessagesReachTheAnnotatorAndTheDrawerIsRestored) {
  host.Docs().New("", 600, 400, kDocCMYKColor);
  DrawingAnnotator annotator(*gPluginObject);
  ASSERT_NE(annotator.getAIAnnotatorHandle(), nullptr);
  EXPECT_EQ(host.Annotators().Draw(), 1);
  EXPECT_EQ(annotator.draws, 1);
  EXPECT_EQ(annotator.widthInside, 3);
  AIAnnotatorMessage message{};
  // An unknown selector is reported as not handled rather than as success, so a caller can tell
  // the two apart.
  EXPECT_EQ(annotator.message(kCallerAIAnnotation, "AI Something", message), kQelMessageNotHandledErr);
  // A drawer lives for its message only.
  annotator.unInstallAIAnnotator();
  EXPECT_EQ(annotator.getAIAnnotatorHandle(), nullptr);
  EXPECT_EQ(host.Annotators().Draw(), 0);
  EXPECT_EQ(host.Violations(), 0);
}

TEST_F(Annotators, ArtworkRectangleToViewPixels) {
  _AIDocument* doc = host.Docs().New("", 600, 400, kDocCMYKColor);
  doc->view->zoom = 2;
  DrawingAnnotator annotator(*gPluginObject);
  AIRect view{};
  annotator.artworkCoordinatesToViewCoordinates({300, 200, 310, 190}, view);
  // The view's centre (300, 200) is the window's centre (512, 384); y grows downwards.
  EXPECT_EQ(view.left, 512);
  EXPECT_EQ(view.top, 384);
  // Zoom 2 doubles distances from the centre: 310 lies 10 to its right, so 512 + 2 * 10 = 532, and
  // 190 lies 10 below it, so 384 + 2 * 10 = 404.
  EXPECT_EQ(view.right, 532);
  EXPECT_EQ(view.bottom, 404);
  // The drawing offset is taken off both corners: (290, 195) and (300, 185) in the artwork.
  annotator.SetOffset(10, 5);
  annotator.artworkCoordinatesToViewCoordinates({300, 200, 310, 190}, view);
  EXPECT_EQ(view.left, 492);
  EXPECT_EQ(view.top, 394);
  EXPECT_EQ(view.right, 512);
  EXPECT_EQ(view.bottom, 414);
  EXPECT_EQ(host.Violations(), 0);
}

TEST_F(Annotators, APluginWithoutAHostReferenceGetsNoAnnotator) {
  Qel_AIPlugin orphan(nullptr);
  DrawingAnnotator annotator(orphan);
  // Construction without a host reference does not throw; the null handle is the only sign that
  // nothing was installed.
  EXPECT_EQ(annotator.getAIAnnotatorHandle(), nullptr);
  EXPECT_EQ(host.Annotators().Draw(), 0);
}

TEST_F(Annotators, ArtboardsByIndexAndTheirFixedTexts) {
  _AIDocument* doc = host.Docs().New("", 600, 400, kDocCMYKColor);
  kerbix_host::AddArtboard(doc, {600, 400, 900, 0}, "Second");
  kerbix_host::AddArtboard(doc, {0, -100, 283.46456692913387, -400}, "");
  // The records hold points and the wrapper answers in millimetres, 25.4 / 72 to the point:
  // 28.3465 points read as 10 mm, and the right edge at 283.4646 points as 100 mm.
  doc->artboards[2].rulerOrigin = {28.346456692913385, 0};
  Artboard third(2);
  // An empty name is replaced by one built from the index plus one, so index 2 reads "Artboard 3".
  EXPECT_EQ(third.getName(), "Artboard 3");
  double left = 0, bottom = 0, right = 0, top = 0, x = 0, y = 0;
  third.getBounds(left, bottom, right, top);
  EXPECT_NEAR(right, 100, 1e-9);
  EXPECT_NEAR(bottom, -400 * 0.35277777777777775, 1e-9);
  third.getRulerOrigin(x, y);
  EXPECT_NEAR(x, 10, 1e-9);
  EXPECT_EQ(Artboard(1).getName(), "Second");
  try {
    Artboard beyond(3);
    // Without this line a constructor that did not throw would let the test pass.
    FAIL() << "no exception";
  } catch (const Exceptions::ParameterError& e) {
    EXPECT_STREQ(e.what(), "Parameter Error");
  }
  EXPECT_STREQ(Exceptions::ParameterError("index 3").what(), "Parameter Error: index 3");
  EXPECT_STREQ(Exceptions::Exception().what(), "Generic AIPluginCore Exception");
  EXPECT_STREQ(Exceptions::Exception("any text").what(), "any text");
  EXPECT_STREQ(Exceptions::IncompatibleAIDataType().what(), "Incompatible JSON DataType");
  EXPECT_STREQ(Exceptions::IncompleteAIObject().what(), "Incomplete JSON");
  // Without a document the artboards cannot be read.
  host.Docs().Close(doc);
  EXPECT_THROW(Artboard(0), Exceptions::ParameterError);
  EXPECT_EQ(host.Violations(), 0);
}

}  // namespace
