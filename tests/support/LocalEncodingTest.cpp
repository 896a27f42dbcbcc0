// The local encoding as the process detects it from its setting (KERBIX_LOCAL_ENCODING): once, at
// the first conversion that needs it, and kept, as the system does. Every test case runs in a
// process of its own, so that each is that first detection.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "MacUnicodeSupport.h"
#include "ProcessState.h"
#include "UnitText.h"
#include "VOADM_LocalEncoding.h"

namespace {

using support_test::Read;
using support_test::U;

// The setting is read on the first successful call only. With "7" the answer is Mac Cyrillic;
// changing the setting to "29", which would otherwise give Central European Roman, must have no
// effect. The 99 shows that the call really writes its output.
TEST(MacUnicodeSupport, DetectEncodingCachesTheLocalEncoding) {
  kerbix_test::ScopedProcessState process;
  setenv("KERBIX_LOCAL_ENCODING", "7", 1);
  TextEncoding encoding = 99;
  EXPECT_EQ(MacUnicodeSupport_DetectEncoding(&encoding), 0);
  EXPECT_EQ(encoding, kTextEncodingMacCyrillic);
  setenv("KERBIX_LOCAL_ENCODING", "29", 1);
  EXPECT_EQ(MacUnicodeSupport_DetectEncoding(&encoding), 0);
  EXPECT_EQ(encoding, kTextEncodingMacCyrillic) << "the first detection is kept";
}

// Only a success is kept. A setting that is no number gives kParamErr and sets the output to 0, an
// encoding outside the known ones gives its own error, and the third call still reads the new
// setting.
TEST(MacUnicodeSupport, FailedDetectionIsTriedAgain) {
  kerbix_test::ScopedProcessState process;
  setenv("KERBIX_LOCAL_ENCODING", "not a number", 1);
  TextEncoding encoding = 99;
  EXPECT_EQ(MacUnicodeSupport_DetectEncoding(&encoding), kParamErr);
  EXPECT_EQ(encoding, 0u);
  setenv("KERBIX_LOCAL_ENCODING", "1", 1);  // MacJapanese: not known here
  EXPECT_EQ(MacUnicodeSupport_DetectEncoding(&encoding), kTextUnsupportedEncodingErr);
  setenv("KERBIX_LOCAL_ENCODING", "29", 1);
  EXPECT_EQ(MacUnicodeSupport_DetectEncoding(&encoding), 0);
  EXPECT_EQ(encoding, kTextEncodingMacCentralEurRoman);
}

TEST(LocalEncoding, UTF8AsLocalEncodingKeepsSurrogatePairs) {
  kerbix_test::ScopedProcessState process;
  setenv("KERBIX_LOCAL_ENCODING", "0x08000103", 1);
  // The four UTF-8 bytes are U+1F600. Less 0x10000 that leaves 0xF600, whose upper ten bits 0x3D
  // make 0xD83D and lower ten bits 0x200 make 0xDE00.
  UniChar units[8];
  ASSERT_EQ(VOADM_LocalEncodingToUnicode("a\xF0\x9F\x98\x80", units, 8), 0);
  EXPECT_EQ(Read(units), U({'a', 0xD83D, 0xDE00}));
  char utf8[8];
  ASSERT_EQ(VOADM_UnicodeToLocalEncoding(units, utf8, sizeof utf8), 0);
  EXPECT_EQ(std::string(utf8), "a\xF0\x9F\x98\x80");
  // Both sizes count the terminating zero: the text needs 5 + 1 bytes in UTF-8 and 3 + 1 units in
  // UTF-16.
  EXPECT_EQ(VOADM_UnicodeToLocalEncoding(units, utf8, 5), -108) << "one byte too small";
  EXPECT_EQ(VOADM_LocalEncodingToUnicode("a\xF0\x9F\x98\x80", units, 3), -108) << "no room for the zero";
}

TEST(LocalEncoding, FollowsTheSetting) {
  kerbix_test::ScopedProcessState process;
  setenv("KERBIX_LOCAL_ENCODING", "7", 1);
  char utf8[8];
  // Byte 0x80 is U+0410 in Mac Cyrillic, D0 90 in UTF-8; Mac Roman would give another letter, so
  // the setting must have been used.
  ASSERT_EQ(VOADM_LocalEncodingToUTF8("\x80", utf8, sizeof utf8), 0);
  EXPECT_EQ(std::string(utf8), "\xD0\x90");
}

TEST(LocalEncoding, FailedFirstDetectionReturnsItsErrorThenMacRoman) {
  kerbix_test::ScopedProcessState process;
  setenv("KERBIX_LOCAL_ENCODING", "0x7FFF", 1);
  char utf8[8];
  // The same call is made twice because only the first reports the failed detection. The second
  // falls back to Mac Roman, where 0xC6 is U+2206, E2 88 86 in UTF-8.
  EXPECT_EQ(VOADM_LocalEncodingToUTF8("\xC6", utf8, sizeof utf8), kTextUnsupportedEncodingErr);
  ASSERT_EQ(VOADM_LocalEncodingToUTF8("\xC6", utf8, sizeof utf8), 0);
  EXPECT_EQ(std::string(utf8), "\xE2\x88\x86");
}

}  // namespace
