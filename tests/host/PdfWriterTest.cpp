// The host's PDF files read back with qpdf: pages and media boxes by artboard, the art of visible,
// printable layers in paint order with its paint, custom colours as separations, layers as
// optional content groups, the XMP packet as metadata, and the preset in the information.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <filesystem>
#include <set>
#include <sstream>

#include "AIActionManager.h"
#include "ActionHostTest.h"
#include "PdfReadBack.h"
#include "kerbix/Document.h"
#include "kerbix/JobScript.h"
#include "kerbix/PdfWriter.h"

namespace fs = std::filesystem;

namespace {

// The metadata test compares this text with the stream byte for byte. The three escaped bytes
// after begin= are the UTF-8 byte order mark, so a writer that re-encodes or trims the packet
// fails there.
const char* kPacket =
    "<?xpacket begin=\"\xEF\xBB\xBF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>\n"
    "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"><rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">"
    "<rdf:Description rdf:about=\"\" xmlns:cutter=\"http://ns.example.org/cutter/\">"
    "<cutter:JobName>Job</cutter:JobName></rdf:Description></rdf:RDF></x:xmpmeta>\n"
    "<?xpacket end=\"w\"?>";

// Starts from a zeroed colour, so the parts that a three-component colour does not use have a
// fixed value. Components run from 0 to 1, as they appear in the PDF content.
AIColor Rgb(double r, double g, double b) {
  AIColor color{};
  color.kind = kThreeColor;
  color.c.rgb = {r, g, b};
  return color;
}

// Each export test builds the document with JobDocument, may alter it through Art, plays the
// export action through Export, and then opens the file that was written. Art, Export and
// RasterOverBack all need the current document, so JobDocument comes first.
class PdfWriterTest : public ActionHostTest {
 protected:
  // Taking the first match with at(0) makes a name that no art has throw, where an unchecked index
  // would hand back a bad pointer.
  _AIArt* Art(const char* name) { return kerbix_host::FindArtByName(host.Docs().Current(), name).at(0); }

  // Three artboards side by side; layers bottom to top: "Layer 1", "Print", "Hidden" (hidden),
  // "NoPrint" (not printed), "Cut Line"; a spot colour with a name a PDF name must escape.
  void JobDocument() {
    // Rectangles and artboards are given as left, top, right, bottom with v growing upwards: "300
    // 200 600 0" becomes the media box 300 0 600 200. Art goes to the layer named last before it,
    // and "Bottom", which precedes every layer line, to "Layer 1". It spans all three artboards.
    Run("new 300 200\nartboard 300 200 600 0\nartboard 600 200 900 0\n"
        "rect Bottom 0 200 900 0\n"
        "layer Print\nrect Back 10 190 100 10\n"
        "layer Hidden\nrect Ghost 20 180 90 20\n"
        "layer NoPrint\nrect Skip 30 170 80 30\n"
        "layer \"Cut Line\"\nrect Cut 320 190 580 10\npath Mark 650 100 700 100\n");
    _AIDocument* doc = host.Docs().Current();
    doc->xmp = kPacket;
    // Styles are set straight in the document's art. Each colour is chosen to print as a text
    // found nowhere else in the page content, here "0 1 0 rg", because the tests search for these
    // texts.
    AIPathStyle& bottom = Art("Bottom")->style;
    bottom.fillPaint = true;
    bottom.strokePaint = false;
    bottom.fill.color = Rgb(0, 1, 0);
    AIPathStyle& back = Art("Back")->style;
    back.fillPaint = true;
    back.fill.color.kind = kFourColor;
    back.fill.color.c.f = {0.1, 0.2, 0.3, 0.4};
    back.fill.overprint = true;
    back.stroke.color = Rgb(1, 0, 0);
    back.stroke.width = 2.5;
    back.stroke.cap = 1;
    back.stroke.join = 2;
    // The length counts the entries of the array in use. With offset 1 this is written as "[3 2] 1
    // d".
    back.stroke.dash.length = 2;
    back.stroke.dash.array[0] = 3;
    back.stroke.dash.array[1] = 2;
    back.stroke.dash.offset = 1;
    // Two odd colours whose absence from the page proves that the hidden and the unprinted layer
    // were left out, each for its own reason.
    Art("Ghost")->style.stroke.color = Rgb(0.31, 0.32, 0.33);
    Art("Skip")->style.stroke.color = Rgb(0.41, 0.42, 0.43);
    kerbix_host::FindLayer(doc, "Hidden")->visible = false;
    kerbix_host::FindLayer(doc, "NoPrint")->printed = false;
    AICustomColor spot{};
    spot.kind = kCustomThreeColor;
    spot.c.rgb = {0, 0.5, 1};
    spot.flag = kCustomSpotColor;
    // The slash, the spaces, the accented letter and the parentheses cannot stand as they are in a
    // PDF name. They are written escaped, and qpdf gives the name back decoded.
    _AICustomColor* cut = kerbix_host::NewCustomColor(doc, spot, "Cut Line/\xC3\xA9 (1)");
    AIPathStyle& cutStyle = Art("Cut")->style;
    cutStyle.stroke.color.kind = kCustomColor;
    cutStyle.stroke.color.c.c = {cut, 0.25};
    AIPathStyle& mark = Art("Mark")->style;
    mark.stroke.color.kind = kCustomColor;
    // Registration is a colour the document already owns, so none is made for it. Tint 0 is
    // written as full ink, " 1 SCN".
    mark.stroke.color.c.c = {doc->registration, 0};
  }

  // Raster art of 4 by 3 pixels, every pixel a colour of its own, in front of "Back" in "Print".
  QImage RasterOverBack() {
    // Returns the source image, so that a test can compare the pixels decoded from the PDF with
    // it.
    QImage image(4, 3, QImage::Format_RGB32);
    // Red depends on the column alone and green on the row alone, so a swapped or mirrored axis
    // shows. The values stay within a byte: the last pixel, (3, 2), is 190, 220, 70.
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, qRgb(10 + 60 * x, 20 + 100 * y, 250 - 40 * x - 30 * y));
    // PNG keeps pixels exactly, which lets the test ask for equal values and not near ones.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, "PNG"));
    _AIArt* raster = nullptr;
    EXPECT_EQ(kerbix_host::NewArt(host.Docs().Current(), kRasterArt, kPlaceAbove, Art("Back"), &raster), 0);
    raster->name = "Photo";
    // The art holds the encoded file, not pixels. The size is passed because PNG data contains
    // zero bytes, which would end a C string early.
    raster->raster.assign(png.constData(), static_cast<size_t>(png.size()));
    // Left, top, right, bottom: 40 wide and 30 high with the lower left corner at (20, 120), the
    // numbers of the drawing matrix in the raster test.
    raster->box = AIRealRect{20, 150, 60, 120};
    return image;
  }

  // Exports the way a recorded action does, without a dialog, and returns the error of playing it.
  // The name comes without an extension; the file appears as name plus ".pdf". Checks here are
  // EXPECT, since ASSERT returns without a value and cannot be used in a function that returns
  // one.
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
    AIErr err = actions->PlayActionEvent(kActionExportDocument, kActionDialogNone, parameters);
    // The parameter block belongs to this function, so it is freed before returning whether or not
    // the export failed.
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
  ASSERT_EQ(pages.size(), 3u);
  // A media box lists left, bottom, right, top. Each page keeps its artboard's place in the
  // document, so the second box starts at 300 and not at 0.
  const std::vector<std::vector<double>> boxes = {{0, 0, 300, 200}, {300, 0, 600, 200}, {600, 0, 900, 200}};
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(NumbersOf(pages[i].getObjectHandle().getKey("/MediaBox")), boxes[i]);
  // Export sets no preset, so this is the one that applies when none is named.
  EXPECT_EQ(pdf.getTrailer().getKey("/Info").getKey("/PDFPreset").getUTF8Value(), "[High Quality Print]");
  EXPECT_EQ(host.Docs().Current()->path, "");  // the document keeps its own (no) file
}

// Works on the text of the first page's content: a search tells whether an operator was written,
// and comparing positions tells the paint order, since later operators paint over earlier ones.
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
  EXPECT_LT(bottom, back);
  // "B" fills and strokes in one operator, as Back has both paints. Cap 1 and join 2 give "1 J 2
  // j".
  for (const char* expected : {"1 0 0 RG", "2.5 w 1 J 2 j", "[3 2] 1 d", "/GSop1 gs", "B\n"})
    EXPECT_NE(content.find(expected), std::string::npos) << expected << "\n" << content;
  // The outline of Back: from its first anchor round to the start again.
  EXPECT_NE(content.find("10 190 m"), std::string::npos) << content;
  EXPECT_NE(content.find("h\n"), std::string::npos);
  // Hidden and unprinted layers draw nothing.
  EXPECT_EQ(content.find("0.31 0.32 0.33"), std::string::npos);
  EXPECT_EQ(content.find("0.41 0.42 0.43"), std::string::npos);
  // The graphics state named in the content must also exist in the page's resources, or the
  // overprint setting would refer to nothing.
  QPDFObjectHandle states = QPDFPageDocumentHelper(pdf).getAllPages().at(0).getObjectHandle()
                                .getKey("/Resources").getKey("/ExtGState");
  EXPECT_TRUE(states.getKey("/GSop1").getKey("/OP").getBoolValue());
  EXPECT_TRUE(states.getKey("/GSop1").getKey("/op").getBoolValue());
}

// A dash of zero lengths and a negative width are what no PDF reader may be given.
TEST_F(PdfWriterTest, ADashOfNothingIsASolidLine) {
  JobDocument();
  AIStrokeStyle& stroke = Art("Back")->style.stroke;
  // The dash still counts two entries, both zero. The offset must go along with them: the line is
  // expected as "[] 0 d", without the 4.
  stroke.dash.array[0] = stroke.dash.array[1] = 0;
  stroke.dash.offset = 4;
  // Written as width 0, which PDF takes as the thinnest line the device can draw.
  stroke.width = -1;
  ASSERT_EQ(Export(dir / "Job", true, false, "1"), 0);
  QPDF pdf;
  pdf.processFile((dir / "Job.pdf").string().c_str());
  const std::string content = ContentOf(QPDFPageDocumentHelper(pdf).getAllPages().at(0));
  EXPECT_NE(content.find("0 w 1 J 2 j"), std::string::npos) << content;
  EXPECT_NE(content.find("[] 0 d"), std::string::npos) << content;
  EXPECT_EQ(content.find("[0 0]"), std::string::npos) << content;
}

TEST_F(PdfWriterTest, CustomColoursAreSeparationsNamedAfterThemAndRegistrationIsAll) {
  JobDocument();
  ASSERT_EQ(Export(dir / "Job", true, true, ""), 0);
  QPDF pdf;
  pdf.processFile((dir / "Job.pdf").string().c_str());
  auto pages = QPDFPageDocumentHelper(pdf).getAllPages();
  // The cut path lies on artboard 2, the mark on artboard 3; every page paints all art.
  QPDFObjectHandle spaces = pages.at(1).getObjectHandle().getKey("/Resources").getKey("/ColorSpace");
  ASSERT_TRUE(spaces.isDictionary());
  // Keyed by the colour's own name, because the resource names are the writer's to choose. A
  // separation is an array of the word itself, the colour name, the substitute colour space, and
  // the function from ink to that space.
  std::map<std::string, QPDFObjectHandle> byName;
  for (const std::string& key : spaces.getKeys()) {
    QPDFObjectHandle space = spaces.getKey(key);
    ASSERT_EQ(space.getArrayItem(0).getName(), "/Separation");
    byName[space.getArrayItem(1).getName()] = space;
    // The content paints in it by that resource name.
    EXPECT_NE(ContentOf(pages.at(1)).find(key + " CS "), std::string::npos) << key;
  }
  // Just the two custom colours: Back's CMYK fill and RGB stroke are painted directly and need no
  // separation.
  ASSERT_EQ(byName.size(), 2u);
  ASSERT_TRUE(byName.count("/Cut Line/\xC3\xA9 (1)"));
  QPDFObjectHandle cut = byName["/Cut Line/\xC3\xA9 (1)"];
  EXPECT_EQ(cut.getArrayItem(2).getName(), "/DeviceRGB");
  EXPECT_EQ(NumbersOf(cut.getArrayItem(3).getKey("/C1")), (std::vector<double>{0, 0.5, 1}));
  // C0 is the colour at no ink, which is white in RGB, and C1 the colour at full ink, the spot's
  // own 0, 0.5, 1.
  EXPECT_EQ(NumbersOf(cut.getArrayItem(3).getKey("/C0")), (std::vector<double>{1, 1, 1}));
  ASSERT_TRUE(byName.count("/All"));
  EXPECT_EQ(byName["/All"].getArrayItem(2).getName(), "/DeviceCMYK");
  EXPECT_EQ(NumbersOf(byName["/All"].getArrayItem(3).getKey("/C1")), (std::vector<double>{1, 1, 1, 1}));
  // The document's tint 0.25 (a quarter white) is three quarters ink; registration is full ink.
  const std::string content = ContentOf(pages.at(1));
  EXPECT_NE(content.find(" 0.75 SCN"), std::string::npos) << content;
  // The leading space keeps the search from matching the tail of a fraction such as "0.1 SCN".
  EXPECT_NE(content.find(" 1 SCN"), std::string::npos) << content;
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
  // Topmost layer first, the reverse of the order in which they were made. Hidden and unprinted
  // layers are listed too, though their art is not drawn.
  EXPECT_EQ(names, (std::vector<std::string>{"Cut Line", "NoPrint", "Hidden", "Print", "Layer 1"}));
  // A page's marked content names the groups of the layers it draws.
  auto page = QPDFPageDocumentHelper(pdf).getAllPages().at(0);
  QPDFObjectHandle properties = page.getObjectHandle().getKey("/Resources").getKey("/Properties");
  std::set<std::string> drawn;
  for (const std::string& key : properties.getKeys()) {
    drawn.insert(properties.getKey(key).getKey("/Name").getUTF8Value());
    EXPECT_NE(ContentOf(page).find("/OC " + key + " BDC"), std::string::npos) << key;
  }
  // "Cut Line" is here although its path lies outside the first artboard, because the page paints
  // the art of every drawn layer. The two layers left out have no group on the page.
  EXPECT_EQ(drawn, (std::set<std::string>{"Cut Line", "Print", "Layer 1"}));

  QPDFObjectHandle metadata = pdf.getRoot().getKey("/Metadata");
  ASSERT_TRUE(metadata.isStream());
  EXPECT_EQ(metadata.getDict().getKey("/Subtype").getName(), "/XML");
  auto data = metadata.getStreamData();
  // Built with the stream's size, so extra bytes at the end would fail as well.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(data->getBuffer()), data->getSize()), kPacket);
  EXPECT_NE(PopplerOutput("pdfinfo -meta", file).find("<cutter:JobName>Job</cutter:JobName>"), std::string::npos);
}

// With artboard pages each chosen artboard gets a page, in the order given: "3,1" puts the third
// first. Without them there is a single page around all the chosen ones, so "1-2" gives 0 0 600
// 200.
TEST_F(PdfWriterTest, ARangeChoosesArtboardsAndOnePageCanHoldThemAll) {
  JobDocument();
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
    // A new file name for each case, so that no case can read the pages of the one before.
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
  // A copy, since getKeys returns a temporary set that is gone after this statement.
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
  // Every page paints all art: the pages share the one image.
  EXPECT_TRUE(pages.at(2).getObjectHandle().getKey("/Resources").getKey("/XObject").getKey(key).isSameObjectAs(image));

  auto data = image.getStreamData(qpdf_dl_all);
  // Four columns, three rows and three bytes a pixel make 36 bytes: rows are not padded and there
  // is no alpha.
  ASSERT_EQ(data->getSize(), 4u * 3u * 3u);
  const unsigned char* rgb = data->getBuffer();
  // The four corners and one inner pixel. Rows run from the top, so pixel (1, 1) starts at byte (1
  // * 4 + 1) * 3 = 15.
  for (auto [x, y] : {std::pair{0, 0}, {3, 0}, {1, 1}, {0, 2}, {3, 2}}) {
    SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
    const unsigned char* pixel = rgb + (y * 4 + x) * 3;
    const QRgb want = expected.pixel(x, y);
    EXPECT_EQ(pixel[0], qRed(want));
    EXPECT_EQ(pixel[1], qGreen(want));
    EXPECT_EQ(pixel[2], qBlue(want));
  }

  // Drawn into the box after Back is filled, inside the group of Back's layer.
  const std::string content = ContentOf(pages.at(0));
  // PDF draws an image into the unit square, so the matrix scales it to 40 by 30 and moves it to
  // (20, 120).
  const std::string draw = "40 0 0 30 20 120 cm\n" + key + " Do";
  size_t drawn = content.find(draw);
  size_t back = content.find("0.1 0.2 0.3 0.4 k");
  ASSERT_NE(drawn, std::string::npos) << content;
  ASSERT_NE(back, std::string::npos) << content;
  EXPECT_LT(back, drawn);
  // No second drawing of the image follows on this page.
  EXPECT_EQ(content.find(key + " Do", drawn + draw.size()), std::string::npos) << content;
  QPDFObjectHandle properties = resources.getKey("/Properties");
  std::string printKey;
  for (const std::string& group : properties.getKeys())
    if (properties.getKey(group).getKey("/Name").getUTF8Value() == "Print") printKey = group;
  // Should no group be called "Print", the key stays empty and this search finds nothing, which
  // the next check reports.
  size_t opened = content.find("/OC " + printKey + " BDC");
  ASSERT_NE(opened, std::string::npos) << content;
  EXPECT_LT(opened, drawn);
  EXPECT_LT(drawn, content.find("EMC", opened));
}

TEST_F(PdfWriterTest, RasterPixelsThatCannotBeReadFailTheFile) {
  JobDocument();
  RasterOverBack();
  _AIArt* photo = Art("Photo");
  // Twenty bytes hold the PNG signature (8), the header chunk's length and type (8) and the width
  // (4), so the file is still recognised as PNG but has no height and no pixels.
  photo->raster = photo->raster.substr(0, 20);  // a PNG cut short
  EXPECT_EQ(Export(dir / "Job", true, true, ""), kAIActionFailedErr);
  // The failure must leave no partial file behind.
  EXPECT_FALSE(fs::exists(dir / "Job.pdf"));
}

// Calls the parser directly for a document of three artboards. Numbers in the text start at 1 and
// the results at 0, so "1-3" gives 0, 1, 2. Refused are numbers outside 1 to 3, a range running
// backwards, a separator with nothing after it, spaces, and a number too large for an int.
TEST_F(PdfWriterTest, ArtboardRanges) {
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
    // A refused range must explain itself; what it leaves in the list is not checked.
    if (c.ok) EXPECT_EQ(artboards, c.artboards) << c.range;
    else EXPECT_FALSE(problem.empty()) << c.range;
  }
}

TEST_F(PdfWriterTest, AFileThatCannotBeWrittenFailsAndReplacesNothing) {
  JobDocument();
  // A folder already holding the target's name makes the write fail even where file permissions
  // would allow it.
  fs::create_directories(dir / "Folder.pdf");
  EXPECT_EQ(Export(dir / "Folder", true, true, ""), kAIActionFailedErr);
  EXPECT_TRUE(fs::is_directory(dir / "Folder.pdf"));
  EXPECT_EQ(Export(dir / "missing" / "Job", true, true, ""), kAIActionFailedErr);
  EXPECT_FALSE(fs::exists(dir / "missing"));
  // An export writes over an earlier one of the same name.
  ASSERT_EQ(Export(dir / "Again", true, false, "1"), 0);
  // One page first, then three: the count below tells which of the two exports the file holds.
  ASSERT_EQ(Export(dir / "Again", true, true, ""), 0);
  QPDF pdf;
  pdf.processFile((dir / "Again.pdf").string().c_str());
  EXPECT_EQ(QPDFPageDocumentHelper(pdf).getAllPages().size(), 3u);
}

}  // namespace
