/*
 * A table of language tags, each run through CanonicalLanguageIdentifier and compared with the one
 * spelling expected for it.
 */
#include <gtest/gtest.h>

#include "LanguageIdentifiers.h"

namespace {

TEST(LanguageIdentifiers, CanonicalForms) {
  // zh-CN and zh-TW trade their region for the script it implies, while zh-SG and zh-HK gain the
  // script and keep the region.
  const std::pair<const char*, const char*> cases[] = {
      {"en", "en"},
      {"EN_us", "en-US"},
      {"pt_BR", "pt-BR"},
      {"pt-br", "pt-BR"},
      {"zh-hans", "zh-Hans"},
      {"zh_Hant_TW", "zh-Hant-TW"},
      {"zh_CN", "zh-Hans"},
      {"zh-SG", "zh-Hans-SG"},
      {"zh-TW", "zh-Hant"},
      {"zh-HK", "zh-Hant-HK"},
      {"zh", "zh"},
      {"es-419", "es-419"},
      {"sr-Latn-RS", "sr-Latn-RS"},
      {"de-DE-1996", "de-DE-1996"},
      {"ca-ES-VALENCIA", "ca-ES-valencia"},
      {"en--US", "en-US"},
      {"", ""},
      {"1234", ""},
      {"-US", "us"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(platform::CanonicalLanguageIdentifier(in), out) << in;
}

}  // namespace
