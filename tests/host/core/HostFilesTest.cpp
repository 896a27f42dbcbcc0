// Replacing and reading the user's files: nothing in the target's place but a writable regular
// file is replaced, a planted link is never followed, a failed write leaves the old file.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <set>

#include "FileText.h"
#include "ProcessState.h"
#include "kerbix/HostFiles.h"

namespace {

namespace fs = std::filesystem;
using kerbix_host::ReadRegularFile;
using kerbix_host::ReplaceFile;

using fixture::ReadFileText;
using fixture::WriteFileText;

class HostFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("kerbix-files-" + std::to_string(::getpid()));
    fs::create_directories(dir);
  }
  void TearDown() override {
    std::error_code ec;
    fs::permissions(dir, fs::perms::owner_all, ec);
    fs::remove_all(dir);
  }
  // Names in the folder: a failed replace leaves no temporary behind.
  std::set<std::string> Names() const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.insert(entry.path().filename().string());
    return names;
  }
  fs::path dir;
};

TEST_F(HostFiles, ReplacesAFileKeepingItsModeAndNeverFollowsAPlantedLink) {
  const fs::path target = dir / "doc.sdoc";
  const fs::path victim = dir / "victim";
  WriteFileText(target, "old");
  ASSERT_EQ(chmod(target.c_str(), 0640), 0);
  WriteFileText(victim, "precious");
  // Where a writer with a fixed temporary name would have written.
  fs::create_symlink(victim, target.string() + ".saving");
  std::string error;
  ASSERT_TRUE(ReplaceFile(target.string(), "new", &error)) << error;
  EXPECT_EQ(ReadFileText(target), "new");
  EXPECT_EQ(fs::status(target).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(ReadFileText(victim), "precious");
  EXPECT_TRUE(fs::is_symlink(target.string() + ".saving"));
  EXPECT_EQ(Names(), (std::set<std::string>{"doc.sdoc", "doc.sdoc.saving", "victim"}));
  // A new file gets the mode the user's mask allows.
  ASSERT_TRUE(ReplaceFile((dir / "fresh").string(), "x", &error)) << error;
  mode_t mask = umask(0);
  umask(mask);
  EXPECT_EQ(static_cast<mode_t>(fs::status(dir / "fresh").permissions()) & 0777, 0666 & ~mask);
}

TEST_F(HostFiles, TargetsThatAreNoWritableRegularFileAreRefusedAndLeftAsTheyAre) {
  const fs::path other = dir / "other";
  WriteFileText(other, "other");
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> make;
    const char* why;
  } cases[] = {
      {"a symbolic link", [&](const fs::path& p) { fs::create_symlink(other, p); }, "it is not a regular file"},
      {"a FIFO", [](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0644), 0); }, "it is not a regular file"},
      {"a folder", [](const fs::path& p) { fs::create_directory(p); }, "it is not a regular file"},
      {"a read-only file",
       [](const fs::path& p) {
         WriteFileText(p, "kept");
         ASSERT_EQ(chmod(p.c_str(), 0444), 0);
       },
       "the file is read-only"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path target = dir / ("target" + std::to_string(n++));
    c.make(target);
    const auto before = Names();
    const auto type = fs::symlink_status(target).type();
    std::string error;
    EXPECT_FALSE(ReplaceFile(target.string(), "new", &error));
    EXPECT_EQ(error, "cannot write " + target.string() + ": " + c.why);
    EXPECT_EQ(fs::symlink_status(target).type(), type);
    EXPECT_EQ(Names(), before);
  }
  EXPECT_EQ(ReadFileText(other), "other");
  EXPECT_EQ(ReadFileText(dir / "target3"), "kept");
}

TEST_F(HostFiles, AFailedWriteLeavesTheOldFileAndSaysWhy) {
  const fs::path target = dir / "prefs.json";
  const std::string old(1000, 'o');
  WriteFileText(target, old);
  // A file size limit stands in for a full disk: the write fails part way with the system's error.
  kerbix_test::ScopedProcessState keep;
  ASSERT_TRUE(kerbix_test::LimitFileSize(100));
  std::string error;
  EXPECT_FALSE(ReplaceFile(target.string(), std::string(5000, 'n'), &error));
  EXPECT_EQ(error, "cannot write " + target.string() + ": File too large");
  EXPECT_EQ(ReadFileText(target), old);
  EXPECT_EQ(Names(), std::set<std::string>{"prefs.json"});
  // A folder the user may not write into is refused with the system's words too.
  if (geteuid() != 0) {
    ASSERT_EQ(chmod(dir.c_str(), 0500), 0);
    EXPECT_FALSE(ReplaceFile((dir / "new").string(), "x", &error));
    EXPECT_EQ(error, "cannot write " + (dir / "new").string() + ": Permission denied");
  }
}

TEST_F(HostFiles, OnlyRegularFilesAreReadAndAFIFOIsRefusedWithoutWaiting) {
  ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0644), 0);
  fs::create_directory(dir / "folder");
  WriteFileText(dir / "file", std::string(200000, 'x'));
  const auto start = std::chrono::steady_clock::now();
  std::string text, error;
  EXPECT_FALSE(ReadRegularFile((dir / "fifo").string(), text, &error));
  EXPECT_EQ(error, "cannot read " + (dir / "fifo").string() + ": it is not a regular file");
  // A wait for the FIFO's writer would never end: a minute only fails on such a wait, not on a
  // loaded machine.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(60));
  EXPECT_FALSE(ReadRegularFile((dir / "folder").string(), text, &error));
  EXPECT_EQ(error, "cannot read " + (dir / "folder").string() + ": it is a folder");
  EXPECT_FALSE(ReadRegularFile((dir / "missing").string(), text, &error));
  EXPECT_EQ(error, "cannot read " + (dir / "missing").string() + ": No such file or directory");
  ASSERT_TRUE(ReadRegularFile((dir / "file").string(), text, &error)) << error;
  EXPECT_EQ(text, std::string(200000, 'x'));
}

}  // namespace
