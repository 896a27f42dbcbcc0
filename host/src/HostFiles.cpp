#include "kerbix/HostFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace kerbix_host {
namespace {

bool Fail(const std::string& path, const std::string& why, std::string* error) {
  if (error) *error = "cannot write " + path + ": " + why;
  return false;
}

bool SystemFail(const std::string& path, int code, std::string* error) { return Fail(path, std::strerror(code), error); }

bool WriteAll(int fd, const std::string& text) {
  for (size_t done = 0; done < text.size();) {
    ssize_t n = write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = EIO;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

bool ReplaceFile(const std::string& path, const std::string& text, std::string* error) {
  struct stat old {};
  bool exists = lstat(path.c_str(), &old) == 0;
  if (!exists && errno != ENOENT) return SystemFail(path, errno, error);
  if (exists) {
    if (!S_ISREG(old.st_mode)) return Fail(path, "it is not a regular file", error);
    // A file nobody may write is read-only, also to a user whom the system would let through.
    if (access(path.c_str(), W_OK) != 0) return SystemFail(path, errno, error);
    if ((old.st_mode & 0222) == 0) return Fail(path, "the file is read-only", error);
  }
  std::filesystem::path target(path);
  // The temporary name is the target's, shortened so that a name as long as a file's may be
  // still leaves room for the dot and the suffix.
  const std::string stem = target.filename().string().substr(0, 240);
  std::string temporary = (target.parent_path() / ("." + stem + ".XXXXXX")).string();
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
  // Ownership can only be kept by a privileged user; the file stays the writer's otherwise.
  if (exists && code == 0 && (old.st_uid != geteuid() || old.st_gid != getegid()))
    (void)!fchown(fd, old.st_uid, old.st_gid);
  if (code == 0 && !WriteAll(fd, text)) code = errno;
  if (code == 0 && fsync(fd) != 0) code = errno;
  if (close(fd) != 0 && code == 0) code = errno;
  if (code == 0 && std::rename(temporary.c_str(), path.c_str()) != 0) code = errno;
  if (code != 0) {
    unlink(temporary.c_str());
    return SystemFail(path, code, error);
  }
  // The rename itself reaches the disk with the folder.
  std::string folder = target.has_parent_path() ? target.parent_path().string() : std::string(".");
  int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (dir >= 0) {
    fsync(dir);
    close(dir);
  }
  return true;
}

namespace {

std::string ReadFailure(const std::string& path, const std::string& why) { return "cannot read " + path + ": " + why; }

// The file open for reading when it is a regular one; -1 with error saying why otherwise.
int OpenRegularFile(const std::string& path, struct stat* st, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = ReadFailure(path, why);
    return -1;
  };
  // Not blocking: opening a FIFO would otherwise wait for a writer.
  int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return fail(std::strerror(errno));
  if (fstat(fd, st) != 0) {
    int code = errno;
    close(fd);
    return fail(std::strerror(code));
  }
  if (!S_ISREG(st->st_mode)) {
    close(fd);
    return fail(S_ISDIR(st->st_mode) ? "it is a folder" : "it is not a regular file");
  }
  return fd;
}

// Reads what is there, again after an interruption; the count, or -1 with errno.
ssize_t ReadSome(int fd, char* into, size_t size) {
  for (;;) {
    ssize_t n = read(fd, into, size);
    if (n >= 0 || errno != EINTR) return n;
  }
}

constexpr size_t kReadPiece = 65536;

}  // namespace

bool ReadRegularFile(const std::string& path, std::string& text, std::string* error) {
  struct stat st {};
  int fd = OpenRegularFile(path, &st, error);
  if (fd < 0) return false;
  text.clear();
  text.reserve(static_cast<size_t>(st.st_size));  // read whole without growing on the way
  char buffer[kReadPiece];
  for (;;) {
    ssize_t n = ReadSome(fd, buffer, sizeof buffer);
    if (n < 0) {
      int code = errno;
      close(fd);
      if (error) *error = ReadFailure(path, std::strerror(code));
      return false;
    }
    if (n == 0) break;
    text.append(buffer, static_cast<size_t>(n));
  }
  close(fd);
  return true;
}

RegularFileStream::~RegularFileStream() {
  if (fd_ >= 0) close(fd_);
}

bool RegularFileStream::Open(const std::string& path, std::string* error) {
  struct stat st {};
  fd_ = OpenRegularFile(path, &st, error);
  path_ = path;
  buffer_.resize(kReadPiece);
  return fd_ >= 0;
}

void RegularFileStream::Rewind() {
  if (fd_ >= 0 && error_.empty() && lseek(fd_, 0, SEEK_SET) < 0) error_ = ReadFailure(path_, std::strerror(errno));
}

bool RegularFileStream::Next(const char** data, size_t* size) {
  if (fd_ < 0 || !error_.empty()) return false;
  ssize_t n = ReadSome(fd_, buffer_.data(), buffer_.size());
  if (n < 0) error_ = ReadFailure(path_, std::strerror(errno));
  if (n <= 0) return false;
  *data = buffer_.data();
  *size = static_cast<size_t>(n);
  return true;
}

}  // namespace kerbix_host
