// Job scripts that make, save, close and reopen documents with the real bundle loaded.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "kerbix/Documents.h"
#include "kerbix/Host.h"
#include "kerbix/JobScript.h"

namespace {

using kerbix_host::Host;
namespace fs = std::filesystem;

// Every test gets a host of its own with the bundle loaded and started, so no document or
// violation count passes from one test to the next.
class DocumentScript : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("kerbix-script-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::string error;
    // A fatal failure here skips Startup and the test body, but gtest still calls TearDown.
    ASSERT_TRUE(host.Load(std::string(KERBIX_BUILD_DIR) + "/KerbixAI30.plugin", &error)) << error;
    ASSERT_EQ(host.Startup(), 0);
  }
  void TearDown() override {
    // The host goes down before the folder is removed, because a test may end with a document from
    // that folder still open.
    host.Shutdown();
    fs::remove_all(dir);
  }
  // Runs the script; the reports it printed, one JSON object each.
  std::vector<nlohmann::json> Run(const std::string& script, std::string* error = nullptr) {
    std::istringstream in(script);
    std::ostringstream out;
    std::string problem;
    bool ok = kerbix_host::RunScript(host, in, out, problem);
    // A caller that passes error expects a failure and checks the text itself; without it, a
    // script that stops fails the test. Reports printed before the stop are returned either way.
    if (error) *error = problem;
    else EXPECT_TRUE(ok) << problem;
    std::vector<nlohmann::json> reports;
    std::istringstream printed(out.str());
    std::string text, line;
    while (std::getline(printed, line)) {
      text += line + "\n";
      // A report is printed over several lines, and its outermost closing brace is the one that
      // stands alone without an indent. Inner braces are indented, so they do not end the object.
      if (line == "}") {
        reports.push_back(nlohmann::json::parse(text));
        text.clear();
      }
    }
    return reports;
  }
  Host host;
  fs::path dir;
};

TEST_F(DocumentScript, ADocumentMadeSavedAndReopenedReportsUnchanged) {
  const std::string file = (dir / "job.sdoc").string();
  // The first report is taken after the save and the second after closing and reopening, so the
  // two can be compared whole.
  auto reports = Run("new 600 400\n"
                     "layer Cut\n"
                     "rect Box 10 390 590 10\n"
                     "path Line 0 200 600 200\n"
                     "path Triangle 100 100 200 300 300 100 closed\n"
                     "layer \"Print Marks\"\n"
                     "rect Mark 0 10 10 0\n"
                     "artboard 600 400 900 0 Back\n"
                     "select Box Mark\n"
                     "save-as \"" + file + "\"\n"
                     "report\n"
                     "close\n"
                     "open \"" + file + "\"\n"
                     "report\n");
  ASSERT_EQ(reports.size(), 2u);
  const auto& saved = reports[0]["documents"];
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_EQ(saved[0]["path"], fs::path(file).lexically_normal().string());
  EXPECT_EQ(saved[0]["modified"], false);
  EXPECT_EQ(saved[0]["current"], true);
  ASSERT_EQ(saved[0]["layers"].size(), 3u);
  // Layers are listed newest first: "Print Marks" was made after "Cut".
  EXPECT_EQ(saved[0]["layers"][0]["title"], "Print Marks");
  EXPECT_EQ(saved[0]["layers"][1]["title"], "Cut");
  // Art also comes last made first, so the script's Box, Line, Triangle are reported in reverse.
  EXPECT_EQ(saved[0]["layers"][1]["art"],
            nlohmann::json::parse(R"([{"name": "Triangle", "type": 2}, {"name": "Line", "type": 2},
                                      {"name": "Box", "type": 2}])"));
  // The first artboard comes from "new" and takes its right edge, 600, from the width; the second
  // is the one the script adds.
  ASSERT_EQ(saved[0]["artboards"].size(), 2u);
  EXPECT_EQ(saved[0]["artboards"][1]["name"], "Back");
  EXPECT_EQ(saved[0]["artboards"][0]["right"], 600.0);
  // Compares everything reported about the document, the modified and current flags included.
  EXPECT_EQ(reports[1]["documents"], saved);
  // Opening adds no entry: the one path is from save-as.
  EXPECT_EQ(reports[1]["files"], nlohmann::json::array({fs::path(file).lexically_normal().string()}));
  EXPECT_EQ(reports[1]["violations"], 0);
}

TEST_F(DocumentScript, ChangesAfterTheSaveShowAsModifiedAndSaveWritesThemBack) {
  const std::string file = (dir / "job.sdoc").string();
  // The first report falls between the change and the save, the second after it.
  auto reports = Run("new 100 100\nsave-as \"" + file + "\"\nrect A 0 10 10 0\nreport\nsave\nreport\n");
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_EQ(reports[0]["documents"][0]["modified"], true);
  EXPECT_EQ(reports[1]["documents"][0]["modified"], false);
  // The list has an entry for each write, not for each file: save-as and save wrote the same path.
  EXPECT_EQ(reports[1]["files"].size(), 2u);
}

TEST_F(DocumentScript, CommandsThatCannotRunStopTheScriptWithAReason) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"rect A 0 10 10 0", "line 1: rect: no document is open"},
      {"new 0 100", "line 1: new: the width and the height must be above 0"},
      {"new 100 100\nrect A 10 0 0 10", "line 2: rect: a rectangle needs LEFT < RIGHT and BOTTOM < TOP"},
      {"new 100 100\npath P 1 2", "line 2: path: path takes a name, at least two points"},
      {"new 100 100\npath P 1 2 3 x", "line 2: path: 'x' is not a number"},
      {"new 100 100\nselect Nothing", "line 2: select: no art is named \"Nothing\""},
      {"new 100 100\nsave", "line 2: save: the document has never been saved"},
      {"open /nowhere/at/all.sdoc", "line 1: open: cannot read /nowhere/at/all.sdoc"},
      {"new 100 100\nartboard 0 0 10 10", "line 2: artboard: an artboard needs LEFT < RIGHT and BOTTOM < TOP"},
  };
  // The cases share one host, so documents a script left open are closed at the end of each round
  // and the next begins with none.
  for (const auto& [script, message] : cases) {
    SCOPED_TRACE(script);
    std::string error;
    Run(script, &error);
    // Searching backwards from position 0 can match only at the start, so the message may go on
    // after the expected text.
    EXPECT_EQ(error.rfind(message, 0), 0u) << error;
    while (host.Docs().Current()) Run("close");
  }
  // Checked once after all the cases: a refused command must not count as a violation.
  EXPECT_EQ(host.Violations(), 0);
}

}  // namespace
