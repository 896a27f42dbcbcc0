/*
 * Loads JSON in guarded steps: first the kind and size of the file, then the nesting of its text,
 * then the property-tree parse. ReadFile runs them in that order and throws at the first failure.
 */
#include "BoundedJson.h"

#include <boost/property_tree/json_parser.hpp>
#include <sstream>

#include "RegularFile.h"

namespace BoundedJson {

bool ReadRegularFile(const std::string& path, std::string& text) {
  return RegularFile_Read(path.c_str(), kMaxBytes, text, nullptr);
}

// Counts brackets without pairing their kinds: {"a": ["[["]} gives 2, as the quoted ones are
// skipped.
int NestingDepth(const std::string& text, int limit) {
  int depth = 0, deepest = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (inString) {
      // Steps over the escaped character, so \" does not end the string.
      if (c == '\\') ++i;
      else if (c == '"') inString = false;
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > deepest) deepest = depth;
      // One past the limit is enough for Parse to refuse the text.
      if (deepest > limit) break;
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
  return deepest;
}

void Parse(const std::string& text, boost::property_tree::iptree& tree, const std::string& name) {
  if (NestingDepth(text) > kMaxDepth)
    throw boost::property_tree::json_parser_error("nested too deeply", name, 0);
  std::istringstream in(text);
  boost::property_tree::read_json(in, tree);
}

void ReadFile(const std::string& path, boost::property_tree::iptree& tree) {
  std::string text;
  if (!ReadRegularFile(path, text))
    throw boost::property_tree::json_parser_error("not a readable regular file", path, 0);
  Parse(text, tree, path);
}

}  // namespace BoundedJson
