// The language tags of the host utilities: from the localisation library's language
// ("German.lproj", "pt_BR", "Bundle", ...) and the user's preferred languages to a lower-case
// tag ("de-de"). "Bundle" leaves the choice to the first preferred language that has a tag; a
// language without one, or none at all, gives "en-us".
#pragma once
#include <string>
#include <vector>

// language may be null. The result is a constant text.
const char* Qel_ISOLanguageTag(const char* language, const std::vector<std::string>& preferredLanguages);
