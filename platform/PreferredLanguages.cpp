/*
 * Turns locale settings from the environment into the ordered list, read afresh on each call.
 * Setting counts an empty variable as unset, and Identifier cleans each entry, after which the
 * empty ones are dropped.
 */
#include "PreferredLanguages.h"

#include <cstdlib>

namespace platform {

namespace {

const char* Setting(const char* name) {
  const char* value = std::getenv(name);
  return value && *value ? value : nullptr;
}

// A locale name ("pt_BR.UTF-8@euro") as a language identifier ("pt-BR"); empty for none.
std::string Identifier(std::string entry) {
  entry = entry.substr(0, entry.find_first_of(".@"));
  if (entry == "C" || entry == "POSIX") return "";
  for (char& c : entry)
    if (c == '_') c = '-';
  return entry;
}

}  // namespace

std::vector<std::string> PreferredLanguages() {
  std::vector<std::string> languages;
  if (const char* list = Setting("LANGUAGE")) {
    std::string text(list);
    // "de:en_US" is cut at 0 to 2 and 3 to 8; start then becomes 9, past the size, which ends the
    // loop.
    for (size_t start = 0; start <= text.size();) {
      size_t end = text.find(':', start);
      if (end == std::string::npos) end = text.size();
      std::string language = Identifier(text.substr(start, end - start));
      if (!language.empty()) languages.push_back(language);
      start = end + 1;
    }
    // A set LANGUAGE settles the answer, even when "C" entries leave the list empty.
    return languages;
  }
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    if (const char* value = Setting(name)) {
      std::string language = Identifier(value);
      if (!language.empty()) languages.push_back(language);
      // A "C" in LC_ALL also stops the search, so LANG is not consulted.
      break;
    }
  }
  return languages;
}

}  // namespace platform
