// kerbix-host as a user runs it, given what a user's machine may hold in place of a script, a
// bundle file or a preferences file: a folder, a FIFO, a link to a device, a line without end,
// numbers out of range. Each gets a clear answer or works, and nothing waits forever. Every
// hostile file is made by the test in its own folder; the program is stopped by `timeout` so that
// a hang fails the case instead of the suite.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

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
    char pattern[] = "/tmp/kerbix-bad-input-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root = pattern;
    fs::create_directories(root + "/shared");
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(root, ec);
  }

  // kerbix-host with the bundle and the arguments, its exit status and all it printed.
  Outcome Host(const std::string& bundle, const std::string& arguments) {
    const std::string command = "timeout -s KILL 60 " + Quoted(std::string(KERBIX_BUILD_DIR) + "/kerbix-host") +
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
