// kerbix-host as a user runs it, given what a user's machine may hold in place of a script, a
// bundle file or a preferences file: a folder, a FIFO, a link to a device, a line without end,
// numbers out of range. Each gets a clear answer or works, and nothing waits forever. Every
// hostile file is made by the test in its own folder; the program is stopped by `timeout` so that
// a hang fails the case instead of the suite.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>

#include "TestFiles.h"

namespace fs = std::filesystem;

namespace {

constexpr size_t kLongestLine = 1024 * 1024;

struct Outcome {
  int status = -1;
  std::string output;
};

std::string Quoted(const std::string& text) { return "'" + text + "'"; }

void WriteFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class BadInput : public ::testing::Test {
 protected:
  void SetUp() override {
    root = NewTestFolder("bad-input").string();
    ASSERT_FALSE(root.empty());
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(root, ec);
  }

  // kerbix-host with the bundle and the arguments, its exit status and all it printed.
  // limits: shell commands run before it (`ulimit ...;`).
  Outcome Host(const std::string& bundle, const std::string& arguments, const std::string& limits = "") {
    const std::string command = limits + "timeout -s KILL 60 " + Quoted(std::string(KERBIX_BUILD_DIR) + "/kerbix-host") +
                                " --bundle " + Quoted(bundle) + " --shared-folder " + Quoted(root + "/shared") + " " +
                                arguments + " 2>&1";
    Outcome outcome;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return outcome;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) outcome.output.append(buffer, n);
    int status = pclose(pipe);
    outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return outcome;
  }
  std::string Bundle() const { return std::string(KERBIX_BUILD_DIR) + "/KerbixAI30.plugin"; }

  std::string root;
};

TEST_F(BadInput, ScriptsThatAreNoScriptsAndAnswersOutOfRangeStopWithAMessage) {
  struct Case {
    const char* what;
    std::function<void(const std::string& script)> make;
    int status;
    std::string message;  // in what the program prints
  } cases[] = {
      {"a folder", [](const std::string& p) { fs::create_directory(p); }, 1, ": it is a folder"},
      {"a link to a device without end",
       [](const std::string& p) { fs::create_symlink("/dev/zero", p); }, 1,
       "line 1: the line is longer than 1048576 bytes"},
      {"a line too long after a good one",
       [](const std::string& p) { WriteFile(p, "new 10 10\n" + std::string(kLongestLine + 1, 'x') + "\nclose\n"); }, 1,
       "line 2: the line is longer than 1048576 bytes"},
      {"a comment line as long as a line may be",
       [](const std::string& p) { WriteFile(p, "#" + std::string(kLongestLine - 1, 'x') + "\nnew 10 10\n"); }, 0, ""},
      {"a red above 1", [](const std::string& p) { WriteFile(p, "answer color 2 0 0.5\n"); }, 1,
       "line 1: answer: answer color takes three numbers from 0 to 1"},
      {"a green below 0", [](const std::string& p) { WriteFile(p, "\nanswer color 0 -1 0.5\n"); }, 1,
       "line 2: answer: answer color takes three numbers from 0 to 1"},
      {"a blue just above 1", [](const std::string& p) { WriteFile(p, "answer color 0 0 1.0000001\n"); }, 1,
       "line 1: answer: answer color takes three numbers from 0 to 1"},
      {"the ends of the range", [](const std::string& p) { WriteFile(p, "answer color 0 1 0.5\n"); }, 0, ""},
      // A name cut at a zero byte is another file's: nothing may be written under it.
      {"a quoted path holding a zero byte",
       [](const std::string& p) {
         WriteFile(p, "new 10 10\nsave-as \"" + fs::path(p).parent_path().string() + "/cut" + std::string(1, '\0') +
                          "off.sdoc\"\n");
       },
       1, "line 2: an argument holds a zero byte"},
      {"a word holding a zero byte", [](const std::string& p) { WriteFile(p, std::string("new 10\0 10\n", 11)); }, 1,
       "line 1: an argument holds a zero byte"},
      {"a byte-order mark before the first command",
       [](const std::string& p) { WriteFile(p, "\xEF\xBB\xBFnew 10 10\nclose\n"); }, 0, ""},
      {"a byte-order mark before a bad first command",
       [](const std::string& p) { WriteFile(p, "\xEF\xBB\xBFnwe 10 10\n"); }, 1, "line 1: unknown command 'nwe'"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string script = root + "/script" + std::to_string(++n) + ".job";
    c.make(script);
    Outcome outcome = Host(Bundle(), Quoted(script));
    EXPECT_EQ(outcome.status, c.status) << outcome.output;
    if (!c.message.empty()) {
      EXPECT_NE(outcome.output.find(c.message), std::string::npos) << outcome.output;
    }
    EXPECT_LT(outcome.output.size(), 4096u) << "the message is short, not the line";
    EXPECT_FALSE(fs::exists(root + "/cut")) << "a file named after the part before a zero byte";
  }
}

// A save killed part way (here by the file size limit, at a point the test knows) leaves no hidden
// temporary that stays: none while the new file is unnamed, and the next save in the folder
// removes one a killed writer left. A temporary a live writer holds is left to it.
TEST_F(BadInput, AKilledSaveLeavesNoTemporaryThatLaterSavesKeep) {
  const std::string folder = root + "/work";
  const std::string doc = folder + "/box.sdoc";
  auto temporaries = [&] {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
      const std::string name = entry.path().filename().string();
      if (name.rfind(".kerbix-", 0) == 0) names.insert(name);
    }
    return names;
  };
  auto save = [&](const std::string& script, const std::string& limits) {
    const std::string file = root + "/save.job";
    WriteFile(file, script);
    return Host(Bundle(), Quoted(file), limits);
  };
  std::string large = "new 2000 2000\n";
  for (int i = 0; i < 2000; ++i) large += "rect r" + std::to_string(i) + " 1 1999 1999 1\n";
  large += "save-as \"" + doc + "\"\n";
  int held = -1;
  struct Case {
    const char* what;
    std::function<void()> before;
    std::set<std::string> kept;  // temporaries still there after the later save
  } cases[] = {
      {"killed while the new file is written",
       [&] {
         Outcome killed = save(large, "ulimit -c 0; ulimit -f 64; ");
         EXPECT_NE(killed.status, 0) << killed.output;
         EXPECT_FALSE(fs::exists(doc));
         EXPECT_EQ(temporaries(), std::set<std::string>{".kerbix-notes.txt"});
       },
       {}},
      {"a temporary a killed writer named", [&] { WriteFile(folder + "/.kerbix-Ab3dE9", std::string(5000, 'x')); }, {}},
      {"a temporary a live writer holds",
       [&] {
         WriteFile(folder + "/.kerbix-Live00", "x");
         held = open((folder + "/.kerbix-Live00").c_str(), O_RDONLY);
         ASSERT_EQ(flock(held, LOCK_EX), 0);
       },
       {".kerbix-Live00"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(folder);
    fs::create_directories(folder);
    WriteFile(folder + "/.kerbix-notes.txt", "the user's own");
    c.before();
    Outcome later = save("new 100 100\nrect kept 1 99 99 1\nsave-as \"" + doc + "\"\n", "");
    EXPECT_EQ(later.status, 0) << later.output;
    EXPECT_NE(ReadFile(doc).find("\"kept\""), std::string::npos);
    std::set<std::string> expected = c.kept;
    expected.insert(".kerbix-notes.txt");
    EXPECT_EQ(temporaries(), expected);
    if (held >= 0) close(held);
    held = -1;
  }
}

// The application's largest canvas is 16383 points a side (times the document's scale), centred
// on the page: what reaches beyond it is refused where it is made and where a file brings it.
TEST_F(BadInput, WhatReachesBeyondTheLargestCanvasIsRefusedWhenMadeAndWhenOpened) {
  const std::string base = root + "/base.sdoc";
  WriteFile(root + "/base.job", "new 100 100\nrect r 10 90 90 10\nsave-as \"" + base + "\"\n");
  ASSERT_EQ(Host(Bundle(), Quoted(root + "/base.job")).status, 0);
  const nlohmann::json saved = nlohmann::json::parse(ReadFile(base));
  // A copy of the saved document changed by change, to open.
  auto file = [&](const char* name, const std::function<void(nlohmann::json&)>& change) {
    nlohmann::json doc = saved;
    change(doc);
    const std::string path = root + "/" + name + ".sdoc";
    WriteFile(path, doc.dump());
    return "open \"" + path + "\"\n";
  };
  const std::string canvas = "the largest canvas (16383 points a side)";
  struct Case {
    const char* what;
    std::string script;
    std::string message;  // empty: accepted
  } cases[] = {
      {"a page a point too wide", "new 16384 100\n", "line 1: new: the document is larger than " + canvas},
      {"the largest page, with a path along its edges", "new 16383 16383\nrect r 0 16383 16383 0\n", ""},
      {"an artboard of a thousand million points", "new 100 100\nartboard 0 1000000000 1000000000 0\n",
       "line 2: artboard: the artboard reaches beyond " + canvas},
      {"a path past the canvas's right edge", "new 100 100\npath p 0 0 8242 0\n",
       "line 2: path: the path reaches beyond " + canvas},
      {"a file whose page is too large",
       file("page", [](nlohmann::json& d) { d["page"]["width"] = 20000; }), "the page is larger than " + canvas},
      {"a file whose artboard reaches beyond",
       file("artboard", [](nlohmann::json& d) { d["artboards"][0]["rect"] = {0, 1e9, 1e9, 0}; }),
       "the artboard \"Artboard 1\" reaches beyond " + canvas},
      {"a file whose path reaches beyond",
       file("path", [](nlohmann::json& d) { d["layers"][0]["art"][0]["segments"][0][2] = -1e12; }),
       "a path reaches beyond " + canvas},
      {"a file of a large canvas (scale 10) as large as its canvas allows",
       file("scaled",
            [](nlohmann::json& d) {
              d["scale"] = 10;
              d["page"]["width"] = 163830;
              d["artboards"][0]["rect"] = {0, 100, 163830, 0};
            }),
       ""},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string script = root + "/canvas" + std::to_string(++n) + ".job";
    WriteFile(script, c.script);
    Outcome outcome = Host(Bundle(), Quoted(script));
    EXPECT_EQ(outcome.status, c.message.empty() ? 0 : 1) << outcome.output;
    if (!c.message.empty()) {
      EXPECT_NE(outcome.output.find(c.message), std::string::npos) << outcome.output;
    }
  }
}

// A bundle whose localisation, picture index or legal notices are a FIFO, a link to a device or a
// folder works as one without that file.
TEST_F(BadInput, BundleFilesThatAreNoFilesAreLeftAside) {
  struct Case {
    const char* what;
    const char* file;  // in Contents/Resources
    std::function<void(const std::string&)> make;
  } cases[] = {
      {"vo.asc as a FIFO", "vo.asc", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }},
      {"vo.asc linked to a device", "vo.asc", [](const std::string& p) { fs::create_symlink("/dev/zero", p); }},
      {"the picture index as a FIFO", "txt/IDToFile.txt",
       [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }},
      {"the picture index linked to a device", "txt/IDToFile.txt",
       [](const std::string& p) { fs::create_symlink("/dev/zero", p); }},
      {"the picture index as a folder", "txt/IDToFile.txt", [](const std::string& p) { fs::create_directory(p); }},
      {"the legal notices as a FIFO", "LegalNotices.html",
       [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string bundle = root + "/bundle" + std::to_string(++n) + "/KerbixAI30.plugin";
    fs::create_directories(fs::path(bundle).parent_path());
    fs::copy(Bundle(), bundle, fs::copy_options::recursive);
    const std::string file = bundle + "/Contents/Resources/" + c.file;
    fs::remove(file);
    c.make(file);
    // The palettes are made and drawn, so the pictures and texts are asked for.
    const std::string script = root + "/panels" + std::to_string(n) + ".job";
    WriteFile(script,
              "panel \"Create Line Type Layers\" show\nmenu \"Kerbix Preferences...\"\nui-press front Cancel\n"
              "menu \"Legal Notices...\"\nui-press front OK\n");
    Outcome outcome = Host(bundle, "--report " + Quoted(script));
    EXPECT_EQ(outcome.status, 0) << outcome.output;
    EXPECT_NE(outcome.output.find("\"startup\": 0,"), std::string::npos) << outcome.output.substr(0, 2000);
    EXPECT_NE(outcome.output.find("\"violations\": 0"), std::string::npos);
  }
}

// Preference numbers come back as they were written, or the file is refused and left as it is.
TEST_F(BadInput, PreferenceIntegersBeyondSixtyFourBitsAreRefusedNotRounded) {
  struct Case {
    const char* what;
    std::string text;
    std::string refusal;  // empty: accepted
  } cases[] = {
      {"above the unsigned range", "{\"Kerbix\": {\"Huge\": 123456789012345678901234567890}}\n",
       "an integer beyond 64 bits cannot be kept as written: \"Kerbix\" / \"Huge\": 123456789012345678901234567890"},
      {"below the signed range", "{\"Kerbix\": {\"Low\": -9223372036854775809}}\n",
       "an integer beyond 64 bits cannot be kept as written: \"Kerbix\" / \"Low\": -9223372036854775809"},
      {"deep in a section of another's", "{\"Other\": {\"list\": [1, {\"n\": 18446744073709551616}]}}\n",
       "18446744073709551616"},
      {"the ends of the 64-bit range",
       "{\"Kerbix\": {\"Max\": 18446744073709551615, \"Min\": -9223372036854775808, \"Real\": 1e30}}\n", ""},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string prefs = root + "/prefs" + std::to_string(++n) + ".json";
    WriteFile(prefs, c.text);
    Outcome outcome = Host(Bundle(), "--prefs " + Quoted(prefs));
    if (!c.refusal.empty()) {
      EXPECT_EQ(outcome.status, 1) << outcome.output;
      EXPECT_NE(outcome.output.find(c.refusal), std::string::npos) << outcome.output;
      EXPECT_EQ(ReadFile(prefs), c.text);
      continue;
    }
    EXPECT_EQ(outcome.status, 0) << outcome.output;
    nlohmann::json after = nlohmann::json::parse(ReadFile(prefs));
    EXPECT_EQ(after["Kerbix"]["Max"].get<uint64_t>(), 18446744073709551615ull);
    EXPECT_EQ(after["Kerbix"]["Min"].get<int64_t>(), INT64_MIN);
    EXPECT_EQ(after["Kerbix"]["Real"].get<double>(), 1e30);
  }
}

}  // namespace
