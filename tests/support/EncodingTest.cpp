// The four families of text conversions, in the local encoding the process detects without a
// setting (MacRoman); LocalEncodingTest.cpp has those under other settings.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "MacUnicodeSupport.h"
#include "UnitText.h"
#include "UTF8FS.h"
#include "UnicodeStrings.h"
#include "VOADM_LocalEncoding.h"

namespace {

using support_test::Read;
using support_test::U;
using support_test::Units;

// One character in its three forms: UTF-8, UTF-16 and MacRoman (empty when MacRoman lacks it).
struct Character {
  const char* what;
  // The three forms must describe the same text, since the tests convert from one and compare with
  // another.
  std::string utf8;
  // Holds the closing zero as its last unit, so data() can be passed as a zero-ended text and the
  // text's length is size() - 1.
  Units utf16;
  // The tests that go through MacRoman skip a row where this is empty, so a new row needs it
  // filled in to be tested there.
  std::string macRoman;
};

// One table serves the tests of families 1, 2 and 3, so a row added here is run through all of
// them. It is built at the first call and kept.
const std::vector<Character>& Characters() {
  static const std::vector<Character> table = {
      {"ASCII", "Kerbix", U({'K', 'e', 'r', 'b', 'i', 'x'}), "Kerbix"},
      {"accented Latin", "Gr\xC3\xBC\xC3\x9F" "e", U({'G', 'r', 0xFC, 0xDF, 'e'}), "Gr\x9F\xA7" "e"},
      {"the last two-byte and the first three-byte character", "\xDF\xBF\xE0\xA0\x80", U({0x7FF, 0x800}), ""},
      {"euro sign", "\xE2\x82\xAC", U({0x20AC}), "\xDB"},
      {"MacRoman 0xC6 (increment)", "\xE2\x88\x86", U({0x2206}), "\xC6"},
      {"MacRoman 0xF0 (private use)", "\xEF\xA3\xBF", U({0xF8FF}), "\xF0"},
      {"beyond U+FFFF", "a\xF0\x9F\x98\x80" "b", U({'a', 0xD83D, 0xDE00, 'b'}), ""},
  };
  return table;
}

// ---- family 2

TEST(MacUnicodeSupport, ConvertsEveryCharacterBothWays) {
  // UTF-8 and UTF-16 are tried on each row, the four MacRoman directions just on rows that have
  // such a form. Starting each conversion from the table, not from the previous result, keeps one
  // wrong direction from hiding another.
  for (const Character& c : Characters()) {
    SCOPED_TRACE(c.what);
    char utf8[64];
    UniChar utf16[64];
    ASSERT_EQ(MacUnicodeSupport_UnicodeToUTF8(c.utf16.data(), utf8, sizeof utf8), 0);
    EXPECT_EQ(std::string(utf8), c.utf8);
    // The capacity of a UTF-16 destination is counted in units, not bytes: sizeof utf16 would
    // claim more room than the array has.
    ASSERT_EQ(MacUnicodeSupport_UTF8ToUnicode(c.utf8.c_str(), utf16, 64), 0);
    EXPECT_EQ(Read(utf16), c.utf16);
    if (c.macRoman.empty()) continue;
    char roman[64];
    ASSERT_EQ(MacUnicodeSupport_UTF8ToEncoding(c.utf8.c_str(), roman, kTextEncodingMacRoman, sizeof roman), 0);
    EXPECT_EQ(std::string(roman), c.macRoman);
    ASSERT_EQ(MacUnicodeSupport_EncodingToUTF8(c.macRoman.c_str(), kTextEncodingMacRoman, utf8, sizeof utf8), 0);
    EXPECT_EQ(std::string(utf8), c.utf8);
    ASSERT_EQ(MacUnicodeSupport_EncodingToUnicode(c.macRoman.c_str(), kTextEncodingMacRoman, utf16, 64), 0);
    EXPECT_EQ(Read(utf16), c.utf16);
    ASSERT_EQ(MacUnicodeSupport_UnicodeToEncoding(c.utf16.data(), roman, kTextEncodingMacRoman, sizeof roman), 0);
    EXPECT_EQ(std::string(roman), c.macRoman);
  }
}

// Three failures are told apart: -8754 for a byte that cannot stand where it is, -8755 for text
// that ends inside a character, and -108 for a destination too small for the text and its zero.
TEST(MacUnicodeSupport, ReportsBrokenUTF8AndSmallDestinations) {
  struct Case {
    const char* what;
    std::string utf8;
    // In UTF-16 units, the closing zero included: "abc" needs 4. It must not exceed the 16 units
    // of the array the loop converts into.
    size_t capacity;
    OSStatus expected;
  };
  const Case cases[] = {
      {"stray continuation byte", "a\x80" "b", 16, -8754},
      {"missing continuation byte", "\xC3(", 16, -8754},
      {"lead byte 0xF8", "\xF8\x88\x80\x80\x80", 16, -8754},
      {"cut short after one byte", "ab\xC3", 16, -8755},
      {"cut short after two bytes", "\xE2\x82", 16, -8755},
      {"exactly fits with the zero", "abc", 4, 0},
      {"one unit too small", "abc", 3, -108},
      {"surrogate pair needs two units and the zero", "\xF0\x9F\x98\x80", 2, -108},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Starts as a non-empty text, so that finding a zero in front after a failure shows that the
    // call wrote it.
    UniChar out[16] = {'x', 'x', 0};
    EXPECT_EQ(MacUnicodeSupport_UTF8ToUnicode(c.utf8.c_str(), out, c.capacity), c.expected);
    if (c.expected != 0) {
      EXPECT_EQ(out[0], 0) << "a failed conversion leaves the empty text";
    }
  }
}

// The closing zero counts against the capacity here too, and a text that does not fit is refused
// with -108, not shortened.
TEST(MacUnicodeSupport, DestinationOneByteTooSmallFailsInEveryDirection) {
  const Units euro = U({'a', 0x20AC});  // three UTF-8 bytes for the euro sign
  char small[4];                        // "a" + 3 bytes, no room for the zero
  EXPECT_EQ(MacUnicodeSupport_UnicodeToUTF8(euro.data(), small, sizeof small), -108);
  EXPECT_EQ(small[0], '\0');
  // One byte more than before: 1 for the letter, 3 for the euro sign and 1 for the zero make
  // exactly 5.
  char fits[5];
  EXPECT_EQ(MacUnicodeSupport_UnicodeToUTF8(euro.data(), fits, sizeof fits), 0);
  EXPECT_EQ(std::string(fits), "a\xE2\x82\xAC");

  char roman[3];
  EXPECT_EQ(MacUnicodeSupport_UTF8ToEncoding("abc", roman, kTextEncodingMacRoman, sizeof roman), -108);
  EXPECT_EQ(MacUnicodeSupport_UnicodeToEncoding(U({'a', 'b', 'c'}).data(), roman, kTextEncodingMacRoman, 3), -108);
  char utf8[3];
  // The room needed is that of the converted text: two MacRoman bytes become 1 + 3 bytes of UTF-8,
  // and with the zero that is 5, more than the 3 given.
  EXPECT_EQ(MacUnicodeSupport_EncodingToUTF8("a\xDB", kTextEncodingMacRoman, utf8, sizeof utf8), -108);
  UniChar units[2];
  EXPECT_EQ(MacUnicodeSupport_EncodingToUnicode("ab", kTextEncodingMacRoman, units, 2), -108);
}

// A null source or destination is -1, which differs from the converter's own codes. An empty
// source is no error: it succeeds and gives the empty text.
TEST(MacUnicodeSupport, NullArgumentsAndUnknownEncodings) {
  char out[8];
  UniChar units[8];
  EXPECT_EQ(MacUnicodeSupport_UTF8ToUnicode(nullptr, units, 8), -1);
  EXPECT_EQ(MacUnicodeSupport_UnicodeToUTF8(U({'a'}).data(), nullptr, 8), -1);
  EXPECT_EQ(MacUnicodeSupport_EncodingToUTF8(nullptr, 0, out, 8), -1);
  EXPECT_EQ(MacUnicodeSupport_DetectEncoding(nullptr), -1);
  // MacJapanese has no converter here; the converter's own code is passed on.
  EXPECT_EQ(MacUnicodeSupport_EncodingToUTF8("abc", 1, out, sizeof out), kTextUnsupportedEncodingErr);
  EXPECT_EQ(MacUnicodeSupport_EncodingToUTF8("", kTextEncodingMacRoman, out, sizeof out), 0);
  EXPECT_EQ(std::string(out), "");
}

// Both results lie outside ASCII, so a conversion that ignored the encoding argument and used
// MacRoman would give other characters: the two-byte forms expected are U+0410 and U+0100.
TEST(MacUnicodeSupport, LegacyEncodingsThroughIconv) {
  char utf8[16];
  // MacCyrillic 0x80 is Cyrillic capital A; MacCentralEurRoman 0x81 is A with macron.
  ASSERT_EQ(MacUnicodeSupport_EncodingToUTF8("\x80", kTextEncodingMacCyrillic, utf8, sizeof utf8), 0);
  EXPECT_EQ(std::string(utf8), "\xD0\x90");
  ASSERT_EQ(MacUnicodeSupport_EncodingToUTF8("\x81", kTextEncodingMacCentralEurRoman, utf8, sizeof utf8), 0);
  EXPECT_EQ(std::string(utf8), "\xC4\x80");
  char cyrillic[4];
  ASSERT_EQ(MacUnicodeSupport_UTF8ToEncoding("\xD0\x90", cyrillic, kTextEncodingMacCyrillic, sizeof cyrillic), 0);
  EXPECT_EQ(std::string(cyrillic), "\x80");
  // A character the target lacks is the converter's unmappable element.
  EXPECT_EQ(MacUnicodeSupport_UTF8ToEncoding("\xF0\x9F\x98\x80", cyrillic, kTextEncodingMacRoman, sizeof cyrillic),
            kTECUnmappableElementErr);
}

TEST(MacUnicodeSupport, LoneSurrogateFallsBackToTheOwnEncoder) {
  // The converter refuses an unpaired surrogate; the own encoder writes it as three bytes.
  char out[8];
  // U+D800 spread over the three-byte pattern gives ED, A0, 80. This is not valid UTF-8, so a
  // caller can get success and still hold text that a strict reader refuses.
  ASSERT_EQ(MacUnicodeSupport_UnicodeToUTF8(U({0xD800}).data(), out, sizeof out), 0);
  EXPECT_EQ(std::string(out), "\xED\xA0\x80");
}

// ---- family 1

TEST(LocalEncoding, IsMacRomanWithoutASetting) {
  // Removes a setting inherited from the shell that runs the tests; with one in place the MacRoman
  // bytes of the table would not be the expected ones.
  unsetenv("KERBIX_LOCAL_ENCODING");
  for (const Character& c : Characters()) {
    if (c.macRoman.empty()) continue;
    SCOPED_TRACE(c.what);
    char utf8[64];
    ASSERT_EQ(VOADM_LocalEncodingToUTF8(c.macRoman.c_str(), utf8, sizeof utf8), 0);
    EXPECT_EQ(std::string(utf8), c.utf8);
    char roman[64];
    ASSERT_EQ(VOADM_UTF8ToLocalEncoding(c.utf8.c_str(), roman, sizeof roman), 0);
    EXPECT_EQ(std::string(roman), c.macRoman);
    UniChar units[64];
    ASSERT_EQ(VOADM_LocalEncodingToUnicode(c.macRoman.c_str(), units, 64), 0);
    EXPECT_EQ(Read(units), c.utf16);
    ASSERT_EQ(VOADM_UnicodeToLocalEncoding(c.utf16.data(), roman, sizeof roman), 0);
    EXPECT_EQ(std::string(roman), c.macRoman);
  }
  // After the good conversions come the failures, with the same codes as in family 2: a character
  // MacRoman lacks, no room for the zero, text cut inside a character, and a stray continuation
  // byte.
  char roman[8];
  EXPECT_EQ(VOADM_UTF8ToLocalEncoding("a\xF0\x9F\x98\x80", roman, sizeof roman), kTECUnmappableElementErr);
  EXPECT_EQ(VOADM_UTF8ToLocalEncoding("abc", roman, 3), -108);
  EXPECT_EQ(VOADM_UTF8ToLocalEncoding("\xE2\x82", roman, sizeof roman), -8755);
  EXPECT_EQ(VOADM_UTF8ToLocalEncoding("a\x80", roman, sizeof roman), -8754);
}

// ---- family 3

TEST(UTF8FS, ConvertsEveryCharacterBothWays) {
  for (const Character& c : Characters()) {
    SCOPED_TRACE(c.what);
    UniChar units[64];
    EXPECT_EQ(UTF8ToUnicode(c.utf8.c_str(), units, 64), c.utf16.size() - 1);
    EXPECT_EQ(Read(units), c.utf16);
    char utf8[64];
    EXPECT_EQ(UnicodeToUTF8(c.utf16.data(), utf8, sizeof utf8), c.utf8.size());
    EXPECT_EQ(std::string(utf8), c.utf8);
    EXPECT_EQ(UnicodeGetUTF8Len(c.utf16.data()), c.utf8.size());
    // UTF8GetLen counts characters, not UTF-16 units, so a surrogate pair counts once: the row
    // with U+1F600 has 4 units but 3 characters. Subtracting one is enough because no row holds
    // more than one character with the lead byte 0xF0.
    EXPECT_EQ(UTF8GetLen(c.utf8.c_str()), c.utf16.size() - 1 - (c.utf8.find('\xF0') != std::string::npos));
  }
}

// Zero stands for every failure tried here, whether broken text or lack of room, so the caller
// cannot tell the reason from the result.
TEST(UTF8FS, FailuresGiveZeroAndTheEmptyText) {
  UniChar units[8] = {'x', 0};
  EXPECT_EQ(UTF8ToUnicode("abc", units, 0), 0u);
  EXPECT_EQ(UTF8ToUnicode("a\x80", units, 8), 0u);
  EXPECT_EQ(units[0], 0);
  EXPECT_EQ(UTF8ToUnicode("ab\xE2\x82", units, 8), 0u);
  EXPECT_EQ(UTF8ToUnicode("abc", units, 3), 0u) << "no room for the zero";
  EXPECT_EQ(UTF8ToUnicode("abc", units, 4), 3u);
  char out[4] = "xyz";
  // The accented letter takes two bytes, so the text needs 1 + 2 + 1 and the zero, 5 in all.
  // Without the last letter it needs 4 and fits, as the last check shows.
  EXPECT_EQ(UnicodeToUTF8(U({'a', 0xE9, 'b'}).data(), out, 4), 0u) << "one byte too small";
  EXPECT_EQ(out[0], '\0');
  EXPECT_EQ(UnicodeToUTF8(U({'a', 0xE9}).data(), out, 4), 3u);
}

// Setting a mode returns the one it replaces, and each call here checks that value. The first
// expects UTF-8, so a test that ran earlier and left another mode behind would make this one fail.
TEST(UTF8FS, InputModeChoosesHowTextIsRead) {
  UniChar units[8];
  EXPECT_EQ(UTF8FS_SetInputMode(kUTF8InputMacRoman), kUTF8InputUTF8);
  EXPECT_EQ(UTF8ToUnicode("\xC3\xA9", units, 8), 2u);
  EXPECT_EQ(Read(units), U({0x221A, 0xA9}));
  EXPECT_EQ(UTF8FS_SetInputMode(kUTF8InputDetect), kUTF8InputMacRoman);
  EXPECT_EQ(UTF8ToUnicode("\xC3\xA9", units, 8), 1u);
  EXPECT_EQ(Read(units), U({0xE9}));
  EXPECT_EQ(UTF8ToUnicode("\x8E" "t\x8E", units, 8), 3u) << "not UTF-8, so read as MacRoman";
  EXPECT_EQ(Read(units), U({0xE9, 't', 0xE9}));
  // The mode is the process's: the tests after this one read UTF-8 again.
  EXPECT_EQ(UTF8FS_SetInputMode(kUTF8InputUTF8), kUTF8InputDetect);
}

// The empty string counts as valid. Overlong forms, which spell a character with more bytes than
// it needs, are refused although their lead and continuation bytes have the right pattern.
TEST(UTF8FS, IsValidUTF8String) {
  const std::pair<const char*, int> cases[] = {
      {"", 1},
      {"plain", 1},
      {"\xC3\xA9", 1},
      {"\xE0\xA0\x80", 1},
      {"\xF0\x9F\x98\x80", 1},
      {"\xC0\x80", 0},          // overlong
      {"\xE0\x80\x80", 0},      // overlong
      {"\xF0\x80\x80\x80", 0},  // overlong
      {"\x80", 0},
      {"\xFE", 0},
      {"\xC3", 0},              // runs past the end
      {"\xE2\x82", 0},
      {"\xC3(", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(IsValidUTF8String(c.first), c.second) << c.first;
}

// The characters *, / and ? come out as the private-use characters U+F021, U+F022 and U+F025, and
// the way back restores them, so a round trip gives the same bytes.
TEST(UTF8FS, LocalEncodingCarriesFileNameCharacters) {
  unsetenv("KERBIX_LOCAL_ENCODING");
  char utf8[32];
  const char text[] = "a*b/c?\xC6\xF0";
  // The source is given by its length, without its zero. Here 8 bytes become 18: three plain
  // letters and five characters of three bytes each.
  size_t n = LocalEncodingToUTF8(text, sizeof text - 1, utf8, sizeof utf8);
  EXPECT_EQ(std::string(utf8, n), "a\xEF\x80\xA1" "b\xEF\x80\xA2" "c\xEF\x80\xA5\xE2\x88\x86\xEF\xA3\xBF");
  char back[32];
  EXPECT_EQ(UTF8ToLocalEncoding(utf8, n, back, sizeof back), sizeof text - 1);
  EXPECT_EQ(std::string(back), text);
  // The capacity equals the 8 bytes of text and leaves none for the zero, so the call fails. The
  // same holds below, where n is 18 and 19 would be needed.
  EXPECT_EQ(UTF8ToLocalEncoding(utf8, n, back, sizeof text - 1), 0u) << "one byte too small";
  EXPECT_EQ(back[0], '\0');
  EXPECT_EQ(LocalEncodingToUTF8(text, sizeof text - 1, utf8, n), 0u) << "one byte too small";
  // An empty source also returns 0, the same value as a failure, so a caller that must tell them
  // apart has to look at the source length.
  EXPECT_EQ(LocalEncodingToUTF8("", 0, utf8, sizeof utf8), 0u);
  EXPECT_EQ(utf8[0], '\0');
}

TEST(UTF8FS, DefaultCharacterOnlyWhenAllowed) {
  unsetenv("KERBIX_LOCAL_ENCODING");
  char out[16];
  const char text[] = "\xC5\x82\xC3\xB3";  // l with stroke (not in MacRoman), o acute
  // One character without a MacRoman form makes the strict call refuse the whole text. The other
  // call puts a question mark in its place and converts the rest, giving two bytes.
  EXPECT_EQ(UTF8ToLocalEncoding(text, sizeof text - 1, out, sizeof out), 0u);
  EXPECT_EQ(UTF8ToLocalEncodingAllowDefaultChar(text, sizeof text - 1, out, sizeof out), 2u);
  EXPECT_EQ(std::string(out), "?\x97");
}

// The check here is looser than that of IsValidUTF8String: it takes the overlong C0 80 that the
// other refuses, so text kept by this function can still fail there.
TEST(UTF8FS, MakeValidUTF8StringCutsAtTheFirstBrokenSequence) {
  struct Case {
    std::string text;
    int valid;
    std::string kept;
  };
  const Case cases[] = {
      {"abc", 1, "abc"},
      {"ab\xE2\x82", 0, "ab"},
      {"ab\xE2\x82\xAC", 1, "ab\xE2\x82\xAC"},
      {"x\xF0\x9F\x98\x80y", 1, "x\xF0\x9F\x98\x80y"},
      {"x\xF0\x9F\x98", 0, "x"},
      {"ok\x80tail", 0, "ok"},
      {"\xC0\x80", 1, "\xC0\x80"},  // overlong forms are accepted
      {"\xF8\x80\x80\x80\x80", 0, ""},
  };
  for (const Case& c : cases) {
    // The function cuts the text in place by writing into it, so each case works on a copy and the
    // table stays as it was.
    std::string buffer = c.text;
    UTF8ValidPart part = MakeValidUTF8String(buffer.data());
    EXPECT_EQ(part.valid, c.valid) << c.text;
    EXPECT_EQ(part.length, c.kept.size()) << c.text;
    // Read up to the first zero, because the cut does not change the size that the std::string
    // itself keeps.
    EXPECT_EQ(std::string(buffer.c_str()), c.kept) << c.text;
  }
}

// Tab and newline stay, as do the bytes of a UTF-8 character; the control bytes 0x01 and 0x1F are
// replaced one for one, so the length stays 8. No capacity is passed, so the caller must provide
// enough room.
TEST(UTF8FS, MakeValidXMLStringReplacesControlBytes) {
  char out[16];
  EXPECT_EQ(UTF8MakeValidXMLString("a\x01\tb\n\x1F\xC3\xA9", out, '#'), 8u);
  EXPECT_EQ(std::string(out), "a#\tb\n#\xC3\xA9");
  // A replacement that is itself a control byte, or, as in the next call, a lone byte above ASCII
  // that would break the UTF-8, gives way to an underscore.
  UTF8MakeValidXMLString("a\x02", out, '\x03');
  EXPECT_EQ(std::string(out), "a_");
  UTF8MakeValidXMLString("a\x02", out, '\xE9');
  EXPECT_EQ(std::string(out), "a_");
}

// ---- family 4

TEST(UnicodeStrings, UnicodeToUtf8KeepsEveryCharacterWhole) {
  EXPECT_EQ(UnicodeToUtf8(L"a\u00E9\u20AC"), "a\xC3\xA9\xE2\x82\xAC");
  // The character is held in a single wide character, which needs a wchar_t of more than 16 bits.
  EXPECT_EQ(UnicodeToUtf8(std::wstring(1, static_cast<wchar_t>(0x1F600))), "\xF0\x9F\x98\x80");
  EXPECT_EQ(UnicodeToUtf8(std::wstring(1, static_cast<wchar_t>(0x10FFFF))), "\xF4\x8F\xBF\xBF");
  // A surrogate pair held in two wide characters is one character.
  EXPECT_EQ(UnicodeToUtf8(std::wstring{static_cast<wchar_t>(0xD83D), static_cast<wchar_t>(0xDE00)}),
            "\xF0\x9F\x98\x80");
}

// A leading byte order mark is dropped. Stray continuation bytes and bytes that cannot begin a
// character are left out without a replacement, so the result can be shorter than the caller
// expects.
TEST(UnicodeStrings, Utf8ToUnicode) {
  EXPECT_EQ(Utf8ToUnicode("\xEF\xBB\xBF" "a\xC3\xA9\xE2\x82\xAC"), L"a\u00E9\u20AC");
  EXPECT_EQ(Utf8ToUnicode("\xF0\x9F\x98\x80"), std::wstring(1, static_cast<wchar_t>(0x1F600)));
  EXPECT_EQ(Utf8ToUnicode("a\x80\xBF" "b\xF8\xFF" "c"), L"abc");
}

TEST(UnicodeStrings, Utf8ToUnicodeNeverReadsPastTheEnd) {
  // The cut string ends inside the euro sign; the bytes that followed it in the original must
  // not be taken as its continuation.
  const std::string full = "x\xE2\x82\xAC";
  // A character cut off by the end of the string becomes one question mark, however many of its
  // bytes are there: two here, one in the next check and three in the one after.
  EXPECT_EQ(Utf8ToUnicode(full.substr(0, 3)), L"x?");
  EXPECT_EQ(Utf8ToUnicode(full.substr(0, 2)), L"x?");
  EXPECT_EQ(Utf8ToUnicode(std::string("\xF0\x9F\x98", 3)), L"?");
  EXPECT_EQ(Utf8ToUnicode(std::string()), L"");
}

// The text is changed in place: the letter e followed by the combining acute U+0301 becomes the
// single U+00E9, 6 bytes becoming 5. On broken UTF-8 the result is 0 and the text stays as it was.
TEST(UnicodeStrings, EnsurePrecomposedUTF8) {
  std::string decomposed = "Cafe\xCC\x81";
  EXPECT_EQ(EnsurePrecomposedUTF8(decomposed), 1);
  EXPECT_EQ(decomposed, "Caf\xC3\xA9");
  std::string empty;
  EXPECT_EQ(EnsurePrecomposedUTF8(empty), 1);
  std::string broken = "a\xC3";
  EXPECT_EQ(EnsurePrecomposedUTF8(broken), 0);
  EXPECT_EQ(broken, "a\xC3");
}

}  // namespace
