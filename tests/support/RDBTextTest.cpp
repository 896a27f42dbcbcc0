// The text form of the resource database: its reader, writer, the string type and the reverse
// database. Each test case runs in a process of its own.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "RDBExt.h"
#include "SupportTestFiles.h"

namespace {

using support_test::ReadAll;
using support_test::ScratchFolder;
using support_test::Strings;

// The vector comes in by value, so the caller's list keeps its order. Comparing sorted lists keeps
// the tests independent of the order in which the walk visits the entries.
std::vector<std::string> Sorted(std::vector<std::string> v) {
  std::sort(v.begin(), v.end());
  return v;
}

std::string Get(RDB_Database* db, const char* name) {
  char* text = RDBExt_GetString(db, name);
  std::string out = text ? text : "<none>";
  std::free(text);
  return out;
}

struct AscCase {
  const char* what;
  // A std::string and not a C string, so that a case can carry a zero byte inside its text.
  std::string text;
  std::vector<std::string> strings;  // "full name=value", sorted
  const char* message;               // on the standard error stream; %s is the file's path
  int error = 0;                     // RDB_ErrNo when reading has ended
};

const AscCase kAscCases[] = {
    {"quoted", "\"k\" : \"v\"\n", {"k=v"}, ""},
    {"bare, with =", "k = v\n", {"k=v"}, ""},
    {"bare dotted key glued to =", "a.b=c\n", {"a.b=c"}, ""},
    {"entry over several lines", "\"k\"\n\n:\n\n\"v\"\n", {"k=v"}, ""},
    {"escaped dot in a key", "\"a\\.b\" : \"x\"\n", {"a\\.b=x"}, ""},
    {"octal escape in a key", "\"\\101\" : \"x\"\n", {"A=x"}, ""},
    {"value escapes", "t : \"a\\tb\"\nn : \"a\\nb\"\nq : \"a\\\"b\"\nbs : \"a\\\\b\"\n",
     {"bs=a\\b", "n=a\nb", "q=a\"b", "t=a\tb"}, ""},
    {"octal escapes", "a : \"\\101\"\nb : \"\\1010\"\nc : \"\\164\"\nd : \"\\101B\"\n",
     {"a=A", "b=\b", "c=\t", "d=AB"}, ""},
    {"joining across a comment line", "k : \"abc\"+\n  # a comment\n  \"def\"\n", {"k=abcdef"}, ""},
    {"joining across a block comment", "k : \"abc\"+/* c */\"def\"\n", {"k=abcdef"}, ""},
    {"a plus after white space begins the next key", "k : \"abc\" + \"def\"", {"k=abc"}, "", RDB_ERR_FILE},
    {"bare and quoted pieces", "k : ab\"c d\"e\n", {"k=abc de"}, ""},
    {"quotes keep separators, comments and line feeds", "k : \":=#;\n/*\"\n", {"k=:=#;\n/*"}, ""},
    {"a plus inside quotes is stored, not a join", "k : \"Ctrl+S\"\n", {"k=Ctrl+S"}, ""},
    {"comment before an entry", "/* x */ \"k\" : \"v\" ; tail\n# more\n", {"k=v"}, ""},
    {"block comment glued inside an entry", "\"k\"/*y*/:\"v\"\n", {"k=v"}, ""},
    {"comment after a token ends at the next blank", "\"k\" : \"v\"#c d\n\"k2\" : \"v2\"\n", {"k=v"},
     "No ':' separator detected in file %s at line 2.\n", RDB_ERR_FILE},
    {"comment after white space", "\"k\" : \"v\" #c d\n\"k2\" : \"v2\"\n", {"k2=v2", "k=v"}, ""},
    {"second quoted text instead of a separator", "\"a\" : \"1\"\n\"k\" \"v\"\n\"b\" : \"2\"\n", {"a=1"},
     "No ':' separator detected in file %s at line 2.\n", RDB_ERR_FILE},
    {"colon where a key should begin", "\"k\" : \"v\" : \"w\"\n", {"=w", "k=v"}, ""},
    {"empty quoted value", "k : \"\"\n", {"k="}, ""},
    {"later entry replaces", "k : a\nk : b\n", {"k=b"}, ""},
    {"only comments and white space", "# one\n; two\n/* three\n four */\n\n", {}, ""},
    {"dangling key at the end", "\"k\" : \"v\"\n\"dangling\"", {"k=v"}, "", RDB_ERR_FILE},
    {"dangling key and separator at the end", "\"k\" : \"v\"\n\"dangling\" :\n", {"k=v"}, ""},
    {"a zero byte is white space", std::string("a : b\0c : d\n", 12), {"a=b", "c=d"}, ""},
};

class AscFixture : public ::testing::TestWithParam<AscCase> {};

// Runs one row of the table through a real file. The pending error is compared before
// RDBExt_Initialize clears it, and the strings after that, because Strings relies on the walk.
TEST_P(AscFixture, ReadsExactly) {
  const AscCase& c = GetParam();
  ScratchFolder folder;
  std::string path = folder.Write("case.asc", c.text);
  RDB_Database* db = RDB_Create();
  testing::internal::CaptureStderr();
  // The result is 0 for the failing rows as well, so it does not tell success from failure;
  // RDB_ErrNo does.
  EXPECT_EQ(RDBExt_ReadStrings(db, path.c_str()), 0);
  std::string message = testing::internal::GetCapturedStderr();
  EXPECT_EQ(RDB_ErrNo, c.error) << c.what;
  RDBExt_Initialize();  // the walk stops while an error is pending
  EXPECT_EQ(Sorted(Strings(db)), c.strings) << c.what;
  char expected[512];
  // The row's message serves as the format. For an empty message the path is a surplus argument,
  // which snprintf ignores.
  std::snprintf(expected, sizeof expected, c.message, path.c_str());
  EXPECT_EQ(message, expected) << c.what;
  RDB_Destroy(db);
}

// GoogleTest accepts only letters, digits and underscores in these names and wants them unique, so
// all other characters are dropped: "bare, with =" becomes "barewith". A new row must still differ
// from the others after that. The cast matters because isalnum is undefined for negative char
// values.
INSTANTIATE_TEST_SUITE_P(Cases, AscFixture, ::testing::ValuesIn(kAscCases), [](const auto& info) {
  std::string name;
  for (const char* p = info.param.what; *p; ++p)
    if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
  return name;
});

TEST(RDBText, EscapedDotKeyIsOneComponent) {
  ScratchFolder folder;
  std::string path = folder.Write("k.asc", "\"a\\.b\" : \"x\"\n\"Open File\\.\\.\\.\" : \"y\"\n");
  RDB_Database* db = RDB_Create();
  RDBExt_ReadStrings(db, path.c_str());
  EXPECT_EQ(Get(db, "a\\.b"), "x");
  EXPECT_EQ(Get(db, "a.b"), "<none>");
  // The quoted name has to match the key that the file spells with a backslash before each of the
  // three dots. The result is the caller's to free.
  char* quoted = RDB_QuoteName("Open File...");
  EXPECT_EQ(Get(db, quoted), "y");
  std::free(quoted);
  RDB_Destroy(db);
}

TEST(RDBText, LineCounterAfterTheLastLine) {
  ScratchFolder folder;
  std::string path = folder.Write("lines.asc", "a : 1\n# two\n\"b\"\n:\n\"3\"\n");
  RDB_Database* db = RDB_Create();
  FILE* file = std::fopen(path.c_str(), "r");
  const char* error = nullptr;
  // The caller owns the counter and starts it at 1; the reader advances it from call to call. The
  // loop ends at the first call that stores nothing, and error, still null by then, tells a
  // regular end from a syntax error.
  unsigned long line = 1;
  int stored = 0;
  while (RDBExt_ReadStringNodes(db, file, &error, &line)) ++stored;
  std::fclose(file);
  EXPECT_EQ(stored, 2);
  EXPECT_EQ(line, 6u);  // five lines, each ended by a line feed
  EXPECT_EQ(error, nullptr);
  RDB_Destroy(db);
}

TEST(RDBText, TokenLeavesTheSeparatorInTheStream) {
  ScratchFolder folder;
  std::string path = folder.Write("t.asc", "key:rest");
  FILE* file = std::fopen(path.c_str(), "r");
  // The bare token ends before the colon, and the colon must remain readable, since whoever reads
  // the entry looks for the separator next. The last two arguments may be null when neither an
  // error text nor a line count is wanted.
  char* token = RDBExt_ReadStringToken(file, 1, nullptr, nullptr);
  ASSERT_NE(token, nullptr);
  EXPECT_STREQ(token, "key");
  EXPECT_EQ(std::fgetc(file), ':');
  std::free(token);
  std::fclose(file);
}

TEST(RDBText, MissingFileAndNoDatabaseWriteNoMessage) {
  RDB_Database* db = RDB_Create();
  testing::internal::CaptureStderr();
  RDBExt_ReadStrings(db, "/nonexistent/none.asc");
  EXPECT_EQ(RDB_ErrNo, RDB_ERR_FILE);
  char bogus[16] = "no database";
  // The path is missing here too, yet the error expected is the one for the database: that check
  // comes before the one on the file.
  RDBExt_ReadStrings(reinterpret_cast<RDB_Database*>(bogus), "/nonexistent/none.asc");
  EXPECT_EQ(RDB_ErrNo, RDB_ERR_NOT_DATABASE);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  RDB_Destroy(db);
}

TEST(RDBText, AFailingStreamIsAPrematureEnd) {
  ScratchFolder folder;
  // A regular file of the system whose reading fails at once (the process's own memory at 0).
  std::filesystem::create_symlink("/proc/self/mem", folder.File("failing.asc"));
  RDB_Database* db = RDB_Create();
  testing::internal::CaptureStderr();
  RDBExt_ReadStrings(db, folder.File("failing.asc").c_str());
  // The line is 1 because the stream fails before a single line feed is read. A regular end of
  // file writes no such message, not even after a dangling key, although both leave RDB_ERR_FILE.
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "Premature END-OF-FILE detected in file " + folder.File("failing.asc") + " at line 1.\n");
  EXPECT_EQ(RDB_ErrNo, RDB_ERR_FILE);
  RDB_Destroy(db);
}

// What is no regular file is not opened: never waited on (a FIFO without a writer), never read
// without end (a device), never taken for an empty file (a folder).
TEST(RDBText, OnlyRegularFilesAreRead) {
  ScratchFolder folder;
  const std::string fifo = folder.File("fifo.asc"), device = folder.File("device.asc"), dir = folder.File("dir.asc");
  // Opening a FIFO for reading blocks until a writer appears, so a reader that opened it would
  // hang this test instead of failing it.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  std::filesystem::create_symlink("/dev/zero", device);
  std::filesystem::create_directory(dir);
  for (const std::string& path : {fifo, device, dir}) {
    SCOPED_TRACE(path);
    RDB_Database* db = RDB_Create();
    testing::internal::CaptureStderr();
    // As with a syntax error, the result is 0 and the refusal shows in RDB_ErrNo alone; nothing
    // goes to the standard error stream.
    EXPECT_EQ(RDBExt_ReadStrings(db, path.c_str()), 0);
    EXPECT_EQ(RDB_ErrNo, RDB_ERR_FILE);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    RDB_Destroy(db);
  }
}

TEST(RDBText, LongTokensGrowTheBuffer) {
  ScratchFolder folder;
  // Around the first steps of the buffer, and a token of 10 MB, key and value.
  for (size_t length : {size_t(1022), size_t(1023), size_t(1024), size_t(5000), size_t(10) << 20}) {
    SCOPED_TRACE(length);
    std::string value(length, 'v');
    // Changes one character in every 4096, running through the alphabet: position 0 holds a, 4096
    // holds b, 8192 holds c. A block lost or copied to the wrong place while the buffer grows
    // would then alter the value, which a run of equal letters could hide.
    for (size_t i = 0; i < length; i += 4096) value[i] = static_cast<char>('a' + (i / 4096) % 26);
    // The key is one character longer than the value, so each round tries two neighbouring
    // lengths: 1022 gives a key of 1023.
    std::string key = "k" + std::string(length, 'k');
    std::string path = folder.Write("long.asc", key + " : \"" + value + "\"\nnext : 1\n");
    RDB_Database* db = RDB_Create();
    RDBExt_ReadStrings(db, path.c_str());
    EXPECT_EQ(RDB_ErrNo, 0);
    // Compared inside EXPECT_TRUE so that a failure does not print two texts of 10 MB.
    EXPECT_TRUE(Get(db, key.c_str()) == value);
    // The entry after the long one shows that the reader stopped at the right place in the stream.
    EXPECT_EQ(Get(db, "next"), "1");
    RDB_Destroy(db);
  }
}

TEST(RDBText, StringTypeAndItsLookups) {
  ASSERT_EQ(RDBExt_Initialize(), 1);
  EXPECT_EQ(RDB_GetTypeIndex("string"), static_cast<unsigned>(RDBEXT_STRING_TYPE));
  RDB_Database* db = RDB_Create();
  // The wildcard entry answers for names below a that have no string of their own; an exact entry
  // such as a.b goes before it.
  RDBExt_SetString(db, "a.*", "any");
  RDBExt_SetString(db, "a.b", "bee");
  EXPECT_EQ(Get(db, "a.b"), "bee");
  EXPECT_EQ(Get(db, "a.c"), "any");
  RDBExt_SetString(db, "a.b", nullptr);  // the node stays, its data goes: the wildcard answers
  EXPECT_EQ(Get(db, "a.b"), "any");
  // The three bytes include the closing zero, so the data would pass for a text; its type alone
  // makes the lookup refuse it.
  RDB_Set(db, "typed", 0, 3, "ab");  // not a string
  EXPECT_EQ(Get(db, "typed"), "<none>");
  // A string block without its zero, as a file may bring one, still comes back as a whole text.
  RDB_Set(db, "unterminated", RDBEXT_STRING_TYPE, 3, "abc");
  EXPECT_EQ(Get(db, "unterminated"), "abc");
  char bogus[16] = "no database";
  EXPECT_EQ(RDBExt_GetString(reinterpret_cast<RDB_Database*>(bogus), "a"), nullptr);
  EXPECT_EQ(RDB_ErrNo, RDB_ERR_NOT_DATABASE);
  RDB_Destroy(db);
}

TEST(RDBText, WriterProducesTheCanonicalLine) {
  ScratchFolder folder;
  RDB_Database* db = RDB_Create();
  RDBExt_SetString(db, "a.b", "x");
  // The expected file holds one line: an entry with an empty value is not written and so would not
  // survive writing and reading back.
  RDBExt_SetString(db, "empty", "");
  std::string path = folder.File("out.asc");
  RDBExt_WriteStrings(db, path.c_str());
  EXPECT_EQ(RDB_ErrNo, 0);
  EXPECT_EQ(ReadAll(path), "\"a.b\" : \"x\"\n");
  RDB_Destroy(db);
}

TEST(RDBText, WriteAndReadBackGiveTheSameStrings) {
  ScratchFolder folder;
  RDB_Database* db = RDB_Create();
  // Puts each character with a meaning in names or in the file into one component: quotes, dots, a
  // backslash, a star, a line feed and a carriage return.
  char* quoted = RDB_QuoteName("Open \"File\"...\\*\n\r");
  const std::vector<std::pair<std::string, std::string>> entries = {
      {"", "root value"},
      {"Menu.File", "Datei"},
      {std::string("Menu.") + quoted, "tricky \"value\" \\ with\nlines\rand tabs\t"},
      {"a.*", "star"},
      {"a.\\*", "literal star"},
      {"a..", "dots"},
      {"..b", "leading dots"},
      {"a...c.d", "dots inside"},
      {"x.\\.y", "leading dot in a component"},
      {"n.\\101", "digits after an escape"},
  };
  // Can go now, because the entry built from it holds a copy.
  std::free(quoted);
  for (const auto& [name, value] : entries) RDBExt_SetString(db, name.c_str(), value.c_str());
  std::string path = folder.File("round.asc");
  RDBExt_WriteStrings(db, path.c_str());
  RDB_Database* back = RDB_Create();
  testing::internal::CaptureStderr();
  RDBExt_ReadStrings(back, path.c_str());
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  // Compares the two databases and not the file's text, so the test leaves open how the writer
  // spells its escapes.
  EXPECT_EQ(Sorted(Strings(back)), Sorted(Strings(db))) << ReadAll(path);
  // If two of the names fell on one node, the later would replace the earlier in both databases
  // and the comparison above would still hold. The count rules that out.
  EXPECT_EQ(Strings(db).size(), entries.size());
  RDB_Destroy(back);
  RDB_Destroy(db);
}

TEST(RDBText, ReverseMapsValuesToNames) {
  RDB_Database* db = RDB_Create();
  RDBExt_SetString(db, "Menu.File", "Datei");
  RDBExt_SetString(db, "Menu.Open", "Datei.Öffnen");  // dots in a value are not parsed
  RDBExt_SetString(db, "*.Cancel", "Abbrechen");
  // Each string trades places with the last component of its name while the components before it
  // stay: Menu.File with the value Datei becomes Menu.Datei with the value File. The result is a
  // database of its own that the caller destroys.
  RDB_Database* reverse = RDBExt_StringReverse(db);
  ASSERT_NE(reverse, nullptr);
  EXPECT_EQ(Get(reverse, "Menu.Datei"), "File");
  EXPECT_EQ(Get(reverse, "Menu.Datei\\.Öffnen"), "Open");
  EXPECT_EQ(Get(reverse, "anything.Abbrechen"), "Cancel");  // the wildcard ancestor stays a wildcard
  RDB_Destroy(reverse);
  // A string at the root is the one entry: the root's name, and nothing below it is visited.
  RDBExt_SetString(db, "", "Wurzel");
  reverse = RDBExt_StringReverse(db);
  // Nothing stands before the equals sign because the root's full name is empty. The three strings
  // set earlier are still in db but do not appear in the result.
  EXPECT_EQ(Strings(reverse), std::vector<std::string>{"=VORDB"});
  RDB_Destroy(reverse);
  RDB_Destroy(db);
  EXPECT_EQ(RDBExt_StringReverse(nullptr), nullptr);
  EXPECT_EQ(RDB_ErrNo, RDB_ERR_NOT_DATABASE);
}

TEST(RDBText, ForAllPassesOverOtherTypesAndStops) {
  RDB_Database* db = RDB_Create();
  RDBExt_SetString(db, "a", "1");
  RDB_Set(db, "b", RDB_GetTypeIndex("other"), 2, "x");
  RDBExt_SetString(db, "c", "3");
  EXPECT_EQ(Sorted(Strings(db)), (std::vector<std::string>{"a=1", "c=3"}));
  int seen = 0;
  // A callback that returns 0 ends the walk, and RDBExt_ForAll hands that 0 back: one call is
  // counted although two strings are stored. The count travels through the user pointer because a
  // lambda with a capture would not convert to a plain function pointer.
  EXPECT_EQ(RDBExt_ForAll(db, &seen, [](const char*, const char*, const char*, void* user) {
              ++*static_cast<int*>(user);
              return 0;
            }),
            0);
  EXPECT_EQ(seen, 1);
  RDB_Destroy(db);
}

// Every operation of the text extension but the walk and the readers' steps starts with no
// pending error, so that it does its whole work; those steps leave the error as they find it.
TEST(RDBText, OperationsClearThePendingErrorAtTheirStart) {
  ScratchFolder folder;
  std::string asc = folder.Write("in.asc", "k : v\n");
  struct Operation {
    const char* name;
    bool (*run)(RDB_Database* db, const std::string& asc, const std::string& out);
  };
  const Operation clearing[] = {
      {"Initialize", [](RDB_Database*, const std::string&, const std::string&) { return RDBExt_Initialize() == 1; }},
      {"SetString",
       [](RDB_Database* db, const std::string&, const std::string&) {
         RDBExt_SetString(db, "new", "n");
         // Saved before Get runs, because RDBExt_GetString clears the error itself and would hide
         // one left by RDBExt_SetString.
         int after = RDB_ErrNo;
         return after == 0 && Get(db, "new") == "n";
       }},
      {"GetString",
       [](RDB_Database* db, const std::string&, const std::string&) {
         char* text = RDBExt_GetString(db, "there");  // null if the pending error were kept
         bool ok = text && std::string(text) == "t";
         std::free(text);
         return ok;
       }},
      {"ReadStrings",
       [](RDB_Database* db, const std::string& asc, const std::string&) {
         RDBExt_ReadStrings(db, asc.c_str());
         // The order of the two tests matters: Get clears the error, so RDB_ErrNo has to be looked
         // at first.
         return RDB_ErrNo == 0 && Get(db, "k") == "v";
       }},
      {"WriteStrings",
       [](RDB_Database* db, const std::string&, const std::string& out) {
         RDBExt_WriteStrings(db, out.c_str());
         return RDB_ErrNo == 0 && ReadAll(out) == "\"there\" : \"t\"\n";
       }},
      {"StringReverse",
       [](RDB_Database* db, const std::string&, const std::string&) {
         RDB_Database* reverse = RDBExt_StringReverse(db);
         bool ok = reverse && RDB_ErrNo == 0 && Get(reverse, "t") == "there";
         if (reverse) RDB_Destroy(reverse);
         return ok;
       }},
  };
  for (const Operation& op : clearing) {
    RDB_Database* db = RDB_Create();
    RDBExt_SetString(db, "there", "t");
    // Planted after the entry is stored, since RDBExt_SetString would clear it again. Each
    // operation therefore starts with a pending error.
    RDB_ErrNo = RDB_ERR_BAD_FILE;
    EXPECT_TRUE(op.run(db, asc, folder.File(std::string(op.name) + ".asc"))) << op.name;
    EXPECT_EQ(RDB_ErrNo, 0) << op.name;
    RDB_Destroy(db);
  }

  // The walk keeps the error, and with it pending reports nothing below the root.
  RDB_Database* db = RDB_Create();
  RDBExt_SetString(db, "there", "t");
  RDB_ErrNo = RDB_ERR_BAD_FILE;
  // The string is there, so the empty list comes from the pending error alone.
  EXPECT_TRUE(Strings(db).empty());
  EXPECT_EQ(RDB_ErrNo, RDB_ERR_BAD_FILE);
  FILE* file = std::fopen(asc.c_str(), "r");
  char* token = RDBExt_ReadStringToken(file, 1, nullptr, nullptr);
  EXPECT_STREQ(token, "k");
  EXPECT_EQ(RDB_ErrNo, RDB_ERR_BAD_FILE);
  std::free(token);
  std::fclose(file);
  RDB_Destroy(db);
}

}  // namespace
