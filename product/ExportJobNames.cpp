/*
 * Checks a job name, builds the output names from it, looks for files already bearing them, and
 * takes paths apart as plain strings. A run's names come from ExpectedNames(); NamesFit() then
 * measures them with their extension, and FolderHasMatchingFile() searches a folder for them. No
 * state is kept, and only the two folder searches touch the disk.
 */
#include "ExportJobNames.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cctype>
#include <cstdio>

namespace ExportJobNames {
namespace {

constexpr int kMaxTries = 1000;

bool Exists(const std::string& path) {
  struct stat info;
  // lstat does not follow links, so a link whose target is gone still counts as taking the name.
  return lstat(path.c_str(), &info) == 0;
}

std::string Lower(const std::string& text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

bool IsUsableJobName(const std::string& name) {
  if (name.empty() || name.size() > kMaxNameBytes || name[0] == '.') return false;
  // Read as unsigned: where char is signed, the bytes of a UTF-8 letter such as "é" would be
  // negative and fail the < 0x20 test.
  for (unsigned char c : name)
    if (c == '/' || c == '\\' || c < 0x20 || c == 0x7F) return false;
  return true;
}

bool NamesFit(const std::vector<std::string>& names, const std::string& extension) {
  // A usable job name can still grow too long through its number and suffix. With ".pdf", a name
  // of 251 bytes just fits and one of 252 does not.
  for (const std::string& name : names)
    if (name.size() + extension.size() > kMaxNameBytes) return false;
  return true;
}

std::string ArtboardNumber(int number) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d", number);
  return text;
}

std::vector<std::string> ExpectedNames(const std::string& jobName, const char* suffix, int artboards, bool numbered) {
  std::vector<std::string> names;
  // Two artboards, "Box" and "-PRINT" give "01Box-PRINT" and "02Box-PRINT"; numbered with zero
  // artboards gives an empty list.
  if (numbered)
    for (int i = 1; i <= artboards; ++i) names.push_back(ArtboardNumber(i) + jobName + suffix);
  else
    names.push_back(jobName + suffix);
  return names;
}

bool FolderHasMatchingFile(const std::string& folder, const std::vector<std::string>& names) {
  DIR* dir = opendir(folder.c_str());
  if (!dir) return false;
  std::vector<std::string> files;
  while (dirent* entry = readdir(dir)) {
    std::string name = entry->d_name;
    if (name.empty() || name[0] == '.') continue;
    struct stat info;
    // stat follows links, so a link to a regular file counts as one; entries that cannot be
    // examined are passed over.
    if (stat(InFolder(folder, name).c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
    files.push_back(Lower(name));
  }
  closedir(dir);
  for (const std::string& expected : names) {
    const std::string wanted = Lower(expected);
    // A match anywhere in the name counts: "01Box-PRINT" is found in "01box-print.pdf" and also in
    // "101Box-PRINT.pdf".
    for (const std::string& file : files)
      if (file.find(wanted) != std::string::npos) return true;
  }
  return false;
}

std::string InFolder(const std::string& folder, const std::string& name) {
  if (!folder.empty() && folder.back() == '/') return folder + name;
  return folder + "/" + name;
}

std::string ParentFolder(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return "";
  // For "/a" the parent is the root itself, where cutting at the slash would leave an empty
  // string.
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string StemOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  const size_t dot = name.find_last_of('.');
  // Only the last dot counts, and a leading one starts no extension: "a.tar.gz" gives "a.tar",
  // ".sdoc" stays whole.
  return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

std::string ExtensionOf(const std::string& path) {
  // Without a slash, npos + 1 wraps to 0 and the whole path is the name.
  const std::string name = path.substr(path.find_last_of('/') + 1);
  return name.substr(StemOf(name).size());
}

std::string FreePresetFile(const std::string& folder) {
  std::string path = InFolder(folder, std::string(kPresetFileName) + ".pdf");
  for (int n = 1; Exists(path); ++n) {
    // The plain name and the numbers 1 to 1000 have all been found taken by now.
    if (n > kMaxTries) return "";
    path = InFolder(folder, kPresetFileName + std::to_string(n) + ".pdf");
  }
  return path;
}

}  // namespace ExportJobNames
