// Files and commands as the scenarios read them back: a file's bytes, a folder's names, the
// output of a command a user would run on what a job left.
#pragma once
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// The file's bytes; empty when it cannot be read.
inline std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Names of what is directly in the folder, sorted; none when it cannot be listed.
inline std::vector<std::string> Entries(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// The command's standard output, and whether it exited with 0.
inline bool RunCommand(const std::string& command, std::string& output) {
  output.clear();
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return false;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
  return pclose(pipe) == 0;
}

// A path as one word of a shell command.
inline std::string Quoted(const std::filesystem::path& path) { return "'" + path.string() + "'"; }

// A new folder of the test's own, /tmp/kerbix-NAME-XXXXXX, holding an empty shared user data
// folder "shared"; empty when it cannot be made.
inline std::filesystem::path NewTestFolder(const std::string& name) {
  std::string pattern = "/tmp/kerbix-" + name + "-XXXXXX";
  if (!mkdtemp(pattern.data())) return {};
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(pattern) / "shared", ec);
  return ec ? std::filesystem::path() : std::filesystem::path(pattern);
}
