#include "RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace {

int Fail(int* error, int code) {
  if (error) *error = code;
  return -1;
}

}  // namespace

int RegularFile_Open(const char* path, int* error) {
  if (!path) return Fail(error, EINVAL);
  // Not blocking while opening: a FIFO would otherwise wait for a writer.
  int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return Fail(error, errno);
  struct stat info {};
  int code = 0;
  if (fstat(fd, &info) != 0) code = errno;
  else if (!S_ISREG(info.st_mode)) code = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
  else if (fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) code = errno;
  if (code != 0) {
    close(fd);
    return Fail(error, code);
  }
  return fd;
}

FILE* RegularFile_OpenStream(const char* path, int* error) {
  int fd = RegularFile_Open(path, error);
  if (fd < 0) return nullptr;
  FILE* file = fdopen(fd, "r");
  if (!file) {
    Fail(error, errno);
    close(fd);
  }
  return file;
}

bool RegularFile_Read(const char* path, size_t maxBytes, std::string& text, int* error) {
  text.clear();
  int fd = RegularFile_Open(path, error);
  if (fd < 0) return false;
  int code = 0;
  char buffer[65536];
  for (;;) {
    ssize_t n = read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) code = errno;
    if (n <= 0) break;
    // The file may grow while it is read: the limit holds for what is read, not for its size.
    if (static_cast<size_t>(n) > maxBytes - text.size()) {
      code = EFBIG;
      break;
    }
    text.append(buffer, static_cast<size_t>(n));
  }
  close(fd);
  if (code != 0) {
    text.clear();
    Fail(error, code);
    return false;
  }
  return true;
}
