// Files for the support tests: a scratch folder per test process, and reading and writing files.
#pragma once
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "RDBExt.h"

namespace support_test {

// A folder of this process's own, removed again when the test ends.
class ScratchFolder {
 public:
  ScratchFolder()
      : fPath(std::filesystem::temp_directory_path() / ("kerbix-support-" + std::to_string(getpid()))) {
    std::filesystem::remove_all(fPath);
    std::filesystem::create_directories(fPath);
  }
  ~ScratchFolder() {
    std::error_code error;
    std::filesystem::remove_all(fPath, error);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  // The path of name inside, made with contents (and its folders) when contents are given.
  std::string File(const std::string& name) const { return (fPath / name).string(); }
  std::string Write(const std::string& name, const std::string& contents) const {
    std::filesystem::path path = fPath / name;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << contents;
    return path.string();
  }
  const std::filesystem::path& Path() const { return fPath; }

 private:
  std::filesystem::path fPath;
};

inline std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Every string of the database as "full name=value", in traversal order.
inline std::vector<std::string> Strings(RDB_Database* db) {
  std::vector<std::string> out;
  RDBExt_ForAll(db, &out, [](const char* full, const char*, const char* text, void* user) {
    static_cast<std::vector<std::string>*>(user)->push_back(std::string(full) + "=" + text);
    return 1;
  });
  return out;
}

// The sample bundle's resources folder among the test sources.
inline std::string SampleResources() { return std::string(KERBIX_SOURCE_DIR) + "/tests/support/fixtures/Sample.plugin/Contents/Resources"; }

// Sets or, for null, removes an environment variable.
inline void SetVariable(const char* name, const char* value) {
  if (value) setenv(name, value, 1);
  else unsetenv(name);
}

// Clears the variables that choose the user's preferred languages, then sets LANGUAGE.
inline void SetPreferredLanguages(const char* language) {
  for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) unsetenv(name);
  SetVariable("LANGUAGE", language);
}

}  // namespace support_test
