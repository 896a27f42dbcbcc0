#include "BoundedJson.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <boost/property_tree/json_parser.hpp>
#include <cerrno>
#include <sstream>

namespace BoundedJson {

bool ReadRegularFile(const std::string& path, std::string& text) {
  text.clear();
  // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer.
  int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat info {};
  bool ok = fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && static_cast<size_t>(info.st_size) <= kMaxBytes;
  char buffer[65536];
  while (ok) {
    ssize_t n = read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ok = n == 0;
      break;
    }
    text.append(buffer, static_cast<size_t>(n));
    ok = text.size() <= kMaxBytes;
  }
  close(fd);
  if (!ok) text.clear();
  return ok;
}

int NestingDepth(const std::string& text, int limit) {
  int depth = 0, deepest = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (inString) {
      if (c == '\\') ++i;
      else if (c == '"') inString = false;
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > deepest) deepest = depth;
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
