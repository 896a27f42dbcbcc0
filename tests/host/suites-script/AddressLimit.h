// The process's address space held to what it uses now and some more, for the tests of what the
// host does when memory runs short; the limit before comes back when the hold ends.
#pragma once
#include <sys/resource.h>

#include <fstream>
#include <string>

namespace address_limit {

// The process's address space in use now, in bytes (VmSize); 0 when it cannot be read.
inline rlim_t InUse() {
  std::ifstream status("/proc/self/status");
  std::string word;
  while (status >> word)
    if (word == "VmSize:") {
      rlim_t kib = 0;
      status >> kib;
      return kib * 1024;
    }
  return 0;
}

class Hold {
 public:
  // Held() is false when the limit could not be read or set.
  explicit Hold(rlim_t more) {
    const rlim_t used = InUse();
    if (used == 0 || getrlimit(RLIMIT_AS, &before_) != 0) return;
    struct rlimit tight = before_;
    tight.rlim_cur = used + more;
    held_ = setrlimit(RLIMIT_AS, &tight) == 0;
  }
  ~Hold() { End(); }
  Hold(const Hold&) = delete;
  Hold& operator=(const Hold&) = delete;

  bool Held() const { return held_; }
  void End() {
    if (held_) setrlimit(RLIMIT_AS, &before_);
    held_ = false;
  }

 private:
  struct rlimit before_ {};
  bool held_ = false;
};

}  // namespace address_limit
