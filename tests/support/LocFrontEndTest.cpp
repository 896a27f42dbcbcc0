// The localisation front end, the user's preferred languages and the bundle lookup it rests on.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "BundleResources.h"
#include "Loc.h"
#include "PreferredLanguages.h"
#include "ProcessState.h"
#include "SupportTestFiles.h"

namespace {

using support_test::SampleResources;
using support_test::ScratchFolder;
using support_test::SetPreferredLanguages;
using support_test::SetVariable;

// Starts the front end on the sample bundle for a user who prefers pt_BR and loads "kerbix", so
// each test can look texts up at once.
class FrontEnd : public ::testing::Test {
 protected:
  kerbix_test::ScopedProcessState process_;  // the language settings and those initialisation makes
  void SetUp() override {
    // While this variable names a file, keys without a translation are appended to it; the tests
    // here look up several such keys.
    SetVariable("LOCALE_MISSING", nullptr);
    // Has to come before initialisation, which derives the language from it and stores it in
    // VOLANG.
    SetPreferredLanguages("pt_BR");
    ASSERT_EQ(InitLocalisation(SampleResources().c_str()), 0);
    AddLocalisationDatabase("kerbix");
  }
  void TearDown() override {
    LOC_Cleanup();
    // The front end's folder is the test's own: later tests start before initialisation.
    VOADM_LocalisationPath = nullptr;
  }
};

TEST_F(FrontEnd, InitialisationSetsTheEnvironment) {
  // The library below reads its folder and language from LOCALE_PATH and VOLANG, so these
  // variables are how the front end passes them on.
  EXPECT_EQ(std::string(std::getenv("LOCALE_PATH")), SampleResources());
  EXPECT_STREQ(std::getenv("VOLANG"), "pt_BR");
  EXPECT_EQ(std::string(GetLocalisationPath()), SampleResources());
  // Compares addresses: the getter hands out the global pointer itself and no copy.
  EXPECT_EQ(GetLocalisationPath(), VOADM_LocalisationPath);
  EXPECT_STREQ(LOC_Language(), "pt_BR");
}

TEST_F(FrontEnd, UntranslatedTextIsTheCallersOwnPointer) {
  const char* text = "Nobody translates this";
  // EXPECT_EQ on two char pointers compares addresses, not text. Callers can therefore tell an
  // untranslated text by its pointer, and the result lives as long as their own string. This holds
  // with conversion requested too.
  EXPECT_EQ(LocTranslate(text), text);
  EXPECT_EQ(LocTranslate("Dialog", text, false), text);
  EXPECT_EQ(LocTranslate("Dialog", text, true), text);
  const char* empty = "";
  EXPECT_EQ(LocTranslate(empty), empty);
  EXPECT_EQ(LocTranslate(nullptr), nullptr);
}

TEST_F(FrontEnd, TranslationsAndTheirKeys) {
  EXPECT_STREQ(LocTranslate("Both"), "bundle");
  EXPECT_STREQ(LocTranslate("Open File..."), "Abrir arquivo...");  // the dots are escaped, not separators
  EXPECT_STREQ(LocTranslate("Open File"), "Abrir arquivo");
  EXPECT_STREQ(LocTranslate("Dialog", "OK", false), "Certo");        // Dialog, a dot, the quoted text
  EXPECT_STREQ(LocTranslate("Dialog", "Cancel", false), "Cancelar");  // "*" in place of the context
  // A null or empty context means none: the key is the quoted text alone, without a "*." in front.
  EXPECT_STREQ(LocTranslate(nullptr, "Both", false), "bundle");
  EXPECT_STREQ(LocTranslate("", "Both", false), "bundle");
  const char* ok = "OK";
  EXPECT_EQ(LocTranslate(ok), ok);  // only in the context Dialog
  EXPECT_TRUE(LocHasTranslation("Open File..."));
  EXPECT_FALSE(LocHasTranslation("Closed File..."));
}

TEST_F(FrontEnd, ATranslationLivesUntilTheNextLookup) {
  const char* first = LocTranslate("Both");
  // Copied before the next lookup overwrites the buffer; a caller that needs two translations at
  // once must do the same.
  std::string kept = first;
  LocTranslate("Open File");
  EXPECT_STREQ(first, "Abrir arquivo");  // the same buffer, refilled
  EXPECT_EQ(kept, "bundle");
}

TEST_F(FrontEnd, LongContextsAndTextsAreNotTranslated) {
  LOC_AddEntry("*.Ctx", "in any context");
  // 255 characters is the longest context accepted. One more and the caller's text comes back,
  // although the "*" entry would match.
  std::string context(255, 'c');
  EXPECT_STREQ(LocTranslate(context.c_str(), "Ctx", false), "in any context");
  context += 'c';
  const char* text = "Ctx";
  EXPECT_EQ(LocTranslate(context.c_str(), text, false), text);

  // With a context the quoted text may have 766 bytes. At 767 the entry exists but is not used,
  // while the same text without a context is still found.
  std::string fits(766, 'x');
  std::string tooLong(767, 'x');
  LOC_AddEntry(("*." + fits).c_str(), "fits");
  LOC_AddEntry(("*." + tooLong).c_str(), "too long");
  LOC_AddEntry(tooLong.c_str(), "no context, no limit");
  EXPECT_STREQ(LocTranslate("C", fits.c_str(), false), "fits");
  EXPECT_EQ(LocTranslate("C", tooLong.c_str(), false), tooLong.c_str());
  EXPECT_STREQ(LocTranslate(tooLong.c_str()), "no context, no limit");
  // Quoting counts: 383 dots are 766 bytes once escaped, 384 are 768.
  std::string dots(383, '.');
  // LOC_AddEntry takes a key that is already quoted, whereas LocTranslate quotes the text itself.
  // The quoted copy comes from malloc and belongs to the caller.
  char* quoted = RDB_QuoteName(dots.c_str());
  LOC_AddEntry((std::string("*.") + quoted).c_str(), "dots fit");
  std::free(quoted);
  EXPECT_STREQ(LocTranslate("C", dots.c_str(), false), "dots fit");
  dots += '.';
  EXPECT_EQ(LocTranslate("C", dots.c_str(), false), dots.c_str());
}

TEST_F(FrontEnd, ConversionToTheLocalEncoding) {
  SetVariable("KERBIX_LOCAL_ENCODING", nullptr);  // MacRoman
  EXPECT_STREQ(LocTranslate("Action"), "A\xC3\xA7\xC3\xA3o");
  // The same word in MacRoman: ç is the byte 8D and ã is 8B, so the six UTF-8 bytes become four.
  // LocTranslateLoc gives the same bytes as passing true for the last argument.
  EXPECT_STREQ(LocTranslateLoc("Action"), "A\x8D\x8Bo");
  EXPECT_STREQ(LocTranslate("", "Action", true), "A\x8D\x8Bo");
}

TEST_F(FrontEnd, FindsFilesOfTheBundle) {
  // A backslash in the name is taken as a folder separator. A bare name, as in the next line, is
  // looked up with the extension .asc in the chosen localization.
  EXPECT_EQ(LocFindFile("txt\\IDToFile.txt"), SampleResources() + "/txt/IDToFile.txt");
  EXPECT_EQ(LocFindFile("kerbix"), SampleResources() + "/pt_BR.lproj/kerbix.asc");
  EXPECT_EQ(LocFindFile("absent"), "");
}

TEST_F(FrontEnd, SecondFormOfAddingIgnoresItsText) {
  // The file "broken" stops at a syntax error, yet the call returns 0 and the entries ahead of the
  // error can be used.
  EXPECT_EQ(AddLocalisationDatabase("broken", "ignored"), 0);
  EXPECT_STREQ(LocTranslate("Before the error"), "kept");
}

TEST(FrontEndAssertions, StopWithTheirPlace) {
  // The assertions below fire only while the folder is unset, so tests that initialise the front
  // end must put the pointer back to null when they finish.
  ASSERT_EQ(GetLocalisationPath(), nullptr) << "no earlier test left the front end initialised";
  // The statement runs in a child process, so the abort leaves this one unchanged. The file name
  // and line number are matched as part of the message text.
  EXPECT_DEATH(InitLocalisation(nullptr), "Assertion failed: foldername, file Loc, line 57");
  EXPECT_DEATH(AddLocalisationDatabase("kerbix"), "Assertion failed: VOADM_LocalisationPath, file Loc, line 204");
  EXPECT_DEATH(LocFindFile("kerbix"), "Assertion failed: VOADM_LocalisationPath, file Loc, line 182");
  EXPECT_EQ(GetLocalisationPath(), nullptr);
}

TEST(FrontEndLanguage, FirstPreferredLanguageChoosesIt) {
  kerbix_test::ScopedProcessState process;
  struct Case {
    const char* language;  // LANGUAGE
    const char* lang;      // LANG, used without LANGUAGE
    const char* expected;
  } cases[] = {
      {"pt", nullptr, "pt_BR"},
      {"pt_BR", nullptr, "pt_BR"},
      {"pt_PT", nullptr, "Bundle"},
      {"en_US:pt", nullptr, "Bundle"},
      {"pt:en", nullptr, "pt_BR"},
      {"de", "pt_BR.UTF-8", "Bundle"},
      {nullptr, "pt_BR.UTF-8", "pt_BR"},
      {nullptr, "pt", "pt_BR"},
      {nullptr, "C.UTF-8", "Bundle"},
      {nullptr, nullptr, "Bundle"},
  };
  // Just the first language counts. "pt:en" gives pt_BR, but "en_US:pt" gives "Bundle", which
  // leaves the choice to the bundle; so does pt_PT, as another variety of the language. LANGUAGE
  // set to "de" hides a Portuguese LANG.
  for (const Case& c : cases) {
    SetPreferredLanguages(c.language);
    SetVariable("LANG", c.lang);
    EXPECT_STREQ(GetMacLanguage(), c.expected) << (c.language ? c.language : "-") << " " << (c.lang ? c.lang : "-");
  }
}

TEST(PreferredLanguages, FromTheEnvironment) {
  kerbix_test::ScopedProcessState process;
  // The encoding and the "@" modifier are dropped, "_" becomes "-", and "C" and the empty entry
  // are skipped, which leaves three of the five entries.
  SetPreferredLanguages("pt_BR.UTF-8:C:de_DE@euro::en");
  EXPECT_EQ(platform::PreferredLanguages(), (std::vector<std::string>{"pt-BR", "de-DE", "en"}));
  SetPreferredLanguages(nullptr);
  SetVariable("LC_MESSAGES", "fr_CA.UTF-8");
  SetVariable("LANG", "de_DE.UTF-8");
  EXPECT_EQ(platform::PreferredLanguages(), std::vector<std::string>{"fr-CA"});
  // LC_ALL outranks LC_MESSAGES, which outranks LANG. "POSIX" names no language, and the search
  // does not go on to the fr_CA still set in LC_MESSAGES.
  SetVariable("LC_ALL", "POSIX");
  EXPECT_TRUE(platform::PreferredLanguages().empty());
}

TEST(Bundles, ResourcesWithAndWithoutALocalization) {
  kerbix_test::ScopedProcessState process;
  // The bundle's own folder is two levels above its resources, so that ending is cut off the
  // sample path.
  std::string bundleFolder = SampleResources().substr(0, SampleResources().size() - std::string("/Contents/Resources").size());
  auto bundle = platform::Bundle::FromFolder(bundleFolder);
  ASSERT_TRUE(bundle);
  EXPECT_EQ(bundle->Localizations(), (std::vector<std::string>{"de", "pt_BR"}));
  // The extension may be given with or without its dot.
  EXPECT_EQ(bundle->LocalizedResourcePath("kerbix", "asc", "pt_BR"), SampleResources() + "/pt_BR.lproj/kerbix.asc");
  EXPECT_EQ(bundle->LocalizedResourcePath("kerbix", ".asc", "pt_BR"), SampleResources() + "/pt_BR.lproj/kerbix.asc");
  EXPECT_EQ(bundle->LocalizedResourcePath("vo", "asc", "pt_BR"), "");  // only in the folder itself
  EXPECT_EQ(bundle->ResourcePath("vo", "asc"), SampleResources() + "/vo.asc");
  EXPECT_EQ(bundle->ResourcePath("txt/IDToFile.txt", ""), SampleResources() + "/txt/IDToFile.txt");
  // Nothing outside the bundle's resources.
  EXPECT_EQ(bundle->ResourcePath("../Resources/vo", "asc"), "");
  // Followed as a path, this would reach the existing pt_BR.lproj/kerbix.asc. The empty result
  // therefore comes from the "..", not from an absent file.
  EXPECT_EQ(bundle->LocalizedResourcePath("kerbix", "asc", "../Resources/pt_BR"), "");
  EXPECT_EQ(bundle->LocalizedResourcePath("kerbix", "asc", ".."), "");
  EXPECT_FALSE(platform::Bundle::FromFolder(bundleFolder + "/nothing-here"));
  EXPECT_FALSE(platform::Bundle::FromFolder(""));
}

TEST(Bundles, OwnChoiceFollowsThePreferredLanguages) {
  kerbix_test::ScopedProcessState process;
  std::string bundleFolder = SampleResources().substr(0, SampleResources().size() - std::string("/Contents/Resources").size());
  auto bundle = platform::Bundle::FromFolder(bundleFolder);
  ASSERT_TRUE(bundle);
  struct Case {
    const char* languages;
    const char* localization;
    const char* other;  // the chosen Other.asc; none when no localization is chosen
  } cases[] = {
      {"pt_BR", "pt_BR", "/pt_BR.lproj/Other.asc"},
      {"pt_PT", "pt_BR", "/pt_BR.lproj/Other.asc"},  // by language
      {"fr:de_AT", "de", "/de.lproj/Other.asc"},
      // Neither one of the user's languages nor "en" or "English": no other language's file.
      {"fr", "", nullptr},
      {nullptr, "", nullptr},
  };
  // The user's languages are tried in order, each matching exactly or by language alone: for
  // "fr:de_AT" the bundle has no French, and de_AT then finds "de".
  for (const Case& c : cases) {
    SetPreferredLanguages(c.languages);
    EXPECT_EQ(bundle->PreferredLocalization(), c.localization) << (c.languages ? c.languages : "-");
    EXPECT_EQ(bundle->ResourcePath("Other", "asc"), c.other ? SampleResources() + c.other : "");
  }
  ScratchFolder folder;
  folder.Write("E.plugin/Contents/Resources/English.lproj/x.asc", "");
  folder.Write("E.plugin/Contents/Resources/de.lproj/x.asc", "");
  auto english = platform::Bundle::FromFolder(folder.File("E.plugin"));
  SetPreferredLanguages("fr");
  // No French here, so the fallback is English and not the German that is also present. The next
  // case shows that "en_GB" matches the folder's long name "English".
  EXPECT_EQ(english->PreferredLocalization(), "English");
  SetPreferredLanguages("en_GB");
  EXPECT_EQ(english->PreferredLocalization(), "English");
}

// The user whose first language is Brazilian Portuguese gets the bundle's pt_BR texts; others get
// the bundle's own choice.
TEST(FrontEndBundle, PortugueseFirstLanguageChoosesThePtBRLocalization) {
  kerbix_test::ScopedProcessState process;
  SetPreferredLanguages("pt:en");
  InitLocalisation(SampleResources().c_str());
  AddLocalisationDatabase("kerbix");
  EXPECT_STREQ(LocTranslate("Both"), "bundle");
  // Forgets the loaded databases and the language, so the second initialisation starts afresh and
  // "kerbix" has to be added again.
  LOC_Cleanup();

  // Portuguese is also second in the list, but the first entry, pt_PT, decides: VOLANG becomes
  // "Bundle", and "Both" comes from the kerbix file in the resources folder itself instead of the
  // pt_BR one.
  SetPreferredLanguages("pt_PT:pt");
  InitLocalisation(SampleResources().c_str());
  EXPECT_STREQ(std::getenv("VOLANG"), "Bundle");
  AddLocalisationDatabase("kerbix");
  EXPECT_STREQ(LocTranslate("Both"), "folder");
  LOC_Cleanup();
  VOADM_LocalisationPath = nullptr;
}

}  // namespace
