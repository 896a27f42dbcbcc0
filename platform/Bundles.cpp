/*
 * Builds a path from its arguments and checks with stat that the right kind of item is there.
 * FindBundleWithIdentifier gives the folder that FindBundleResource then takes as its
 * bundleFolder. Both accept a single path component only, and write their optional out parameter
 * only on success.
 */
#include "Bundles.h"
#include "HostSettings.h"

#include <sys/stat.h>

#include <cstdlib>

namespace platform {
namespace {

bool IsDirectory(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool IsFile(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// An identifier is one name; anything that could walk out of the bundles folder is none.
bool IsPlainName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
}

}  // namespace

bool FindBundleWithIdentifier(const std::string& identifier, std::string* folder) {
  const char* root = std::getenv(kerbix_sdk::kHostBundlesSetting);
  if (!root || !*root || !IsPlainName(identifier)) return false;
  std::string candidate = std::string(root) + "/" + identifier;
  if (!IsDirectory(candidate)) return false;
  if (folder) *folder = candidate;
  return true;
}

bool FindBundleResource(const std::string& bundleFolder, const std::string& name, const std::string& type,
                        std::string* path) {
  // With an empty type the name is used as it stands, so "a.txt" with "" and "a" with "txt" find
  // the same file. The plain name check runs on the joined text, so a slash in the type is refused
  // too.
  std::string file = name + (type.empty() ? "" : "." + type);
  if (bundleFolder.empty() || !IsPlainName(file)) return false;
  std::string candidate = bundleFolder + "/Contents/Resources/" + file;
  if (!IsFile(candidate)) return false;
  if (path) *path = candidate;
  return true;
}

}  // namespace platform
