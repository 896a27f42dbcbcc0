// Names a user's machine hands the export that a plain ASCII job never has, with the real bundle:
// a job or document name in decomposed Unicode, as the Finder spells file names, and a line type
// whose name no PDF separation can hold. The first exports under the name as typed; the second is
// refused before anything is made, naming the line type.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <vector>

#include "PaletteScript.h"
#include "PressReading.h"
#include "TestFiles.h"
#include "kerbix/ActionLog.h"
#include "kerbix/DocumentRecords.h"
#include "kerbix/Documents.h"

namespace fs = std::filesystem;
using nlohmann::ordered_json;

namespace {

const std::string kPalette = "\"Export Production Files\"";
// "Café" with its accent as a letter of its own (e and U+0301), and as one letter (U+00E9).
const std::string kDecomposed = "Cafe\xCC\x81";
const std::string kComposed = "Caf\xC3\xA9";

class ExportNames : public PaletteScript {
 protected:
  void NewCase() {
    const fs::path dir = shared / "cases" / std::to_string(++cases);
    docFolder = (dir / "doc").string();
    printFolder = (dir / "print").string();
    cutFolder = (dir / "cut").string();
    for (const std::string& f : {docFolder, printFolder, cutFolder}) fs::create_directories(f);
    while (host.Docs().Current()) ASSERT_EQ(Run("close\n"), "");
    alertsBefore = host.User().Alerts().size();
  }

  void ChooseFolders() {
    ASSERT_EQ(Run("panel " + kPalette + " show\nanswer folder \"" + printFolder + "\"\nui-press " + kPalette +
                  " picture-button#1\nanswer folder \"" + cutFolder + "\"\nui-press " + kPalette +
                  " picture-button#2\n"),
              "");
  }

  // Presses the print (or cut) Export, with the preset dialog's answer when it is to be shown;
  // the run's two ticks.
  void Export(bool print, bool presetShown = true) {
    const std::string answer = std::string("answer preset \"") +
                               (print ? "[High Quality Print]" : "Orbane Pelvo PDF Cut File") + "\"\n";
    ASSERT_EQ(Run("ui-press " + kPalette + (print ? " Export#1\n" : " Export#2\n") + (presetShown ? answer : "") +
                  "tick 2\n"),
              "");
  }

  std::vector<std::string> AlertTexts() const { return AlertTextsSince(alertsBefore); }

  std::string docFolder, printFolder, cutFolder;
  int cases = 0;
  size_t alertsBefore = 0;
};

TEST_F(ExportNames, AJobOrDocumentNameInEitherNormalisationExportsUnderTheNameAsTyped) {
  struct Case {
    const char* what;
    std::string document;  // the document's file name without extension
    std::string job;       // typed into the job name field
    bool print;
  } cases[] = {
      {"decomposed job name, print", "Job", kDecomposed, true},
      {"decomposed job name, cut", "Job", kDecomposed, false},
      {"decomposed document name and job name", kDecomposed, kDecomposed, true},
      {"decomposed document name, composed job name", kDecomposed, kComposed, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NewCase();
    const std::string document = c.document + ".sdoc";
    const std::string docPath = docFolder + "/" + document;
    ASSERT_EQ(Run("new 300 200\nrect Frame 10 190 290 10\nsave-as \"" + docPath + "\"\n"), "");
    ChooseFolders();
    ASSERT_EQ(Run("ui-type " + kPalette + " \"Job Name:#2\" \"" + c.job + "\"\nsave\n"), "");
    const std::string saved = ReadFile(docPath);
    Export(c.print);
    EXPECT_EQ(AlertTexts(), std::vector<std::string>{});
    // The file is named with the job name's very bytes, and nothing of the run is left.
    EXPECT_EQ(Entries(c.print ? printFolder : cutFolder),
              std::vector<std::string>{c.job + (c.print ? "-PRINT.pdf" : "-CUT.pdf")});
    EXPECT_EQ(fixture::HoldFileAgainstDocument(docPath, c.print ? fixture::ProductionFile::kPrint : fixture::ProductionFile::kCut,
                                               {}, (c.print ? printFolder : cutFolder) + "/" + c.job +
                                                       (c.print ? "-PRINT.pdf" : "-CUT.pdf")),
              std::vector<std::string>{});
    EXPECT_EQ(Entries(docFolder), std::vector<std::string>{document});
    ASSERT_NE(host.Docs().Current(), nullptr);
    EXPECT_EQ(host.Docs().Current()->path, docPath);
    EXPECT_EQ(ReadFile(docPath), saved);
    EXPECT_EQ(host.Violations(), 0);
  }
}

// A PDF file names the separation of a custom colour, spot or process, with a PDF name of at most
// 127 bytes. A line type (or another custom colour) longer than that cannot reach the cutting
// table as itself: the run says so before it makes anything, and one of exactly 127 bytes exports.
TEST_F(ExportNames, ALineTypeNameNoSeparationCanHoldIsRefusedBeforeAnythingIsMade) {
  std::string accented;  // 64 two-byte letters: 128 bytes
  for (int i = 0; i < 64; ++i) accented += "\xC3\xA9";
  struct Case {
    const char* what;
    std::string lineType;
    bool print;
    bool refused;
    bool process = false;  // the colour made a process colour in the file, so no line type
  } cases[] = {
      {"127 bytes, print", std::string(127, 'x'), true, false},
      {"128 bytes, print", std::string(128, 'x'), true, true},
      {"128 bytes, cut", std::string(128, 'x'), false, true},
      {"64 letters of two bytes", accented, false, true},
      {"63 letters of two bytes and one of one", accented.substr(2) + "x", true, false},
      {"a process colour of 128 bytes, print", std::string(128, 'x'), true, true, true},
      {"a process colour of 127 bytes, print", std::string(127, 'x'), true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NewCase();
    // The user's document: a path drawn as a through cut, its spot colour then renamed in the
    // file, as another program may have left it.
    const std::string docPath = docFolder + "/Job.sdoc";
    ASSERT_EQ(Run("new 300 200\nrect Box 20 180 280 20\nrect Frame 10 190 290 10\nselect Box\n"
                  "panel \"Create Line Type Layers\" show\nui-choose \"Create Line Type Layers\" list#1 \"Through Cut\"\n"
                  "select-none\nsave-as \"" + docPath + "\"\nclose\n"),
              "");
    const std::string text = ReadFile(docPath);
    ASSERT_NE(text.find("\"Through Cut\""), std::string::npos);
    nlohmann::json doc = nlohmann::json::parse(
        std::regex_replace(text, std::regex("\"Through Cut\""), "\"" + c.lineType + "\""));
    for (auto& colour : doc["customColors"])
      if (c.process && colour["name"] == c.lineType) colour["flags"] = 0;
    std::ofstream(docPath, std::ios::binary) << doc.dump(1);
    ASSERT_EQ(Run("open \"" + docPath + "\"\n"), "");
    ChooseFolders();
    const size_t actions = kerbix_host::ActionLogReport(host).size();
    Export(c.print, !c.refused);
    const std::string folder = c.print ? printFolder : cutFolder;
    if (c.refused) {
      const std::vector<std::string> alerts = AlertTexts();
      ASSERT_EQ(alerts.size(), 1u);
      EXPECT_EQ(alerts[0].rfind((c.process ? "The custom colour \"" : "The line type \"") + c.lineType + "\"", 0), 0u)
          << alerts[0];
      EXPECT_NE(alerts[0].find("127"), std::string::npos) << alerts[0];
      EXPECT_EQ(alerts[0].find(folder), std::string::npos) << alerts[0];
      // Nothing played, made or asked for.
      EXPECT_EQ(kerbix_host::ActionLogReport(host).size(), actions);
      EXPECT_EQ(Entries(folder), std::vector<std::string>{});
    } else {
      EXPECT_EQ(AlertTexts(), std::vector<std::string>{});
      EXPECT_EQ(Entries(folder), std::vector<std::string>{c.print ? "Job-PRINT.pdf" : "Job-CUT.pdf"});
      // Its spot colour, no line type the product has, reaches the press as the plate of its name
      // (Ghostscript names a plate's file after it, a byte outside ASCII as three: a name of many
      // such bytes makes a file name longer than a file system takes).
      if (c.lineType.size() + 2 * std::count_if(c.lineType.begin(), c.lineType.end(), [](char b) { return b & 0x80; }) < 240) {
        EXPECT_EQ(fixture::HoldFileAgainstDocument(docPath, c.print ? fixture::ProductionFile::kPrint : fixture::ProductionFile::kCut,
                                                   {"Through Cut"}, folder + (c.print ? "/Job-PRINT.pdf" : "/Job-CUT.pdf")),
                  std::vector<std::string>{});
      }
    }
    EXPECT_EQ(Entries(docFolder), std::vector<std::string>{"Job.sdoc"});
    EXPECT_EQ(host.Docs().Current()->path, docPath);
    EXPECT_EQ(host.Violations(), 0);
  }
}

// The host gives no cause when it cannot write the preset file; a folder that takes files is then
// not named as the one at fault.
TEST_F(ExportNames, APresetFileTheHostRefusesDoesNotBlameAWritableFolder) {
  for (bool print : {true, false}) {
    SCOPED_TRACE(print ? "print" : "cut");
    NewCase();
    ASSERT_EQ(Run("new 300 200\nrect Frame 10 190 290 10\nsave-as \"" + docFolder + "/Job.sdoc\"\n"), "");
    ChooseFolders();
    ASSERT_EQ(Run("fail-action WriteDocumentWithOptions\n"), "");
    Export(print, false);
    const std::vector<std::string> alerts = AlertTexts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].rfind("The export failed: ", 0), 0u) << alerts[0];
    EXPECT_EQ(alerts[0].find(print ? printFolder : cutFolder), std::string::npos) << alerts[0];
    EXPECT_EQ(Entries(print ? printFolder : cutFolder), std::vector<std::string>{});
    EXPECT_EQ(Entries(docFolder), std::vector<std::string>{"Job.sdoc"});
  }
}

}  // namespace
