// The export run as a user may upset it, with the real bundle: between the run's two ticks the
// user closes the copy or brings another document to the front, someone who may write into the
// document's folder puts a link to a folder of theirs in place of the run's temporary folder, the
// disk takes no more, and a job name so long that one of the run's files could not take it.
// Whatever the user has open is never stripped, exported or closed; nothing outside the run's own
// folder is read as the copy or removed; a copy left open behind it is closed, and the run's
// temporary files go.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <cstring>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "PaletteScript.h"
#include "TestFiles.h"
#include "kerbix/ActionLog.h"
#include "kerbix/DocumentRecords.h"
#include "kerbix/Documents.h"

namespace fs = std::filesystem;
using nlohmann::ordered_json;

namespace {

const std::string kPalette = "\"Export Production Files\"";
const std::string kFailed = "The export failed: ";

class ExportRunSafety : public PaletteScript {
 protected:
  // A case of its own: fresh folders, no document open, and what the host showed so far counted.
  void NewCase(const std::string& documentName = "Job") {
    const std::string dir = (shared / "cases" / std::to_string(++cases)).string();
    docFolder = dir + "/doc";
    printFolder = dir + "/print";
    cutFolder = dir + "/cut";
    for (const std::string& f : {docFolder, printFolder, cutFolder}) fs::create_directories(f);
    docPath = docFolder + "/" + documentName + ".sdoc";
    while (host.Docs().Current()) ASSERT_EQ(Run("close\n"), "");
    alertsBefore = host.User().Alerts().size();
  }

  // The user's saved document, current: a line-type layer holding a path, and a layer of art.
  void MakeDocument(int artboards = 1) {
    std::string script = "new 300 200\nlayer \"Through Cut\"\nrect Cut 20 180 280 20\nlayer Art\nrect Frame 10 190 290 10\n";
    for (int i = 1; i < artboards; ++i)
      script += "artboard " + std::to_string(i * 310) + " 200 " + std::to_string(i * 310 + 300) + " 0\n";
    ASSERT_EQ(Run(script + "save-as \"" + docPath + "\"\n"), "");
    saved = ReadFile(docPath);
    ASSERT_EQ(Run("panel " + kPalette + " show\nanswer folder \"" + printFolder + "\"\nui-press " + kPalette +
                  " picture-button#1\nanswer folder \"" + cutFolder + "\"\nui-press " + kPalette +
                  " picture-button#2\n"),
              "");
  }

  std::vector<std::string> AlertTexts() const { return AlertTextsSince(alertsBefore); }

  // The report's entry of the open document of that path; null when it is not open.
  nlohmann::json Document(const std::string& path) {
    const nlohmann::json report = Report();
    for (const auto& doc : report["documents"])
      if (doc["path"] == path) return doc;
    return nullptr;
  }
  size_t OpenDocuments() { return Report()["documents"].size(); }

  bool ExportTimerActive() {
    const nlohmann::json report = Report();
    for (const auto& timer : report["timers"])
      if (timer["name"] == "KerbixExportJobTimer") return timer["active"];
    return false;
  }

  std::vector<std::string> ActionsSince(size_t from) {
    std::vector<std::string> names;
    ordered_json log = kerbix_host::ActionLogReport(host);
    for (size_t i = from; i < log.size(); ++i) names.push_back(log[i]["action"]);
    return names;
  }

  bool ExportEnabled(const char* button) { return Item("Export Production Files", button)["enabled"].get<bool>(); }

  std::string docFolder, printFolder, cutFolder, docPath, saved;
  int cases = 0;
  size_t alertsBefore = 0;
};

TEST_F(ExportRunSafety, TheUsersDocumentIsNeverTheRunsWhenTheCopyIsNotInFront) {
  struct Case {
    const char* what;
    bool print;
    std::string between;  // what the user does between the two ticks
    size_t open;          // documents open afterwards: the user's, and a new one
    std::vector<std::string> played;  // on the copy, still open behind the document in front
  } cases[] = {
      {"print, the copy closed", true, "close\n", 1, {}},
      {"print, the user's document brought forward", true, "open \"DOC\"\n", 1, {"adobe_closeDocument"}},
      {"cut, the user's document brought forward", false, "open \"DOC\"\n", 1, {"adobe_closeDocument"}},
      {"cut, a new document in front", false, "new 100 100\n", 2, {"adobe_closeDocument"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NewCase();
    MakeDocument();
    ASSERT_EQ(Run("ui-press " + kPalette + (c.print ? " Export#1\n" : " Export#2\n")), "");
    ASSERT_EQ(Run(std::string("answer preset \"") + (c.print ? "[High Quality Print]" : "Orbane Pelvo PDF Cut File") +
                  "\"\ntick\n"),
              "");
    // The first tick opened the copy beside the document; then the user steps in.
    ASSERT_EQ(Entries(docFolder), (std::vector<std::string>{"Job.sdoc", "KerbixTemp1"}));
    std::string between = c.between;
    if (size_t at = between.find("DOC"); at != std::string::npos) between.replace(at, 3, docPath);
    ASSERT_EQ(Run(between), "");
    const std::string inFront = host.Docs().Current()->path;
    const size_t actions = kerbix_host::ActionLogReport(host).size();
    ASSERT_EQ(Run("tick\n"), "");

    std::vector<std::string> alerts = AlertTexts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].rfind(kFailed, 0), 0u) << alerts[0];
    EXPECT_NE(alerts[0].find("copy"), std::string::npos) << alerts[0];
    // Nothing was played on whatever was in front, and it still is; the copy is open no more.
    EXPECT_EQ(ActionsSince(actions), c.played);
    EXPECT_EQ(host.Docs().Current()->path, inFront);
    EXPECT_EQ(OpenDocuments(), c.open);
    const nlohmann::json report = Report();
    for (const auto& doc : report["documents"])
      EXPECT_EQ(doc["path"].get<std::string>().find("/KerbixTemp"), std::string::npos) << doc["path"];
    nlohmann::json mine = Document(docPath);
    ASSERT_FALSE(mine.is_null()) << "the user's document was closed";
    EXPECT_FALSE(mine["modified"].get<bool>());
    std::vector<std::string> titles;
    for (const auto& layer : mine["layers"]) titles.push_back(layer["title"]);
    EXPECT_EQ(titles, (std::vector<std::string>{"Art", "Through Cut", "Layer 1"}));
    EXPECT_EQ(mine["layers"][1]["art"].size(), 1u);
    EXPECT_EQ(ReadFile(docPath), saved);
    // Nothing written, the run's files gone, and the palette ready for the next run.
    EXPECT_EQ(Entries(printFolder), std::vector<std::string>{});
    EXPECT_EQ(Entries(cutFolder), std::vector<std::string>{});
    EXPECT_EQ(Entries(docFolder), std::vector<std::string>{"Job.sdoc"});
    EXPECT_TRUE(ExportEnabled("Export#1"));
    EXPECT_TRUE(ExportEnabled("Export#2"));
    EXPECT_EQ(host.Violations(), 0);
  }
}

TEST_F(ExportRunSafety, ACopyGoneBeforeTheFirstTickEndsTheRunWithoutTouchingADocument) {
  struct Case {
    const char* what;
    bool folder;        // the run's folder removed, else only the copy in it
    std::string alert;  // after "The export failed: "; TEMP the run's folder, COPY the copy's file
    std::vector<std::string> played;
  } cases[] = {
      // Nothing is asked of the host.
      {"the run's folder", true, "the temporary folder TEMP was moved, removed or replaced during the export", {}},
      // Only the copy is asked for, in vain, and the host's reason is told.
      {"the copy", false, "the document copy could not be opened: cannot read COPY: No such file or directory",
       {"adobe_openDocument"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NewCase();
    MakeDocument();
    ASSERT_EQ(Run("ui-press " + kPalette + " Export#1\n"), "");
    // The user removes what the run made and works on in a new document.
    const std::string temp = docFolder + "/KerbixTemp1";
    const std::vector<std::string> made = Entries(temp);
    ASSERT_EQ(made.size(), 1u);
    const std::string copy = temp + "/" + made[0];
    fs::remove_all(c.folder ? temp : copy);
    ASSERT_EQ(Run("new 100 100\n"), "");
    const std::string inFront = host.Docs().Current()->path;
    const size_t actions = kerbix_host::ActionLogReport(host).size();
    ASSERT_EQ(Run("tick\ntick\n"), "");
    std::string alert = c.alert;
    if (size_t at = alert.find("TEMP"); at != std::string::npos) alert.replace(at, 4, temp);
    if (size_t at = alert.find("COPY"); at != std::string::npos) alert.replace(at, 4, copy);
    EXPECT_EQ(AlertTexts(), std::vector<std::string>{kFailed + alert + ". Operation aborted!"});
    EXPECT_EQ(ActionsSince(actions), c.played);
    EXPECT_EQ(host.Docs().Current()->path, inFront);
    EXPECT_EQ(OpenDocuments(), 2u);
    EXPECT_FALSE(Document(docPath)["modified"].get<bool>());
    EXPECT_EQ(Entries(docFolder), std::vector<std::string>{"Job.sdoc"});
    EXPECT_TRUE(ExportEnabled("Export#1"));
    EXPECT_EQ(host.Violations(), 0);
  }
}

// The longest name a run writes is the print or cut file: the artboard's number in front (when
// numbered), the job name, "-PRINT" or "-CUT", then ".pdf"; at 255 bytes it is made, one byte
// more and the run is refused before anything is made.
TEST_F(ExportRunSafety, AJobNameIsRefusedUpFrontWhenItsLongestFileNameWouldPassTheLimit) {
  struct Case {
    bool print;
    int artboards;
    size_t jobBytes;
    bool fits;
  } cases[] = {
      {true, 1, 255 - 6 - 4, true},      {true, 1, 255 - 6 - 4 + 1, false},  // "-PRINT.pdf"
      {false, 1, 255 - 4 - 4, true},     {false, 1, 255 - 4 - 4 + 1, false},  // "-CUT.pdf"
      {false, 3, 255 - 2 - 4 - 4, true}, {false, 3, 255 - 2 - 4 - 4 + 1, false},  // "01" in front
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.print ? "print " : "cut ") + std::to_string(c.artboards) + " artboards, " +
                 std::to_string(c.jobBytes) + " bytes");
    NewCase();
    MakeDocument(c.artboards);
    const std::string job(c.jobBytes, 'j');
    ASSERT_EQ(Run("ui-type " + kPalette + " \"Job Name:#2\" " + job + "\nsave\n"), "");
    const size_t actions = kerbix_host::ActionLogReport(host).size();
    ASSERT_EQ(Run("ui-press " + kPalette + (c.print ? " Export#1\n" : " Export#2\n")), "");
    if (!c.fits) {
      ASSERT_EQ(AlertTexts().size(), 1u);
      EXPECT_NE(AlertTexts()[0].find("longer than 255 bytes"), std::string::npos) << AlertTexts()[0];
      EXPECT_EQ(ActionsSince(actions), std::vector<std::string>{});
      EXPECT_EQ(Entries(docFolder), std::vector<std::string>{"Job.sdoc"});
    } else {
      // Not refused: the copy is made under the job's name.
      ordered_json log = kerbix_host::ActionLogReport(host);
      ASSERT_GT(log.size(), actions);
      EXPECT_EQ(log[actions]["action"], "adobe_saveDocumentAs");
      EXPECT_EQ(log[actions]["parameters"]["name"], docFolder + "/KerbixTemp1/" + job);
      EXPECT_EQ(AlertTexts().size() > 0 ? AlertTexts()[0].find("longer than 255 bytes") : std::string::npos,
                std::string::npos);
      // A run under way ends without exporting, so that the next case starts from idle.
      if (ExportTimerActive()) {
        ASSERT_EQ(Run("answer cancel\ntick\ntick\n"), "");
      }
    }
    // Whatever happened, the user is back in their document.
    EXPECT_EQ(host.Docs().Current()->path, docPath);
  }
}

// Someone who may write into the document's folder renames the run's temporary folder away and
// puts a link of its name to a folder of theirs, holding a document of the copy's name. The run
// reads nothing there as its copy and removes nothing there: it ends saying why, and its own copy
// goes from its own folder, wherever that now is.
TEST_F(ExportRunSafety, ATemporaryFolderSwappedForALinkEndsTheRunAndLeavesTheOtherFolderAlone) {
  struct Case {
    const char* what;
    bool print;
    int ticksBefore;  // ticks of the run before the swap
  } cases[] = {
      {"print, swapped before the first tick", true, 0},
      {"print, swapped between the ticks", true, 1},
      {"cut, swapped between the ticks", false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NewCase();
    const std::string other = fs::path(docFolder).parent_path().string() + "/other";
    fs::create_directories(other);
    ASSERT_EQ(Run("new 100 100\nrect Theirs 1 99 99 1\nsave-as \"" + other + "/Job.sdoc\"\nclose\n"), "");
    const std::string theirs = ReadFile(other + "/Job.sdoc");
    MakeDocument();
    ASSERT_EQ(Run("ui-press " + kPalette + (c.print ? " Export#1\n" : " Export#2\n")), "");
    ASSERT_EQ(Run(std::string("answer preset \"") + (c.print ? "[High Quality Print]" : "Orbane Pelvo PDF Cut File") +
                  "\"\n"),
              "");
    if (c.ticksBefore > 0) {
      ASSERT_EQ(Run("tick\n"), "");
    }
    const std::string temp = docFolder + "/KerbixTemp1";
    fs::rename(temp, docFolder + "/moved");
    fs::create_directory_symlink(other, temp);
    ASSERT_EQ(Run("tick\ntick\n"), "");

    EXPECT_EQ(AlertTexts(), std::vector<std::string>{kFailed + "the temporary folder " + temp +
                                                     " was moved, removed or replaced during the export. Operation aborted!"});
    // The other folder is as it was, and nothing of it was opened or exported.
    EXPECT_EQ(Entries(other), std::vector<std::string>{"Job.sdoc"});
    EXPECT_EQ(ReadFile(other + "/Job.sdoc"), theirs);
    EXPECT_TRUE(Document(other + "/Job.sdoc").is_null());
    EXPECT_TRUE(Document(temp + "/Job.sdoc").is_null());
    EXPECT_EQ(Entries(printFolder), std::vector<std::string>{});
    EXPECT_EQ(Entries(cutFolder), std::vector<std::string>{});
    // The run's own copy is gone from its folder; the folder stays where it was put.
    EXPECT_EQ(Entries(docFolder + "/moved"), std::vector<std::string>{});
    EXPECT_TRUE(fs::is_symlink(temp));
    ASSERT_NE(host.Docs().Current(), nullptr);
    EXPECT_EQ(host.Docs().Current()->path, docPath);
    EXPECT_EQ(OpenDocuments(), 1u);
    EXPECT_EQ(ReadFile(docPath), saved);
    EXPECT_TRUE(ExportEnabled("Export#1"));
    EXPECT_EQ(host.Violations(), 0);
    fs::remove(temp);
  }
}

// The run's temporary folder is readable by its owner alone: the copy in it is the user's work.
TEST_F(ExportRunSafety, TheTemporaryFolderIsTheOwnersAlone) {
  NewCase();
  MakeDocument();
  const mode_t mask = umask(0);
  ASSERT_EQ(Run("ui-press " + kPalette + " Export#1\n"), "");
  umask(mask);
  struct stat info {};
  ASSERT_EQ(lstat((docFolder + "/KerbixTemp1").c_str(), &info), 0);
  EXPECT_TRUE(S_ISDIR(info.st_mode));
  EXPECT_EQ(info.st_mode & 07777, 0700u);
  EXPECT_EQ(info.st_uid, geteuid());
  ASSERT_EQ(Run("answer cancel\ntick\ntick\n"), "");
  EXPECT_EQ(Entries(docFolder), std::vector<std::string>{"Job.sdoc"});
}

// A file the host cannot write ends the run with the host's own reason in the alert: here the
// preset file, which the system refuses past a size limit (as a full disk refuses it).
TEST_F(ExportRunSafety, AFileTheSystemRefusesIsNamedWithItsReasonInTheAlert) {
  NewCase();
  MakeDocument();
  ASSERT_EQ(Run("ui-press " + kPalette + " Export#1\nanswer preset \"[High Quality Print]\"\n"), "");
  const size_t actions = kerbix_host::ActionLogReport(host).size();
  struct rlimit before {};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
  struct rlimit small = before;
  small.rlim_cur = 512;
  // Refused with EFBIG rather than the signal that would end the test.
  auto handler = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const std::string ran = Run("tick\n");
  setrlimit(RLIMIT_FSIZE, &before);
  std::signal(SIGXFSZ, handler);
  ASSERT_EQ(ran, "");

  ordered_json log = kerbix_host::ActionLogReport(host);
  ASSERT_GT(log.size(), actions);
  ASSERT_EQ(log[actions]["action"], "adobe_openDocument");
  ordered_json write = log[actions + 1];
  ASSERT_EQ(write["action"], "WriteDocumentWithOptions");
  const std::string reason = write["problem"];
  EXPECT_NE(reason.find(printFolder), std::string::npos) << reason;
  EXPECT_NE(reason.find(std::strerror(EFBIG)), std::string::npos) << reason;
  EXPECT_EQ(AlertTexts(), std::vector<std::string>{kFailed + "the host could not write the document as a PDF file: " +
                                                   reason + ". Operation aborted!"});
  EXPECT_EQ(Entries(printFolder), std::vector<std::string>{});
  EXPECT_EQ(Entries(docFolder), std::vector<std::string>{"Job.sdoc"});
  EXPECT_EQ(host.Docs().Current()->path, docPath);
  EXPECT_EQ(host.Violations(), 0);
}

}  // namespace
