// kerbix-bench-reserve: loaded into the bench's instruction-counting run under callgrind (see
// Instructions.cpp). The host's handle tables reserve 8 GiB of address space, without access, for
// each kind of record; valgrind gives a program about a hundred gigabytes of address space in all,
// and the host runs out of it at its first document. This library makes each such reservation
// 1 GiB, far more than a kind's records take in the bench's largest document, and gives back what
// it made when the host gives back what it asked for. Nothing else changes: the counted work is
// the same instructions.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stddef.h>
#include <sys/mman.h>

enum { kReservations = 1024 };
static const size_t kMostReserved = (size_t)1 << 30;

// The reservations made smaller: where each is and what was asked for.
static struct {
  void* at;
  size_t asked;
} reserved[kReservations];

void* mmap(void* address, size_t bytes, int protection, int flags, int file, off_t offset) {
  static void* (*next)(void*, size_t, int, int, int, off_t);
  if (!next) next = (void* (*)(void*, size_t, int, int, int, off_t))dlsym(RTLD_NEXT, "mmap");
  if (address != NULL || protection != PROT_NONE || !(flags & MAP_NORESERVE) || bytes <= kMostReserved)
    return next(address, bytes, protection, flags, file, offset);
  for (int i = 0; i < kReservations; ++i)
    if (!reserved[i].at) {
      void* at = next(NULL, kMostReserved, protection, flags, file, offset);
      if (at != MAP_FAILED) {
        reserved[i].at = at;
        reserved[i].asked = bytes;
      }
      return at;
    }
  return next(address, bytes, protection, flags, file, offset);
}

int munmap(void* address, size_t bytes) {
  static int (*next)(void*, size_t);
  if (!next) next = (int (*)(void*, size_t))dlsym(RTLD_NEXT, "munmap");
  for (int i = 0; i < kReservations; ++i)
    if (reserved[i].at == address && reserved[i].asked == bytes) {
      reserved[i].at = NULL;
      return next(address, kMostReserved);
    }
  return next(address, bytes);
}
