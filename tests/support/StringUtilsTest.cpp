/*
 * Checks the number, case and reversal helpers for char text, their relatives for zero-terminated
 * text of 16-bit units, and the setting of environment variables from UTF-8. W widens a literal
 * into units and Narrow turns a result back, so expectations can be written as plain strings. Most
 * cases write into a local buffer and compare the returned pointer or text directly. The
 * environment tests hold a ScopedProcessState while they change variables of the process.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

#include "ProcessState.h"
#include "StringUtils.h"
#include "UniString.h"

namespace {

// Going through unsigned char keeps a byte such as 0xE9 at 0x00E9; a signed char would widen to
// 0xFFE9. The units live as long as the vector, so data() of a temporary is good only within the
// same expression.
std::vector<UniChar> W(const char* text) {
  std::vector<UniChar> v;
  for (const char* p = text; *p; ++p) v.push_back(static_cast<unsigned char>(*p));
  v.push_back(0);
  return v;
}

// Keeps the low byte of each unit, so it suits results whose units are below 0x100.
std::string Narrow(const UniChar* text) {
  std::string s;
  for (; *text; ++text) s += static_cast<char>(*text);
  return s;
}

TEST(StringUtils, NumbersToText) {
  struct Case {
    long value;
    int radix;
    const char* expected;
  };
  // A negative value gets a minus sign in every valid radix: -255 in radix 16 is 15 * 16 + 15 with
  // a sign, "-FF". LONG_MIN has rows of its own because its magnitude does not fit in a long. A
  // radix outside 2 to 36 gives the empty text. The expected digits assume a long of 64 bits.
  const Case cases[] = {
      {-255, 16, "-FF"},
      {0, 10, "0"},
      {35, 36, "Z"},
      {-5, 2, "-101"},
      {LONG_MAX, 10, "9223372036854775807"},
      {LONG_MIN, 10, "-9223372036854775808"},
      {LONG_MIN, 16, "-8000000000000000"},
      {LONG_MIN, 2, "-1000000000000000000000000000000000000000000000000000000000000000"},
      {42, 1, ""},
      {42, 37, ""},
      {42, 0, ""},
      {-42, -10, ""},
  };
  for (const Case& c : cases) {
    // The longest result, LONG_MIN in radix 2, takes 66 characters: the sign, 64 digits and the
    // zero. The initial text would show up if a bad radix left the buffer as it was.
    char buffer[80] = "untouched";
    EXPECT_STREQ(_ltoa(c.value, buffer, c.radix), c.expected) << c.value << " radix " << c.radix;
  }
  char buffer[80];
  EXPECT_STREQ(_itoa(INT_MIN, buffer, 10), "-2147483648");
  EXPECT_STREQ(_ultoa(255, buffer, 2), "11111111");
  EXPECT_STREQ(_ultoa(ULONG_MAX, buffer, 16), "FFFFFFFFFFFFFFFF");
  EXPECT_STREQ(_ultoa(7, buffer, 40), "");
}

TEST(StringUtils, CaseAndReversalInPlace) {
  // The two bytes after "File" are one UTF-8 character; changing either would break it, so both
  // must pass through the case functions as they are.
  char text[] = "Open File\xC3\xA9.asc";
  EXPECT_EQ(_strupr(text), text);
  EXPECT_STREQ(text, "OPEN FILE\xC3\xA9.ASC");
  EXPECT_STREQ(_strlwr(text), "open file\xC3\xA9.asc");
  char odd[] = "abc";
  EXPECT_STREQ(_strrev(odd), "cba");
  char even[] = "ab";
  EXPECT_STREQ(_strrev(even), "ba");
  char empty[] = "";
  EXPECT_STREQ(_strrev(empty), "");
}

TEST(UniString, LengthCopyAndAppend) {
  auto abc = W("abc");
  EXPECT_EQ(unilen(abc.data()), 3u);
  EXPECT_EQ(unilen(W("").data()), 0u);
  UniChar buffer[16];
  EXPECT_EQ(unicpy(buffer, abc.data()), buffer);
  EXPECT_EQ(Narrow(buffer), "abc");
  EXPECT_EQ(unicat(buffer, W("de").data()), buffer);
  EXPECT_EQ(Narrow(buffer), "abcde");
  EXPECT_EQ(Narrow(uniupr(buffer)), "ABCDE");
  // The brace is the unit right after z and catches a range check that reaches one too far.
  UniChar mixed[] = {'a', 0xE9, 'z', '{', 0};
  uniupr(mixed);
  EXPECT_EQ(mixed[0], 'A');
  EXPECT_EQ(mixed[1], 0xE9) << "only a to z change";
  EXPECT_EQ(mixed[2], 'Z');
  EXPECT_EQ(mixed[3], '{');
}

TEST(UniString, BoundedCopy) {
  struct Case {
    const char* source;
    int n;
    const char* expected;
  };
  // The limit n counts the closing zero: with n = 3, "abc" gives two units and the zero, while
  // "ab" just fits.
  const Case cases[] = {
      {"abc", 3, "ab"}, {"ab", 3, "ab"}, {"abc", 1, ""}, {"abc", 4, "abc"}, {"", 5, ""},
  };
  for (const Case& c : cases) {
    UniChar buffer[8] = {'x', 'x', 'x', 'x', 'x', 'x', 'x', 0};
    EXPECT_EQ(Narrow(unincpy(buffer, W(c.source).data(), c.n)), c.expected) << c.source << " " << c.n;
  }
  UniChar untouched[4] = {'x', 'y', 0, 0};
  unincpy(untouched, W("abc").data(), 0);
  EXPECT_EQ(Narrow(untouched), "xy") << "n of 0 writes nothing";
  unincpy(untouched, W("abc").data(), -4);
  EXPECT_EQ(Narrow(untouched), "xy");
}

TEST(UniString, Compare) {
  struct Case {
    const char* a;
    const char* b;
    int expected;
  };
  // The results are exactly -1, 0 and 1, not merely a negative or positive number.
  const Case cases[] = {
      {"ab", "abc", -1}, {"abc", "ab", 1}, {"b", "a", 1}, {"a", "a", 0}, {"", "", 0}, {"", "a", -1},
  };
  for (const Case& c : cases) EXPECT_EQ(unicmp(W(c.a).data(), W(c.b).data()), c.expected) << c.a << " " << c.b;
  UniChar high[] = {0xE9, 0};
  EXPECT_EQ(unicmp(high, W("z").data()), 1) << "units compare as unsigned numbers";
}

TEST(UniString, Search) {
  auto abc = W("abcabc");
  EXPECT_EQ(unistr(abc.data(), W("c").data()), abc.data() + 2);
  EXPECT_EQ(unistr(abc.data(), W("cab").data()), abc.data() + 2);
  EXPECT_EQ(unistr(abc.data(), W("").data()), abc.data()) << "the empty pattern is found at the start";
  EXPECT_EQ(unistr(W("ab").data(), W("abc").data()), nullptr) << "a pattern longer than the text";
  EXPECT_EQ(unistr(abc.data(), W("abd").data()), nullptr);
  EXPECT_EQ(unistr(W("").data(), W("").data()) != nullptr, true);
  EXPECT_EQ(unichr(abc.data(), 'b'), abc.data() + 1);
  EXPECT_EQ(unichr(abc.data(), 0x10000 + 'c'), abc.data() + 2) << "only the low 16 bits count";
  // Unlike strchr, a search for zero does not find the terminator.
  EXPECT_EQ(unichr(abc.data(), 0), nullptr);
  EXPECT_EQ(unichr(abc.data(), 'z'), nullptr);
}

TEST(UniString, NumbersAndParsing) {
  UniChar buffer[40];
  EXPECT_EQ(Narrow(_itouni(-255, buffer, 16)), "-FF");
  EXPECT_EQ(Narrow(_itouni(INT_MIN, buffer, 2)), "-10000000000000000000000000000000");
  auto hex = W("ff zz");
  UniChar* end = nullptr;
  EXPECT_EQ(unitoul(hex.data(), &end, 16), 255ul);
  EXPECT_EQ(end, hex.data() + 2);
  // Forty units: more than the stack buffer holds.
  std::string longText = std::string(30, ' ') + "1234567890";
  auto longUnits = W(longText.c_str());
  EXPECT_EQ(unitoul(longUnits.data(), &end, 10), 1234567890ul);
  EXPECT_EQ(end, longUnits.data() + longText.size());
  auto none = W("x");
  EXPECT_EQ(unitoul(none.data(), &end, 10), 0ul);
  // With no digit to read, end stays at the start, which tells this 0 from a parsed one.
  EXPECT_EQ(end, none.data());
  EXPECT_EQ(unitoul(W("12").data(), nullptr, 0), 12ul);
}

TEST(PutenvUTF8, SetsNameAndValue) {
  kerbix_test::ScopedProcessState process;
  unsetenv("KERBIX_PUTENV_A");
  EXPECT_EQ(putenv_utf8("KERBIX_PUTENV_A=B"), 0);
  EXPECT_STREQ(getenv("KERBIX_PUTENV_A"), "B");
  // The literal is split because a hex escape takes in all hex digits that follow, and the e would
  // become part of \x9F.
  EXPECT_EQ(putenv_utf8("KERBIX_PUTENV_A=Gr\xC3\xBC\xC3\x9F" "e=x"), 0);
  EXPECT_STREQ(getenv("KERBIX_PUTENV_A"), "Gr\xC3\xBC\xC3\x9F" "e=x") << "split at the first =";
  // An empty value sets the variable to the empty text and does not remove it.
  EXPECT_EQ(putenv_utf8("KERBIX_PUTENV_A="), 0);
  EXPECT_STREQ(getenv("KERBIX_PUTENV_A"), "");
}

TEST(PutenvUTF8, RefusesTextsWithoutName) {
  kerbix_test::ScopedProcessState process;
  EXPECT_EQ(putenv_utf8("KERBIX_PUTENV_B"), -1);
  EXPECT_EQ(getenv("KERBIX_PUTENV_B"), nullptr);
  EXPECT_EQ(putenv_utf8("=value"), -1);
  EXPECT_EQ(putenv_utf8(""), -1);
  EXPECT_EQ(putenv_utf8(nullptr), -1);
  // The byte 0xC3 opens a sequence of two bytes, and the second is absent.
  EXPECT_EQ(putenv_utf8("KERBIX_PUTENV_B=\xC3"), -1) << "broken UTF-8";
  std::string tooLong = "KERBIX_PUTENV_B=" + std::string(5000, 'v');
  EXPECT_EQ(putenv_utf8(tooLong.c_str()), -1);
  EXPECT_EQ(getenv("KERBIX_PUTENV_B"), nullptr);
}

}  // namespace
