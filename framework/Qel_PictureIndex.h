// The picture index of a plug-in bundle: "Contents/Resources/txt/IDToFile.txt", one entry a line
// (any run of CR and LF ends a line):
//
//   <id>.<type> <file name>        e.g. "16201.png round.png"
//
// the id a decimal 32-bit number, the type a word of at most 9 characters, the file name at most
// 126 characters without white space; white space may stand before the id and before the type,
// anything after the file name is ignored. A line of type "xml", a malformed line, a type or
// name that is too long, and a name with a ".." component are skipped.
//
// An entry maps the id to the picture's path relative to "Contents/Resources": the part of the
// name after its last "." as a folder ("png/round.png"; a name without "." stands alone), and the
// id + 4000 to the double-resolution picture, "@2x" inserted before the path's last "."
// ("png/round@2x.png"). Later lines win over earlier ones.
#pragma once
#include <cstdint>
#include <map>
#include <string>

class Qel_PictureIndex {
 public:
  using Map = std::map<int32_t, std::string>;

  // Adds the entries of an index text to map.
  static void Parse(const std::string& text, Map& map);
  // One line: true with its id, type and file name when it is an entry of the index.
  static bool ParseLine(const std::string& line, int32_t* id, std::string* type, std::string* name);
  // The relative path of a picture file name, and the double-resolution form of a path.
  static std::string RelativePath(const std::string& name);
  static std::string DoubleResolutionPath(const std::string& path);

  // The process-wide index, read from the bundle on the first call only; a missing or unreadable
  // index (one that is no regular file, or longer than 1 MiB) stays empty for the life of the
  // process.
  static const Map& ForBundle(const std::string& bundlePath);
};
