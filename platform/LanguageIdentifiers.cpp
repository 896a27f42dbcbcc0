/*
 * Brings a language identifier to one spelling: it splits the text into subtags, sorts them into
 * language, script, region and the rest, sets the case of each and joins them with "-". Chinese
 * with a region but no script gets its script from the region.
 */
#include "LanguageIdentifiers.h"

#include <cctype>
#include <vector>

namespace platform {

namespace {

bool AllLetters(const std::string& text) {
  for (unsigned char c : text)
    if (!std::isalpha(c)) return false;
  return !text.empty();
}

bool AllDigits(const std::string& text) {
  for (unsigned char c : text)
    if (!std::isdigit(c)) return false;
  return !text.empty();
}

std::string Cased(std::string text, bool upper) {
  for (char& c : text) {
    auto u = static_cast<unsigned char>(c);
    c = static_cast<char>(upper ? std::toupper(u) : std::tolower(u));
  }
  return text;
}

}  // namespace

std::string CanonicalLanguageIdentifier(const std::string& identifier) {
  std::vector<std::string> subtags;
  std::string current;
  // The added "-" closes the last subtag. Empty subtags are dropped, so "en__US" splits into "en"
  // and "US".
  for (char c : identifier + "-") {
    if (c == '-' || c == '_') {
      if (!current.empty()) subtags.push_back(current);
      current.clear();
    } else {
      current += c;
    }
  }
  if (subtags.empty() || !AllLetters(subtags[0])) return std::string();
  std::string language = Cased(subtags[0], false);
  std::string script, region;
  std::vector<std::string> rest;
  for (size_t i = 1; i < subtags.size(); ++i) {
    const std::string& tag = subtags[i];
    // Position matters: a script must come before the region, and after the first unrecognized
    // subtag everything goes to the rest. "ZH_hant_hk" becomes "zh-Hant-HK".
    if (script.empty() && region.empty() && rest.empty() && tag.size() == 4 && AllLetters(tag))
      script = Cased(tag.substr(0, 1), true) + Cased(tag.substr(1), false);
    else if (region.empty() && rest.empty() && ((tag.size() == 2 && AllLetters(tag)) ||
                                                (tag.size() == 3 && AllDigits(tag))))
      region = Cased(tag, true);
    else
      rest.push_back(Cased(tag, false));
  }
  if (language == "zh" && script.empty() && !region.empty()) {
    bool simplified = region == "CN" || region == "SG";
    script = simplified ? "Hans" : "Hant";
    // These two regions are dropped as implied by the script: "zh_TW" gives "zh-Hant", while
    // "zh_HK" gives "zh-Hant-HK" and "zh_SG" gives "zh-Hans-SG".
    if (region == "CN" || region == "TW") region.clear();
  }
  std::string out = language;
  for (const std::string* part : {&script, &region})
    if (!part->empty()) out += "-" + *part;
  for (const std::string& tag : rest) out += "-" + tag;
  return out;
}

}  // namespace platform
