/*
 * Checks file references against a real folder tree: a path becomes an FSRef, the FSRef goes
 * through the call under test, and the result is compared as a path, as another reference or as an
 * error code. SetUp builds the tree afresh and TearDown removes it. The working folder and
 * environment variables belong to the whole process, so the fixture holds a state guard for them.
 * Success has two conventions here: calls that return a status give 0, while those that write a
 * path or find a folder give true or 1.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "FSUtils.h"
#include "FileReferences.h"
#include "FileSystemUtils.h"
#include "ProcessState.h"

namespace fs = std::filesystem;

namespace {

// A fresh folder with a sub-folder and a file: <root>/sub/file.txt.
class FileReferenceTest : public ::testing::Test {
 protected:
  kerbix_test::ScopedProcessState process_;  // the tests change the working folder and the folder settings
  void SetUp() override {
    // mkdtemp replaces the six X's in place, so this has to be a writable array and not a pointer
    // to a literal.
    char pattern[] = "/tmp/kerbix-fsref-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    // /tmp may itself be a symbolic link. The tests compare whole path strings with what a
    // reference gives back, so the root is kept in its resolved form.
    root_ = fs::canonical(pattern).string();
    fs::create_directory(root_ + "/sub");
    Write(root_ + "/sub/file.txt", "contents");
  }
  void TearDown() override {
    // A test may have made the root its working folder, so step out before removing it.
    // ADD_FAILURE records a problem without returning, which lets the removal still run.
    if (chdir("/") != 0) ADD_FAILURE() << "chdir";
    fs::remove_all(root_);
  }
  // The stream is a temporary, so the file is flushed and closed when the statement ends and the
  // next call can read it. An existing file is replaced; the parent folder must exist.
  static void Write(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
  static std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // The HFS-style form of a path below the root folder of the one volume.
  static std::string Hfs(const std::string& posix) {
    // The leading "/" of an absolute path becomes the ":" after the volume name: "/a/b" gives the
    // name followed by ":a:b". A ":" inside a file name is not turned into "/", so a test with
    // such a name has to append that part by hand.
    std::string hfs = platform::kRootVolumeName;
    for (char c : posix) hfs += c == '/' ? ':' : c;
    return hfs;
  }
  std::string root_;
};

TEST_F(FileReferenceTest, PosixRoundTrip) {
  FSRef ref;
  std::string path = root_ + "/sub/file.txt";
  ASSERT_EQ(FSUtils_FSRefFromPosixSpec(path.c_str(), &ref), 0);
  char buffer[4096];
  ASSERT_TRUE(FSUtils_FullPosixSpecFromFSRef(&ref, buffer, sizeof buffer));
  EXPECT_EQ(std::string(buffer), path);
  // A relative path and one through ".." name the same item.
  ASSERT_EQ(chdir(root_.c_str()), 0);
  FSRef relative;
  // Resolved from the working folder set just above; "sub/.." cancels out and leaves the same
  // file.
  ASSERT_EQ(FSUtils_FSRefFromPosixSpec("sub/../sub/file.txt", &relative), 0);
  EXPECT_TRUE(platform::SameFileRef(&ref, &relative));
}

TEST_F(FileReferenceTest, MissingPathsAndNullArguments) {
  FSRef ref;
  EXPECT_EQ(FSUtils_FSRefFromPosixSpec((root_ + "/nothing").c_str(), &ref), -43);
  // The two codes tell the cases apart: -43 when the last component does not exist, this one when
  // the path goes on below something that is a file.
  EXPECT_EQ(FSUtils_FSRefFromPosixSpec((root_ + "/sub/file.txt/deeper").c_str(), &ref), kDirNotFoundErr);
  EXPECT_EQ(FSUtils_FSRefFromPosixSpec(nullptr, &ref), -43);
  EXPECT_EQ(FSUtils_FSRefFromPosixSpec(root_.c_str(), nullptr), -43);
  ASSERT_EQ(FSUtils_FSRefFromPosixSpec(root_.c_str(), &ref), 0);
  // The "x" is a marker. Size 0 must leave it alone, while a path that does not fit must replace
  // it with a zero, so the caller sees an empty string and not a partial path. The root's pattern
  // alone has 24 characters, far more than 8 bytes hold.
  char buffer[8] = "x";
  EXPECT_FALSE(FSUtils_FullPosixSpecFromFSRef(&ref, nullptr, 8));
  EXPECT_FALSE(FSUtils_FullPosixSpecFromFSRef(&ref, buffer, 0));
  EXPECT_EQ(buffer[0], 'x') << "nothing written for size 0";
  EXPECT_FALSE(FSUtils_FullPosixSpecFromFSRef(&ref, buffer, sizeof buffer)) << "path too long";
  EXPECT_EQ(buffer[0], '\0');
}

TEST_F(FileReferenceTest, ReferenceGoesStaleWhenItsItemIsGone) {
  std::string path = root_ + "/sub/file.txt";
  FSRef ref;
  ASSERT_EQ(FSUtils_FSRefFromPosixSpec(path.c_str(), &ref), 0);
  // Renaming keeps the first file alive, so the file written next cannot receive its inode number.
  // The old path then exists again but names a different item, and the reference must refuse it
  // instead of returning the path of the newcomer.
  fs::rename(path, root_ + "/moved.txt");
  Write(path, "another file at the same place");
  char buffer[4096];
  EXPECT_FALSE(FSUtils_FullPosixSpecFromFSRef(&ref, buffer, sizeof buffer));
  FSRef garbage;
  // Bytes that no call produced must be recognised as no reference at all, with a code of their
  // own.
  std::memset(&garbage, 0x5A, sizeof garbage);
  EXPECT_EQ(platform::FileRefPath(&garbage, buffer, sizeof buffer), kBadFSRefErr);
}

TEST_F(FileReferenceTest, HfsPathRoundTrip) {
  FSRef ref;
  ASSERT_EQ(FSUtils_FSRefFromPosixSpec((root_ + "/sub/file.txt").c_str(), &ref), 0);
  char hfs[1024];
  ASSERT_EQ(FSUtils_FullCSpecFromFSRef(&ref, hfs, sizeof hfs, true), 1);
  EXPECT_EQ(std::string(hfs), Hfs(root_ + "/sub/file.txt"));
  // With false as the last argument the name is left off, which for a file gives the folder that
  // holds it.
  ASSERT_EQ(FSUtils_FullCSpecFromFSRef(&ref, hfs, sizeof hfs, false), 1);
  EXPECT_EQ(std::string(hfs), Hfs(root_ + "/sub"));

  FSRef back;
  ASSERT_EQ(FSUtils_FSRefFromFullCSpec(Hfs(root_ + "/sub/file.txt").c_str(), &back), 0);
  EXPECT_TRUE(platform::SameFileRef(&ref, &back));
  // The volume's name is compared without regard to case; a closing ":" names the folder.
  std::string lower = Hfs(root_ + "/sub:");
  // Lowers just the volume's name. The rest of the path keeps its case, because file names on disk
  // may be case-sensitive.
  for (size_t i = 0; i < std::strlen(platform::kRootVolumeName); ++i) lower[i] = static_cast<char>(std::tolower(lower[i]));
  ASSERT_EQ(FSUtils_FSRefFromFullCSpec(lower.c_str(), &back), 0);
  FSRef sub;
  ASSERT_EQ(FSUtils_FSRefFromPosixSpec((root_ + "/sub").c_str(), &sub), 0);
  EXPECT_TRUE(platform::SameFileRef(&sub, &back));

  unsigned char pascal[256];
  ASSERT_EQ(FSUtils_FullSpecFromFSRef(&ref, pascal, true), 1);
  // A Pascal string has its length in byte 0 and its text from byte 1, with no closing zero, so
  // the length is passed explicitly. One length byte and at most 255 characters make the 256 bytes
  // of the buffer.
  EXPECT_EQ(std::string(reinterpret_cast<char*>(pascal + 1), pascal[0]), Hfs(root_ + "/sub/file.txt"));
  ASSERT_EQ(FSUtils_FSRefFromFullSpec(pascal, &back), 0);
  EXPECT_TRUE(platform::SameFileRef(&ref, &back));
}

TEST_F(FileReferenceTest, HfsPathRelativeToTheWorkingFolder) {
  ASSERT_EQ(chdir(root_.c_str()), 0);
  FSRef ref, expected;
  ASSERT_EQ(FSUtils_FSRefFromPosixSpec((root_ + "/sub/file.txt").c_str(), &expected), 0);
  ASSERT_EQ(FSUtils_FSRefFromFullCSpec(":sub:file.txt", &ref), 0);
  EXPECT_TRUE(platform::SameFileRef(&ref, &expected));
  // Without a leading ":" the first part could be a volume's name. No volume is called "sub", so
  // the path is taken from the working folder and reaches the same file.
  ASSERT_EQ(FSUtils_FSRefFromFullCSpec("sub:file.txt", &ref), 0);
  EXPECT_TRUE(platform::SameFileRef(&ref, &expected));
  EXPECT_EQ(FSUtils_FSRefFromFullCSpec("sub:none.txt", &ref), -43);
}

TEST_F(FileReferenceTest, NoNameClimbsOutOfItsFolder) {
  FSRef sub, child;
  ASSERT_EQ(FSUtils_FSRefFromPosixSpec((root_ + "/sub").c_str(), &sub), 0);
  auto name = [](const char16_t* text) { return std::u16string(text); };
  struct Case {
    std::u16string name;
    OSStatus expected;
  };
  // "../sub" expects -43 and not kBadNameErr: its "/" stands for ":", so the lookup is for an item
  // called "..:sub", which does not exist. Had it been followed as a path it would have found the
  // folder and returned 0. The last case shows that an ordinary name works.
  const Case cases[] = {
      {name(u".."), kBadNameErr}, {name(u"."), kBadNameErr},  {name(u""), kBadNameErr},
      {name(u"a:b"), kBadNameErr}, {name(u"../sub"), -43},    {name(u"file.txt"), 0},
  };
  for (const Case& c : cases) {
    // The name goes in as UTF-16 units with a separate length, so the empty name is simply length
    // 0.
    EXPECT_EQ(platform::ChildFileRef(&sub, reinterpret_cast<const UniChar*>(c.name.data()), c.name.size(), &child),
              c.expected);
  }
  // A "/" in a name stands for ":" on disk, never for a folder step.
  FSRef root;
  ASSERT_EQ(FSUtils_FSRefFromPosixSpec(root_.c_str(), &root), 0);
  std::u16string slashed = u"sub/file.txt";
  // <root>/sub/file.txt does exist, so -43 proves that the name was not split at its "/".
  EXPECT_EQ(platform::ChildFileRef(&root, reinterpret_cast<const UniChar*>(slashed.data()), slashed.size(), &child), -43);
  Write(root_ + "/x:y", "colon");
  std::u16string colon = u"x/y";
  ASSERT_EQ(platform::ChildFileRef(&root, reinterpret_cast<const UniChar*>(colon.data()), colon.size(), &child), 0);
  char path[4096];
  ASSERT_TRUE(FSUtils_FullPosixSpecFromFSRef(&child, path, sizeof path));
  EXPECT_EQ(std::string(path), root_ + "/x:y");
  char hfs[1024];
  ASSERT_EQ(FSUtils_FullCSpecFromFSRef(&child, hfs, sizeof hfs, true), 1);
  // The ":" on disk appears as "/" here, since ":" separates components in this form. The
  // conversion back below has to undo the exchange to find the same file.
  EXPECT_EQ(std::string(hfs), Hfs(root_) + ":x/y");
  FSRef back;
  ASSERT_EQ(FSUtils_FSRefFromFullCSpec(hfs, &back), 0);
  EXPECT_TRUE(platform::SameFileRef(&child, &back));

  // In the HFS form ".." and an empty component are no way up either (relative paths, so that
  // the retry behind the working folder meets them too).
  ASSERT_EQ(chdir(root_.c_str()), 0);
  // Read as a step up, both this path and the next would lead to the existing sub/file.txt and
  // return 0. The bad-name code shows they are refused for their form and not for lack of a file.
  EXPECT_EQ(FSUtils_FSRefFromFullCSpec(":sub:..:sub:file.txt", &back), kBadNameErr);
  EXPECT_EQ(FSUtils_FSRefFromFullCSpec(":sub::sub:file.txt", &back), kBadNameErr);
  EXPECT_EQ(FSUtils_FSRefFromFullCSpec("Nowhere:tmp", &back), -43);
}

TEST_F(FileReferenceTest, HfsPathIsCutAtAWholeCharacter) {
  fs::create_directory(root_ + "/\xC3\xA9t\xC3\xA9");
  FSRef ref;
  ASSERT_EQ(FSUtils_FSRefFromPosixSpec((root_ + "/\xC3\xA9t\xC3\xA9").c_str(), &ref), 0);
  std::string full = Hfs(root_) + ":\xC3\xA9t\xC3\xA9";
  char cut[64];
  size_t size = full.size();  // room for all but the last byte: the last character goes whole
  ASSERT_LT(size, sizeof cut);
  // A buffer of n bytes for a text of n bytes has room for n - 1 and the zero. The final é takes
  // two bytes in UTF-8, so keeping n - 1 would leave half of it; n - 2 remain. The call still
  // returns 1, so a cut is not reported as a failure.
  ASSERT_EQ(FSUtils_FullCSpecFromFSRef(&ref, cut, size, true), 1);
  EXPECT_EQ(std::string(cut), full.substr(0, full.size() - 2));
  unsigned char pascal[256];
  // Two levels are used because file systems commonly limit a single name to 255 bytes. Together,
  // 200 and 100 characters push the path past the 255 that a Pascal string can hold; being plain
  // ASCII, it is cut at exactly 255.
  std::string deep = root_ + "/" + std::string(200, 'd');
  fs::create_directories(deep + "/" + std::string(100, 'e'));
  ASSERT_EQ(FSUtils_FSRefFromPosixSpec((deep + "/" + std::string(100, 'e')).c_str(), &ref), 0);
  ASSERT_EQ(FSUtils_FullSpecFromFSRef(&ref, pascal, true), 1);
  EXPECT_EQ(pascal[0], 255);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(pascal + 1), 255), (Hfs(deep) + ":" + std::string(100, 'e')).substr(0, 255));
}

TEST_F(FileReferenceTest, FolderOfAReference) {
  FSRef file, sub, folder;
  ASSERT_EQ(FSUtils_FSRefFromPosixSpec((root_ + "/sub/file.txt").c_str(), &file), 0);
  ASSERT_EQ(FSUtils_FSRefFromPosixSpec((root_ + "/sub").c_str(), &sub), 0);
  ASSERT_EQ(FSUtils_GetFSRefForDirectory(&file, &folder), 1);
  EXPECT_TRUE(platform::SameFileRef(&folder, &sub));
  // A folder's reference gives the folder itself, not its parent.
  ASSERT_EQ(FSUtils_GetFSRefForDirectory(&sub, &folder), 1);
  EXPECT_TRUE(platform::SameFileRef(&folder, &sub));
  EXPECT_EQ(FSUtils_GetFSRefForDirectory(&sub, nullptr), 0);
  fs::remove_all(root_ + "/sub");
  EXPECT_EQ(FSUtils_GetFSRefForDirectory(&file, &folder), 0);
}

TEST_F(FileReferenceTest, TypeAndCreator) {
  std::string path = root_ + "/sub/file.txt";
  // Starting from 1 shows that the zeros below were written by the call: a file without stored
  // codes is a success with both values 0.
  OSType type = 1, creator = 1;
  ASSERT_EQ(FileSystemUtils::GetTypeAndCreator(path.c_str(), &type, &creator), 0);
  EXPECT_EQ(type, 0u);
  EXPECT_EQ(creator, 0u);
  ASSERT_EQ(FileSystemUtils::SetTypeAndCreator(path.c_str(), 0x54455854 /* TEXT */, 0x4B524258 /* KRBX */), 0);
  ASSERT_EQ(FileSystemUtils::GetTypeAndCreator(path.c_str(), &type, &creator), 0);
  EXPECT_EQ(type, 0x54455854u);
  EXPECT_EQ(creator, 0x4B524258u);
  EXPECT_EQ(FileSystemUtils::GetTypeAndCreator((root_ + "/none").c_str(), &type, &creator), -43);
  // The failed read cleared the code left over from the successful one before it.
  EXPECT_EQ(type, 0u);
  EXPECT_EQ(FileSystemUtils::SetTypeAndCreator((root_ + "/none").c_str(), 1, 2), -43);
}

TEST_F(FileReferenceTest, CopyFileCopiesForksAndCatalogInformation) {
  std::string source = root_ + "/big.bin";
  std::string data(200000, '\0');
  // i * 7 alone repeats every 256 bytes, which would hide a block copied twice or to the wrong
  // place. The slow term shifts the pattern: byte 0 is 0, and byte 1024, otherwise also 0, is 1.
  for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<char>(i * 7 + i / 1000);
  Write(source, data);
  ASSERT_EQ(FileSystemUtils::SetTypeAndCreator(source.c_str(), 0x50444620, 0x4B524258), 0);
  ASSERT_EQ(chmod(source.c_str(), 0640), 0);
  std::string target = root_ + "/sub/copy.bin";
  Write(target, std::string(300000, 'x'));  // longer than the source: cut first
  ASSERT_EQ(FileSystemUtils::CopyFile(source.c_str(), target.c_str()), 0);
  EXPECT_EQ(ReadAll(target), data);
  OSType type = 0, creator = 0;
  ASSERT_EQ(FileSystemUtils::GetTypeAndCreator(target.c_str(), &type, &creator), 0);
  EXPECT_EQ(type, 0x50444620u);
  EXPECT_EQ(creator, 0x4B524258u);
  struct stat from, to;
  ASSERT_EQ(stat(source.c_str(), &from), 0);
  ASSERT_EQ(stat(target.c_str(), &to), 0);
  EXPECT_EQ(to.st_mode & 07777, 0640u);
  // Writing the target gives it the current time, so equality down to the nanosecond means the
  // source's time was set after the data had been written.
  EXPECT_EQ(to.st_mtim.tv_sec, from.st_mtim.tv_sec);
  EXPECT_EQ(to.st_mtim.tv_nsec, from.st_mtim.tv_nsec);
}

TEST_F(FileReferenceTest, CopyFileFailures) {
  // The result tells which side failed: -1 for the source, before a target is created, and -2 for
  // a target that cannot be made.
  EXPECT_EQ(FileSystemUtils::CopyFile((root_ + "/none").c_str(), (root_ + "/copy").c_str()), -1);
  EXPECT_FALSE(fs::exists(root_ + "/copy"));
  EXPECT_EQ(FileSystemUtils::CopyFile((root_ + "/sub/file.txt").c_str(), (root_ + "/missing/copy").c_str()), -2);
  // Copying onto itself would cut the file before reading it.
  std::string path = root_ + "/sub/file.txt";
  EXPECT_EQ(FileSystemUtils::CopyFile(path.c_str(), path.c_str()), kDuplicateNameErr);
  EXPECT_EQ(ReadAll(path), "contents");
  FSRef ref;
  ASSERT_EQ(FSUtils_FSRefFromPosixSpec(path.c_str(), &ref), 0);
  EXPECT_EQ(FileSystemUtils::CopyFile(&ref, &ref), kDuplicateNameErr);
  EXPECT_EQ(ReadAll(path), "contents");
  // A folder has no data fork to copy.
  FSRef folder;
  ASSERT_EQ(FSUtils_FSRefFromPosixSpec((root_ + "/sub").c_str(), &folder), 0);
  // The target is an existing file, and its contents are read back to show that the folder was
  // rejected before the target was cut.
  EXPECT_EQ(FileSystemUtils::CopyFile(&folder, &ref), kNotAFileErr);
  EXPECT_EQ(ReadAll(path), "contents");
}

TEST_F(FileReferenceTest, ResourceForkOfAFileWithoutOne) {
  FSRef a, b;
  Write(root_ + "/b", "b");
  ASSERT_EQ(FSUtils_FSRefFromPosixSpec((root_ + "/sub/file.txt").c_str(), &a), 0);
  ASSERT_EQ(FSUtils_FSRefFromPosixSpec((root_ + "/b").c_str(), &b), 0);
  // Having no resource fork counts as success with nothing to copy, and the target's data stays as
  // it was.
  EXPECT_EQ(FileSystemUtils::CopyResourceFork(&a, &b), 0);
  EXPECT_EQ(ReadAll(root_ + "/b"), "b");
}

TEST_F(FileReferenceTest, SharedUserDataFolder) {
  FSRef folder;
  unsetenv("KERBIX_SHARED_FOLDER");
  unsetenv("XDG_DATA_HOME");
  unsetenv("HOME");
  EXPECT_EQ(platform::SharedUserDataFolder(), "");
  EXPECT_EQ(platform::FindFolder(platform::kLocalDomain, platform::kSharedUserDataFolderType, false, &folder), -43);
  std::string shared = root_ + "/Shared";
  setenv("KERBIX_SHARED_FOLDER", shared.c_str(), 1);
  // The setting names a folder that does not exist yet. Without the create flag that is -43; with
  // it, the next call makes the folder.
  EXPECT_EQ(platform::FindFolder(platform::kLocalDomain, platform::kSharedUserDataFolderType, false, &folder), -43);
  ASSERT_EQ(platform::FindFolder(platform::kLocalDomain, platform::kSharedUserDataFolderType, true, &folder), 0);
  char path[4096];
  ASSERT_TRUE(FSUtils_FullPosixSpecFromFSRef(&folder, path, sizeof path));
  EXPECT_EQ(std::string(path), shared);
  EXPECT_EQ(platform::FindFolder(platform::kLocalDomain, 0x74656D70 /* temp */, false, &folder), -43);
}

TEST_F(FileReferenceTest, SharedUserDataFolderDefaultsToTheUsersDataFolder) {
  unsetenv("KERBIX_SHARED_FOLDER");
  setenv("HOME", root_.c_str(), 1);
  unsetenv("XDG_DATA_HOME");
  // Asking for the path creates nothing. The order of preference is KERBIX_SHARED_FOLDER, then
  // XDG_DATA_HOME, then .local/share below HOME, and each step of this test sets a stronger one.
  EXPECT_EQ(platform::SharedUserDataFolder(), root_ + "/.local/share");
  setenv("XDG_DATA_HOME", (root_ + "/data").c_str(), 1);
  EXPECT_EQ(platform::SharedUserDataFolder(), root_ + "/data");
  FSRef folder;
  ASSERT_EQ(platform::FindFolder(platform::kLocalDomain, platform::kSharedUserDataFolderType, true, &folder), 0);
  char path[4096];
  ASSERT_TRUE(FSUtils_FullPosixSpecFromFSRef(&folder, path, sizeof path));
  EXPECT_EQ(std::string(path), root_ + "/data");
  setenv("KERBIX_SHARED_FOLDER", (root_ + "/sub").c_str(), 1);
  EXPECT_EQ(platform::SharedUserDataFolder(), root_ + "/sub");
}

}  // namespace
