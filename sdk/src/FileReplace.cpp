#include "FileReplace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace kerbix_sdk {
namespace {

constexpr const char* kTemporaryName = ".kerbix-XXXXXX";

bool Fail(const std::string& path, const std::string& why, std::string* error) {
  if (error) *error = "cannot write " + path + ": " + why;
  return false;
}

bool SystemFail(const std::string& path, int code, std::string* error) { return Fail(path, std::strerror(code), error); }

bool WriteAll(int fd, const char* bytes, size_t size) {
  for (size_t done = 0; done < size;) {
    ssize_t n = write(fd, bytes + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = EIO;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

// The folder part of path, with its last slash; empty for a bare name.
std::string FolderOf(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

bool ReplaceFile(const std::string& path, const std::string& text, std::string* error) {
  return ReplaceFile(path, [&](const FilePieceWriter& write) { write(text.data(), text.size()); }, error);
}

bool ReplaceFile(const std::string& path, const std::function<void(const FilePieceWriter& write)>& fill,
                 std::string* error) {
  struct stat old {};
  bool exists = lstat(path.c_str(), &old) == 0;
  if (!exists && errno != ENOENT) return SystemFail(path, errno, error);
  if (exists) {
    if (!S_ISREG(old.st_mode)) return Fail(path, "it is not a regular file", error);
    if (access(path.c_str(), W_OK) != 0) return SystemFail(path, errno, error);
    if ((old.st_mode & 0222) == 0) return Fail(path, "the file is read-only", error);
  }
  const std::string folder = FolderOf(path);
  std::string temporary = folder + kTemporaryName;
  int fd = mkstemp(&temporary[0]);
  if (fd < 0) return SystemFail(path, errno, error);
  mode_t mode;
  if (exists) {
    mode = old.st_mode & 07777;
  } else {
    mode_t mask = umask(0);
    umask(mask);
    mode = 0666 & ~mask;
  }
  int code = 0;
  if (fchmod(fd, mode) != 0) code = errno;
  if (exists && code == 0 && (old.st_uid != geteuid() || old.st_gid != getegid()))
    (void)!fchown(fd, old.st_uid, old.st_gid);
  if (code == 0) {
    const FilePieceWriter write = [&](const char* bytes, size_t size) {
      if (code == 0 && !WriteAll(fd, bytes, size)) code = errno;
      return code == 0;
    };
    try {
      fill(write);
    } catch (...) {
      close(fd);
      unlink(temporary.c_str());
      throw;
    }
  }
  if (code == 0 && fsync(fd) != 0) code = errno;
  if (close(fd) != 0 && code == 0) code = errno;
  if (code == 0 && std::rename(temporary.c_str(), path.c_str()) != 0) code = errno;
  if (code != 0) {
    unlink(temporary.c_str());
    return SystemFail(path, code, error);
  }
  int dir = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    fsync(dir);
    close(dir);
  }
  return true;
}

}  // namespace kerbix_sdk
