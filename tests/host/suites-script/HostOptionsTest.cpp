// kerbix-host's command line read through its option rows: what each option sets, the usage told
// on a command line the program does not take, and the README's block printed from the rows.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "HostSettings.h"
#include "kerbix/Host.h"
#include "kerbix/HostConfiguration.h"
#include "kerbix/HostOptions.h"

namespace {

using kerbix_host::Host;
using kerbix_host::HostRun;

// The usage as the program has always told it, with the form that prints the options block.
const char* const kUsage =
    "usage: kerbix-host --bundle PATH [--option-key] [--without-suite NAME] [--prefs FILE]\n"
    "                   [--shared-folder DIR] [--host-bundles DIR] [--modal-wait SECONDS] [--report]\n"
    "                   [SCRIPT]\n"
    "       kerbix-host --commands\n"
    "       kerbix-host --options\n";

struct OptionsRead {
  bool ok = false;
  std::string told;
};

OptionsRead ReadOptions(Host& host, HostRun& run, std::vector<const char*> words) {
  words.insert(words.begin(), "kerbix-host");
  std::ostringstream err;
  OptionsRead read;
  read.ok = kerbix_host::ReadHostOptions(static_cast<int>(words.size()), words.data(), host.Configure(), run, err);
  read.told = err.str();
  return read;
}

// The folder of the host's bundles is a setting of the process: the test puts it back.
struct KeptSetting {
  explicit KeptSetting(const char* name) : name(name) {
    if (const char* value = std::getenv(name)) before = value;
  }
  ~KeptSetting() {
    if (before) setenv(name, before->c_str(), 1);
    else unsetenv(name);
  }
  const char* name;
  std::optional<std::string> before;
};

TEST(HostOptions, EachOptionSetsTheConfigurationOrTheRun) {
  KeptSetting bundles(kerbix_sdk::kHostBundlesSetting);
  Host host;
  HostRun run;
  const std::string shared = std::string(KERBIX_BUILD_DIR) + "/host-options-shared";
  ASSERT_TRUE(ReadOptions(host, run,
                          {"--option-key", "--without-suite", "AI Folders Suite", "--bundle", "/b/K.plugin",
                           "--prefs", "/p/prefs.json", "--shared-folder", shared.c_str(), "--host-bundles",
                           "/h/bundles", "--without-suite", "AI Menu Suite", "--modal-wait", "0.3", "--report",
                           "job.job"})
                  .ok);
  const kerbix_host::HostSetup& setup = host.Setup();
  EXPECT_TRUE(setup.optionKey);
  EXPECT_EQ(setup.withoutSuites, (std::set<std::string>{"AI Folders Suite", "AI Menu Suite"}));
  EXPECT_EQ(setup.sharedFolder, shared);
  EXPECT_EQ(setup.hostBundlesFolder, "/h/bundles");
  EXPECT_EQ(setup.modalWait, std::chrono::milliseconds(300));
  EXPECT_EQ(run.bundle, "/b/K.plugin");
  EXPECT_EQ(run.preferencesFile, "/p/prefs.json");  // read later, once the fonts are set
  EXPECT_TRUE(setup.preferencesFile.empty());
  EXPECT_TRUE(run.report);
  EXPECT_EQ(run.script, "job.job");
  EXPECT_EQ(run.mode, HostRun::Mode::kRun);
}

TEST(HostOptions, TheModalWaitIsThirtySecondsUnlessGiven) {
  Host host;
  HostRun run;
  ASSERT_TRUE(ReadOptions(host, run, {"--bundle", "K.plugin"}).ok);
  EXPECT_EQ(host.Setup().modalWait, std::chrono::seconds(30));
  ASSERT_TRUE(ReadOptions(host, run, {"--modal-wait", "86400"}).ok);
  EXPECT_EQ(host.Setup().modalWait, std::chrono::hours(24));
}

// A command line the program does not take gets the usage, after the unknown word if there is one,
// and leaves the wait as it was.
TEST(HostOptions, ACommandLineTheProgramDoesNotTakeGetsTheUsage) {
  const struct Case {
    std::vector<const char*> words;
    std::string told;
  } cases[] = {
      {{"--bundle", "K.plugin", "--frob"}, std::string("kerbix-host: unknown option --frob\n") + kUsage},
      {{"--bundle", "K.plugin", "-"}, std::string("kerbix-host: unknown option -\n") + kUsage},
      {{"--frob", "--commands"}, std::string("kerbix-host: unknown option --frob\n") + kUsage},
      {{"job.job"}, kUsage},
      {{"--bundle", ""}, kUsage},
      {{"--bundle", "K.plugin", "one.job", "two.job"}, kUsage},
      {{"--bundle"}, kUsage},
      {{"--bundle", "K.plugin", "--prefs"}, kUsage},
      {{"--bundle", "K.plugin", "--modal-wait"}, kUsage},
      {{"--bundle", "K.plugin", "--modal-wait", "0"}, kUsage},
      {{"--bundle", "K.plugin", "--modal-wait", "-1"}, kUsage},
      {{"--bundle", "K.plugin", "--modal-wait", "86400.5"}, kUsage},
      {{"--bundle", "K.plugin", "--modal-wait", "2s"}, kUsage},
      {{"--bundle", "K.plugin", "--modal-wait", ""}, kUsage},
      {{"--bundle", "K.plugin", "--modal-wait", "nan"}, kUsage},
  };
  for (const Case& c : cases) {
    std::string line;
    for (const char* word : c.words) line += std::string(" '") + word + "'";
    SCOPED_TRACE(line);
    Host host;
    HostRun run;
    OptionsRead read = ReadOptions(host, run, c.words);
    EXPECT_FALSE(read.ok);
    EXPECT_EQ(read.told, c.told);
    EXPECT_EQ(host.Setup().modalWait, std::chrono::seconds(30));
  }
}

// A mode ends the command line: what follows it is not read, and it needs no bundle.
TEST(HostOptions, AModeEndsTheCommandLine) {
  for (const auto& [word, mode] : {std::pair{"--commands", HostRun::Mode::kPrintCommands},
                                   std::pair{"--options", HostRun::Mode::kPrintOptions}}) {
    Host host;
    HostRun run;
    OptionsRead read = ReadOptions(host, run, {word, "--frob", "--modal-wait", "0.5"});
    EXPECT_TRUE(read.ok) << word;
    EXPECT_EQ(read.told, "");
    EXPECT_EQ(run.mode, mode);
    EXPECT_EQ(host.Setup().modalWait, std::chrono::seconds(30));
  }
}

// README.md's kerbix-host section opens with the block the rows print (kerbix-host --options): the
// forms, then the table of options up to its last row.
TEST(HostOptions, TheReadmeShowsTheBlockOfTheRows) {
  EXPECT_EQ(kerbix_host::HostUsage(), kUsage);
  std::ifstream readme(KERBIX_SOURCE_DIR "/README.md");
  ASSERT_TRUE(readme);
  std::string line, block;
  bool inSection = false, inTable = false;
  while (std::getline(readme, line)) {
    if (line == "## kerbix-host") {
      inSection = true;
      std::getline(readme, line);  // the blank line under the heading
      continue;
    }
    if (!inSection) continue;
    if (line.rfind("| option |", 0) == 0) inTable = true;
    if (inTable && line.rfind("|", 0) != 0) break;
    block += line + "\n";
  }
  EXPECT_EQ(block, kerbix_host::HostOptionsBlock());
  // Every option of the program is a row there.
  for (const char* name : {"--bundle", "--option-key", "--without-suite", "--prefs", "--shared-folder",
                           "--host-bundles", "--modal-wait", "--report", "--commands", "--options"})
    EXPECT_NE(block.find(std::string("| `") + name), std::string::npos) << name;
}

}  // namespace
