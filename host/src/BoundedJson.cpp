#include "kerbix/BoundedJson.h"

namespace kerbix_host {
namespace {

// Whether objects and arrays nest deeper than maxDepth, read from the text alone (brackets inside
// strings do not count), so the parser never starts on such a text. The parser's own callback
// could tell the same, but its way of building values then costs time in the square of the
// length of long arrays.
bool NestsDeeper(const std::string& text, size_t maxDepth) {
  size_t open = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') ++i;
      else if (c == '"') inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (open >= maxDepth) return true;
      ++open;
    } else if ((c == ']' || c == '}') && open > 0) {
      --open;
    }
  }
  return false;
}

}  // namespace

bool ParseBoundedJson(const std::string& text, size_t maxDepth, const std::string& tooDeep,
                      nlohmann::ordered_json& out, std::string& error) {
  using json = nlohmann::ordered_json;
  out = json();
  if (NestsDeeper(text, maxDepth)) {
    error = tooDeep;
    return false;
  }
  try {
    out = json::parse(text, nullptr, true);
    return true;
  } catch (const json::exception& e) {
    error = std::string("not JSON: ") + e.what();
  }
  out = json();
  return false;
}

}  // namespace kerbix_host
