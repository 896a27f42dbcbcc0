// The answers of hit tests, handed to the plug-in for one call: each lives until the plug-in
// releases it or the message that asked for it ends, and its slot then serves the next answer.
// A handle carries its slot and the slot's generation, so a released one is recognised and never
// stands for a later answer.
#pragma once
#include <cstdint>
#include <vector>

#include "AIHitTest.h"

struct _AIArt;

namespace kerbix_host {

class Host;

class HitResults {
 public:
  explicit HitResults(Host& host) : host_(host) {}
  AIHitRef Add(_AIArt* art);
  // The live answer behind a handle; false after recording a violation that names the function.
  bool Find(AIHitRef hit, const char* function, _AIArt** art);
  void Release(AIHitRef hit, const char* function);
  // The end of the message: every answer not released goes.
  void ReleaseAll();
  size_t Live() const { return slots_.size() - free_.size(); }

 private:
  struct Slot {
    _AIArt* art = nullptr;
    uint32_t generation = 0;
    bool live = false;
  };
  Slot* SlotOf(AIHitRef hit, const char* function);

  Host& host_;
  std::vector<Slot> slots_;
  std::vector<uint32_t> free_;
};

}  // namespace kerbix_host
