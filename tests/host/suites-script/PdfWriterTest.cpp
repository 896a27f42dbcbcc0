// The host's PDF files read back with qpdf: pages and media boxes by artboard, the art of visible,
// printable layers in paint order with its paint, custom colours as separations, layers as
// optional content groups, the XMP packet as metadata, and the preset in the information.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QGuiApplication>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <iterator>
#include <limits>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "AIActionManager.h"
#include "ActionHostTest.h"
#include "PdfExportOptions.h"
#include "PdfReadBack.h"
#include "kerbix/ArtTree.h"
#include "kerbix/DocumentColors.h"
#include "kerbix/DocumentRecords.h"
#include "kerbix/Documents.h"
#include "kerbix/JobScript.h"
#include "kerbix/PdfWriter.h"
#include "kerbix/Rasterizer.h"

namespace fs = std::filesystem;

namespace {

// Exports documents to PDF and reads the files back, with qpdf for their structure and poppler for
// the pixels of the drawn pages. A test usually builds a document by script, edits the host's
// records directly, plays the export action through Export, then searches the page content or
// resources. Tests that need the reason for a failure call WritePdfFile instead, since Export
// gives just an error code. JobDocument is the shared three-artboard document, and its coordinates
// and colours return as the expected strings in many tests, so changing it means changing those
// too.
const char* kPacket =
    "<?xpacket begin=\"\xEF\xBB\xBF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>\n"
    "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"><rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">"
    "<rdf:Description rdf:about=\"\" xmlns:cutter=\"http://ns.example.org/cutter/\">"
    "<cutter:JobName>Job</cutter:JobName></rdf:Description></rdf:RDF></x:xmpmeta>\n"
    "<?xpacket end=\"w\"?>";

// Binary mode keeps the bytes as they lie in the file. The test of separation names needs this to
// see how a name is spelled there, which qpdf's decoded names would hide.
std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Each part runs from 0 to 1: Rgb(1, 0, 0) is drawn as 255, 0, 0. The record is cleared first so
// that no part of it stays unset.
AIColor Rgb(double r, double g, double b) {
  AIColor color{};
  color.kind = kThreeColor;
  color.c.rgb = {r, g, b};
  return color;
}

// Adds to the action test's host, script runner and folder a standard document, a small raster and
// an export through the action manager.
class PdfWriterTest : public ActionHostTest {
 protected:
  // A name that no art has makes at(0) throw, which fails the test on the spot instead of handing
  // on a bad pointer. When several share the name, the first is taken.
  _AIArt* Art(const char* name) { return kerbix_host::FindArtByName(host.Docs().Current(), name).at(0); }

  // Three artboards side by side; layers bottom to top: "Layer 1", "Print", "Hidden" (hidden),
  // "NoPrint" (not printed), "Cut Line"; a spot colour with a name a PDF name must escape.
  void JobDocument() {
    // Rectangles are given as left, top, right, bottom with y growing upward. Bottom spans all
    // three artboards, Back lies in the first (0 to 300), Cut in the second (300 to 600) and Mark
    // in the third (600 to 900), so the tests can tell pages apart by what they draw.
    Run("new 300 200\nartboard 300 200 600 0\nartboard 600 200 900 0\n"
        "rect Bottom 0 200 900 0\n"
        "layer Print\nrect Back 10 190 100 10\n"
        "layer Hidden\nrect Ghost 20 180 90 20\n"
        "layer NoPrint\nrect Skip 30 170 80 30\n"
        "layer \"Cut Line\"\nrect Cut 320 190 580 10\npath Mark 650 100 700 100\n");
    _AIDocument* doc = host.Docs().Current();
    doc->xmp = kPacket;
    AIPathStyle& bottom = Art("Bottom")->style;
    bottom.fillPaint = true;
    bottom.strokePaint = false;
    bottom.fill.color = Rgb(0, 1, 0);
    AIPathStyle& back = Art("Back")->style;
    back.fillPaint = true;
    back.fill.color.kind = kFourColor;
    back.fill.color.c.f = {0.1, 0.2, 0.3, 0.4};
    // Overprinting has no operator of its own in page content, so the writer must put it in a
    // graphics state, which the style test finds as /GSop1.
    back.fill.overprint = true;
    back.stroke.color = Rgb(1, 0, 0);
    back.stroke.width = 2.5;
    back.stroke.cap = 1;
    back.stroke.join = 2;
    // The length says how many entries of the array count. Here they are 3 and 2 with an offset of
    // 1, which the page writes as "[3 2] 1 d".
    back.stroke.dash.length = 2;
    back.stroke.dash.array[0] = 3;
    back.stroke.dash.array[1] = 2;
    back.stroke.dash.offset = 1;
    // This colour and the next are used nowhere else in the document, so if their numbers are
    // missing from the content, the layer's art was left out.
    Art("Ghost")->style.stroke.color = Rgb(0.31, 0.32, 0.33);
    Art("Skip")->style.stroke.color = Rgb(0.41, 0.42, 0.43);
    kerbix_host::FindLayer(doc, "Hidden")->visible = false;
    kerbix_host::FindLayer(doc, "NoPrint")->printed = false;
    AICustomColor spot{};
    spot.kind = kCustomThreeColor;
    spot.c.rgb = {0, 0.5, 1};
    spot.flag = kCustomSpotColor;
    // The slash, the space, the parentheses and the two-byte letter all need escaping in a PDF
    // name.
    _AICustomColor* cut = kerbix_host::NewCustomColor(doc, spot, "Cut Line/\xC3\xA9 (1)");
    AIPathStyle& cutStyle = Art("Cut")->style;
    cutStyle.stroke.color.kind = kCustomColor;
    cutStyle.stroke.color.c.c = {cut, 0.25};
    AIPathStyle& mark = Art("Mark")->style;
    mark.stroke.color.kind = kCustomColor;
    // Registration goes through the same custom colour kind as the spot colour, but the tests
    // expect it as the separation /All.
    mark.stroke.color.c.c = {doc->registration, 0};
  }

  // Raster art of 4 by 3 pixels, every pixel a colour of its own, in front of "Back" in "Print".
  QImage RasterOverBack() {
    QImage image(4, 3, QImage::Format_RGB32);
    // Red depends on x alone and green on y alone, so no two pixels match, and a swapped row or
    // column shows. The parts stay within a byte: red 10 to 190, green 20 to 220, blue 70 to 250.
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, qRgb(10 + 60 * x, 20 + 100 * y, 250 - 40 * x - 30 * y));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, "PNG"));
    _AIArt* raster = nullptr;
    EXPECT_EQ(kerbix_host::NewArt(host.Docs().Current(), kRasterArt, kPlaceAbove, Art("Back"), &raster), 0);
    raster->name = "Photo";
    // The length is passed along because PNG data holds zero bytes, at which a plain C string
    // would end.
    raster->raster.assign(png.constData(), static_cast<size_t>(png.size()));
    // Left 20, top 150, right 60, bottom 120: 40 wide and 30 high, the numbers of the image's
    // drawing matrix in the raster test.
    raster->box = AIRealRect{20, 150, 60, 120};
    return image;
  }

  // The name comes without an extension, and the file appears with .pdf added. The range is left
  // empty by callers that ask for all artboards. What is returned is the action's own error, so a
  // test can expect a failure.
  AIErr Export(const fs::path& name, bool artboardPages, bool all, const std::string& range) {
    AIActionParamValueRef parameters = nullptr;
    EXPECT_EQ(actions->AINewActionParamValue(&parameters), 0);
    auto text = [&](ActionParamKeyID key, const std::string& value) { SetText(parameters, key, value); };
    text(kActionKeyName, name.string());
    text(kActionKeyFormat, "PDF File Format");
    text(kActionKeyExtension, "pdf");
    text(kActionKeyArtboardRange, range);
    EXPECT_EQ(actions->AIActionSetBoolean(parameters, kActionKeyArtboardPages, artboardPages), 0);
    EXPECT_EQ(actions->AIActionSetBoolean(parameters, kActionKeyAllArtboards, all), 0);
    // The result is kept until the parameter block has been deleted, so the block is released
    // after a failed export as well.
    AIErr err = actions->PlayActionEvent(kActionExportDocument, kActionDialogNone, parameters);
    actions->AIDeleteActionParamValue(parameters);
    return err;
  }
};

TEST_F(PdfWriterTest, EveryArtboardIsAPageWithItsRectangleAsMediaBox) {
  JobDocument();
  ASSERT_EQ(Export(dir / "Job-PRINT", true, true, ""), 0);
  const std::string file = (dir / "Job-PRINT.pdf").string();
  std::string said;
  EXPECT_TRUE(QpdfCheckPasses(file, &said)) << said;
  QPDF pdf;
  pdf.processFile(file.c_str());
  auto pages = QPDFPageDocumentHelper(pdf).getAllPages();
  // This has to be fatal, as the loop below indexes three pages.
  ASSERT_EQ(pages.size(), 3u);
  const std::vector<std::vector<double>> boxes = {{0, 0, 300, 200}, {300, 0, 600, 200}, {600, 0, 900, 200}};
  // Pages keep the document's coordinates: the second box starts at x 300, not at 0. That's why
  // the other tests can look for the document's own numbers in any page's content.
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(NumbersOf(pages[i].getObjectHandle().getKey("/MediaBox")), boxes[i]);
  EXPECT_EQ(pdf.getTrailer().getKey("/Info").getKey("/PDFPreset").getUTF8Value(), "[High Quality Print]");
  EXPECT_EQ(host.Docs().Current()->path, "");  // the document keeps its own (no) file
}

TEST_F(PdfWriterTest, VisiblePrintableArtIsPaintedBottomToTopWithItsStyle) {
  JobDocument();
  ASSERT_EQ(Export(dir / "Job", true, true, ""), 0);
  QPDF pdf;
  pdf.processFile((dir / "Job.pdf").string().c_str());
  std::string content = ContentOf(QPDFPageDocumentHelper(pdf).getAllPages().at(0));
  size_t bottom = content.find("0 1 0 rg");
  size_t back = content.find("0.1 0.2 0.3 0.4 k");
  ASSERT_NE(bottom, std::string::npos) << content;
  ASSERT_NE(back, std::string::npos) << content;
  // A later operator paints over an earlier one, so the position in the content stream is the
  // paint order.
  EXPECT_LT(bottom, back);
  // In order: the stroke colour, then width, cap and join, the dash, the overprint state, and the
  // operator that fills and strokes in one go.
  for (const char* expected : {"1 0 0 RG", "2.5 w 1 J 2 j", "[3 2] 1 d", "/GSop1 gs", "B\n"})
    EXPECT_NE(content.find(expected), std::string::npos) << expected << "\n" << content;
  // The outline of Back: from its first anchor round to the start again.
  EXPECT_NE(content.find("10 190 m"), std::string::npos) << content;
  // The h operator closes the outline, so the last side need not be written as a line.
  EXPECT_NE(content.find("h\n"), std::string::npos);
  // Hidden and unprinted layers draw nothing.
  EXPECT_EQ(content.find("0.31 0.32 0.33"), std::string::npos);
  EXPECT_EQ(content.find("0.41 0.42 0.43"), std::string::npos);
  QPDFObjectHandle states = QPDFPageDocumentHelper(pdf).getAllPages().at(0).getObjectHandle()
                                .getKey("/Resources").getKey("/ExtGState");
  EXPECT_TRUE(states.getKey("/GSop1").getKey("/OP").getBoolValue());
  EXPECT_TRUE(states.getKey("/GSop1").getKey("/op").getBoolValue());
}

// Every coordinate has four decimals as printf's "%.4f" rounds them, the zeros that end the
// fraction left out, and no minus before a zero: also the values a quick rounding would get wrong,
// those next to the half of the last place and those too large for it.
TEST_F(PdfWriterTest, NumbersAreWrittenWithFourDecimalsRoundedAsPrintfRoundsThem) {
  // 1.00005 and 1.00015 can't be stored exactly, so whether they round up or down depends on the
  // double next to them. -0.00004 rounds to a zero that must lose its sign, and 99999.99995 may
  // carry through all its digits.
  const double values[] = {0,        100,       -2.5,        0.125,        1.00005,        1.00015,
                           -0.00004, -0.00005,  2.675,       123.45675,    0.1 + 0.2,      -7.99995,
                           1e-5,     1234.5,    8589934.5,   1e13 + 0.12345, -3e15 - 0.5,  99999.99995};
  // The point stops the trimming, so zeros of the whole part survive: 100 gives "100.0000", then
  // "100.", then "100". For -0.00004 the steps are "-0.0000", "-0." and "-0", which becomes "0".
  auto printed = [](double v) {
    char text[400];
    std::snprintf(text, sizeof text, "%.4f", v);
    std::string s = text;
    s.erase(s.find_last_not_of('0') + 1);
    if (s.back() == '.') s.pop_back();
    return s == "-0" ? std::string("0") : s;
  };
  Run("new 300 200\n");
  _AIDocument* doc = host.Docs().Current();
  std::vector<std::string> expected;
  // Two values make one path's first point, so the eighteen values give nine paths. An odd value
  // at the end would be left out by the loop's bound.
  for (size_t i = 0; i + 1 < std::size(values); i += 2) {
    _AIArt* path = nullptr;
    ASSERT_EQ(kerbix_host::NewArt(doc, kPathArt, kPlaceInsideOnTop, doc->currentLayer->group, &path), 0);
    // Each from a corner of the page, so that it meets the page.
    for (const AIRealPoint p : {AIRealPoint{values[i], values[i + 1]}, AIRealPoint{10, 10}})
      path->segments.push_back({p, p, p, true});
    path->style.strokePaint = true;
    path->style.stroke.color.kind = kGrayColor;
    path->style.stroke.color.c.g.gray = 1;
    path->style.stroke.width = 1;
    kerbix_host::Touch(path);
    // The first anchor is written as a move, so the line to look for is x, y and the operator m.
    expected.push_back(printed(values[i]) + " " + printed(values[i + 1]) + " m\n");
  }
  ASSERT_EQ(Export(dir / "Numbers", true, false, "1"), 0);
  QPDF pdf;
  pdf.processFile((dir / "Numbers.pdf").string().c_str());
  const std::string content = ContentOf(QPDFPageDocumentHelper(pdf).getAllPages().at(0));
  for (const std::string& line : expected) EXPECT_NE(content.find(line), std::string::npos) << line << content;
}

// What a PDF file cannot hold fails the file, naming what holds it: a number past 2^53 (written
// whole, readers soon refuse it) or one that is not finite.
TEST_F(PdfWriterTest, ANumberNoPdfFileHoldsFailsTheFileNamingWhatHoldsIt) {
  // WritePdfFile is called directly because the message must name the thing at fault. The limit is
  // 2^53, about 9.007e15, which 1e19 and 1e17 exceed; a NaN fails as not finite before any
  // comparison could help.
  struct Case {
    const char* what;
    std::function<void(_AIDocument*)> make;
    std::string problem;
  } cases[] = {
      {"an artboard's edge", [](_AIDocument* doc) { doc->artboards.at(1).rect.right = 1e19; },
       "artboard 2 holds a number (1e+19) beyond the ±9007199254740992 a PDF file can hold"},
      {"a handle that is not a number",
       [this](_AIDocument*) { Art("Cut")->segments.at(0).out.h = std::numeric_limits<double>::quiet_NaN(); },
       "the art \"Cut\" holds a number that is not finite"},
      {"a raster's box", [this](_AIDocument*) { RasterOverBack(); Art("Photo")->box->left = -1e17; },
       "the art \"Photo\" holds a number (1e+17) beyond"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh document for each case, closed again at the end of the round, keeps one case's bad
    // number out of the next.
    JobDocument();
    c.make(host.Docs().Current());
    std::string problem;
    // Each case has its own file name, so the check that no file exists can't be misled by another
    // case.
    const fs::path file = dir / ("Numbers" + std::to_string(++n) + ".pdf");
    // Each inner list is one page and holds artboard indices from 0, while messages count from 1:
    // index 1 is reported as artboard 2.
    EXPECT_FALSE(kerbix_host::WritePdfFile(*host.Docs().Current(), file.string(), {{0}, {1}, {2}}, "[High Quality Print]",
                                           &problem));
    EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
    EXPECT_FALSE(fs::exists(file));
    Run("close\n");
  }
}

// A dash of zero lengths and a negative width are what no PDF reader may be given.
TEST_F(PdfWriterTest, ADashOfNothingIsASolidLine) {
  JobDocument();
  AIStrokeStyle& stroke = Art("Back")->style.stroke;
  // JobDocument left the dash length at 2, so the stroke still claims to be dashed and just its
  // entries are zero.
  stroke.dash.array[0] = stroke.dash.array[1] = 0;
  stroke.dash.offset = 4;
  stroke.width = -1;
  ASSERT_EQ(Export(dir / "Job", true, false, "1"), 0);
  QPDF pdf;
  pdf.processFile((dir / "Job.pdf").string().c_str());
  const std::string content = ContentOf(QPDFPageDocumentHelper(pdf).getAllPages().at(0));
  // The width of -1 is written as 0, which PDF defines as the thinnest line the device can draw.
  // Cap and join are kept.
  EXPECT_NE(content.find("0 w 1 J 2 j"), std::string::npos) << content;
  // The offset of 4 goes along with the dash: an empty array with phase 0 is PDF's solid line.
  EXPECT_NE(content.find("[] 0 d"), std::string::npos) << content;
  EXPECT_EQ(content.find("[0 0]"), std::string::npos) << content;
}

TEST_F(PdfWriterTest, CustomColoursAreSeparationsNamedAfterThemAndRegistrationIsAll) {
  JobDocument();
  ASSERT_EQ(Export(dir / "Job", true, true, ""), 0);
  QPDF pdf;
  pdf.processFile((dir / "Job.pdf").string().c_str());
  auto pages = QPDFPageDocumentHelper(pdf).getAllPages();
  // The cut path lies on artboard 2, the mark on artboard 3: each page names the colour it paints.
  std::map<std::string, QPDFObjectHandle> byName;
  // qpdf gives names with the escapes undone and the leading slash kept. The first page paints in
  // no custom colour, so its set must be empty and it may have no /ColorSpace at all.
  const std::vector<std::set<std::string>> perPage = {{}, {"/Cut Line/\xC3\xA9 (1)"}, {"/All"}};
  for (size_t i = 0; i < 3; ++i) {
    QPDFObjectHandle spaces = pages.at(i).getObjectHandle().getKey("/Resources").getKey("/ColorSpace");
    std::set<std::string> names;
    for (const std::string& key : spaces.isDictionary() ? spaces.getKeys() : std::set<std::string>{}) {
      QPDFObjectHandle space = spaces.getKey(key);
      // A separation array holds its kind, the colorant's name, the space to fall back on and the
      // function from tint to that space, which are read by position below.
      ASSERT_EQ(space.getArrayItem(0).getName(), "/Separation");
      names.insert(space.getArrayItem(1).getName());
      byName[space.getArrayItem(1).getName()] = space;
      // The content paints in it by that resource name.
      EXPECT_NE(ContentOf(pages.at(i)).find(key + " CS "), std::string::npos) << key;
    }
    EXPECT_EQ(names, perPage[i]) << "page " << i + 1;
  }
  ASSERT_EQ(byName.size(), 2u);
  ASSERT_TRUE(byName.count("/Cut Line/\xC3\xA9 (1)"));
  QPDFObjectHandle cut = byName["/Cut Line/\xC3\xA9 (1)"];
  EXPECT_EQ(cut.getArrayItem(2).getName(), "/DeviceRGB");
  // The function runs from C0 at no ink to C1 at full ink: white at one end, the spot colour's own
  // parts at the other.
  EXPECT_EQ(NumbersOf(cut.getArrayItem(3).getKey("/C1")), (std::vector<double>{0, 0.5, 1}));
  EXPECT_EQ(NumbersOf(cut.getArrayItem(3).getKey("/C0")), (std::vector<double>{1, 1, 1}));
  ASSERT_TRUE(byName.count("/All"));
  EXPECT_EQ(byName["/All"].getArrayItem(2).getName(), "/DeviceCMYK");
  // Full registration is all four process inks at once.
  EXPECT_EQ(NumbersOf(byName["/All"].getArrayItem(3).getKey("/C1")), (std::vector<double>{1, 1, 1, 1}));
  // The document's tint 0.25 (a quarter white) is three quarters ink; registration is full ink.
  EXPECT_NE(ContentOf(pages.at(1)).find(" 0.75 SCN"), std::string::npos) << ContentOf(pages.at(1));
  // The document's tint of 0 means no white, so the ink written is 1 - 0 = 1, as 1 - 0.25 gave
  // 0.75 for the cut line.
  EXPECT_NE(ContentOf(pages.at(2)).find(" 1 SCN"), std::string::npos) << ContentOf(pages.at(2));
  std::string said;
  EXPECT_TRUE(QpdfCheckPasses((dir / "Job.pdf").string(), &said)) << said;
}

TEST_F(PdfWriterTest, LayersAreOptionalContentGroupsAndThePacketIsTheMetadata) {
  JobDocument();
  ASSERT_EQ(Export(dir / "Job", true, true, ""), 0);
  const std::string file = (dir / "Job.pdf").string();
  QPDF pdf;
  pdf.processFile(file.c_str());
  QPDFObjectHandle groups = pdf.getRoot().getKey("/OCProperties").getKey("/OCGs");
  std::vector<std::string> names;
  for (int i = 0; i < groups.getArrayNItems(); ++i) {
    EXPECT_EQ(groups.getArrayItem(i).getKey("/Type").getName(), "/OCG");
    names.push_back(groups.getArrayItem(i).getKey("/Name").getUTF8Value());
  }
  // The groups run from the top layer to the bottom one, the reverse of the order in which they
  // were made. NoPrint and Hidden are listed although their art is never painted.
  EXPECT_EQ(names, (std::vector<std::string>{"Cut Line", "NoPrint", "Hidden", "Print", "Layer 1"}));
  // A page's marked content names the groups of the layers it draws.
  auto page = QPDFPageDocumentHelper(pdf).getAllPages().at(0);
  // Page content can't refer to a group directly. It uses a resource name, and /Properties maps
  // that name to the group.
  QPDFObjectHandle properties = page.getObjectHandle().getKey("/Resources").getKey("/Properties");
  std::set<std::string> drawn;
  for (const std::string& key : properties.getKeys()) {
    drawn.insert(properties.getKey(key).getKey("/Name").getUTF8Value());
    EXPECT_NE(ContentOf(page).find("/OC " + key + " BDC"), std::string::npos) << key;
  }
  // The cut line's art lies on the other artboards.
  EXPECT_EQ(drawn, (std::set<std::string>{"Print", "Layer 1"}));

  QPDFObjectHandle metadata = pdf.getRoot().getKey("/Metadata");
  ASSERT_TRUE(metadata.isStream());
  EXPECT_EQ(metadata.getDict().getKey("/Subtype").getName(), "/XML");
  auto data = metadata.getStreamData();
  // The packet must come through byte for byte, its byte order mark and closing instruction
  // included.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(data->getBuffer()), data->getSize()), kPacket);
  EXPECT_NE(PopplerOutput("pdfinfo -meta", file).find("<cutter:JobName>Job</cutter:JobName>"), std::string::npos);
}

TEST_F(PdfWriterTest, ARangeChoosesArtboardsAndOnePageCanHoldThemAll) {
  JobDocument();
  // Pages follow the range as written and are not sorted: "3,1" puts the third artboard first.
  // Without artboard pages the chosen boxes are joined into one, so "1-2" gives a single page from
  // 0 to 600.
  struct Case {
    bool artboardPages, all;
    const char* range;
    std::vector<std::vector<double>> boxes;
  } cases[] = {
      {true, false, "2-3", {{300, 0, 600, 200}, {600, 0, 900, 200}}},
      {true, false, "3,1", {{600, 0, 900, 200}, {0, 0, 300, 200}}},
      {true, false, "2", {{300, 0, 600, 200}}},
      {false, true, "", {{0, 0, 900, 200}}},
      {false, false, "1-2", {{0, 0, 600, 200}}},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.range);
    // Each case writes a file of its own, so a page count can't come from an earlier round.
    const fs::path name = dir / ("Pages" + std::to_string(++n));
    ASSERT_EQ(Export(name, c.artboardPages, c.all, c.range), 0);
    QPDF pdf;
    pdf.processFile((name.string() + ".pdf").c_str());
    auto pages = QPDFPageDocumentHelper(pdf).getAllPages();
    ASSERT_EQ(pages.size(), c.boxes.size());
    for (size_t i = 0; i < pages.size(); ++i)
      EXPECT_EQ(NumbersOf(pages[i].getObjectHandle().getKey("/MediaBox")), c.boxes[i]);
  }
}

TEST_F(PdfWriterTest, RasterArtIsAnImageDrawnInItsBoxAfterTheArtBehindIt) {
  JobDocument();
  const QImage expected = RasterOverBack();
  ASSERT_EQ(Export(dir / "Job", true, true, ""), 0);
  const std::string file = (dir / "Job.pdf").string();
  std::string said;
  EXPECT_TRUE(QpdfCheckPasses(file, &said)) << said;
  QPDF pdf;
  pdf.processFile(file.c_str());
  auto pages = QPDFPageDocumentHelper(pdf).getAllPages();
  QPDFObjectHandle resources = pages.at(0).getObjectHandle().getKey("/Resources");
  QPDFObjectHandle xobjects = resources.getKey("/XObject");
  ASSERT_TRUE(xobjects.isDictionary());
  ASSERT_EQ(xobjects.getKeys().size(), 1u);
  // The resource name is the writer's choice, so it is read from the dictionary and then used to
  // find the drawing operator in the content.
  const std::string key = *xobjects.getKeys().begin();
  QPDFObjectHandle image = xobjects.getKey(key);
  ASSERT_TRUE(image.isStream());
  QPDFObjectHandle dict = image.getDict();
  EXPECT_EQ(dict.getKey("/Subtype").getName(), "/Image");
  EXPECT_EQ(dict.getKey("/Width").getIntValue(), 4);
  EXPECT_EQ(dict.getKey("/Height").getIntValue(), 3);
  EXPECT_EQ(dict.getKey("/BitsPerComponent").getIntValue(), 8);
  EXPECT_EQ(dict.getKey("/ColorSpace").getName(), "/DeviceRGB");
  EXPECT_EQ(dict.getKey("/Filter").getName(), "/FlateDecode");
  // The image lies on the first artboard alone.
  EXPECT_FALSE(pages.at(1).getObjectHandle().getKey("/Resources").hasKey("/XObject"));

  // All filters are undone here, so what remains is plain samples: 4 by 3 pixels of three bytes,
  // 36 in all.
  auto data = image.getStreamData(qpdf_dl_all);
  ASSERT_EQ(data->getSize(), 4u * 3u * 3u);
  const unsigned char* rgb = data->getBuffer();
  for (auto [x, y] : {std::pair{0, 0}, {3, 0}, {1, 1}, {0, 2}, {3, 2}}) {
    SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
    // Rows start at the top and have no padding between them. Pixel (1, 1) starts at byte (1 * 4 +
    // 1) * 3 = 15 and holds 70, 120, 180.
    const unsigned char* pixel = rgb + (y * 4 + x) * 3;
    const QRgb want = expected.pixel(x, y);
    EXPECT_EQ(pixel[0], qRed(want));
    EXPECT_EQ(pixel[1], qGreen(want));
    EXPECT_EQ(pixel[2], qBlue(want));
  }

  // Drawn into the box after Back is filled, inside the group of Back's layer.
  const std::string content = ContentOf(pages.at(0));
  // PDF draws an image into a unit square. The matrix stretches that to 40 by 30 and moves its
  // lower left corner to (20, 120), which is the raster's box.
  const std::string draw = "40 0 0 30 20 120 cm\n" + key + " Do";
  size_t drawn = content.find(draw);
  size_t back = content.find("0.1 0.2 0.3 0.4 k");
  ASSERT_NE(drawn, std::string::npos) << content;
  ASSERT_NE(back, std::string::npos) << content;
  EXPECT_LT(back, drawn);
  // A second drawing would look the same on the page, so just the content shows that there is one.
  EXPECT_EQ(content.find(key + " Do", drawn + draw.size()), std::string::npos) << content;
  QPDFObjectHandle properties = resources.getKey("/Properties");
  // The key under /Properties is found through the group's /Name. If no group is named Print the
  // key stays empty, and the search for the opening mark fails.
  std::string printKey;
  for (const std::string& group : properties.getKeys())
    if (properties.getKey(group).getKey("/Name").getUTF8Value() == "Print") printKey = group;
  size_t opened = content.find("/OC " + printKey + " BDC");
  ASSERT_NE(opened, std::string::npos) << content;
  EXPECT_LT(opened, drawn);
  // The first closing mark after Print's opening one must come after the image, so the image lies
  // inside that group.
  EXPECT_LT(drawn, content.find("EMC", opened));
}

TEST_F(PdfWriterTest, RasterPixelsThatCannotBeReadFailTheFile) {
  JobDocument();
  RasterOverBack();
  _AIArt* photo = Art("Photo");
  // Twenty bytes still hold the PNG signature and the start of the header, so the data looks like
  // a PNG but has no pixels to decode.
  photo->raster = photo->raster.substr(0, 20);  // a PNG cut short
  EXPECT_EQ(Export(dir / "Job", true, true, ""), kAIActionFailedErr);
  EXPECT_FALSE(fs::exists(dir / "Job.pdf"));
}

TEST_F(PdfWriterTest, ArtboardRanges) {
  // Ranges count from 1 and the result from 0, with three artboards to choose from: "1-3" gives 0,
  // 1, 2. Refused are numbers outside 1 to 3, a reversed range, an empty range, dangling
  // separators, a leading space and a number too large for an int.
  struct Case {
    const char* range;
    bool ok;
    std::vector<int> artboards;
  } cases[] = {
      {"3", true, {2}},      {"1-3", true, {0, 1, 2}}, {"1,3", true, {0, 2}}, {"2-2", true, {1}},
      {"", false, {}},       {"0", false, {}},         {"4", false, {}},      {"2-1", false, {}},
      {"a", false, {}},      {"1,", false, {}},        {"-2", false, {}},     {"1-", false, {}},
      {" 1", false, {}},     {"99999999999", false, {}},
  };
  for (const Case& c : cases) {
    std::vector<int> artboards;
    std::string problem;
    EXPECT_EQ(kerbix_host::ParseArtboardRange(c.range, 3, artboards, &problem), c.ok) << c.range;
    // The list is compared just for ranges that parse; a refused one must give a reason instead,
    // whatever is in the list.
    if (c.ok) EXPECT_EQ(artboards, c.artboards) << c.range;
    else EXPECT_FALSE(problem.empty()) << c.range;
  }
}

TEST_F(PdfWriterTest, AFileThatCannotBeWrittenFailsAndReplacesNothing) {
  JobDocument();
  // A folder already holds the name the export will use, so the file can't be put in its place.
  fs::create_directories(dir / "Folder.pdf");
  EXPECT_EQ(Export(dir / "Folder", true, true, ""), kAIActionFailedErr);
  EXPECT_TRUE(fs::is_directory(dir / "Folder.pdf"));
  EXPECT_EQ(Export(dir / "missing" / "Job", true, true, ""), kAIActionFailedErr);
  // The export must not create a missing parent folder on its way to failing.
  EXPECT_FALSE(fs::exists(dir / "missing"));
  // An export writes over an earlier one of the same name.
  ASSERT_EQ(Export(dir / "Again", true, false, "1"), 0);
  ASSERT_EQ(Export(dir / "Again", true, true, ""), 0);
  QPDF pdf;
  pdf.processFile((dir / "Again.pdf").string().c_str());
  // The first export had one page and the second has three, so the count shows which of them the
  // file holds.
  EXPECT_EQ(QPDFPageDocumentHelper(pdf).getAllPages().size(), 3u);
}

// The layers whose groups a page's marked content names.
std::set<std::string> PageLayers(QPDFPageObjectHelper page) {
  // A page that marks no layer may lack /Properties. The type check then leaves the set empty,
  // where asking for keys would be an error.
  std::set<std::string> names;
  QPDFObjectHandle properties = page.getObjectHandle().getKey("/Resources").getKey("/Properties");
  if (properties.isDictionary())
    for (const std::string& key : properties.getKeys()) names.insert(properties.getKey(key).getKey("/Name").getUTF8Value());
  return names;
}

TEST_F(PdfWriterTest, EachPageHoldsTheArtThatMeetsItsBoxAndNothingElse) {
  JobDocument();
  // Across the edge of artboards 1 and 2: it stays on both.
  Run("layer Edge\nrect Across 250 120 350 80\n");
  ASSERT_EQ(Export(dir / "Job", true, true, ""), 0);
  QPDF pdf;
  pdf.processFile((dir / "Job.pdf").string().c_str());
  auto pages = QPDFPageDocumentHelper(pdf).getAllPages();
  ASSERT_EQ(pages.size(), 3u);
  // The first anchor of each path, and the layers each page marks.
  struct Case {
    // A path is known by its first anchor, such as "320 190 m" for Cut. Bottom reaches every page;
    // Across, from 250 to 350, crosses the edge at 300 and is on the first two. Cut Line is marked
    // on pages 2 and 3 for different art: Cut on one and Mark on the other.
    size_t page;
    std::set<std::string> drawn, absent, layers;
  } cases[] = {
      {0, {"0 200 m", "10 190 m", "250 120 m"}, {"320 190 m", "650 100 m"}, {"Layer 1", "Print", "Edge"}},
      {1, {"0 200 m", "320 190 m", "250 120 m"}, {"10 190 m", "650 100 m"}, {"Layer 1", "Cut Line", "Edge"}},
      {2, {"0 200 m", "650 100 m"}, {"10 190 m", "320 190 m", "250 120 m"}, {"Layer 1", "Cut Line"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("page " + std::to_string(c.page + 1));
    const std::string content = ContentOf(pages.at(c.page));
    for (const std::string& start : c.drawn) EXPECT_NE(content.find(start), std::string::npos) << start << "\n" << content;
    for (const std::string& start : c.absent) EXPECT_EQ(content.find(start), std::string::npos) << start << "\n" << content;
    EXPECT_EQ(PageLayers(pages.at(c.page)), c.layers);
  }
  // One page over all artboards holds all of it.
  ASSERT_EQ(Export(dir / "One", false, true, ""), 0);
  QPDF one;
  one.processFile((dir / "One.pdf").string().c_str());
  const std::string content = ContentOf(QPDFPageDocumentHelper(one).getAllPages().at(0));
  for (const char* start : {"10 190 m", "320 190 m", "650 100 m", "250 120 m"})
    EXPECT_NE(content.find(start), std::string::npos) << start;
}

// A custom colour's name read back by qpdf, and the file qpdf's check finds sound.
TEST_F(PdfWriterTest, SeparationNamesReadBackExactlyWhateverTheyHold) {
  // An unescaped "#" followed by two hex digits would be read as one byte: "Score #4A" would come
  // back as "Score J". "#1" is an incomplete escape, the brackets are PDF delimiters, and the last
  // name has the greatest length allowed, 127 bytes.
  const std::string names[] = {"Cut #20 \xC3\xA9", "Score #4A", "Fold #1", "a/b (c) [d] <e> {f} %g", "Tab\there",
                               std::string(127, 'n')};
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    Run("new 100 100\nrect Line 10 90 90 10\n");
    _AIDocument* doc = host.Docs().Current();
    AICustomColor spot{};
    spot.kind = kCustomThreeColor;
    spot.flag = kCustomSpotColor;
    AIPathStyle& style = kerbix_host::FindArtByName(doc, "Line").at(0)->style;
    style.stroke.color.kind = kCustomColor;
    style.stroke.color.c.c = {kerbix_host::NewCustomColor(doc, spot, name), 0};
    const fs::path file = dir / "Names.pdf";
    // Each round writes over the same file, so the export must replace the earlier one for the new
    // name to be found.
    ASSERT_EQ(Export(dir / "Names", true, true, ""), 0);
    std::string said;
    EXPECT_TRUE(QpdfCheckPasses(file.string(), &said)) << said;
    QPDF pdf;
    pdf.processFile(file.string().c_str());
    QPDFObjectHandle spaces =
        QPDFPageDocumentHelper(pdf).getAllPages().at(0).getObjectHandle().getKey("/Resources").getKey("/ColorSpace");
    ASSERT_EQ(spaces.getKeys().size(), 1u);
    EXPECT_EQ(spaces.getKey(*spaces.getKeys().begin()).getArrayItem(1).getName(), "/" + name);
    // "#" and the bytes outside the regular characters as the format spells them.
    if (name == names[0]) {
      // A space becomes #20, the "#" itself #23, and the letter its two bytes #C3#A9. So "#20" in
      // the name turns into "#2320" and can't be taken for a space.
      EXPECT_NE(ReadAll(file).find("/Cut#20#2320#20#C3#A9"), std::string::npos);
    }
    Run("close\n");
  }
}

TEST_F(PdfWriterTest, ANameLongerThanAPdfNameMayBeIsRefusedBeforeTheFileIsWritten) {
  // 128 bytes: 64 letters of two bytes each.
  std::string name;
  // One byte over the limit but just 64 characters, so a check that counted characters would let
  // the name pass.
  for (int i = 0; i < 64; ++i) name += "\xC3\xA9";
  Run("new 100 100\nrect Line 10 90 90 10\n");
  _AIDocument* doc = host.Docs().Current();
  AICustomColor spot{};
  spot.kind = kCustomThreeColor;
  spot.flag = kCustomSpotColor;
  AIPathStyle& style = Art("Line")->style;
  style.stroke.color.kind = kCustomColor;
  style.stroke.color.c.c = {kerbix_host::NewCustomColor(doc, spot, name), 0};
  std::string problem;
  const fs::path file = dir / "Long.pdf";
  // Called directly to get the reason. The length must be checked before writing starts, as no
  // file may be left behind.
  EXPECT_FALSE(kerbix_host::WritePdfFile(*doc, file.string(), {{0}}, "[High Quality Print]", &problem));
  EXPECT_NE(problem.find("is 128 bytes long; a PDF name holds at most 127"), std::string::npos) << problem;
  EXPECT_FALSE(fs::exists(file));
}

// A file of one page over a 100 x 100 document, drawn by poppler at one pixel a point.
QImage OnePageDrawn(const fs::path& file) {
  // At 72 dots per inch a point is one pixel. Image rows count from the top and the document's y
  // from the bottom, so on a page 100 high row 75 shows the document's y 25.
  const QImage image = RenderedPage(file.string(), 1, 72);
  EXPECT_EQ(image.size(), QSize(100, 100));
  return image;
}

TEST_F(PdfWriterTest, OpacityAndBlendModesAreDrawnAsTheDocumentHoldsThem) {
  // At half opacity each channel is the mean of blue and red: 127.5, so 128, 0, 128. Multiply
  // takes products, and as the two colours share no channel all become 0. Screen keeps both and
  // gives magenta.
  struct Case {
    const char* what;
    double opacity;
    AIBlendingMode mode;
    QRgb overlap;  // blue over red
  } cases[] = {
      {"normal", 1, kAINormalBlendingMode, qRgb(0, 0, 255)},
      {"half", 0.5, kAINormalBlendingMode, qRgb(128, 0, 128)},
      {"multiply", 1, kAIMultiplyBlendingMode, qRgb(0, 0, 0)},
      {"screen", 1, kAIScreenBlendingMode, qRgb(255, 0, 255)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Red covers x from 0 to 60 and Blue from 40 to 100, so the column at 50 is in the overlap and
    // the one at 10 shows red alone.
    Run("new 100 100\nrect Red 0 100 60 0\nrect Blue 40 100 100 0\n");
    for (auto [name, colour] : {std::pair{"Red", Rgb(1, 0, 0)}, {"Blue", Rgb(0, 0, 1)}}) {
      AIPathStyle& style = Art(name)->style;
      style.fillPaint = true;
      style.strokePaint = false;
      style.fill.color = colour;
    }
    Art("Blue")->opacity = c.opacity;
    Art("Blue")->blendMode = c.mode;
    ASSERT_EQ(Export(dir / "Blend", true, true, ""), 0);
    std::string said;
    EXPECT_TRUE(QpdfCheckPasses((dir / "Blend.pdf").string(), &said)) << said;
    const QImage image = OnePageDrawn(dir / "Blend.pdf");
    for (int i = 0; i < 3; ++i) {
      const int got[] = {qRed(image.pixel(50, 50)), qGreen(image.pixel(50, 50)), qBlue(image.pixel(50, 50))};
      const int want[] = {qRed(c.overlap), qGreen(c.overlap), qBlue(c.overlap)};
      // A small tolerance allows for the reader's rounding when it blends.
      EXPECT_NEAR(got[i], want[i], 3) << "channel " << i;
    }
    EXPECT_EQ(image.pixel(10, 50), qRgb(255, 0, 0));  // red alone
    Run("close\n");
  }
}

TEST_F(PdfWriterTest, HalfABlackFillIsMidGreyAndAGroupFadesAsOne) {
  // Two overlapping black squares in a group of half opacity: the overlap is no darker than the
  // rest, as the group is faded once.
  // An opaque black square in a corner shows the reader's own black.
  Run("new 100 100\nrect Ink 0 30 30 0\nrect Square 10 90 60 40\nrect Other 40 60 90 10\n");
  for (const char* name : {"Ink", "Square", "Other"}) {
    AIPathStyle& style = Art(name)->style;
    style.fillPaint = true;
    style.strokePaint = false;
    style.fill.color.kind = kGrayColor;
    style.fill.color.c.g.gray = 1;
  }
  _AIArt* group = nullptr;
  // The group takes a place next to Square first; the squares are then moved into it, which leaves
  // Ink outside and opaque.
  ASSERT_EQ(kerbix_host::NewArt(host.Docs().Current(), kGroupArt, kPlaceAbove, Art("Square"), &group), 0);
  for (const char* name : {"Square", "Other"}) ASSERT_EQ(kerbix_host::ReorderArt(Art(name), kPlaceInsideOnTop, group), 0);
  group->opacity = 0.5;
  ASSERT_EQ(Export(dir / "Grey", true, true, ""), 0);
  const QImage image = OnePageDrawn(dir / "Grey.pdf");
  // The reader may draw gray ink as something other than pure black, so the expected grey is
  // worked out from what it drew for Ink: with black at 0 it is 255 / 2, or 127. Were each square
  // faded by itself, the overlap would fall to about 64 and fail.
  const int black = qGray(image.pixel(10, 90));
  EXPECT_LT(black, 60);
  for (QPoint at : {QPoint(20, 20), QPoint(50, 50), QPoint(80, 80)}) {
    SCOPED_TRACE(std::to_string(at.x()) + "," + std::to_string(at.y()));
    EXPECT_NEAR(qGray(image.pixel(at)), (255 + black) / 2, 3);
  }
  EXPECT_EQ(qGray(image.pixel(80, 20)), 255);
  // The state says so in the file's own words.
  QPDF pdf;
  pdf.processFile((dir / "Grey.pdf").string().c_str());
  QPDFObjectHandle states =
      QPDFPageDocumentHelper(pdf).getAllPages().at(0).getObjectHandle().getKey("/Resources").getKey("/ExtGState");
  ASSERT_TRUE(states.isDictionary());
  QPDFObjectHandle state = states.getKey(*states.getKeys().begin());
  // /ca is the opacity for filling and /CA the one for stroking. The group's 0.5 has to reach
  // both, since its art could use either.
  EXPECT_EQ(state.getKey("/ca").getNumericValue(), 0.5);
  EXPECT_EQ(state.getKey("/CA").getNumericValue(), 0.5);
  EXPECT_EQ(state.getKey("/BM").getName(), "/Normal");
}

// The process's graphical application, which gives the host its fonts.
struct WithFonts {
  // The order of the members matters: QGuiApplication keeps referring to argc and argv while it
  // lives, so they must be built before it and destroyed after it.
  int argc = 1;
  char name[16] = "host_tests";
  char* argv[2] = {name, nullptr};
  QGuiApplication app{argc, argv};
};

// The number of pixels darker than mid grey, and their bounding box.
int DarkPixels(const QImage& image, QRect* box) {
  int n = 0;
  *box = QRect();
  // The box starts out null, and joining a null rectangle with a pixel gives just that pixel, so
  // the first dark pixel needs no special case. With no dark pixel the box stays null and the
  // count is 0.
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qGray(image.pixel(x, y)) < 128) {
        ++n;
        *box |= QRect(x, y, 1, 1);
      }
  return n;
}

// Adds a document with a single text frame to the PDF tests. Fonts are left to each test, because
// one of them needs to run without any.
class PdfTextTest : public PdfWriterTest {
 protected:
  // A black text frame over (20, 80)-(180, 20) of a 200 x 100 document.
  _AIArt* TextFrame(const std::string& text) {
    // Anchor is there just so that the frame has something to be placed above. It is one point
    // square and its stroke is turned off.
    Run("new 200 100\nrect Anchor 0 100 1 99\n");
    Art("Anchor")->style.strokePaint = false;
    _AIArt* frame = nullptr;
    EXPECT_EQ(kerbix_host::NewArt(host.Docs().Current(), kTextFrameArt, kPlaceAbove, Art("Anchor"), &frame), 0);
    frame->name = "Title";
    frame->text = text;
    frame->box = AIRealRect{20, 80, 180, 20};
    // The frame gets the default style first and then its fill, so that no other setting is left
    // to chance.
    frame->style = kerbix_host::DefaultPathStyle();
    frame->style.fillPaint = true;
    frame->style.strokePaint = false;
    frame->style.fill.color.kind = kGrayColor;
    frame->style.fill.color.c.g.gray = 1;
    return frame;
  }
};

TEST_F(PdfTextTest, TextIsDrawnAsGlyphOutlinesInItsFrameAsTheRasterizerDrawsIt) {
  // Must come before the export and outlive the drawing below, as both set the text in the host's
  // fonts. Being local, it is gone before another test runs.
  WithFonts fonts;
  _AIArt* frame = TextFrame("Kerbix");
  ASSERT_EQ(Export(dir / "Text", true, true, ""), 0);
  std::string said;
  EXPECT_TRUE(QpdfCheckPasses((dir / "Text.pdf").string(), &said)) << said;
  QPDF pdf;
  pdf.processFile((dir / "Text.pdf").string().c_str());
  const std::string content = ContentOf(QPDFPageDocumentHelper(pdf).getAllPages().at(0));
  // Paths, not text the reader would need a font for.
  EXPECT_EQ(content.find("BT"), std::string::npos) << content;
  // Glyph outlines have curves, so a curve operator must appear where the text operator BT does
  // not.
  EXPECT_NE(content.find(" c\n"), std::string::npos) << content;

  const QImage page = RenderedPage((dir / "Text.pdf").string(), 1, 72);
  ASSERT_EQ(page.size(), QSize(200, 100));
  QRect ink;
  const int printed = DarkPixels(page, &ink);
  ASSERT_GT(printed, 0);
  // Inside the frame (20..180 across, 20..80 from the top), filling its width or its height.
  EXPECT_TRUE(QRect(19, 19, 163, 63).contains(ink)) << ink.x() << " " << ink.y() << " " << ink.width() << " " << ink.height();
  // The frame is 160 by 60. Text scaled to fit may fill just one direction, so the larger of the
  // two shares is tested.
  EXPECT_GT(std::max(ink.width() / 160.0, ink.height() / 60.0), 0.7);

  int width = 0, height = 0;
  const AIRealRect all{0, 100, 200, 0};
  // The rasterizer works over the whole document at the same 72 dots per inch, so its pixels can
  // be compared directly with poppler's.
  ASSERT_TRUE(kerbix_host::RasterSize(all, 72, &width, &height));
  const QImage raster = kerbix_host::DrawArt({frame}, all, width, height, true, [](int, int) { return true; });
  QRect rasterInk;
  const int drawn = DarkPixels(raster, &rasterInk);
  // Two renderers smooth edges differently, so the amounts of ink may differ by a fifth, and the
  // left and right ends by four pixels together.
  EXPECT_NEAR(printed, drawn, drawn / 5);
  EXPECT_LE(std::abs(ink.left() - rasterInk.left()) + std::abs(ink.right() - rasterInk.right()), 4);
}

TEST_F(PdfTextTest, WithoutFontsATextFrameFailsTheFileWithTheReason) {
  _AIArt* frame = TextFrame("Kerbix");
  std::string problem;
  const fs::path file = dir / "Text.pdf";
  // There is no WithFonts here, so no graphical application exists and the text can't be turned
  // into outlines. The file must then fail with a message naming the frame, not come out without
  // its text.
  EXPECT_FALSE(kerbix_host::WritePdfFile(*frame->document, file.string(), {{0}}, "[High Quality Print]", &problem));
  EXPECT_NE(problem.find("the text of \"Title\" cannot be set"), std::string::npos) << problem;
  EXPECT_FALSE(fs::exists(file));
}

TEST_F(PdfWriterTest, ASymbolInstanceShowsItsSymbolsArtOnceEvenInsideItself) {
  Run("new 100 100\nrect Anchor 0 100 1 99\n");
  _AIDocument* doc = host.Docs().Current();
  Art("Anchor")->style.strokePaint = false;
  // The symbol: a group holding a red square and, inside, an instance of itself.
  auto* symbol = host.Make<_AIPattern>();
  symbol->document = doc;
  symbol->name = "Badge";
  symbol->symbol = true;
  doc->patterns.push_back(symbol);
  // The symbol's art lies in no layer, so it is built loose with MakeArt and linked by hand,
  // unlike the instance, which NewArt places in the document.
  _AIArt* group = kerbix_host::MakeArt(doc, kGroupArt);
  _AIArt* square = kerbix_host::MakeArt(doc, kPathArt);
  // The corners start at the upper left, which makes "10 40 m" the mark by which the square is
  // found in the content.
  for (auto [h, v] : {std::pair{10.0, 40.0}, {40.0, 40.0}, {40.0, 10.0}, {10.0, 10.0}}) {
    AIPathSegment segment{};
    segment.p = segment.in = segment.out = {h, v};
    segment.corner = true;
    square->segments.push_back(segment);
  }
  square->closed = true;
  square->style = kerbix_host::DefaultPathStyle();
  square->style.fillPaint = true;
  square->style.strokePaint = false;
  square->style.fill.color = Rgb(1, 0, 0);
  _AIArt* inner = kerbix_host::MakeArt(doc, kSymbolArt);
  // The symbol now contains itself, and a writer that followed instances without keeping track
  // would never end.
  inner->symbol = symbol;
  for (_AIArt* child : {inner, square}) {
    // Both directions have to be set, since the loose art was not placed by a call that would link
    // parent and child.
    child->parent = group;
    group->children.push_back(child);
  }
  symbol->art = group;
  group->definitionOf = symbol;
  _AIArt* instance = nullptr;
  ASSERT_EQ(kerbix_host::NewArt(doc, kSymbolArt, kPlaceAbove, Art("Anchor"), &instance), 0);
  instance->symbol = symbol;

  ASSERT_EQ(Export(dir / "Symbol", true, true, ""), 0);
  QPDF pdf;
  pdf.processFile((dir / "Symbol.pdf").string().c_str());
  // The page draws the symbol's form, the one form of the file, which holds the square.
  QPDFPageObjectHelper page = QPDFPageDocumentHelper(pdf).getAllPages().at(0);
  std::string content = ContentOf(page);
  std::map<std::string, QPDFObjectHandle> forms = page.getFormXObjects();
  // Exactly one form, although there are two instances of the symbol: the one on the page and the
  // one inside it.
  ASSERT_EQ(forms.size(), 1u);
  EXPECT_EQ(content.find("10 40 m"), std::string::npos) << content;
  const std::string drawn = forms.begin()->first + " Do";
  EXPECT_NE(content.find(drawn), std::string::npos) << content;
  const auto data = forms.begin()->second.getStreamData();
  // The form's content is added behind the page's, so the searches below cover everything that
  // gets drawn.
  content.append(reinterpret_cast<const char*>(data->getBuffer()), data->getSize());
  EXPECT_EQ(content.find(" Do", content.find(drawn) + drawn.size()), std::string::npos)
      << "the form draws no form: " << content;
  // Found once and not again, so the square is outlined just in the form and is not repeated for
  // the inner instance.
  const size_t first = content.find("10 40 m");
  ASSERT_NE(first, std::string::npos) << content;
  EXPECT_EQ(content.find("10 40 m", first + 1), std::string::npos) << content;
  const QImage image = OnePageDrawn(dir / "Symbol.pdf");
  // Column 25, row 75 is the point (25, 25), inside the square that runs from 10 to 40. Column 75,
  // row 25 is (75, 75), where the paper must stay white.
  EXPECT_EQ(image.pixel(25, 75), qRgb(255, 0, 0));
  EXPECT_EQ(image.pixel(75, 25), qRgb(255, 255, 255));
  // The host's rasterizer shows it alike.
  const QImage raster =
      kerbix_host::DrawArt({instance}, AIRealRect{0, 100, 100, 0}, 100, 100, false, [](int, int) { return true; });
  EXPECT_EQ(raster.pixel(25, 75), qRgb(255, 0, 0));
  EXPECT_EQ(raster.pixel(75, 25), qRgb(255, 255, 255));
}

}  // namespace
