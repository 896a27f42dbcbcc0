/*
 * Pins down how text converts between encodings and which status reports each kind of failure,
 * then how the file layer resolves the root volume, reads forks and maps errno values. The
 * ConvertText checks share one helper that returns just the bytes written, so text and status can
 * be checked from a single call. The file tests work on the real file system, with the root
 * directory and a temporary file.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "FileReferences.h"
#include "TextConverter.h"

namespace {

using platform::ConvertText;

// The capacity is what ConvertText is told; it may be smaller than the buffer, to provoke a full
// destination, but must not exceed the 64 bytes of out. Whatever was written before a failure is
// still returned.
std::string Convert(TextEncoding from, TextEncoding to, const std::string& text, uint32_t flags = 0,
                    OSStatus* status = nullptr, size_t capacity = 64) {
  char out[64];
  size_t written = 0;
  OSStatus err = ConvertText(from, to, text.data(), text.size(), out, capacity, flags, &written);
  if (status) *status = err;
  return std::string(out, written);
}

TEST(TextConverter, UTF16IsLittleEndianWithoutByteOrderMark) {
  // U+1F600 needs the surrogate pair D83D DE00, so its bytes are 3D D8 00 DE. The explicit length
  // keeps the zero bytes, at which a plain C string would end.
  EXPECT_EQ(Convert(kUTF8Encoding, kUTF16Encoding, "A\xF0\x9F\x98\x80"), std::string("A\0\x3D\xD8\x00\xDE", 6));
  EXPECT_EQ(Convert(kUTF16Encoding, kUTF8Encoding, std::string("\xE9\0", 2)), "\xC3\xA9");
}

TEST(TextConverter, OwnMacRomanTableWhereIconvDiffers) {
  EXPECT_EQ(Convert(kTextEncodingMacRoman, kUTF8Encoding, "\xC6\xF0\xDB"), "\xE2\x88\x86\xEF\xA3\xBF\xE2\x82\xAC");
  EXPECT_EQ(Convert(kUTF8Encoding, kTextEncodingMacRoman, "\xE2\x88\x86\xEF\xA3\xBF"), "\xC6\xF0");
  OSStatus status = 0;
  Convert(kUTF8Encoding, kTextEncodingMacRoman, "\xCE\x94", 0, &status);  // Greek capital delta
  EXPECT_EQ(status, kTECUnmappableElementErr);
}

TEST(TextConverter, TellsMalformedSourceFromUnmappableCharacter) {
  OSStatus status = 0;
  // FF cannot occur in UTF-8, so it is malformed, while E2 82 begins a three-byte character that
  // more input could complete.
  Convert(kUTF8Encoding, kUTF16Encoding, "a\xFF", 0, &status);
  EXPECT_EQ(status, kTextMalformedInputErr);
  Convert(kUTF8Encoding, kUTF16Encoding, "a\xE2\x82", 0, &status);
  EXPECT_EQ(status, kTECIncompleteElementErr);
  // The literal is split because the hex escape would otherwise take the A as a further digit.
  Convert(kUTF16Encoding, kUTF8Encoding, std::string("\x00\xD8" "A\0", 4), 0, &status);
  EXPECT_EQ(status, kTextMalformedInputErr) << "a lone surrogate";
  Convert(kUTF16Encoding, kUTF8Encoding, std::string("\x00\xD8", 2), 0, &status);
  EXPECT_EQ(status, kTECIncompleteElementErr) << "a pair cut short";
  Convert(kUTF8Encoding, kTextEncodingMacCyrillic, "\xC3\xA9", 0, &status);
  EXPECT_EQ(status, kTECUnmappableElementErr);
  Convert(1, kUTF8Encoding, "a", 0, &status);
  EXPECT_EQ(status, kTextUnsupportedEncodingErr);
}

TEST(TextConverter, FallbacksOnlyWhenAsked) {
  OSStatus status = 0;
  for (TextEncoding target : {TextEncoding{kTextEncodingMacRoman}, TextEncoding{kTextEncodingMacCyrillic}}) {
    // The four source bytes of the emoji become one question mark, not four.
    EXPECT_EQ(Convert(kUTF8Encoding, target, "a\xF0\x9F\x98\x80" "b", platform::kConvertUseFallbacks, &status), "a?b");
    EXPECT_EQ(status, kTECUsedFallbacksStatus);
  }
  EXPECT_EQ(Convert(kUTF8Encoding, kTextEncodingMacRoman, "ab", platform::kConvertUseFallbacks, &status), "ab");
  EXPECT_EQ(status, kNoErr);
}

TEST(TextConverter, FullDestinationKeepsWhatFitted) {
  OSStatus status = 0;
  EXPECT_EQ(Convert(kUTF8Encoding, kTextEncodingMacRoman, "abcd", 0, &status, 3), "abc");
  EXPECT_EQ(status, kTECOutputBufferFullStatus);
  EXPECT_EQ(Convert(kUTF8Encoding, kTextEncodingMacCyrillic, "abcd", 0, &status, 2), "ab");
  EXPECT_EQ(status, kTECOutputBufferFullStatus);
  // After the a two bytes are left, but the euro sign needs three, so no part of it is written.
  EXPECT_EQ(Convert(kUTF8Encoding, kUTF8Encoding, "a\xE2\x82\xAC", 0, &status, 3), "a") << "whole characters only";
  EXPECT_EQ(status, kTECOutputBufferFullStatus);
}

TEST(TextConverter, PrecompositionAndNameComparison) {
  std::string out;
  ASSERT_TRUE(platform::PrecomposeUTF8("A\xCC\x8A", 3, &out));
  EXPECT_EQ(out, "\xC3\x85");
  EXPECT_FALSE(platform::PrecomposeUTF8("\xC3", 1, &out));
  EXPECT_TRUE(platform::EqualNamesIgnoringCase("root", "ROOT"));
  // The first name has a precomposed accent and the second a combining one, so the comparison has
  // to level composition as well as case.
  EXPECT_TRUE(platform::EqualNamesIgnoringCase("\xC3\x89t\xC3\xA9", "e\xCC\x81T\xC3\x89"));
  EXPECT_FALSE(platform::EqualNamesIgnoringCase("root", "roots"));
}

TEST(FileReferences, TheRootIsTheVolume) {
  FSRef root, again;
  std::string name;
  ASSERT_EQ(platform::VolumeAt(1, &root, &name), 0);
  EXPECT_EQ(name, platform::kRootVolumeName);
  EXPECT_EQ(platform::VolumeAt(2, &again, &name), kVolumeNotFoundErr);
  ASSERT_EQ(platform::MakeFileRef("/", &again), 0);
  EXPECT_TRUE(platform::SameFileRef(&root, &again));
  platform::CatalogInfo info;
  ASSERT_EQ(platform::GetCatalogInfo(&root, &info), 0);
  EXPECT_TRUE(info.isFolder);
  EXPECT_TRUE(info.isVolumeRoot);
  EXPECT_EQ(info.name.length, std::strlen(platform::kRootVolumeName));
}

TEST(FileReferences, ForksReadToTheEnd) {
  char pattern[] = "/tmp/kerbix-fork-XXXXXX";
  int fd = mkstemp(pattern);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(write(fd, "12345", 5), 5);
  close(fd);
  FSRef ref;
  ASSERT_EQ(platform::MakeFileRef(pattern, &ref), 0);
  platform::ForkRef fork;
  EXPECT_EQ(platform::OpenFork(&ref, platform::ResourceForkName(), false, &fork), kForkNotFoundErr);
  ASSERT_EQ(platform::OpenFork(&ref, platform::DataForkName(), false, &fork), 0);
  char buffer[4];
  size_t read = 0;
  // Five bytes go through a buffer of four. The second read reports the end and still delivers the
  // last byte, so a caller must use the count before acting on kEOFErr.
  EXPECT_EQ(platform::ReadFork(fork, buffer, sizeof buffer, &read), 0);
  EXPECT_EQ(read, 4u);
  EXPECT_EQ(platform::ReadFork(fork, buffer, sizeof buffer, &read), kEOFErr);
  EXPECT_EQ(read, 1u);
  EXPECT_EQ(buffer[0], '5');
  EXPECT_EQ(platform::CloseFork(fork), 0);
  unlink(pattern);
}

TEST(FileReferences, ErrnoMapping) {
  EXPECT_EQ(platform::StatusFromErrno(ENOENT), kFileNotFoundErr);
  EXPECT_EQ(platform::StatusFromErrno(ENOTDIR), kDirNotFoundErr);
  EXPECT_EQ(platform::StatusFromErrno(EACCES), kPermissionErr);
  EXPECT_EQ(platform::StatusFromErrno(ENOSPC), kDiskFullErr);
  EXPECT_EQ(platform::StatusFromErrno(EIO), kIOErr);
}

}  // namespace
