#include "kerbix/HostFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>

namespace kerbix_host {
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

bool ReadRegularFileStart(const std::string& path, size_t size, std::string& text, std::string* error) {
  struct stat st {};
  int fd = OpenRegularFile(path, &st, error);
  if (fd < 0) return false;
  text.clear();
  text.reserve(std::min(size, static_cast<size_t>(st.st_size)));  // read whole without growing on the way
  char buffer[kReadPiece];
  while (text.size() < size) {
    ssize_t n = ReadSome(fd, buffer, std::min(sizeof buffer, size - text.size()));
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

bool ReadRegularFile(const std::string& path, std::string& text, std::string* error) {
  return ReadRegularFileStart(path, std::numeric_limits<size_t>::max(), text, error);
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

size_t RegularFileStream::Size() const {
  struct stat st {};
  if (fd_ < 0 || fstat(fd_, &st) != 0 || st.st_size < 0) return 0;
  return static_cast<size_t>(st.st_size);
}

bool RegularFileStream::ReadWhole(char* into, size_t size) {
  if (fd_ < 0 || !error_.empty()) return false;
  size_t at = 0;
  while (true) {
    // One byte more than is looked for: a file that has grown since is not the one measured.
    char beyond = 0;
    char* to = at < size ? into + at : &beyond;
    ssize_t n = ReadSome(fd_, to, at < size ? size - at : 1);
    if (n < 0) error_ = ReadFailure(path_, std::strerror(errno));
    if (n < 0 || (n > 0 && at >= size)) return false;
    if (n == 0) return at == size;
    at += static_cast<size_t>(n);
  }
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
