// kerbix-test-neighbour: loaded into kerbix-host (LD_PRELOAD) to play what a shared folder and
// another user of it do, at the one moment that matters, so that a scenario shows a race each
// time rather than once in many runs. Each part is switched on by its environment variable:
// - KERBIX_NEIGHBOUR_NO_TMPFILE: the file system makes no unnamed files (as NFS and CIFS): an open
//   with O_TMPFILE is refused with EOPNOTSUPP.
// - KERBIX_NEIGHBOUR_SAVE: a shell command (another writer's save into the same folder), run once,
//   as this program's first hidden temporary ".kerbix-..." is about to be locked.
// - KERBIX_NEIGHBOUR_TAKES: a folder name another run makes just before this program first makes
//   a folder of that name.
// Each variable is taken out of the environment once used, so that what it runs does not repeat it.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

static void* Next(const char* name) { return dlsym(RTLD_NEXT, name); }

static int RefusesUnnamed(int flags) {
  return (flags & __O_TMPFILE) == __O_TMPFILE && getenv("KERBIX_NEIGHBOUR_NO_TMPFILE") != NULL;
}

int open(const char* path, int flags, ...) {
  mode_t mode = 0;
  if (flags & (O_CREAT | __O_TMPFILE)) {
    va_list list;
    va_start(list, flags);
    mode = va_arg(list, mode_t);
    va_end(list);
  }
  if (RefusesUnnamed(flags)) {
    errno = EOPNOTSUPP;
    return -1;
  }
  int (*next)(const char*, int, ...) = (int (*)(const char*, int, ...))Next("open");
  return next(path, flags, mode);
}
// The same call where the system's files are 64-bit throughout.
int open64(const char* path, int flags, ...) __attribute__((alias("open")));

int flock(int fd, int operation) {
  const char* command = getenv("KERBIX_NEIGHBOUR_SAVE");
  if (command && operation == LOCK_EX) {
    char link[64], target[4096];
    snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    ssize_t n = readlink(link, target, sizeof target - 1);
    if (n > 0) {
      target[n] = '\0';
      const char* name = strrchr(target, '/');
      if (name && strncmp(name, "/.kerbix-", 9) == 0) {
        char* copy = strdup(command);
        unsetenv("KERBIX_NEIGHBOUR_SAVE");
        if (system(copy) != 0) fprintf(stderr, "kerbix-test-neighbour: the neighbour's save failed\n");
        free(copy);
      }
    }
  }
  int (*next)(int, int) = (int (*)(int, int))Next("flock");
  return next(fd, operation);
}

// Whether path's last component is the name another run is to take first; if so it takes it.
static void Neighbour(int dir, const char* path) {
  const char* name = getenv("KERBIX_NEIGHBOUR_TAKES");
  if (!name) return;
  const char* last = strrchr(path, '/');
  last = last ? last + 1 : path;
  if (strcmp(last, name) != 0) return;
  unsetenv("KERBIX_NEIGHBOUR_TAKES");
  int (*next)(int, const char*, mode_t) = (int (*)(int, const char*, mode_t))Next("mkdirat");
  next(dir, path, 0755);
}

int mkdir(const char* path, mode_t mode) {
  Neighbour(AT_FDCWD, path);
  int (*next)(const char*, mode_t) = (int (*)(const char*, mode_t))Next("mkdir");
  return next(path, mode);
}

int mkdirat(int dir, const char* path, mode_t mode) {
  Neighbour(dir, path);
  int (*next)(int, const char*, mode_t) = (int (*)(int, const char*, mode_t))Next("mkdirat");
  return next(dir, path, mode);
}
