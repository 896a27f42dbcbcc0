// The words and numbers of a job-script line: kept apart from the commands so that they can be
// tried on any text without a host.
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "kerbix/JobScript.h"

namespace kerbix_host {

bool ParseScriptReal(const std::string& text, double& value) {
  // The plain decimal numbers of scripts go the quick way, which reads them as strtod does and
  // takes a fraction of its time; whatever else strtod takes (a sign, hexadecimal, a number out of
  // range) goes through strtod itself.
  const char* const last = text.data() + text.size();
  const auto quick = std::from_chars(text.data(), last, value);
  if (quick.ec == std::errc() && quick.ptr == last) return std::isfinite(value);
  char* end = nullptr;
  value = std::strtod(text.c_str(), &end);
  return !text.empty() && *end == '\0' && std::isfinite(value);
}

bool ParseScriptInteger(const std::string& text, long& value) {
  // strtol would pass over blanks before the number.
  if (text.empty() || !(std::isdigit(static_cast<unsigned char>(text[0])) || text[0] == '-' || text[0] == '+'))
    return false;
  char* end = nullptr;
  errno = 0;
  value = std::strtol(text.c_str(), &end, 10);
  return end == text.c_str() + text.size() && errno != ERANGE;
}

bool SplitScriptLine(const std::string& line, std::vector<std::string>& words, std::string& error) {
  words.clear();
  size_t i = 0;
  while (i < line.size()) {
    char c = line[i];
    if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
      continue;
    }
    if (c == '#') break;
    std::string word;
    if (c == '"') {
      ++i;
      bool closed = false;
      while (i < line.size()) {
        if (line[i] == '"') {
          closed = true;
          ++i;
          break;
        }
        word += line[i++];
      }
      if (!closed) {
        error = "unclosed quote";
        return false;
      }
    } else {
      while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') word += line[i++];
    }
    // A path cut at its zero byte would name another file: the system's calls end a name there.
    if (word.find('\0') != std::string::npos) {
      error = "an argument holds a zero byte";
      return false;
    }
    words.push_back(word);
  }
  return true;
}

}  // namespace kerbix_host
