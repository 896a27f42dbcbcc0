// Language identifiers in their canonical form, as the system writes them: subtags joined by "-",
// the language in lower case, a script in title case ("Hans"), a region in upper case ("BR"),
// further subtags in lower case; "_" is taken as "-". Chinese without a script gets the script its
// region writes: "zh-CN" and "zh_SG" give "zh-Hans" and "zh-Hans-SG", "zh-TW", "zh-HK" and
// "zh-MO" give "zh-Hant", "zh-Hant-HK" and "zh-Hant-MO" (the region a script implies is dropped).
#pragma once
#include <string>

namespace platform {

// The canonical form of identifier ("EN_us" gives "en-US"); empty subtags are dropped, and an
// identifier without a language gives the empty text.
std::string CanonicalLanguageIdentifier(const std::string& identifier);

}  // namespace platform
