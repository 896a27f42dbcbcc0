#include "FileReplace.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>

namespace kerbix_sdk {
namespace {

constexpr const char* kTemporaryName = ".kerbix-XXXXXX";
constexpr size_t kTemporaryPrefix = 8;  // ".kerbix-"
constexpr size_t kTemporaryLength = 14;
constexpr const char* kNameCharacters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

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

bool IsTemporaryName(const char* name) {
  if (std::strlen(name) != kTemporaryLength || std::strncmp(name, kTemporaryName, kTemporaryPrefix) != 0) return false;
  for (const char* c = name + kTemporaryPrefix; *c; ++c)
    if (!std::strchr(kNameCharacters, *c)) return false;
  return true;
}

// A writer holds an exclusive lock on its temporary from before the temporary has a name until it
// is renamed over the target, so a temporary whose lock can be taken is one a writer that is gone
// (killed during its save) left behind: nobody will ever finish it.
void RemoveStaleTemporaries(const std::string& folder) {
  DIR* listing = opendir(folder.empty() ? "." : folder.c_str());
  if (!listing) return;
  const int dir = dirfd(listing);
  while (const dirent* entry = readdir(listing)) {
    if (!IsTemporaryName(entry->d_name)) continue;
    int fd = openat(dir, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat st {};
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && flock(fd, LOCK_EX | LOCK_NB) == 0)
      unlinkat(dir, entry->d_name, 0);
    close(fd);
  }
  closedir(listing);
}

// Where the system makes unnamed files and this process can name them through /proc, the new file
// has no name until it is complete: a kill while it is written leaves nothing behind.
int OpenUnnamed(const std::string& folder) {
#ifdef O_TMPFILE
  if (access("/proc/self/fd", X_OK) != 0) return -1;
  return open(folder.empty() ? "." : folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
#else
  (void)folder;
  return -1;
#endif
}

// Gives the unnamed file fd a temporary name of its own in folder; 0 or the system's error.
int NameUnnamed(int fd, const std::string& folder, std::string& temporary) {
  const std::string proc = "/proc/self/fd/" + std::to_string(fd);
  std::random_device random;
  std::uniform_int_distribution<size_t> pick(0, std::strlen(kNameCharacters) - 1);
  for (int attempt = 0; attempt < 100; ++attempt) {
    temporary = folder + std::string(kTemporaryName, kTemporaryPrefix);
    for (size_t i = kTemporaryPrefix; i < kTemporaryLength; ++i) temporary += kNameCharacters[pick(random)];
    if (linkat(AT_FDCWD, proc.c_str(), AT_FDCWD, temporary.c_str(), AT_SYMLINK_FOLLOW) == 0) return 0;
    if (errno != EEXIST) return errno;
  }
  return EEXIST;
}

// A new temporary made exclusively under a hidden name in folder, locked; -1 with errno set when
// none could be made. Between its making and its lock another writer's clean-up may take it for
// one left behind and remove it: it is then made again under a new name, so that no writer's save
// fails for another's.
int OpenNamed(const std::string& folder, std::string& temporary) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    temporary = folder + kTemporaryName;
    int fd = mkstemp(&temporary[0]);
    if (fd < 0) return -1;
    flock(fd, LOCK_EX);
    // Locked now, so no clean-up removes it from here on: it stays if its name is still this file.
    struct stat made {}, named {};
    if (fstat(fd, &made) == 0 && lstat(temporary.c_str(), &named) == 0 && made.st_dev == named.st_dev &&
        made.st_ino == named.st_ino)
      return fd;
    close(fd);
  }
  temporary.clear();
  errno = EAGAIN;
  return -1;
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
  RemoveStaleTemporaries(folder);
  std::string temporary;  // empty while the new file has no name
  int fd = OpenUnnamed(folder);
  if (fd >= 0) {
    // Held until the file is renamed over path or removed: it tells this writer's temporary from
    // one left by a writer that is gone.
    flock(fd, LOCK_EX);
  } else {
    fd = OpenNamed(folder, temporary);
    if (fd < 0) return SystemFail(path, errno, error);
  }
  auto removeTemporary = [&] {
    if (!temporary.empty()) unlink(temporary.c_str());
  };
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
      removeTemporary();
      close(fd);
      throw;
    }
  }
  if (code == 0 && fsync(fd) != 0) code = errno;
  if (code == 0 && temporary.empty()) code = NameUnnamed(fd, folder, temporary);
  // Renamed before the file is closed, so that the lock is held until the temporary is gone; once
  // renamed the bytes are in place and flushed, whatever close says.
  if (code == 0 && std::rename(temporary.c_str(), path.c_str()) != 0) code = errno;
  if (code != 0) {
    removeTemporary();
    close(fd);
    return SystemFail(path, code, error);
  }
  close(fd);
  int dir = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    fsync(dir);
    close(dir);
  }
  return true;
}

}  // namespace kerbix_sdk
