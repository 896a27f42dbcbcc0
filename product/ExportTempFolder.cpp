#include "ExportTempFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "ExportJobNames.h"

namespace {

constexpr int kMaxTries = 1000;

bool Same(const struct stat& a, dev_t device, ino_t inode) { return a.st_dev == device && a.st_ino == inode; }

}  // namespace

ExportTempFolder::~ExportTempFolder() { Close(); }

void ExportTempFolder::Close() {
  if (folder_ >= 0) close(folder_);
  if (parent_ >= 0) close(parent_);
  folder_ = parent_ = -1;
  name_.clear();
  path_.clear();
}

bool ExportTempFolder::Make(const std::string& folder, size_t maxPathBytes) {
  Close();
  parent_ = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (parent_ < 0) return false;
  for (int n = 1; n <= kMaxTries; ++n) {
    const std::string name = ExportJobNames::kTempFolderPrefix + std::to_string(n);
    const std::string path = ExportJobNames::InFolder(folder, name);
    if (path.size() > maxPathBytes) break;
    // Made, not looked for first: a name that is free when looked at may be another run's by the
    // time it is made.
    if (mkdirat(parent_, name.c_str(), 0700) != 0) {
      if (errno == EEXIST) continue;
      break;
    }
    const int made = openat(parent_, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    struct stat info {};
    // What is there now is the folder just made only if it is this user's: someone else's put in
    // its place at once is not used (and not removed).
    if (made < 0 || fstat(made, &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != geteuid()) {
      if (made >= 0) close(made);
      break;
    }
    folder_ = made;
    device_ = info.st_dev;
    inode_ = info.st_ino;
    name_ = name;
    path_ = path;
    return true;
  }
  Close();
  return false;
}

bool ExportTempFolder::InPlace() const {
  if (folder_ < 0) return false;
  struct stat info {};
  return fstatat(AT_FDCWD, path_.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(info.st_mode) &&
         Same(info, device_, inode_);
}

void ExportTempFolder::RemoveFile(const std::string& name) {
  if (folder_ < 0 || name.empty() || name.find('/') != std::string::npos) return;
  unlinkat(folder_, name.c_str(), 0);
}

bool ExportTempFolder::RemoveFolder() {
  if (folder_ < 0) return true;
  struct stat info {};
  const bool inPlace = fstatat(parent_, name_.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && Same(info, device_, inode_);
  // Not recursive: anything that is not the run's stays, and so does the folder then.
  if (inPlace && unlinkat(parent_, name_.c_str(), AT_REMOVEDIR) != 0 && errno != ENOENT) return false;
  Close();
  return true;
}
