// The job export palette of the real bundle, driven by job scripts as a user works it: the print and
// cut runs over the timer's ticks, the host's actions in order, the PDF files on disk read back with
// qpdf, the user's document untouched, and every refusal and failure leaving the user in their own
// document with a message and nothing of theirs removed.
#include <qrcodegen.hpp>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "PressReading.h"
#include "TestFiles.h"
#include "kerbix/ActionLog.h"
#include "kerbix/DocumentRecords.h"
#include "kerbix/Documents.h"
#include "kerbix/Host.h"
#include "kerbix/JobScript.h"
#include "kerbix/Preferences.h"
#include "kerbix/ScriptedUser.h"
#include "kerbix/WindowUser.h"

namespace fs = std::filesystem;
using nlohmann::ordered_json;

namespace {

const char* const kPalette = "\"Export Production Files\"";
// What the palette says when the job name cannot make file names.
const char* const kRefusedJobName =
    "The job name cannot be used for file names: it must not be empty, start with \".\", hold \"/\", \"\\\" or "
    "control characters, or make file names longer than 255 bytes.";

void WriteFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

// The command's standard output and whether it exited with 0.
bool Command(const std::string& command, std::string& output) {
  output.clear();
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return false;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
  return pclose(pipe) == 0;
}

// The PDF uncompressed into qpdf's inspection form, for looking at its objects as text.
std::string PdfText(const std::string& pdf) {
  std::string out, ignored;
  const std::string qdf = pdf + ".qdf";
  EXPECT_TRUE(Command("qpdf --qdf --object-streams=disable '" + pdf + "' '" + qdf + "'", ignored)) << ignored;
  out = ReadFile(qdf);
  fs::remove(qdf);
  return out;
}

int PdfPages(const std::string& pdf) {
  std::string out;
  if (!Command("qpdf --show-npages '" + pdf + "'", out)) return -1;
  return std::atoi(out.c_str());
}

class ExportScenario : public ::testing::Test {
 protected:
  void SetUp() override {
    kerbix_host::ServeModalDialogsToScripts();
    char pattern[] = "/tmp/kerbix-export-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root = pattern;
    chmod(root.c_str(), 0777);
    NewCase();
    std::string error;
    ASSERT_TRUE(host.Load(std::string(KERBIX_BUILD_DIR) + "/KerbixAI30.plugin", &error)) << error;
    ASSERT_EQ(host.Startup(), 0);
  }
  void TearDown() override {
    if (host.Running()) host.Shutdown();
    std::error_code ec;
    fs::permissions(docFolder, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(root, ec);
  }

  // Fresh folders for the next case of a table; what the host showed and played so far is not
  // the next case's.
  void NewCase() {
    dir = root + "/" + std::to_string(++cases);
    docFolder = dir + "/doc";
    printFolder = dir + "/print";
    cutFolder = dir + "/cut";
    for (const std::string& f : {docFolder, printFolder, cutFolder}) fs::create_directories(f);
    fs::permissions(dir, fs::perms::all);
    docPath = docFolder + "/Job.sdoc";
    if (host.Running()) {
      alertsBefore = host.User().Alerts().size();
      actionsBefore = kerbix_host::ActionLogReport(host).size();
      while (host.Docs().Current()) ASSERT_EQ(Run("close\n"), "");
    }
  }

  // Runs the lines, $D standing for the test's folder; the failure's message, or empty.
  std::string Run(std::string script) {
    for (size_t at; (at = script.find("$D")) != std::string::npos;) script.replace(at, 2, dir);
    std::istringstream in(script);
    std::ostringstream out;
    std::string error;
    return kerbix_host::RunScript(host, in, out, error) ? "" : error;
  }

  // A saved document of the given artboards side by side, with a plain frame, a path of the line
  // type "Through Cut" (a spot colour defined in RGB, overprinted 1 pt stroke, no fill), and
  // the packet's extra properties; it is open and current afterwards.
  void MakeDocument(int artboards = 1, const std::string& packetProperties = "") {
    std::string script = "new 300 200\nrect Frame 10 190 290 10\npath Cut 20 20 280 180\n";
    // Rows of sixteen, all inside the largest canvas.
    for (int i = 1; i < artboards; ++i) {
      const int left = i % 16 * 310, top = 200 - i / 16 * 210;
      script += "artboard " + std::to_string(left) + " " + std::to_string(top) + " " + std::to_string(left + 300) + " " +
                std::to_string(top - 200) + "\n";
    }
    script += "save-as " + docPath + "\nclose\n";
    ASSERT_EQ(Run(script), "");
    ordered_json doc = ordered_json::parse(ReadFile(docPath));
    doc["customColors"].push_back({{"name", "Through Cut"}, {"kind", 1}, {"flags", 1}, {"values", {1.0, 0.0, 0.0}}});
    const int custom = static_cast<int>(doc["customColors"].size()) - 1;
    for (auto& layer : doc["layers"])
      for (auto& art : layer["art"])
        if (art["name"] == "Cut") {
          art["style"]["fillPaint"] = false;
          art["style"]["strokePaint"] = true;
          art["style"]["stroke"]["color"] = {{"kind", 3}, {"custom", custom}, {"tint", 0.0}};
          art["style"]["stroke"]["overprint"] = true;
          art["style"]["stroke"]["width"] = 1.0;
        }
    if (!packetProperties.empty()) {
      std::string xmp = doc["xmp"];
      const std::string anchor = "xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\"";
      // The properties go right after the description's start tag, which declares our namespace
      // once the document has been written to.
      const size_t at = xmp.find(anchor);
      const size_t tagEnd = xmp.find('>', at);
      EXPECT_NE(at, std::string::npos);
      EXPECT_NE(tagEnd, std::string::npos);
      xmp.insert(tagEnd + 1, packetProperties);
      if (xmp.substr(at, tagEnd - at).find("xmlns:cutter=") == std::string::npos)
        xmp.insert(at + anchor.size(), std::string(" xmlns:cutter=\"") + KERBIX_CUTTER_NAMESPACE + "\"");
      doc["xmp"] = xmp;
    }
    WriteFile(docPath, doc.dump(1));
    ASSERT_EQ(Run("open " + docPath + "\n"), "");
    saved = ReadFile(docPath);
  }

  // The palette shown, the folders chosen with their buttons.
  std::string ShowPaletteWithFolders() {
    return Run(std::string("panel ") + kPalette + " show\n" + "answer folder " + printFolder + "\nui-press " +
               kPalette + " picture-button#1\n" + "answer folder " + cutFolder + "\nui-press " + kPalette +
               " picture-button#2\n");
  }
  std::string PressExport(bool print) {
    return Run(std::string("ui-press ") + kPalette + (print ? " Export#1\n" : " Export#2\n"));
  }

  // The case's played actions and their parameters.
  ordered_json Log() {
    ordered_json log = ordered_json::array();
    ordered_json all = kerbix_host::ActionLogReport(host);
    for (size_t i = actionsBefore; i < all.size(); ++i) log.push_back(all[i]);
    return log;
  }
  std::vector<std::string> Actions() {
    std::vector<std::string> names;
    for (const auto& entry : Log()) names.push_back(entry["action"]);
    return names;
  }
  // The case's messages and questions (not the choosers and the PDF options dialog).
  std::vector<std::string> AlertTexts() const {
    std::vector<std::string> texts;
    const auto& alerts = host.User().Alerts();
    for (size_t i = alertsBefore; i < alerts.size(); ++i)
      if (alerts[i].kind == "message" || alerts[i].kind == "error" || alerts[i].kind == "yes-no") texts.push_back(alerts[i].text);
    return texts;
  }
  void SetToggle(bool on) {
    if (Item("Export Artboards Individually")["value"].get<bool>() != on) {
      ASSERT_EQ(Run(std::string("ui-press ") + kPalette + " \"Export Artboards Individually\"\n"), "");
    }
  }
  std::string CurrentPath() {
    _AIDocument* doc = host.Docs().Current();
    return doc ? doc->path : "";
  }
  // The palette's item as the report lists it.
  ordered_json Item(const std::string& name) {
    ordered_json report = ordered_json::parse(host.Report());
    for (const auto& window : report["windows"])
      if (window["title"] == "Export Production Files")
        for (const auto& item : window["items"])
          if (item["name"] == name) return item;
    ADD_FAILURE() << "no item " << name;
    return {};
  }
  std::string PrefText(const std::string& key) {
    auto value = host.Prefs().Get("Orbane Kerbix", key);
    return value && std::holds_alternative<std::string>(*value) ? std::get<std::string>(*value) : "";
  }
  bool TimerActive() {
    ordered_json report = ordered_json::parse(host.Report());
    for (const auto& timer : report["timers"])
      if (timer["name"] == "KerbixExportJobTimer") return timer["active"];
    ADD_FAILURE() << "no export timer";
    return false;
  }
  // Nothing of the run is left beside the document and the user's document is as it was.
  void ExpectUserDocumentBack() {
    EXPECT_EQ(CurrentPath(), docPath);
    EXPECT_EQ(ReadFile(docPath), saved);
    EXPECT_EQ(Entries(docFolder), std::vector<std::string>{"Job.sdoc"});
    EXPECT_FALSE(TimerActive());
    EXPECT_TRUE(Item("Export#1")["enabled"].get<bool>());
    EXPECT_TRUE(Item("Export#2")["enabled"].get<bool>());
  }

  kerbix_host::Host host;
  std::string root, dir, docFolder, printFolder, cutFolder, docPath, saved;
  int cases = 0;
  size_t alertsBefore = 0, actionsBefore = 0;
};

TEST_F(ExportScenario, PrintRunWritesOnePrintFileWithoutTheLineTypesAndGivesTheDocumentBack) {
  MakeDocument();
  ASSERT_EQ(ShowPaletteWithFolders(), "");
  ASSERT_EQ(PressExport(true), "");
  // The copy is made at once; the buttons wait for the run's end.
  EXPECT_FALSE(Item("Export#1")["enabled"].get<bool>());
  EXPECT_FALSE(Item("Export#2")["enabled"].get<bool>());
  EXPECT_TRUE(TimerActive());
  EXPECT_EQ(CurrentPath(), docPath);
  ASSERT_EQ(Run("answer preset \"[High Quality Print]\"\ntick\ntick\n"), "");

  EXPECT_EQ(Actions(), (std::vector<std::string>{"adobe_saveDocumentAs", "adobe_saveDocument", "adobe_closeDocument",
                                                  "adobe_openDocument", "adobe_openDocument",
                                                  "WriteDocumentWithOptions", "adobe_exportDocument",
                                                  "adobe_closeDocument"}));
  auto log = Log();
  EXPECT_EQ(log[0]["parameters"]["name"], docFolder + "/KerbixTemp1/Job");
  EXPECT_EQ(log[3]["parameters"]["name"], docPath);
  EXPECT_EQ(log[4]["parameters"]["name"], docFolder + "/KerbixTemp1/Job.sdoc");
  EXPECT_EQ(log[6]["parameters"]["name"], printFolder + "/Job-PRINT");
  EXPECT_EQ(log[6]["parameters"]["sall"], true);
  EXPECT_EQ(AlertTexts(), std::vector<std::string>{});
  EXPECT_EQ(Entries(printFolder), std::vector<std::string>{"Job-PRINT.pdf"});
  ExpectUserDocumentBack();

  const std::string pdf = printFolder + "/Job-PRINT.pdf";
  std::string check;
  EXPECT_TRUE(Command("qpdf --check '" + pdf + "'", check)) << check;
  EXPECT_EQ(PdfPages(pdf), 1);
  const std::string text = PdfText(pdf);
  EXPECT_EQ(text.find("Through#20Cut"), std::string::npos) << "the print file holds no line type";
  EXPECT_NE(text.find("[High Quality Print]"), std::string::npos);
  EXPECT_EQ(fixture::HoldFileAgainstDocument(docPath, fixture::ProductionFile::kPrint, {"Through Cut"}, pdf),
            std::vector<std::string>{});
  EXPECT_EQ(host.Violations(), 0);
}

TEST_F(ExportScenario, CutRunWritesOneNumberedFilePerArtboardWithTheLineTypeAsSeparation) {
  MakeDocument(3);
  // QR codes on, and a job name that is not the document's name: the copy is named after the job,
  // so its codes are drawn again with the job's name.
  ASSERT_EQ(Run("panel \"QR / USC\" show\nui-press \"QR / USC\" \"Add QR Code(s)\"\n"), "");
  ASSERT_EQ(ShowPaletteWithFolders(), "");
  ASSERT_EQ(Run(std::string("ui-type ") + kPalette + " \"Job Name:#2\" Box\nsave\n"), "");
  saved = ReadFile(docPath);
  ASSERT_EQ(PressExport(false), "");
  ASSERT_EQ(Run("answer preset \"Orbane Pelvo PDF Cut File\"\ntick\ntick\n"), "");
  EXPECT_EQ(AlertTexts(), std::vector<std::string>{});
  EXPECT_EQ(Entries(cutFolder), (std::vector<std::string>{"01Box-CUT.pdf", "02Box-CUT.pdf", "03Box-CUT.pdf"}));
  ExpectUserDocumentBack();
  auto log = Log();
  int exports = 0;
  for (const auto& entry : log)
    if (entry["action"] == "adobe_exportDocument") {
      ++exports;
      EXPECT_EQ(entry["parameters"]["sran"], std::to_string(exports));
      EXPECT_EQ(entry["parameters"]["sall"], false);
    }
  EXPECT_EQ(exports, 3);
  for (const char* name : {"01Box-CUT.pdf", "02Box-CUT.pdf", "03Box-CUT.pdf"}) {
    const std::string pdf = cutFolder + "/" + name;
    std::string check;
    EXPECT_TRUE(Command("qpdf --check '" + pdf + "'", check)) << name << check;
    EXPECT_EQ(PdfPages(pdf), 1) << name;
  }
  const std::string text = PdfText(cutFolder + "/01Box-CUT.pdf");
  EXPECT_TRUE(std::regex_search(text, std::regex("/Separation\\s+/Through#20Cut\\s+/DeviceRGB")));
  EXPECT_NE(text.find("/Name (Through Cut)"), std::string::npos) << "the line type's layer";
  EXPECT_NE(text.find("Orbane Pelvo PDF Cut File"), std::string::npos);
  // The copy's packet went along: the identification fields of the artboard, whose values are
  // the texts of its codes, from the job's name; the codes themselves are not in the cut file.
  std::smatch fields;
  ASSERT_TRUE(std::regex_search(text, fields, std::regex("<cutter:IdentificationFields>[^]*</cutter:IdentificationFields>")));
  EXPECT_NE(fields.str().find("Box"), std::string::npos) << fields.str();
  EXPECT_EQ(fields.str().find("Job"), std::string::npos) << fields.str();
  EXPECT_EQ(text.find("/Name (QR / USC)"), std::string::npos);
  // The user's document keeps its own codes, drawn with its own name.
  EXPECT_NE(ReadFile(docPath).find("QR Codes"), std::string::npos);
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(fixture::HoldFileAgainstDocument(docPath, fixture::ProductionFile::kCut, {"Through Cut"},
                                               cutFolder + "/0" + std::to_string(i + 1) + "Box-CUT.pdf", i),
              std::vector<std::string>{});
  EXPECT_EQ(host.Violations(), 0) << (host.Violations() ? host.ViolationTexts().front() : "");
}

TEST_F(ExportScenario, FileNamesFollowTheArtboardsAndTheToggle) {
  struct Case {
    int artboards;
    bool toggle, print;
    std::vector<std::string> some;  // files that must be there
    size_t count;
  } cases[] = {
      {1, false, true, {"Job-PRINT.pdf"}, 1},
      {1, true, true, {"Job-PRINT.pdf"}, 1},
      {1, false, false, {"Job-CUT.pdf"}, 1},
      {3, false, true, {"Job-PRINT.pdf"}, 1},
      {3, true, true, {"01Job-PRINT.pdf", "02Job-PRINT.pdf", "03Job-PRINT.pdf"}, 3},
      {3, true, false, {"01Job-CUT.pdf", "03Job-CUT.pdf"}, 3},
      {120, true, true, {"01Job-PRINT.pdf", "99Job-PRINT.pdf", "100Job-PRINT.pdf", "120Job-PRINT.pdf"}, 120},
      {120, false, true, {"Job-PRINT.pdf"}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.artboards) + (c.toggle ? " on " : " off ") + (c.print ? "print" : "cut"));
    NewCase();
    MakeDocument(c.artboards);
    ASSERT_EQ(ShowPaletteWithFolders(), "");
    SetToggle(c.toggle);
    ASSERT_EQ(PressExport(c.print), "");
    ASSERT_EQ(Run("answer preset \"[High Quality Print]\"\ntick\ntick\n"), "");
    std::vector<std::string> files = Entries(c.print ? printFolder : cutFolder);
    EXPECT_EQ(files.size(), c.count);
    for (const std::string& name : c.some)
      EXPECT_NE(std::find(files.begin(), files.end(), name), files.end()) << name;
    if (c.artboards == 1 && !c.print) {
      EXPECT_EQ(Log()[6]["parameters"]["sran"], "1");
    }
    // Each file read as the press or the table reads it (the many artboards' files are held by
    // their names and count alone).
    for (size_t i = 0; c.artboards <= 3 && i < files.size(); ++i) {
      const bool ofOne = files.size() > 1 || !c.print;
      EXPECT_EQ(fixture::HoldFileAgainstDocument(docPath, c.print ? fixture::ProductionFile::kPrint : fixture::ProductionFile::kCut,
                                                 {"Through Cut"}, (c.print ? printFolder : cutFolder) + "/" + files[i],
                                                 ofOne ? static_cast<int>(i) : -1),
                std::vector<std::string>{});
    }
    ExpectUserDocumentBack();
  }
}

TEST_F(ExportScenario, AnExistingMatchingFileIsOverwrittenOnlyWhenTheUserSaysYes) {
  MakeDocument(3);
  // Contained in the name, letters compared without case.
  WriteFile(cutFolder + "/old01job-cut.pdf", "the user's");
  ASSERT_EQ(ShowPaletteWithFolders(), "");
  ASSERT_EQ(Run("answer no\n"), "");
  ASSERT_EQ(PressExport(false), "");
  EXPECT_EQ(AlertTexts(), std::vector<std::string>{"Job CUT folder has matching job filename(s), OK to overwrite?"});
  EXPECT_EQ(Actions(), std::vector<std::string>{});
  EXPECT_FALSE(TimerActive());
  ASSERT_EQ(Run("answer yes\n"), "");
  ASSERT_EQ(PressExport(false), "");
  ASSERT_EQ(Run("answer preset \"Orbane Pelvo PDF Cut File\"\ntick\ntick\n"), "");
  EXPECT_EQ(Entries(cutFolder),
            (std::vector<std::string>{"01Job-CUT.pdf", "02Job-CUT.pdf", "03Job-CUT.pdf", "old01job-cut.pdf"}));
  EXPECT_EQ(ReadFile(cutFolder + "/old01job-cut.pdf"), "the user's");
  ExpectUserDocumentBack();
}

// The question is asked when a file of the folder holds a name the run is to write: each
// artboard's file, the first and the last, of print and cut, with the toggle on and off; never for
// a file of the other folder's run, a hidden one, a folder, or one in a sub-folder.
TEST_F(ExportScenario, TheOverwriteQuestionAsksForEveryFileTheRunWritesAndNoOther) {
  const std::string printQuestion = "Job PRINT folder has matching job filename(s), OK to overwrite?";
  const std::string cutQuestion = "Job CUT folder has matching job filename(s), OK to overwrite?";
  struct Case {
    int artboards;
    bool toggle, print;
    std::string existing;  // "/" at its end: a folder; a "/" inside: in a sub-folder
    bool asked;
  } cases[] = {
      {1, false, true, "Job-PRINT.pdf", true},
      {1, false, false, "Job-CUT.pdf", true},
      {1, true, true, "Job-PRINT.pdf", true},
      {1, false, true, "01Job-PRINT.pdf", true},
      {1, false, false, "01Job-CUT.pdf", true},
      {3, false, true, "Job-PRINT.pdf", true},
      {3, false, true, "02Job-PRINT.pdf", true},
      {3, true, true, "01Job-PRINT.pdf", true},
      {3, true, true, "02Job-PRINT.pdf", true},
      {3, true, true, "03Job-PRINT.pdf", true},
      {3, true, true, "Job-PRINT.pdf", false},
      {3, true, true, "04Job-PRINT.pdf", false},
      {3, false, false, "01Job-CUT.pdf", true},
      {3, false, false, "02Job-CUT.pdf", true},
      {3, false, false, "03Job-CUT.pdf", true},
      {3, false, false, "Job-CUT.pdf", false},
      {3, false, false, "04Job-CUT.pdf", false},
      {3, false, false, "old03JOB-cut.PDF", true},
      {1, false, true, "Job-CUT.pdf", false},
      {1, false, false, "Job-PRINT.pdf", false},
      {1, false, true, ".Job-PRINT.pdf", false},
      {1, false, false, "old Job-CUT/", false},
      {1, false, false, "older/Job-CUT.pdf", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.artboards) + (c.toggle ? " on " : " off ") + (c.print ? "print " : "cut ") + c.existing);
    NewCase();
    MakeDocument(c.artboards);
    const std::string folder = c.print ? printFolder : cutFolder;
    const std::string existing = folder + "/" + c.existing;
    if (c.existing.back() == '/') {
      fs::create_directories(existing);
    } else {
      fs::create_directories(fs::path(existing).parent_path());
      WriteFile(existing, "the user's");
    }
    const std::vector<std::string> before = Entries(folder);
    ASSERT_EQ(ShowPaletteWithFolders(), "");
    SetToggle(c.toggle);
    if (c.asked) {
      ASSERT_EQ(Run("answer no\n"), "");
      ASSERT_EQ(PressExport(c.print), "");
      EXPECT_EQ(AlertTexts(), std::vector<std::string>{c.print ? printQuestion : cutQuestion});
      EXPECT_EQ(Actions(), std::vector<std::string>{});
      EXPECT_EQ(Entries(folder), before);
    } else {
      ASSERT_EQ(PressExport(c.print), "");
      EXPECT_EQ(AlertTexts(), std::vector<std::string>{});
      ASSERT_EQ(Run("answer preset \"[High Quality Print]\"\ntick\ntick\n"), "");
      EXPECT_GT(Entries(folder).size(), before.size());
    }
    if (c.existing.back() != '/') {
      EXPECT_EQ(ReadFile(existing), "the user's");
    }
    ExpectUserDocumentBack();
  }
}

TEST_F(ExportScenario, ACancelledPresetSkipsTheExportButCleansUp) {
  MakeDocument();
  ASSERT_EQ(ShowPaletteWithFolders(), "");
  ASSERT_EQ(PressExport(true), "");
  ASSERT_EQ(Run("answer cancel\ntick\ntick\n"), "");
  EXPECT_EQ(Entries(printFolder), std::vector<std::string>{});
  EXPECT_EQ(AlertTexts(), std::vector<std::string>{});
  EXPECT_EQ(Actions().back(), "adobe_closeDocument");
  ExpectUserDocumentBack();
}

TEST_F(ExportScenario, TheUsersOwnFilesBesideTheRunAreNeverTouched) {
  MakeDocument();
  // A file of the preset file's name in the output folder, and a temporary-looking folder of the
  // user's beside the document with a file in it.
  WriteFile(printFolder + "/KerbixTempWorkingFile.pdf", "mine");
  fs::create_directories(docFolder + "/KerbixTemp1");
  WriteFile(docFolder + "/KerbixTemp1/notes.txt", "keep");
  saved = ReadFile(docPath);
  ASSERT_EQ(ShowPaletteWithFolders(), "");
  ASSERT_EQ(PressExport(true), "");
  ASSERT_EQ(Run("answer preset \"[High Quality Print]\"\ntick\ntick\n"), "");
  EXPECT_EQ(AlertTexts(), std::vector<std::string>{});
  EXPECT_EQ(Log()[0]["parameters"]["name"], docFolder + "/KerbixTemp2/Job");
  EXPECT_EQ(Entries(printFolder), (std::vector<std::string>{"Job-PRINT.pdf", "KerbixTempWorkingFile.pdf"}));
  EXPECT_EQ(ReadFile(printFolder + "/KerbixTempWorkingFile.pdf"), "mine");
  EXPECT_EQ(Entries(docFolder), (std::vector<std::string>{"Job.sdoc", "KerbixTemp1"}));
  EXPECT_EQ(ReadFile(docFolder + "/KerbixTemp1/notes.txt"), "keep");
}

TEST_F(ExportScenario, ChecksRefuseBeforeAnythingIsMade) {
  struct Case {
    std::string what, setup, message;
  } cases[] = {
      {"unsaved changes", "rect More 1 2 3 1\n", "Please save document before export!"},
      {"no print folder", "PRINTFOLDER " + dir + "/missing", "Job PRINT folder does not exist!"},
      {"parent in the name", "JOB ../evil", ""},
      {"separator in the name", "JOB a/b", ""},
      {"backslash in the name", "JOB a\\\\b", ""},
      {"hidden name", "JOB .job", ""},
      {"long name", "JOB " + std::string(300, 'x'), ""},
      {"name too long for its files", "JOB " + std::string(250, 'x'), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NewCase();
    MakeDocument();
    ASSERT_EQ(ShowPaletteWithFolders(), "");
    if (c.setup.rfind("JOB ", 0) == 0) {
      ASSERT_EQ(Run(std::string("ui-type ") + kPalette + " \"Job Name:#2\" \"" + c.setup.substr(4) + "\"\nsave\n"), "");
      saved = ReadFile(docPath);
    } else if (c.setup.rfind("PRINTFOLDER ", 0) == 0) {
      ASSERT_EQ(Run(std::string("ui-type ") + kPalette + " \"Export to:#2\" \"" + c.setup.substr(12) + "\"\n"), "");
    } else {
      ASSERT_EQ(Run(c.setup), "");
    }
    ASSERT_EQ(PressExport(true), "");
    EXPECT_EQ(AlertTexts(), std::vector<std::string>{c.message.empty() ? kRefusedJobName : c.message});
    EXPECT_EQ(Actions(), std::vector<std::string>{});
    EXPECT_EQ(Entries(docFolder), std::vector<std::string>{"Job.sdoc"});
    EXPECT_EQ(Entries(printFolder), std::vector<std::string>{});
    EXPECT_FALSE(TimerActive());
    EXPECT_EQ(fs::exists(dir + "/evil"), false);
  }
}

// The copy must take the job's copies, material-size rule and identification fields: a packet
// that cannot, one beyond the metadata's limits or one the XMP toolkit refuses, stops the run
// before anything is made, and the user's document keeps its packet byte for byte.
TEST_F(ExportScenario, APacketThatCannotTakeTheJobsPropertiesStopsTheRunWithItsCause) {
  const std::string kCannot = "The job's properties cannot be written into this document's metadata (XMP): ";
  const std::string kKept = " The metadata is kept as it is.";
  const std::string tooDeep = kCannot + "it nests more than 64 levels deep." + kKept;
  const std::string unreadable = kCannot +
                                 "it is not XMP that can be read (a DOCTYPE, a character XML does not allow, or no "
                                 "XML at all)." + kKept;
  auto repeat = [](const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += text;
    return out;
  };
  const std::string structures = repeat("<cutter:S rdf:parseType=\"Resource\">", 40000) + "<cutter:V>x</cutter:V>" +
                                 repeat("</cutter:S>", 40000);
  struct Case {
    const char* what;
    std::string properties;  // put into the description
    std::string before;      // put in front of the packet, or in its place when it ends in "|"
    std::string message;
  } cases[] = {
      {"40,000 nested structures", structures, "", tooDeep},
      {"the same with the material size stored", "<cutter:MaterialSize>No</cutter:MaterialSize>" + structures, "",
       tooDeep},
      {"100,000 nested elements", repeat("<cutter:S>", 100000) + repeat("</cutter:S>", 100000), "", tooDeep},
      {"a DOCTYPE", "", "<!DOCTYPE x:xmpmeta>\n", unreadable},
      {"a character XML does not allow", "<cutter:Note>a&#1;b</cutter:Note>", "", unreadable},
      {"no XML at all", "", "Press sheet 4, not XML|", unreadable},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NewCase();
    MakeDocument(1, c.properties);
    ASSERT_EQ(Run("close\n"), "");
    ordered_json doc = ordered_json::parse(ReadFile(docPath));
    const std::string packet =
        !c.before.empty() && c.before.back() == '|' ? c.before.substr(0, c.before.size() - 1) : c.before + doc["xmp"].get<std::string>();
    doc["xmp"] = packet;
    WriteFile(docPath, doc.dump(1));
    saved = ReadFile(docPath);
    // The document opens; the product's write on opening leaves the packet alone.
    ASSERT_EQ(Run("open " + docPath + "\n"), "");
    ASSERT_EQ(host.Docs().Current()->xmp, packet);
    ASSERT_EQ(ShowPaletteWithFolders(), "");
    ASSERT_EQ(PressExport(false), "");
    EXPECT_EQ(AlertTexts(), std::vector<std::string>{c.message});
    EXPECT_EQ(Actions(), std::vector<std::string>{});
    EXPECT_EQ(Entries(cutFolder), std::vector<std::string>{});
    EXPECT_EQ(host.Docs().Current()->xmp, packet);
    ExpectUserDocumentBack();
  }
  EXPECT_EQ(host.Violations(), 0);
}

TEST_F(ExportScenario, AReadOnlyDocumentFolderGivesTheTemporaryFolderMessageAlone) {
  MakeDocument();
  ASSERT_EQ(ShowPaletteWithFolders(), "");
  // The test may run as the superuser, whom permissions do not stop: the folder is then made
  // read-only for an ordinary user, and the run is that user's.
  fs::permissions(docFolder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                 fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  if (geteuid() == 0) {
    ASSERT_EQ(seteuid(65534), 0);
  }
  ASSERT_EQ(PressExport(true), "");
  if (getuid() == 0) {
    ASSERT_EQ(seteuid(0), 0);
  }
  EXPECT_EQ(AlertTexts(),
            std::vector<std::string>{"Error creating temporary directory.  This can happen on a new unsaved document "
                                     "or the source document is in a read only directory.  Operation aborted!"});
  EXPECT_EQ(Actions(), std::vector<std::string>{});
  EXPECT_EQ(Entries(docFolder), std::vector<std::string>{"Job.sdoc"});
  EXPECT_FALSE(TimerActive());
}

TEST_F(ExportScenario, AFailureAtAnyActionLeavesTheUserInTheirDocumentWithAMessage) {
  struct Case {
    const char* action;
    int nth;
  } cases[] = {
      {"adobe_saveDocumentAs", 1},     {"adobe_saveDocument", 1},   {"adobe_closeDocument", 1},
      {"adobe_openDocument", 1},       {"adobe_openDocument", 2},   {"WriteDocumentWithOptions", 1},
      {"adobe_exportDocument", 1},     {"adobe_closeDocument", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.action) + " " + std::to_string(c.nth));
    NewCase();
    MakeDocument();
    WriteFile(printFolder + "/other.pdf", "the user's");
    ASSERT_EQ(ShowPaletteWithFolders(), "");
    ASSERT_EQ(Run(std::string("fail-action ") + c.action + " " + std::to_string(c.nth) + "\n"), "");
    ASSERT_EQ(PressExport(true), "");
    // The preset is asked for only when the copy was made.
    if (TimerActive()) {
      ASSERT_EQ(Run("answer preset \"[High Quality Print]\"\n"), "");
    }
    ASSERT_EQ(Run("tick\ntick\n"), "");
    EXPECT_EQ(host.User().PendingAnswers(), 0u);
    std::vector<std::string> alerts = AlertTexts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].rfind("The export failed: ", 0), 0u) << alerts[0];
    ExpectUserDocumentBack();
    EXPECT_EQ(ReadFile(printFolder + "/other.pdf"), "the user's");
    EXPECT_EQ(host.Violations(), 0);
    // The next run works again from the start (a print file the failed run wrote is overwritten).
    const bool written = fs::exists(printFolder + "/Job-PRINT.pdf");
    if (written) host.User().QueueAnswer({"yes", ""});
    host.User().QueueAnswer({"preset", "[High Quality Print]"});
    ASSERT_EQ(PressExport(true), "");
    ASSERT_EQ(Run("tick\ntick\n"), "");
    EXPECT_EQ(AlertTexts().size(), written ? 2u : 1u);
    EXPECT_NE(ReadFile(printFolder + "/Job-PRINT.pdf"), "");
    ExpectUserDocumentBack();
  }
}

// The copy is named after the job, and its codes are drawn again: the print file's code reads the
// copy's name and the corner's letter, one white ground and one black square per dark module.
TEST_F(ExportScenario, ThePrintFilesCodesCarryTheJobsName) {
  MakeDocument(1);
  ASSERT_EQ(Run("panel \"QR / USC\" show\nui-press \"QR / USC\" \"Add QR Code(s)\"\n"), "");
  ASSERT_EQ(ShowPaletteWithFolders(), "");
  ASSERT_EQ(Run(std::string("ui-type ") + kPalette + " \"Job Name:#2\" TeaBox\nsave\n"), "");
  ASSERT_EQ(PressExport(true), "");
  ASSERT_EQ(Run("answer preset \"[High Quality Print]\"\ntick\ntick\n"), "");
  ASSERT_EQ(Entries(printFolder), std::vector<std::string>{"TeaBox-PRINT.pdf"});
  auto dark = [](const std::string& code) {
    const auto symbol = qrcodegen::QrCode::encodeText(code.c_str(), qrcodegen::QrCode::Ecc::MEDIUM);
    size_t n = 0;
    for (int r = 0; r < symbol.getSize(); ++r)
      for (int c = 0; c < symbol.getSize(); ++c) n += symbol.getModule(c, r);
    return n;
  };
  ASSERT_NE(dark("TeaBox.sdocT"), dark("Job.sdocT"));  // the two names tell apart
  const std::string text = PdfText(printFolder + "/TeaBox-PRINT.pdf");
  size_t fills = 0;
  for (size_t at = text.find("\nf\n"); at != std::string::npos; at = text.find("\nf\n", at + 1)) ++fills;
  EXPECT_EQ(fills, 1 + dark("TeaBox.sdocT"));
  EXPECT_EQ(host.Violations(), 0);
}

// The files carry the number of copies the palette shows, also when the document's own cannot
// be read; the user's document keeps what it had.
TEST_F(ExportScenario, TheFilesCarryTheCopiesThePaletteShows) {
  MakeDocument(1, "<cutter:Copies>abc</cutter:Copies>");
  ASSERT_EQ(ShowPaletteWithFolders(), "");
  EXPECT_EQ(Item("Copies:#2")["value"], "1");
  ASSERT_EQ(PressExport(true), "");
  ASSERT_EQ(Run("answer preset \"[High Quality Print]\"\ntick\ntick\n"), "");
  EXPECT_EQ(AlertTexts(), std::vector<std::string>{});
  ASSERT_EQ(Entries(printFolder), std::vector<std::string>{"Job-PRINT.pdf"});
  const std::string text = PdfText(printFolder + "/Job-PRINT.pdf");
  EXPECT_NE(text.find("<cutter:Copies>1</cutter:Copies>"), std::string::npos);
  EXPECT_EQ(text.find("<cutter:Copies>abc"), std::string::npos);
  EXPECT_NE(host.Docs().Current()->xmp.find("<cutter:Copies>abc</cutter:Copies>"), std::string::npos);
  EXPECT_EQ(host.Violations(), 0);
}

TEST_F(ExportScenario, JobNameAndCopiesAreTheDocumentsAndCloseLeavesACleanDocumentClean) {
  MakeDocument(1, "<cutter:Copies>abc</cutter:Copies>");
  ASSERT_EQ(Run(std::string("panel ") + kPalette + " show\n"), "");
  EXPECT_EQ(Item("Job Name:#2")["value"], "Job");
  EXPECT_EQ(Item("Copies:#2")["value"], "1");
  ASSERT_EQ(Run(std::string("ui-press ") + kPalette + " Close\n"), "");
  EXPECT_FALSE(host.Docs().Current()->modified);
  ASSERT_EQ(Run(std::string("panel ") + kPalette + " show\nui-type " + kPalette + " Copies:#2 3\n"), "");
  EXPECT_TRUE(host.Docs().Current()->modified);
  EXPECT_NE(host.Docs().Current()->xmp.find("<cutter:Copies>3</cutter:Copies>"), std::string::npos);
  ASSERT_EQ(Run(std::string("ui-type ") + kPalette + " \"Job Name:#2\" Box\nsave\n"), "");
  EXPECT_NE(host.Docs().Current()->xmp.find("<cutter:JobName>Box</cutter:JobName>"), std::string::npos);
  // The copy made for a run carries the copies too.
  ASSERT_EQ(ShowPaletteWithFolders(), "");
  ASSERT_EQ(PressExport(true), "");
  ASSERT_EQ(Run("answer preset \"[High Quality Print]\"\ntick\ntick\n"), "");
  EXPECT_EQ(Entries(printFolder), std::vector<std::string>{"Box-PRINT.pdf"});
  EXPECT_NE(PdfText(printFolder + "/Box-PRINT.pdf").find("<cutter:Copies>3</cutter:Copies>"), std::string::npos);
  ASSERT_EQ(Run(std::string("ui-press ") + kPalette + " Close\n"), "");
  EXPECT_EQ(PrefText("ExportJobPrintFolder"), printFolder);
  EXPECT_EQ(PrefText("ExportJobCutFolder"), cutFolder);
}

TEST_F(ExportScenario, AHostileJobNameInTheDocumentIsNeverUsedForFiles) {
  for (const std::string& name : {std::string("../evil"), std::string("a/b"), std::string(300, 'x')}) {
    SCOPED_TRACE(name.substr(0, 20));
    NewCase();
    MakeDocument(1, "<cutter:JobName>" + name + "</cutter:JobName><cutter:Copies>4</cutter:Copies>");
    // The palette is set up on another document; the user then opens this one, and the palette
    // takes the document's job name and copies.
    ASSERT_EQ(Run("close\nnew 300 200\n"), "");
    ASSERT_EQ(ShowPaletteWithFolders(), "");
    EXPECT_EQ(Item("Job Name:#2")["value"].get<std::string>().rfind("Untitled-", 0), 0u);
    EXPECT_EQ(Item("Copies:#2")["value"], "1");
    ASSERT_EQ(Run("open " + docPath + "\n"), "");
    EXPECT_EQ(Item("Job Name:#2")["value"], name);
    EXPECT_EQ(Item("Copies:#2")["value"], "4");
    ASSERT_EQ(PressExport(true), "");
    ASSERT_EQ(PressExport(false), "");
    EXPECT_EQ(AlertTexts(), (std::vector<std::string>{kRefusedJobName, kRefusedJobName}));
    EXPECT_EQ(Actions(), std::vector<std::string>{});
    EXPECT_FALSE(TimerActive());
    // Nothing is made beside the document, in the folders or above them.
    EXPECT_EQ(Entries(dir), (std::vector<std::string>{"cut", "doc", "print"}));
    EXPECT_EQ(Entries(printFolder), std::vector<std::string>{});
    EXPECT_EQ(Entries(cutFolder), std::vector<std::string>{});
    EXPECT_EQ(fs::exists(root + "/evil"), false);
    ExpectUserDocumentBack();
    EXPECT_FALSE(host.Docs().Current()->modified);
  }
}

}  // namespace

namespace {

// The QR codes' group of the current document's "QR / USC" layer; null when there is none.
_AIArt* QRCodes(_AIDocument* doc) {
  for (_AILayer* layer : doc ? doc->layers : std::vector<_AILayer*>{})
    if (layer->title == "QR / USC")
      for (_AIArt* child : layer->group->children)
        if (child->name == "QR Codes") return child;
  return nullptr;
}

std::string DictionaryText(_AIArt* art, const std::string& key) {
  if (!art || !art->dictionary) return "<none>";
  auto it = art->dictionary->entries.find(key);
  return it == art->dictionary->entries.end() ? "<none>" : it->second.text;
}

// A job reopened and shown in the palette is exported under one name, print and cut alike: the
// stored job name when the document has one, else the document's file name.
TEST_F(ExportScenario, BothExportsOfAReopenedJobTakeTheSameJobName) {
  struct Case {
    const char* what;
    std::string properties, job;
  } cases[] = {
      {"stored job name", "<cutter:JobName>Box-0042</cutter:JobName>", "Box-0042"},
      {"no job name", "", "Box"},
      {"empty job name", "<cutter:JobName></cutter:JobName>", "Box"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NewCase();
    docPath = docFolder + "/Box.sdoc";
    MakeDocument(1, c.properties);
    ASSERT_EQ(ShowPaletteWithFolders(), "");
    EXPECT_EQ(Item("Job Name:#2")["value"], c.job);
    ASSERT_EQ(PressExport(true), "");
    ASSERT_EQ(Run("answer preset \"[High Quality Print]\"\ntick\ntick\n"), "");
    EXPECT_EQ(Item("Job Name:#2")["value"], c.job);
    ASSERT_EQ(PressExport(false), "");
    ASSERT_EQ(Run("answer preset \"Orbane Pelvo PDF Cut File\"\ntick\ntick\n"), "");
    EXPECT_EQ(AlertTexts(), std::vector<std::string>{});
    EXPECT_EQ(Entries(printFolder), std::vector<std::string>{c.job + "-PRINT.pdf"});
    EXPECT_EQ(Entries(cutFolder), std::vector<std::string>{c.job + "-CUT.pdf"});
    EXPECT_EQ(CurrentPath(), docPath);
    EXPECT_EQ(ReadFile(docPath), saved);
  }
  EXPECT_EQ(host.Violations(), 0);
}

// The number of copies shown is the document's when the palette is shown, whatever the palette
// showed for the documents before.
TEST_F(ExportScenario, ShowingThePaletteShowsTheDocumentsCopies) {
  struct Case {
    std::string stored, shown;
  } cases[] = {{"7", "7"}, {"250", "250"}, {"abc", "1"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    NewCase();
    ASSERT_EQ(Run(std::string("panel ") + kPalette + " show\nnew 300 200\nui-type " + kPalette + " Copies:#2 42\n" +
                  "panel " + kPalette + " hide\nclose\n"),
              "");
    MakeDocument(1, "<cutter:Copies>" + c.stored + "</cutter:Copies>");
    ASSERT_EQ(Run(std::string("panel ") + kPalette + " show\n"), "");
    EXPECT_EQ(Item("Copies:#2")["value"], c.shown);
    EXPECT_FALSE(host.Docs().Current()->modified);
  }
}

// The copy is opened for each run with the colour parameter the host's open takes.
TEST_F(ExportScenario, TheCopyIsOpenedWithItsColourParameter) {
  for (bool print : {true, false}) {
    SCOPED_TRACE(print ? "print" : "cut");
    NewCase();
    MakeDocument();
    ASSERT_EQ(ShowPaletteWithFolders(), "");
    ASSERT_EQ(PressExport(print), "");
    ASSERT_EQ(Run("answer preset \"[High Quality Print]\"\ntick\ntick\n"), "");
    auto log = Log();
    ASSERT_GE(log.size(), 5u);
    ASSERT_EQ(log[4]["action"], "adobe_openDocument");
    EXPECT_EQ(log[4]["parameters"]["name"], docFolder + "/KerbixTemp1/Job.sdoc");
    EXPECT_EQ(log[4]["parameters"]["colr"], 2);
    // The user's own document is opened again without it.
    ASSERT_EQ(log[3]["action"], "adobe_openDocument");
    EXPECT_FALSE(log[3]["parameters"].contains("colr"));
  }
}

// After a run the QR / USC palette follows the document again: the document saved under another
// name and opened again has its codes drawn with that name, after the first run as after the
// second.
TEST_F(ExportScenario, AfterARunTheQRCodesFollowTheDocumentAgain) {
  MakeDocument();
  ASSERT_EQ(Run("panel \"QR / USC\" show\nui-press \"QR / USC\" \"Add QR Code(s)\"\nsave\n"), "");
  ASSERT_EQ(DictionaryText(QRCodes(host.Docs().Current()), "QRDocName"), "Job.sdoc");
  ASSERT_EQ(ShowPaletteWithFolders(), "");
  size_t runs = 0;
  for (const std::string name : {"Renamed", "Again"}) {
    SCOPED_TRACE(name);
    ASSERT_EQ(PressExport(true), "");
    ASSERT_EQ(Run("answer preset \"[High Quality Print]\"\ntick\ntick\n"), "");
    ASSERT_EQ(Entries(printFolder).size(), ++runs) << ::testing::PrintToString(AlertTexts());
    const std::string path = docFolder + "/" + name + ".sdoc";
    ASSERT_EQ(Run("save-as " + path + "\nclose\nopen " + path + "\n"), "");
    EXPECT_EQ(DictionaryText(QRCodes(host.Docs().Current()), "QRDocName"), name + ".sdoc");
    EXPECT_EQ(Item("Job Name:#2")["value"], name);
    EXPECT_FALSE(host.Docs().Current()->modified);
  }
  EXPECT_EQ(Entries(printFolder), (std::vector<std::string>{"Job-PRINT.pdf", "Renamed-PRINT.pdf"}));
  EXPECT_EQ(host.Violations(), 0);
}

// The folders the user last chose are the palette's again at the next start of the host: they are
// kept in the export's own section of the preferences, not with the product's other settings.
TEST_F(ExportScenario, TheChosenFoldersAreShownAgainAfterARestart) {
  const std::string prefs = dir + "/prefs.json";
  fs::create_directories(dir + "/shared");
  auto runHost = [&](const std::string& name, const std::string& script, std::string& output) {
    const std::string job = dir + "/" + name + ".job";
    WriteFile(job, script);
    return RunCommand(std::string("'") + KERBIX_BUILD_DIR + "/kerbix-host' --bundle '" + KERBIX_BUILD_DIR +
                          "/KerbixAI30.plugin' --prefs '" + prefs + "' --shared-folder '" + dir + "/shared' '" + job +
                          "' 2>'" + dir + "/" + name + ".err'",
                      output);
  };
  std::string output;
  ASSERT_TRUE(runHost("choose",
                      std::string("panel ") + kPalette + " show\nanswer folder \"" + printFolder + "\"\nui-press " +
                          kPalette + " picture-button#1\nanswer folder \"" + cutFolder + "\"\nui-press " + kPalette +
                          " picture-button#2\nui-press " + kPalette + " Close\n",
                      output))
      << output;
  const ordered_json stored = ordered_json::parse(ReadFile(prefs));
  ASSERT_TRUE(stored.contains("Orbane Kerbix")) << stored.dump(1);
  EXPECT_EQ(stored["Orbane Kerbix"]["ExportJobPrintFolder"], printFolder);
  EXPECT_EQ(stored["Orbane Kerbix"]["ExportJobCutFolder"], cutFolder);
  for (const auto& [section, keys] : stored.items()) {
    if (section == "Orbane Kerbix") continue;
    for (const char* key : {"ExportJobPrintFolder", "ExportJobCutFolder"})
      EXPECT_FALSE(keys.contains(key)) << section << " " << key;
  }

  ASSERT_TRUE(runHost("again", std::string("panel ") + kPalette + " show\nreport\n", output)) << output;
  const ordered_json report = ordered_json::parse(output, nullptr, false);
  ASSERT_FALSE(report.is_discarded()) << output;
  std::vector<std::string> folders;
  for (const auto& window : report["windows"])
    if (window["title"] == "Export Production Files")
      for (const auto& item : window["items"])
        if (item["kind"] == "edit" && item["name"].get<std::string>().rfind("Export to:", 0) == 0)
          folders.push_back(item["value"]);
  EXPECT_EQ(folders, (std::vector<std::string>{printFolder, cutFolder}));
}

}  // namespace
