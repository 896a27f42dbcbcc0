/*
 * Parses index text into a map from picture ids to relative paths and keeps one such map for the
 * process. Parse splits the text into lines, ParseLine checks and takes apart each one, and the
 * two path functions turn an accepted file name into the normal and double-resolution paths.
 * ForBundle runs this once on the bundle's index file and then returns the same map.
 */
#include "Qel_PictureIndex.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <limits>

#include "RegularFile.h"

namespace {

constexpr size_t kMaxTypeLength = 9;
constexpr size_t kMaxNameLength = 126;
constexpr int32_t kDoubleResolutionOffset = 4000;
// Far more than the pictures of a bundle need.
constexpr size_t kMaxIndexBytes = 1024 * 1024;

bool IsBlank(char c) { return std::isspace(static_cast<unsigned char>(c)); }

// The run of non-blank characters at *at, moving past it.
std::string Word(const std::string& line, size_t* at) {
  size_t begin = *at;
  while (*at < line.size() && !IsBlank(line[*at])) ++*at;
  return line.substr(begin, *at - begin);
}

void SkipBlanks(const std::string& line, size_t* at) {
  while (*at < line.size() && IsBlank(line[*at])) ++*at;
}

// A name that climbs out of the resources folder.
bool HasParentStep(const std::string& name) {
  size_t begin = 0;
  // Running up to and including size() also tests what follows a last "/". The final component
  // then sets begin to size() + 1, which ends the loop.
  while (begin <= name.size()) {
    size_t end = name.find('/', begin);
    if (end == std::string::npos) end = name.size();
    if (name.compare(begin, end - begin, "..") == 0) return true;
    begin = end + 1;
  }
  return false;
}

}  // namespace

// The outputs are written only after every check has passed, so a rejected line leaves them
// unchanged.
bool Qel_PictureIndex::ParseLine(const std::string& text, int32_t* id, std::string* type, std::string* name) {
  const std::string line = text.substr(0, text.find('\0'));  // the line ends at a zero byte
  size_t at = 0;
  SkipBlanks(line, &at);
  size_t digits = at;
  if (digits < line.size() && (line[digits] == '+' || line[digits] == '-')) ++digits;
  size_t end = digits;
  while (end < line.size() && std::isdigit(static_cast<unsigned char>(line[end]))) ++end;
  // At least one digit is needed and the dot must follow directly: "+5.png a.png" passes, "5 .png
  // a.png" does not.
  if (end == digits || end >= line.size() || line[end] != '.') return false;
  // strtoll sets errno on overflow but does not clear it on success, so an old ERANGE would reject
  // a good id.
  errno = 0;
  long long value = std::strtoll(line.substr(at, end - at).c_str(), nullptr, 10);
  if (errno == ERANGE || value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
    return false;
  at = end + 1;
  SkipBlanks(line, &at);
  std::string word = Word(line, &at);
  SkipBlanks(line, &at);
  std::string file = Word(line, &at);
  if (word.empty() || word.size() > kMaxTypeLength || file.empty() || file.size() > kMaxNameLength) return false;
  if (HasParentStep(file)) return false;
  *id = static_cast<int32_t>(value);
  *type = word;
  *name = file;
  return true;
}

std::string Qel_PictureIndex::RelativePath(const std::string& name) {
  size_t dot = name.rfind('.');
  if (dot == std::string::npos) return name;
  return name.substr(dot + 1) + "/" + name;
}

std::string Qel_PictureIndex::DoubleResolutionPath(const std::string& path) {
  // RelativePath's folder is the text after the name's last dot and so has none itself; the last
  // dot of its result therefore belongs to the file name.
  size_t dot = path.rfind('.');
  if (dot == std::string::npos) return path + "@2x";
  return path.substr(0, dot) + "@2x" + path.substr(dot);
}

void Qel_PictureIndex::Parse(const std::string& text, Map& map) {
  size_t begin = 0;
  while (begin < text.size()) {
    size_t end = text.find_first_of("\r\n", begin);
    if (end == std::string::npos) end = text.size();
    int32_t id = 0;
    std::string type, name;
    if (end > begin && ParseLine(text.substr(begin, end - begin), &id, &type, &name) && type != "xml") {
      std::string path = RelativePath(name);
      // Plain assignment lets a later line replace a derived entry too: after 16201, a line for
      // 20201 takes the place of the "@2x" path.
      map[id] = path;
      // Keeps the sum within int32_t: 2147479647 is the last id that gets a double-resolution
      // entry.
      if (id <= std::numeric_limits<int32_t>::max() - kDoubleResolutionOffset)
        map[id + kDoubleResolutionOffset] = DoubleResolutionPath(path);
    }
    begin = text.find_first_not_of("\r\n", end);
    if (begin == std::string::npos) break;
  }
}

const Qel_PictureIndex::Map& Qel_PictureIndex::ForBundle(const std::string& bundlePath) {
  static Map index;
  static bool read = false;
  if (!read) {
    // Set before reading, so a failed read is not tried again; later calls ignore their
    // bundlePath.
    read = true;
    std::string text;
    const std::string path = bundlePath + "/Contents/Resources/txt/IDToFile.txt";
    if (RegularFile_Read(path.c_str(), kMaxIndexBytes, text, nullptr)) Parse(text, index);
  }
  return index;
}
