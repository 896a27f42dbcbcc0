// The host utilities' language tags, from the localisation library's language and the user's
// preferred languages.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include "Loc.h"
#include "Qel_AIUtilities.h"
#include "Qel_LanguageTags.h"

namespace {

TEST(LanguageTags, EveryLocalisationLanguage) {
  const std::pair<const char*, const char*> rows[] = {
      {"English.lproj", "en-us"}, {"French.lproj", "fr-fr"},   {"German.lproj", "de-de"}, {"Italian.lproj", "it-it"},
      {"Japanese.lproj", "ja-jp"}, {"Spanish.lproj", "es-es"}, {"zh_CN.lproj", "zh-cn"},  {"zh_TW.lproj", "zh-tw"},
      {"pt_BR.lproj", "pt-br"},   {"pt_BR", "pt-br"},          {"ru.lproj", "ru-ru"},     {"ko.lproj", "ko-kr"},
      {"Dutch.lproj", "en-us"},   {"C", "en-us"},              {"", "en-us"},             {"german.lproj", "en-us"},
  };
  const std::vector<std::string> preferred{"fr-FR"};  // read only for "Bundle"
  for (const auto& [language, tag] : rows) EXPECT_STREQ(Qel_ISOLanguageTag(language, preferred), tag) << language;
  EXPECT_STREQ(Qel_ISOLanguageTag(nullptr, preferred), "en-us");
}

TEST(LanguageTags, BundleTakesTheFirstPreferredLanguageWithATag) {
  struct Case {
    std::vector<std::string> preferred;
    const char* tag;
  };
  const Case cases[] = {
      {{"de-DE"}, "de-de"},
      {{"de"}, "de-de"},
      {{"en_GB"}, "en-us"},
      {{"zh-Hans"}, "zh-cn"},
      {{"zh-Hans-CN"}, "zh-cn"},   // cut to seven characters
      {{"zh_CN"}, "zh-cn"},        // canonical: zh-Hans
      {{"zh-TW"}, "zh-tw"},        // canonical: zh-Hant
      {{"zh-Hant-HK"}, "zh-tw"},
      {{"pt"}, "pt-br"},
      {{"pt_BR"}, "pt-br"},
      {{"pt-PT", "it"}, "it-it"},  // Portuguese of Portugal has no tag: the next one counts
      {{"nl-NL", "sv", "ja-JP"}, "ja-jp"},
      {{"ES-es"}, "es-es"},
      {{"ru"}, "ru-ru"},
      {{"ko-KR"}, "ko-kr"},
      {{"fr-CA"}, "fr-fr"},
      {{"nl", "sv"}, "en-us"},     // none has a tag
      {{}, "en-us"},               // no list
  };
  for (const Case& c : cases) {
    std::string what;
    for (const std::string& l : c.preferred) what += l + " ";
    EXPECT_STREQ(Qel_ISOLanguageTag("Bundle", c.preferred), c.tag) << what;
  }
}

// The language the localisation front end chose at start-up from the user's preferred languages.
TEST(LanguageTags, FromTheSystemAndAsQtNamesThem) {
  struct Case {
    const char* preferred;
    const char* iso;
    const char* qt;
  };
  const Case cases[] = {
      {"de_DE.UTF-8", "de-de", "deDE"},
      {"pt_BR:en", "pt-br", "ptBR"},
      {"ja_JP", "ja-jp", "jaJA"},
      {"zh_TW", "zh-tw", "zhTW"},
      {"nl_NL", "en-us", "enUS"},
  };
  const std::string folder = std::string(KERBIX_SOURCE_DIR) + "/resources";
  for (const Case& c : cases) {
    LOC_Cleanup();
    setenv("LANGUAGE", c.preferred, 1);
    ASSERT_EQ(InitLocalisation(folder.c_str()), 0);
    AddLocalisationDatabase("kerbix");
    EXPECT_STREQ(Qel_AIUtilities::GetISOLanguage(), c.iso) << c.preferred;
    EXPECT_EQ(Qel_AIUtilities::GetQtLanguage(), c.qt) << c.preferred;
  }
  LOC_Cleanup();
}

}  // namespace
