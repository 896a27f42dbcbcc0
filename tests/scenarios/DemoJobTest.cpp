// The main job end to end, as the demo runs it: kerbix-host with the real bundle plays
// examples/box.job on a copy of examples/box/box.sdoc, and what the designer hands on is checked
// from the files alone: the saved document, the preferences, the PDF files (read back with qpdf)
// and the summary printed for a person.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "PdfFacts.h"
#include "PressReading.h"
#include "TestFiles.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// The text between the first <name> and its closing tag, as the plug-in reads its properties.
std::string Element(const std::string& packet, const std::string& name) {
  // The closing bracket is part of the search text, so an opening tag that carries attributes is
  // not matched.
  const size_t open = packet.find("<" + name + ">");
  // The marker tells a missing element from one that is present but empty, which gives an empty
  // string.
  if (open == std::string::npos) return "<absent>";
  // The 2 stands for the two angle brackets: "cutter:JobName" has 14 characters, so its value
  // starts 16 after the tag's first character.
  const size_t start = open + name.size() + 2;
  return packet.substr(start, packet.find("</" + name + ">", start) - start);
}

// Returns a pointer into doc, so the result is good only while doc lives and is not changed. It is
// null when no layer has the title; with two of the same title the first one counts.
const json* LayerOf(const json& doc, const std::string& title) {
  for (const json& layer : doc.at("layers"))
    if (layer.value("title", std::string()) == title) return &layer;
  return nullptr;
}

// The set drops order and duplicates: two items of one name count once, and art without a name
// adds an empty string. Where the number of items matters, take the size of the art array instead.
std::set<std::string> ArtNames(const json& layer) {
  std::set<std::string> names;
  for (const json& art : layer.at("art")) names.insert(art.value("name", std::string()));
  return names;
}

// The job is run once for the whole suite and the tests read what it left. A test must leave no
// file of its own in work_, because the first test compares the folder's entries exactly.
class DemoJob : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The process number keeps test processes that run at the same time out of each other's
    // folder.
    work_ = fs::temp_directory_path() / ("kerbix-demo-job-" + std::to_string(getpid()));
    fs::remove_all(work_);
    for (const char* folder : {"screens", "print", "cut", "shared"}) fs::create_directories(work_ / folder);
    // The job saves into its document, so it gets a copy and the example in the source tree stays
    // as it is.
    fs::copy_file(fs::path(KERBIX_SOURCE_DIR) / "examples/box/box.sdoc", work_ / "box.sdoc");
    const fs::path build(KERBIX_BUILD_DIR);
    // The host starts inside work_, so the relative names on its command line (prefs.json, shared,
    // host.log) land there. Its error output goes to host.log, which keeps messages out of the
    // text parsed as the report.
    const std::string command = "cd " + Quoted(work_) + " && " + Quoted(build / "kerbix-host") + " --bundle " +
                                Quoted(build / "KerbixAI30.plugin") +
                                " --prefs prefs.json --shared-folder shared --report " +
                                Quoted(fs::path(KERBIX_SOURCE_DIR) / "examples/box.job") + " 2>host.log";
    std::string out;
    succeeded_ = RunCommand(command, out);
    // With false as the last argument, text that is not JSON gives a discarded value instead of an
    // exception; SetUp then fails on is_object.
    report_ = json::parse(out, nullptr, false);
  }
  static void TearDownTestSuite() { fs::remove_all(work_); }

  // A fatal failure here makes gtest skip the test body, so the bodies can rely on a finished run
  // and a report that is an object. The log is shown as the reason.
  void SetUp() override {
    ASSERT_TRUE(succeeded_) << ReadFile(work_ / "host.log");
    ASSERT_TRUE(report_.is_object());
  }

  static json Document() { return json::parse(ReadFile(work_ / "box.sdoc")); }

  // These are static because gtest makes a new fixture object for each test, while the run's
  // results must outlast them all.
  static inline fs::path work_;
  static inline bool succeeded_ = false;
  static inline json report_;
};

TEST_F(DemoJob, TheJobRunsWithoutAViolationAndLeavesOnlyWhatTheDesignerAskedFor) {
  EXPECT_EQ(report_.at("startup"), 0);
  EXPECT_EQ(report_.at("violations"), 0);
  // Nothing of the export's temporary work is left beside the document.
  EXPECT_EQ(Entries(work_), (std::vector<std::string>{"box.sdoc", "cut", "host.log", "prefs.json", "print", "screens",
                                                       "shared"}));
  EXPECT_EQ(Entries(work_ / "print"), std::vector<std::string>{"TeaBox-PRINT.pdf"});
  // Cutting gets a file per artboard, numbered in front of the job name; the print folder has one
  // file for both.
  EXPECT_EQ(Entries(work_ / "cut"), (std::vector<std::string>{"01TeaBox-CUT.pdf", "02TeaBox-CUT.pdf"}));
  EXPECT_EQ(Entries(work_ / "screens"), (std::vector<std::string>{"export.png", "line-types.png", "material.png",
                                                                   "qr-usc.png", "regmark-options.png"}));
  // A PNG file starts with the byte 0x89 and then the letters PNG, hence the three bytes from
  // offset 1.
  for (const std::string& png : Entries(work_ / "screens"))
    EXPECT_EQ(ReadFile(work_ / "screens" / png).substr(1, 3), "PNG") << png;
}

TEST_F(DemoJob, TheSavedDocumentHoldsTheLineTypesMaterialMarksCodesAndJob) {
  const json doc = Document();
  // Kept as a vector, so a layer in the wrong place fails as well as a missing or extra one.
  std::vector<std::string> titles;
  for (const json& layer : doc.at("layers")) titles.push_back(layer.at("title"));
  EXPECT_EQ(titles,
            (std::vector<std::string>{"QR / USC", "Regmark", "Pelvo Preview Image", "Through Cut", "Crease", "Die", "Print"}));
  EXPECT_EQ(ArtNames(*LayerOf(doc, "Through Cut")), (std::set<std::string>{"Outline", "Label"}));
  EXPECT_EQ(ArtNames(*LayerOf(doc, "Crease")), (std::set<std::string>{"FoldTop", "FoldBottom", "FoldLeft", "FoldRight"}));
  // The Die layer must still exist, but with no art on it.
  EXPECT_TRUE(LayerOf(doc, "Die")->at("art").empty());
  EXPECT_EQ(LayerOf(doc, "Regmark")->at("art").size(), 6u);
  EXPECT_EQ(ArtNames(*LayerOf(doc, "Print")), (std::set<std::string>{"Title", "Band", "Side", "Front"}));

  // Other custom colours may be present; these two must be.
  std::set<std::string> spots;
  for (const json& color : doc.at("customColors")) spots.insert(color.at("name"));
  EXPECT_TRUE(spots.count("Through Cut") && spots.count("Crease"));

  const std::string packet = doc.at("xmp");
  // The material is written under two property names, and both must agree.
  EXPECT_EQ(Element(packet, "xmp:CutterMaterial"), "Corrugated B Flute");
  EXPECT_EQ(Element(packet, "cutter:Material"), "Corrugated B Flute");
  EXPECT_EQ(Element(packet, "cutter:JobFlute"), "AlongX");
  EXPECT_EQ(Element(packet, "cutter:JobName"), "TeaBox");
  EXPECT_EQ(Element(packet, "cutter:Copies"), "250");
  EXPECT_EQ(Element(packet, "stRef:EncodingDetails"), "QR");
}

TEST_F(DemoJob, ThePreferencesKeepTheMarksOptionsAndTheFolders) {
  const json prefs = json::parse(ReadFile(work_ / "prefs.json"));
  // The folders are stored as relative names, not as full paths.
  EXPECT_EQ(prefs.at("Orbane Kerbix").at("ExportJobPrintFolder"), "print");
  EXPECT_EQ(prefs.at("Orbane Kerbix").at("ExportJobCutFolder"), "cut");
  EXPECT_EQ(prefs.at("Kerbix").at("Action"), 1);  // marks placed by hand, stored plus one
}

TEST_F(DemoJob, ThePrintFileHasEveryArtboardAsAPageAndNoCuttingLines) {
  const kerbix_host::PdfFacts pdf = kerbix_host::ReadPdfFacts((work_ / "print/TeaBox-PRINT.pdf").string());
  // Fatal, because both pages are indexed below.
  ASSERT_EQ(pdf.pages.size(), 2u);
  // A media box is left, bottom, right, top: this page is 400 wide and 460 high. Copying the four
  // numbers into a vector lets gtest compare and print them together.
  EXPECT_EQ(std::vector<double>(pdf.pages[0].mediaBox, pdf.pages[0].mediaBox + 4),
            (std::vector<double>{0, 60, 400, 520}));
  EXPECT_EQ(std::vector<double>(pdf.pages[1].mediaBox, pdf.pages[1].mediaBox + 4),
            (std::vector<double>{600, 160, 960, 500}));
  EXPECT_EQ(pdf.AllSeparations().count("Through Cut") + pdf.AllSeparations().count("Crease"), 0u);
  // Counting, rather than finding, also fails on a layer listed twice.
  EXPECT_EQ(std::count(pdf.layers.begin(), pdf.layers.end(), "Print"), 1);
  EXPECT_EQ(std::count(pdf.layers.begin(), pdf.layers.end(), "Through Cut"), 0);
  EXPECT_EQ(pdf.info.at("PDFPreset"), "[High Quality Print]");
  EXPECT_EQ(Element(pdf.metadata, "cutter:JobName"), "TeaBox");
  EXPECT_EQ(Element(pdf.metadata, "cutter:Material"), "Corrugated B Flute");
}

TEST_F(DemoJob, EachCutFileIsOneArtboardWithTheLineTypesAsSeparations) {
  // The same boxes as the print file's pages, in the same order: index i belongs to the file
  // numbered i + 1.
  const std::vector<std::vector<double>> boxes = {{0, 60, 400, 520}, {600, 160, 960, 500}};
  for (int i = 0; i < 2; ++i) {
    // The zero is literal, so i = 0 gives "cut/01TeaBox-CUT.pdf"; this form holds for numbers up
    // to 9.
    const std::string name = "cut/0" + std::to_string(i + 1) + "TeaBox-CUT.pdf";
    const kerbix_host::PdfFacts pdf = kerbix_host::ReadPdfFacts((work_ / name).string());
    ASSERT_EQ(pdf.pages.size(), 1u) << name;
    EXPECT_EQ(std::vector<double>(pdf.pages[0].mediaBox, pdf.pages[0].mediaBox + 4), boxes[i]) << name;
    // The label sheet has no fold.
    EXPECT_EQ(pdf.AllSeparations(), i == 0 ? (std::set<std::string>{"Crease", "Through Cut"})
                                           : (std::set<std::string>{"Through Cut"})) << name;
    // The reverse of the print file: here the cutting layer is present and the print layer is not.
    EXPECT_EQ(std::count(pdf.layers.begin(), pdf.layers.end(), "Through Cut"), 1) << name;
    EXPECT_EQ(std::count(pdf.layers.begin(), pdf.layers.end(), "Print"), 0) << name;
    EXPECT_EQ(pdf.info.at("PDFPreset"), "Orbane Pelvo PDF Cut File") << name;
    EXPECT_EQ(Element(pdf.metadata, "cutter:JobName"), "TeaBox") << name;
  }
}

// The press reads the print file's pages, the cutting table each cut file's, as the saved box draws
// them.
TEST_F(DemoJob, EveryPageReadsAsTheSavedBoxDrawsIt) {
  using fixture::ProductionFile;
  const std::vector<std::string> lineTypes = {"Through Cut", "Crease"};
  // An empty list is the pass, and comparing with it makes gtest print whatever came back. The cut
  // calls below also pass the artboard's index, which counts from 0 while the file names count
  // from 1.
  EXPECT_EQ(fixture::HoldFileAgainstDocument(work_ / "box.sdoc", ProductionFile::kPrint, lineTypes,
                                             work_ / "print/TeaBox-PRINT.pdf"),
            std::vector<std::string>{});
  for (int i = 0; i < 2; ++i)
    EXPECT_EQ(fixture::HoldFileAgainstDocument(work_ / "box.sdoc", ProductionFile::kCut, lineTypes,
                                               work_ / ("cut/0" + std::to_string(i + 1) + "TeaBox-CUT.pdf"), i),
              std::vector<std::string>{});
}

TEST_F(DemoJob, QpdfFindsNoFaultInTheFiles) {
  for (const char* name : {"print/TeaBox-PRINT.pdf", "cut/01TeaBox-CUT.pdf", "cut/02TeaBox-CUT.pdf"}) {
    std::string said;
    // Both output streams are joined so that the next check can search all that qpdf said.
    EXPECT_TRUE(RunCommand("qpdf --check " + Quoted(work_ / name) + " 2>&1", said)) << name << ": " << said;
    // The text is searched too, so a warning fails the test whatever RunCommand made of the exit
    // status.
    EXPECT_EQ(said.find("WARNING"), std::string::npos) << said;
  }
}

TEST_F(DemoJob, TheSummaryTellsAPersonWhatTheJobHolds) {
  std::string summary;
  // The report reaches the program through a shell here-document. The quotes around EOF stop the
  // shell from expanding anything in the JSON, and dump() without an indent writes a single line,
  // so no line of the report can end the input early.
  ASSERT_TRUE(RunCommand(Quoted(fs::path(KERBIX_BUILD_DIR) / "kerbix-job-summary") + " --report /dev/stdin " +
                      Quoted(work_ / "box.sdoc") + " " + Quoted(work_ / "print/TeaBox-PRINT.pdf") + " " +
                      Quoted(work_ / "cut/01TeaBox-CUT.pdf") + " <<'EOF'\n" + report_.dump() + "\nEOF",
                  summary))
      << summary;
  // These pieces may stand anywhere in the summary and in any order. A missing one does not stop
  // the loop, so one run shows all that are absent.
  for (const char* line : {"Violations of the plug-in interface: 0", "Spot colours (line types): \"Through Cut\", \"Crease\"",
                           "Material: Corrugated B Flute, flute direction AlongX", "Job: TeaBox, copies 250",
                           "Register marks: 6 on the layer \"Regmark\"", "2 page(s): [0 60 400 520] [600 160 960 500]",
                           "Spot colours: \"Crease\" \"Through Cut\"", "PDFPreset: Orbane Pelvo PDF Cut File",
                           "Identification values: \"01TeaBox.sdocT\""})
    EXPECT_NE(summary.find(line), std::string::npos) << line << "\n" << summary;
  // Each artboard's code, read from its art: the artboard's number in two digits, the document's
  // name, the corner's letter (the palette draws the top corner's code).
  const std::string codes = "  QR texts:\n    \"Box\":\n      01box.sdocT\n    \"Label sheet\":\n      02box.sdocT\n";
  // Searched as one block, so the artboards' order, the indents and the line breaks count. The
  // codes in the art carry the document's name (01box.sdocT), while the cut file's identification
  // value above carries the job's (01TeaBox.sdocT).
  EXPECT_NE(summary.find(codes), std::string::npos) << summary;
}

}  // namespace
