// kerbix-host with the real bundle as people who share a folder, and a machine with limits, run
// it: two saves into one folder whose file system makes no unnamed files, another run taking the
// export's temporary folder name at the moment this run makes it, and the program under an
// address-space limit of 4 GB. The neighbour's step comes at the very moment of each race, played by the
// test's preloaded library (NeighbourShim.c), so that each case shows the race every time;
// `timeout` stops the program, so that a hang fails the case.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "TestFiles.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

void WriteFile(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

std::string Word(const fs::path& path) { return "\"" + path.string() + "\""; }

struct Outcome {
  bool signalled = false;
  int status = -1;
  std::string output;  // standard output and error
  json report;         // null when none was printed
};

// The shell command in a child of its own, under an address-space limit of limitBytes when given.
Outcome Shell(const std::string& command, rlim_t limitBytes = 0) {
  Outcome outcome;
  int pipes[2];
  if (pipe(pipes) != 0) return outcome;
  const pid_t child = fork();
  if (child == 0) {
    dup2(pipes[1], 1);
    dup2(pipes[1], 2);
    close(pipes[0]);
    close(pipes[1]);
    if (limitBytes) {
      struct rlimit limit = {limitBytes, limitBytes};
      if (setrlimit(RLIMIT_AS, &limit) != 0) _exit(120);
    }
    execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  close(pipes[1]);
  char buffer[4096];
  ssize_t n;
  while ((n = read(pipes[0], buffer, sizeof buffer)) > 0) outcome.output.append(buffer, static_cast<size_t>(n));
  close(pipes[0]);
  int status = 0;
  waitpid(child, &status, 0);
  outcome.signalled = WIFSIGNALED(status);
  outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  const size_t start = outcome.output.find("{\n");
  if (start != std::string::npos) outcome.report = json::parse(outcome.output.substr(start), nullptr, false);
  return outcome;
}

class SharedFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    root = NewTestFolder("shared-folder");
    ASSERT_FALSE(root.empty());
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(root, ec);
  }

  // The command line of kerbix-host with the bundle playing the script, written to a file of its
  // own; environment: assignments put before it.
  std::string HostCommand(const std::string& script, const std::string& environment = "", bool report = true) {
    const fs::path file = root / ("script" + std::to_string(++scripts) + ".job");
    WriteFile(file, script);
    const fs::path build(KERBIX_BUILD_DIR);
    return environment + " timeout -s KILL 120 " + Quoted(build / "kerbix-host") + " --bundle " +
           Quoted(build / "KerbixAI30.plugin") + " --shared-folder " + Quoted(root / "shared") +
           (report ? " --report " : " ") + Quoted(file);
  }
  // The sanitizers' runtime, where the build has one, is content to come after the library.
  static std::string Preloaded(const std::string& variables) {
    return variables + " ASAN_OPTIONS=\"${ASAN_OPTIONS}:verify_asan_link_order=0\" LD_PRELOAD=" +
           Quoted(fs::path(KERBIX_NEIGHBOUR_SHIM));
  }

  static std::vector<std::string> Temporaries(const fs::path& folder) {
    std::vector<std::string> names;
    for (const std::string& name : Entries(folder))
      if (name.rfind(".kerbix-", 0) == 0) names.push_back(name);
    return names;
  }
  static std::vector<std::string> Messages(const json& report) {
    std::vector<std::string> texts;
    for (const auto& alert : report["alerts"])
      if (alert["kind"] == "message" || alert["kind"] == "error") texts.push_back(alert["text"]);
    return texts;
  }

  fs::path root;
  int scripts = 0;
};

// Where the file system makes no unnamed files, a save's new file has its hidden name from the
// start. Another writer's save into the folder, at the moment before this one locks its new file,
// clears what it takes for temporaries left by killed writers: this save still succeeds, and so
// does the other.
TEST_F(SharedFolder, TwoSavesIntoOneFolderWithoutUnnamedFilesBothSucceed) {
  const fs::path folder = root / "work";
  fs::create_directories(folder);
  const fs::path theirs = root / "theirs.out";
  WriteFile(root / "neighbour.sh",
            HostCommand("new 100 100\nrect Theirs 1 99 99 1\nsave-as " + Word(folder / "theirs.sdoc") + "\n", "",
                        false) +
                " >" + Quoted(theirs) + " 2>&1; echo \"exit $?\" >>" + Quoted(theirs) + "\n");
  fs::permissions(root / "neighbour.sh", fs::perms::owner_exec, fs::perm_options::add);
  const Outcome mine =
      Shell(HostCommand("new 100 100\nrect Mine 1 99 99 1\nsave-as " + Word(folder / "mine.sdoc") + "\n",
                        Preloaded("KERBIX_NEIGHBOUR_NO_TMPFILE=1 KERBIX_NEIGHBOUR_SAVE=" +
                                  Quoted(root / "neighbour.sh")),
                        false));
  EXPECT_EQ(mine.status, 0) << mine.output;
  EXPECT_EQ(mine.output.find("cannot write"), std::string::npos) << mine.output;
  // The other save ran, in the gap, and succeeded too.
  const std::string said = ReadFile(theirs);
  EXPECT_NE(said.find("exit 0"), std::string::npos) << said;
  EXPECT_NE(ReadFile(folder / "mine.sdoc").find("\"Mine\""), std::string::npos);
  EXPECT_NE(ReadFile(folder / "theirs.sdoc").find("\"Theirs\""), std::string::npos);
  EXPECT_EQ(Temporaries(folder), std::vector<std::string>{});
}

// Another run makes "KerbixTemp1" beside the document between this run's choice of a name and the
// making of its folder: this run takes the next name, as for a name already there, and leaves the
// other run's folder alone.
TEST_F(SharedFolder, AnotherRunsTemporaryFolderMadeMeanwhileMeansTheNextNumber) {
  const fs::path doc = root / "doc", print = root / "print", cut = root / "cut";
  for (const fs::path& f : {doc, print, cut}) fs::create_directories(f);
  const std::string palette = "\"Export Production Files\"";
  const Outcome run = Shell(HostCommand(
      "new 300 200\nrect Frame 10 190 290 10\nsave-as " + Word(doc / "Job.sdoc") + "\npanel " + palette +
          " show\nanswer folder " + Word(print) + "\nui-press " + palette + " picture-button#1\nanswer folder " +
          Word(cut) + "\nui-press " + palette + " picture-button#2\nui-press " + palette +
          " Export#1\nanswer preset \"[High Quality Print]\"\ntick\ntick\n",
      Preloaded("KERBIX_NEIGHBOUR_TAKES=KerbixTemp1")));
  ASSERT_TRUE(run.report.is_object()) << run.output;
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(Messages(run.report), std::vector<std::string>{});
  std::string copy;
  for (const auto& entry : run.report["actions"])
    if (entry["action"] == "adobe_saveDocumentAs") copy = entry["parameters"]["name"];
  EXPECT_EQ(copy, (doc / "KerbixTemp2" / "Job").string());
  EXPECT_EQ(Entries(print), std::vector<std::string>{"Job-PRINT.pdf"});
  // The other run's folder is there, as it made it.
  EXPECT_EQ(Entries(doc), (std::vector<std::string>{"Job.sdoc", "KerbixTemp1"}));
  EXPECT_TRUE(fs::is_directory(doc / "KerbixTemp1"));
  EXPECT_EQ(Entries(doc / "KerbixTemp1"), std::vector<std::string>{});
  EXPECT_EQ(run.report["violations"], 0);
}

// Batch systems, containers and shared machines limit a program's address space. kerbix-host
// keeps address space as it makes records, so under 4 GB the demo's whole job runs, and so does
// the printing of the command table. (Memory that runs out mid-script: tests/host/JobScriptTest.)
TEST_F(SharedFolder, TheProgramRunsUnderAnAddressSpaceLimitOf4GB) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer keeps terabytes of address space for itself";
#endif
  constexpr rlim_t kLimit = rlim_t{4000000} * 1024;  // ulimit -v 4000000
  const fs::path work = root / "demo";
  for (const char* folder : {"screens", "print", "cut"}) fs::create_directories(work / folder);
  fs::copy_file(fs::path(KERBIX_SOURCE_DIR) / "examples/box/box.sdoc", work / "box.sdoc");
  const Outcome demo = Shell(
      "cd " + Quoted(work) + " && " + HostCommand(ReadFile(fs::path(KERBIX_SOURCE_DIR) / "examples/box.job")), kLimit);
  EXPECT_EQ(demo.status, 0) << demo.output;
  ASSERT_TRUE(demo.report.is_object()) << demo.output;
  EXPECT_EQ(demo.report["violations"], 0);
  EXPECT_EQ(Entries(work / "print").size(), 1u);
  EXPECT_EQ(Entries(work / "cut").size(), 2u);
  const Outcome commands = Shell(Quoted(fs::path(KERBIX_BUILD_DIR) / "kerbix-host") + " --commands", kLimit);
  EXPECT_EQ(commands.status, 0) << commands.output;
  EXPECT_NE(commands.output.find("| `new W H` |"), std::string::npos) << commands.output;
}

}  // namespace
