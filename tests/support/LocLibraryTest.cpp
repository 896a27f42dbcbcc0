// The localisation library over the sample bundle's databases (fixtures/Sample.plugin). Each test
// case runs in a process of its own, so the library starts uninitialised.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "LocLibrary.h"
#include "ProcessState.h"
#include "RDBExt.h"
#include "SupportTestFiles.h"

namespace {

using support_test::ReadAll;
using support_test::SampleResources;
using support_test::ScratchFolder;
using support_test::SetVariable;

std::string Lookup(const char* key) {
  const char* found = LOC_Lookup(key);
  return found ? found : "<none>";
}

// The translation key of a text.
std::string Quoted(const char* text) {
  char* quoted = RDB_QuoteName(text);
  std::string out = quoted;
  std::free(quoted);
  return out;
}

std::vector<std::string> Databases() {
  std::vector<std::string> out;
  for (const char** name = LOC_Databases(); name && *name; ++name) out.push_back(*name);
  return out;
}

class Localisation : public ::testing::Test {
 protected:
  kerbix_test::ScopedProcessState process_;  // the language settings
  void SetUp() override {
    SetVariable("LOCALE_PATH", SampleResources().c_str());
    SetVariable("VOLANG", "pt_BR");
    SetVariable("LOCALE_MISSING", nullptr);
  }
  void TearDown() override { LOC_Cleanup(); }
};

TEST_F(Localisation, LaterDatabasesOverrideEarlierOnes) {
  EXPECT_EQ(Lookup("Hello"), "Hallo");
  EXPECT_EQ(LOC_AddDatabase("kerbix"), 0);
  EXPECT_EQ(Lookup("Hello"), "Servus");
  EXPECT_EQ(Lookup("Only in vo"), "Nur in vo");
  EXPECT_STREQ(LOC_Language(), "pt_BR");
}

TEST_F(Localisation, TheBundleFileWinsOverTheFolderFile) {
  LOC_AddDatabase("kerbix");
  EXPECT_EQ(Lookup("Both"), "bundle");
  // Without a localization of its own the bundle's choice is the folder's file again.
  LOC_SetLanguage("Bundle");
  EXPECT_EQ(Lookup("Both"), "folder");
  // A localization the bundle lacks falls back to the bundle's choice.
  LOC_SetLanguage("fr");
  EXPECT_EQ(Lookup("Both"), "folder");
}

TEST_F(Localisation, DefaultsFallBackAndIsStillReportedOnce) {
  ScratchFolder folder;
  std::string missing = folder.File("missing.asc");
  SetVariable("LOCALE_MISSING", missing.c_str());
  LOC_AddDatabase("kerbix");
  EXPECT_EQ(Lookup("Only default"), "By default");
  EXPECT_EQ(Lookup("Only default"), "By default");
  EXPECT_EQ(ReadAll(missing), "\n\"Only default\" : \"Only default\"");
}

TEST_F(Localisation, MissingKeysAreAppendedOncePerKeyAndRun) {
  ScratchFolder folder;
  std::string missing = folder.Write("missing.asc", "\"Known\" : \"Known\"");
  SetVariable("LOCALE_MISSING", missing.c_str());
  EXPECT_EQ(Lookup("Unknown"), "<none>");
  EXPECT_EQ(Lookup("Unknown"), "<none>");
  EXPECT_EQ(Lookup("Known"), "<none>");  // recorded by an earlier run
  EXPECT_EQ(Lookup("Menu.Open\\ File\\.\\.\\."), "<none>");
  const std::string expected =
      "\"Known\" : \"Known\""
      "\n\"Unknown\" : \"Unknown\""
      "\n\"Menu.Open File\\.\\.\\.\" : \"Open File...\"";
  EXPECT_EQ(ReadAll(missing), expected);
  // Texts found are not recorded; nor is the empty key.
  Lookup("Hello");
  Lookup("");
  EXPECT_EQ(ReadAll(missing), expected);
}

// The missing-key file is a localisation file of its own: whatever a text holds, it reads back as
// the keys and texts that were recorded.
TEST_F(Localisation, MissingKeyFileReadsBackAsWritten) {
  ScratchFolder folder;
  std::string missing = folder.File("missing.asc");
  SetVariable("LOCALE_MISSING", missing.c_str());
  const std::vector<std::string> texts = {"Say \"hi\"", "back\\slash", "two\nlines", "carriage\rreturn",
                                          "tab\there", "\\t and \\101", "a: b = c # d ; e", "Dots..."};
  for (const std::string& text : texts) LOC_Lookup(Quoted(text.c_str()).c_str());
  LOC_Lookup("Context.With\"Quote.x");
  RDB_Database* back = RDB_Create();
  testing::internal::CaptureStderr();
  RDBExt_ReadStrings(back, missing.c_str());
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  for (const std::string& text : texts) {
    char* found = RDBExt_GetString(back, Quoted(text.c_str()).c_str());
    EXPECT_STREQ(found, text.c_str()) << ReadAll(missing);
    std::free(found);
  }
  char* found = RDBExt_GetString(back, "Context.With\"Quote.x");
  EXPECT_STREQ(found, "x");
  std::free(found);
  RDB_Destroy(back);
}

TEST_F(Localisation, SameNameInAnotherCaseLoadsNothing) {
  LOC_AddDatabase("kerbix");
  LOC_AddDatabase("KERBIX");
  EXPECT_EQ(Databases(), std::vector<std::string>{"kerbix"});
}

const char* Overruled(const char*, va_list) { return "overruled"; }

TEST_F(Localisation, ChangingTheLanguageReloadsAndResetsTheTable) {
  LOC_AddDatabase("kerbix");
  LOC_OverruleTranslateFunction(Overruled);
  LOC_SetLanguage("pt_BR");  // the current one: nothing happens
  EXPECT_STREQ(LOC_Translate("x"), "overruled");
  LOC_AddEntry("Added", "by hand");
  LOC_SetLanguage("Bundle");
  EXPECT_STREQ(LOC_Translate("plain"), "plain");
  EXPECT_EQ(Lookup("Added"), "<none>");  // the databases were read again
  EXPECT_EQ(Lookup("Hello"), "Servus");
  EXPECT_STREQ(LOC_Language(), "Bundle");
}

TEST_F(Localisation, CleanupForgetsTheAddedDatabases) {
  LOC_AddDatabase("kerbix");
  LOC_Cleanup();
  EXPECT_EQ(LOC_Language(), nullptr);
  SetVariable("VOLANG", nullptr);
  EXPECT_EQ(Lookup("Hello"), "Hallo");  // initialised again, with "vo" only
  EXPECT_STREQ(LOC_Language(), "C");
  EXPECT_TRUE(Databases().empty());
}

// A file that ends in a syntax error still contributes what was read before the error.
TEST_F(Localisation, EntriesBeforeASyntaxErrorAreKept) {
  LOC_AddDatabase("kerbix");
  testing::internal::CaptureStderr();
  LOC_AddDatabase("broken");
  std::string message = testing::internal::GetCapturedStderr();
  EXPECT_EQ(message, "No ':' separator detected in file " + SampleResources() + "/pt_BR.lproj/broken.asc at line 3.\n");
  EXPECT_EQ(Lookup("Before the error"), "kept");
  EXPECT_EQ(Lookup("Also before"), "kept too");
  EXPECT_EQ(Lookup("After the error"), "<none>");
  EXPECT_EQ(Lookup("Hello"), "Servus");
}

TEST_F(Localisation, TranslateUsesATranslationOnlyWithTheSameConversions) {
  LOC_AddDatabase("kerbix");
  EXPECT_STREQ(LOC_Translate("%d files", 3), "3 arquivos");
  EXPECT_STREQ(LOC_Translate("%d folders", 3), "3 folders");  // "%s pastas" would read a text
  EXPECT_STREQ(LOC_Translate("%d untranslated", 4), "4 untranslated");
  // The format may be a translation the library handed out before.
  const char* format = LOC_Lookup("Count\\ %d");
  ASSERT_NE(format, nullptr);
  EXPECT_STREQ(LOC_Translate(format, 7), "Conta 7");
}

// Every original here takes an int and a text; a translation is used only when it takes the same.
TEST(LocConversions, ATranslationIsUsedOnlyWhenItsArgumentsAgree) {
  struct Case {
    const char* translation;
    const char* expected;
  } cases[] = {
      {"%i de %s", "65 de x"},          {"%c de %s", "A de x"},           {"%u de %s %%", "65 de x %"},
      {"%5d de %-3s|", "   65 de x  |"}, {"%s de %d", "65 of x"},          {"%ld de %s", "65 of x"},
      {"%d de %s %n", "65 of x"},       {"%*d de %s", "65 of x"},         {"%2$s %1$d", "65 of x"},
      {"%d de", "65 of x"},             {"%d de %s %", "65 of x"},        {"%f de %s", "65 of x"},
  };
  SetVariable("LOCALE_PATH", nullptr);
  LOC_SetLanguage("C");
  for (const Case& c : cases) {
    LOC_AddEntry("%d of %s", c.translation);
    EXPECT_STREQ(LOC_Translate("%d of %s", 65, "x"), c.expected) << c.translation;
  }
  LOC_Cleanup();
}

TEST_F(Localisation, BackTranslationGivesTheTranslatedText) {
  LOC_AddDatabase("kerbix");
  EXPECT_STREQ(LOC_BackTranslate("Servus"), "Hello");
  EXPECT_STREQ(LOC_BackTranslate("Abrir arquivo..."), "Open File...");
  EXPECT_EQ(LOC_BackTranslate("Not a translation"), nullptr);
  LOC_AddEntry("Later", "Später");  // kept in step with the reverse database
  EXPECT_STREQ(LOC_BackTranslate("Später"), "Later");
  LOC_RemEntry("Later");
  EXPECT_EQ(Lookup("Later"), "<none>");
}

TEST_F(Localisation, FileNamesAndBundleLookup) {
  Lookup("Hello");  // initialised, with the language pt_BR
  char* path = LOC_FileName("kerbix");
  ASSERT_NE(path, nullptr);
  EXPECT_EQ(std::string(path), SampleResources() + "/pt_BR.lproj/kerbix.asc");
  std::free(path);
  path = LOC_FindMacOSBundleResource(SampleResources().c_str(), "upper", nullptr);  // found as UPPER.ASC
  ASSERT_NE(path, nullptr);
  EXPECT_EQ(std::string(path), SampleResources() + "/UPPER.ASC");
  std::free(path);
  EXPECT_EQ(LOC_FindMacOSBundleResource("/tmp", "kerbix", nullptr), nullptr);  // no "Contents" above
  EXPECT_EQ(LOC_FindMacOSBundleResource(SampleResources().c_str(), "absent", "pt_BR"), nullptr);
  EXPECT_EQ(LOC_FindMacOSBundleResource(SampleResources().c_str(), "../../../etc/passwd", nullptr), nullptr);
}

TEST(LocBundleLookup, APathLongerThanItsBufferGivesTheEmptyText) {
  ScratchFolder folder;
  std::string localization(24, 'l');
  folder.Write("B.plugin/Contents/Resources/" + localization + ".lproj/k.asc", "k : v\n");
  std::string resources = folder.File("B.plugin/Contents/Resources");
  char* path = LOC_FindMacOSBundleResource(resources.c_str(), "k", localization.c_str());
  ASSERT_NE(path, nullptr);
  EXPECT_STREQ(path, "");
  std::free(path);
  localization.resize(19);  // the path and its zero fill the buffer exactly
  folder.Write("B.plugin/Contents/Resources/" + localization + ".lproj/k.asc", "k : v\n");
  path = LOC_FindMacOSBundleResource(resources.c_str(), "k", localization.c_str());
  ASSERT_NE(path, nullptr);
  EXPECT_EQ(std::string(path), resources + "/" + localization + ".lproj/k.asc");
  std::free(path);
}

struct DateCase {
  const char* format;
  int day, month, year, hour, minute, second;
  const char* expected;
};

const DateCase kDateCases[] = {
    {"%d %w", 1, 1, 2024, 0, 0, 0, "1 1"},  // Monday 1 January 2024
    {"%d %w", 1, 1, 2021, 0, 0, 0, "5 0"},  // Friday 1 January 2021
    {"%d", 1, 1, 1939, 0, 0, 0, "7"},
    {"%d", 1, 1, 1938, 0, 0, 0, "6"},
    {"%d", 1, 1, 1937, 0, 0, 0, "5"},
    {"%d %w", 31, 12, 2024, 0, 0, 0, "2 53"},
    {"%02n.%02o.%Y %y", 5, 3, 2024, 0, 0, 0, "05.03.2024 24"},
    {"%c %-c %+c", 1, 1, 2024, 0, 0, 0, "20 19 21"},
    {"%h %a %H", 1, 1, 2024, 0, 0, 0, "12 AM 0"},
    {"%h:%02m:%02s %a", 1, 1, 2024, 13, 5, 9, "1:05:09 PM"},
    {"%5a|%-4u|", 1, 1, 2024, 0, 0, 0, "   AM|0   |"},
    {"\\%d %% %5z %", 1, 1, 2024, 0, 0, 0, "%d % %5z %"},
    {"[%D][%O][%Q][%N]", 3, 1, 2024, 0, 0, 0, "[Wednesday][January][Jan][3rd]"},
    {"[%D][%O][%N]", 4, 2, 2024, 0, 0, 0, "[][][4]"},
    // A month outside the year: the fields that need it are empty, the others stand.
    {"[%d][%w][%D][%n][%o]", 1, 13, 2024, 0, 0, 0, "[][][][1][13]"},
    {"[%d][%w][%D]", 1, 0, 2024, 0, 0, 0, "[][][]"},
    {"[%d][%w]", 1, -400000, 2024, 0, 0, 0, "[][]"},
};

TEST(LocDateTime, FormatsEachLetter) {
  SetVariable("LOCALE_PATH", nullptr);
  LOC_SetLanguage("C");
  LOC_AddEntry("Date.WeekDays.3", "Wednesday");
  LOC_AddEntry("Date.Months.Long.1", "January");
  LOC_AddEntry("Date.Months.Short.1", "Jan");
  LOC_AddEntry("Date.MonthDays.3", "3rd");
  for (const DateCase& c : kDateCases)
    EXPECT_STREQ(LOC_FormatDateTime(c.format, c.day, c.month, c.year, c.hour, c.minute, c.second), c.expected)
        << c.format;
  LOC_Cleanup();
}

TEST(LocDateTime, FormatsComeFromTheDatabase) {
  SetVariable("LOCALE_PATH", nullptr);
  EXPECT_EQ(LOC_ShortDate(1, 1, 2024), nullptr);
  LOC_AddEntry("Date.Formats.Short", "%02n/%02o/%y");
  LOC_AddEntry("Date.Formats.Long", "%n %o %Y");
  LOC_AddEntry("Time.Formats.Short", "%H:%02m");
  LOC_AddEntry("Time.Formats.Long", "%H:%02m:%02s [%d]");
  EXPECT_STREQ(LOC_ShortDate(9, 8, 2024), "09/08/24");
  EXPECT_STREQ(LOC_LongDate(9, 8, 2024), "9 8 2024");
  EXPECT_STREQ(LOC_ShortTime(13, 5, 9), "13:05");
  EXPECT_STREQ(LOC_LongTime(13, 5, 9), "13:05:09 []");  // a time has no date
  int d = 0, m = 0, y = 0;
  EXPECT_EQ(LOC_gFuncs.parseDate("anything", &d, &m, &y), 1);
  EXPECT_EQ(d * 10000 + m * 100 + (y - 1980), 10100);
  LOC_Cleanup();
}

}  // namespace
