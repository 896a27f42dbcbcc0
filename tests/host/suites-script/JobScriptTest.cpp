#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "AddressLimit.h"
#include "kerbix/DocumentRecords.h"
#include "kerbix/Documents.h"
#include "kerbix/JobScript.h"
#include "kerbix/ScriptedUser.h"

namespace {

using kerbix_host::Host;

SPErr QuietMain(const char*, const char*, void*) { return 0; }

TEST(JobScript, SplitsWordsQuotesAndComments) {
  struct Case {
    const char* line;
    std::vector<std::string> words;
  } cases[] = {
      {"tick 3", {"tick", "3"}},
      {"  layer \"Cut Lines\"  # the cut layer", {"layer", "Cut Lines"}},
      {"# only a comment", {}},
      {"answer folder \"/tmp/a b\"", {"answer", "folder", "/tmp/a b"}},
      {"notify \"\"", {"notify", ""}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> words;
    std::string error;
    EXPECT_TRUE(kerbix_host::SplitScriptLine(c.line, words, error)) << c.line;
    EXPECT_EQ(words, c.words) << c.line;
  }
  std::vector<std::string> words;
  std::string error;
  EXPECT_FALSE(kerbix_host::SplitScriptLine("layer \"open", words, error));
}

// Numbers read as the C library reads them, whichever way the reader takes: the same value, and
// the same texts refused (not a number, something after it, not finite).
TEST(JobScript, NumbersReadAsTheCLibraryReadsThem) {
  const std::string texts[] = {"0",      "-0",        "12",    "101.8927", "1.", ".5",     "-.25e-3",   "1e308",
                               "1e309",  "1e-400",    "+5",    " 7",       "0x1p3",    "5e",   "1.5.2",     "-",
                               "",       "nan",       "inf",   "-infinity", "4e-320",  "1,5",  "9007199254740993",
                               "0.1000000000000000055511151231257827", std::string("3\0x", 3)};
  for (const std::string& text : texts) {
    double ours = -1;
    const bool read = kerbix_host::ParseScriptReal(text, ours);
    char* end = nullptr;
    const double theirs = std::strtod(text.c_str(), &end);
    const bool theyRead = !text.empty() && *end == '\0' && std::isfinite(theirs);
    EXPECT_EQ(read, theyRead) << text;
    if (read && theyRead) {
      EXPECT_EQ(std::memcmp(&ours, &theirs, sizeof ours), 0) << text << ": " << ours << " " << theirs;
    }
  }
}

// Whole numbers are decimal digits after an optional sign with nothing before or after them, read
// alike by every command that takes one.
TEST(JobScript, WholeNumbersAreDigitsAfterAnOptionalSign) {
  struct Case {
    std::string text;
    bool read;
    long value;
  } cases[] = {
      {"0", true, 0},         {"12", true, 12},   {"-3", true, -3},  {"+4", true, 4},
      {"", false, 0},         {" 5", false, 0},   {"5 ", false, 0},  {"1x", false, 0},
      {"1.0", false, 0},      {"0x10", false, 0}, {"-", false, 0},   {"99999999999999999999", false, 0},
      {std::string("3\0", 2), false, 0},
  };
  for (const Case& c : cases) {
    long value = -1;
    EXPECT_EQ(kerbix_host::ParseScriptInteger(c.text, value), c.read) << c.text;
    if (c.read) {
      EXPECT_EQ(value, c.value) << c.text;
    }
  }
  // A sign is part of the number for every command that takes one.
  Host host;
  host.Attach(QuietMain, "/tmp/Quiet.plugin");
  ASSERT_EQ(host.Startup(), 0);
  std::istringstream in("tick +1\nfail-action adobe_saveDocument +1\nnew 100 100\nactivate-artboard +1\n");
  std::ostringstream out;
  std::string error;
  EXPECT_TRUE(kerbix_host::RunScript(host, in, out, error)) << error;
}

TEST(JobScript, FailingCommandStopsTheScriptAndNamesTheLine) {
  struct Case {
    const char* script;
    const char* message;
  } cases[] = {
      {"pump\nfly away\ntick\n", "line 2: unknown command 'fly'"},
      {"tick x\n", "line 1: tick:"},
      {"answer maybe\n", "line 1: answer:"},
      {"answer color 1 2\n", "line 1: answer:"},
      {"\n\nlayer \"x\n", "line 3: unclosed quote"},
      // A number with a blank before it is no number to any command: the artboard is looked for by name.
      {"tick \" 1\"\n", "line 1: tick:"},
      {"fail-action adobe_saveDocument \" 1\"\n", "line 1: fail-action"},
      {"new 100 100\nactivate-artboard \" 1\"\n", "line 2: activate-artboard: the document has no artboard named \" 1\""},
  };
  for (const Case& c : cases) {
    Host host;
    host.Attach(QuietMain, "/tmp/Quiet.plugin");
    ASSERT_EQ(host.Startup(), 0);
    std::istringstream in(c.script);
    std::ostringstream out;
    std::string error;
    EXPECT_FALSE(kerbix_host::RunScript(host, in, out, error)) << c.script;
    EXPECT_EQ(error.rfind(c.message, 0), 0u) << error;
  }
}

// A line whose command needs more memory than the system gives stops the script at that line,
// saying memory ran out; the host goes on and runs the next script.
TEST(JobScript, MemoryThatRunsOutStopsTheScriptAtItsLineWithAWord) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer keeps terabytes of address space for itself";
#endif
  Host host;
  host.Attach(QuietMain, "/tmp/Quiet.plugin");
  ASSERT_EQ(host.Startup(), 0);
  // A path of as many anchors as a line holds: tens of megabytes of words and segments.
  std::string path = "path long";
  while (path.size() + 8 < kerbix_host::kMaxScriptLineBytes) path += " 1 2 3 4";
  std::ostringstream out;
  std::string error;
  std::istringstream first("new 100 100\n");
  ASSERT_TRUE(kerbix_host::RunScript(host, first, out, error)) << error;
  std::istringstream in("pump\n" + path + "\ntick\n");
  address_limit::Hold limit(rlim_t{8} << 20);
  ASSERT_TRUE(limit.Held());
  const bool ran = kerbix_host::RunScript(host, in, out, error);
  limit.End();
  EXPECT_FALSE(ran);
  EXPECT_EQ(error, "line 2: out of memory: the system gave no more memory or address space");
  std::istringstream next("new 10 10\n");
  EXPECT_TRUE(kerbix_host::RunScript(host, next, out, error)) << error;
}

// The README's table of commands is the one the rows print (kerbix-host --commands).
TEST(JobScript, TheReadmeShowsTheCommandTableOfTheRows) {
  std::ifstream readme(KERBIX_SOURCE_DIR "/README.md");
  ASSERT_TRUE(readme);
  std::string line, table;
  bool inside = false;
  while (std::getline(readme, line)) {
    if (line.rfind("| command | needs a document | effect |", 0) == 0) inside = true;
    if (inside && line.rfind("|", 0) != 0) break;
    if (inside) table += line + "\n";
  }
  Host host;
  EXPECT_EQ(table, host.Commands().Table());
  // Every command of a script is a row there.
  for (const char* name : {"new", "rect", "menu", "tool", "click", "tick", "answer", "theme", "ui-press", "panel",
                           "ui-flyout", "screenshot", "fail-action"})
    EXPECT_NE(host.Commands().Find(name), nullptr) << name;
}

// The runner checks each line against its row: too few or too many arguments give the row's
// usage, a command that needs a document says so when none is open.
TEST(JobScript, TheRunnerChecksEachLineAgainstItsRow) {
  Host host;
  host.Attach(QuietMain, "/tmp/Quiet.plugin");
  ASSERT_EQ(host.Startup(), 0);
  auto run = [&](const std::string& script) {
    std::istringstream in(script);
    std::ostringstream out;
    std::string error;
    EXPECT_FALSE(kerbix_host::RunScript(host, in, out, error)) << script;
    return error;
  };
  auto words = [](size_t n) {
    std::string out;
    for (size_t i = 0; i < n; ++i) out += " 1";
    return out;
  };
  int checked = 0;
  for (const kerbix_host::ScriptCommandRow& row : host.Commands().Rows()) {
    SCOPED_TRACE(row.name);
    const std::string usage = "line 1: " + row.name + ": " + row.usage;
    if (row.fewest > 0) {
      EXPECT_EQ(run(row.name + words(row.fewest - 1) + "\n"), usage);
    }
    if (row.most != kerbix_host::kAnyArgumentCount) {
      EXPECT_EQ(run(row.name + words(row.most + 1) + "\n"), usage);
    }
    if (row.needsDocument) {
      EXPECT_EQ(run(row.name + words(row.fewest) + "\n"), "line 1: " + row.name + ": no document is open");
      ++checked;
    }
  }
  // The commands on a document and the mouse's.
  EXPECT_EQ(checked, 13);
}

TEST(JobScript, AnswersAreQueuedForTheScriptedUser) {
  Host host;
  host.Attach(QuietMain, "/tmp/Quiet.plugin");
  ASSERT_EQ(host.Startup(), 0);
  std::istringstream in(
      "answer yes\nanswer folder \"/tmp/out dir\"\nanswer color 0.5 0 1\nanswer file /tmp/job.pdf\nreport\n");
  std::ostringstream out;
  std::string error;
  ASSERT_TRUE(kerbix_host::RunScript(host, in, out, error)) << error;
  EXPECT_NE(out.str().find("\"startup\": 0"), std::string::npos);
  EXPECT_EQ(host.User().NextAnswer("question", "no").kind, "yes");
  EXPECT_EQ(host.User().NextAnswer("folder", "cancel").text, "/tmp/out dir");
  kerbix_host::Answer color = host.User().NextAnswer("colour", "cancel");
  EXPECT_EQ(color.kind, "color");
  EXPECT_DOUBLE_EQ(color.r, 0.5);
  EXPECT_DOUBLE_EQ(color.b, 1.0);
  kerbix_host::Answer file = host.User().NextAnswer("save-chooser", "cancel");
  EXPECT_EQ(file.kind, "file");
  EXPECT_EQ(file.text, "/tmp/job.pdf");
  EXPECT_EQ(host.User().NextAnswer("question", "no").kind, "no");
}

TEST(JobScript, CommandsWithNothingToWorkOnAreRefusedWithAMessage) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("kerbix-script-" + std::to_string(getpid()));
  fs::create_directories(dir / "folder");
  ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0644), 0);
  struct Case {
    std::string script, message;
  };
  std::vector<Case> cases = {
      {"click 10 10\n", "line 1: click: no document is open"},
      {"drag 1 1 5 5\n", "line 1: drag: no document is open"},
      {"track 3 4\n", "line 1: track: no document is open"},
      {"tick 100001\n", "line 1: tick: tick takes at most 100000 ticks at a time"},
      {"tick 99999999999999999999\n", "line 1: tick: tick takes an optional count of ticks"},
      {"open " + (dir / "fifo").string() + "\n",
       "line 1: open: cannot read " + (dir / "fifo").string() + ": it is not a regular file"},
      {"open " + (dir / "folder").string() + "\n",
       "line 1: open: cannot read " + (dir / "folder").string() + ": it is a folder"},
  };
  std::string longPath = "new 100 100\npath Long";
  for (int i = 0; i <= 32767; ++i) longPath += " 1 2";
  cases.push_back({longPath + "\n", "line 2: path: a path has at most 32767 anchors"});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script.substr(0, 40));
    Host host;
    host.Attach(QuietMain, "/tmp/Quiet.plugin");
    ASSERT_EQ(host.Startup(), 0);
    std::istringstream in(c.script);
    std::ostringstream out;
    std::string error;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(kerbix_host::RunScript(host, in, out, error));
    // Refused without waiting: a wait for the FIFO's writer would never end, so a minute only fails on
    // such a wait, not on a loaded machine.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(60));
    EXPECT_EQ(error, c.message);
    // Nothing was made but the document the script made itself.
    if (c.script.rfind("new", 0) != 0) {
      EXPECT_TRUE(host.Docs().All().empty());
    }
    for (const _AIDocument* doc : host.Docs().All()) EXPECT_TRUE(doc->layers.front()->group->children.empty());
  }
  EXPECT_TRUE(fs::is_fifo(dir / "fifo"));
  fs::remove_all(dir);
}

TEST(JobScript, TheReportReplacesBytesThatAreNoUTF8) {
  Host host;
  host.Attach(QuietMain, "/tmp/Quiet.plugin");
  ASSERT_EQ(host.Startup(), 0);
  std::istringstream in("new 100 100\nlayer \"Cut \xFF\xC3\"\nartboard 0 100 50 0 \"Board \xE2\x82\"\nreport\n");
  std::ostringstream out;
  std::string error;
  ASSERT_TRUE(kerbix_host::RunScript(host, in, out, error)) << error;
  EXPECT_NE(out.str().find("\"title\": \"Cut \xEF\xBF\xBD\xEF\xBF\xBD\""), std::string::npos) << out.str();
  EXPECT_NE(host.Report().find("Board \xEF\xBF\xBD"), std::string::npos);
  // The model keeps the bytes it was given.
  EXPECT_EQ(host.Docs().Current()->layers.front()->title, "Cut \xFF\xC3");
}

}  // namespace
