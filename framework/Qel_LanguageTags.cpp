/*
 * Picks the tag by exact match in a table of localisation names. Only "Bundle" goes on to the
 * preferred languages, whose identifiers are put into canonical form and then matched by script or
 * by their first two letters.
 */
#include "Qel_LanguageTags.h"

#include <cstring>

#include "LanguageIdentifiers.h"

namespace {

struct Tag {
  const char* key;
  const char* tag;
};

constexpr const char* kDefaultTag = "en-us";

constexpr Tag kByLocalisation[] = {
    {"English.lproj", "en-us"}, {"French.lproj", "fr-fr"},   {"German.lproj", "de-de"}, {"Italian.lproj", "it-it"},
    {"Japanese.lproj", "ja-jp"}, {"Spanish.lproj", "es-es"}, {"zh_CN.lproj", "zh-cn"},  {"zh_TW.lproj", "zh-tw"},
    {"pt_BR.lproj", "pt-br"},   {"pt_BR", "pt-br"},          {"ru.lproj", "ru-ru"},     {"ko.lproj", "ko-kr"},
};

constexpr Tag kByLanguage[] = {
    {"en", "en-us"}, {"fr", "fr-fr"}, {"de", "de-de"}, {"it", "it-it"}, {"ja", "ja-jp"},
    {"es", "es-es"}, {"ru", "ru-ru"}, {"ko", "ko-kr"},
};

// The tag of one preferred language; null when it has none.
const char* PreferredTag(const std::string& language) {
  // Seven characters hold "zh-Hans" exactly, so "zh-Hans-CN" is matched by its script, while the
  // shorter "pt-BR" stays whole.
  std::string id = platform::CanonicalLanguageIdentifier(language).substr(0, 7);
  if (id == "zh-Hans") return "zh-cn";
  if (id == "zh-Hant") return "zh-tw";
  if (id == "pt" || id == "pt-BR") return "pt-br";
  // Two letters decide, so the region is dropped: "de-AT" finds "de" and gives "de-de".
  for (const Tag& row : kByLanguage)
    if (id.compare(0, 2, row.key) == 0) return row.tag;
  return nullptr;
}

}  // namespace

const char* Qel_ISOLanguageTag(const char* language, const std::vector<std::string>& preferredLanguages) {
  if (!language) return kDefaultTag;
  for (const Tag& row : kByLocalisation)
    if (std::strcmp(language, row.key) == 0) return row.tag;
  if (std::strcmp(language, "Bundle") != 0) return kDefaultTag;
  for (const std::string& preferred : preferredLanguages)
    if (const char* tag = PreferredTag(preferred)) return tag;
  return kDefaultTag;
}
