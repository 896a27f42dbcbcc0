// Host timers and the handler that owns them. A plug-in registers at most 100 timers in its life.
#pragma once
#include "AITimer.h"

class Qel_AIPlugin;

// The handler deletes registered timers, so they must come from new.
class Qel_AITimer {
 public:
  Qel_AITimer(Qel_AIPlugin* plugin, const char* name, int32_t period);
  // Wraps an existing host timer; fPlugin stays null, so the destructor unregisters nothing.
  explicit Qel_AITimer(AITimerHandle handle);
  virtual ~Qel_AITimer();
  virtual AIErr GoTimer(AITimerMessage* message);
  // Calls GoTimer unless overridden, so a subclass that needs no selector overrides only GoTimer.
  virtual AIErr GoTimerEx(AITimerMessage* message, const char* selector);

  AITimerHandle GetAITimerHandle() const { return fHandle; }

 protected:
  AITimerHandle fHandle = nullptr;
  Qel_AIPlugin* fPlugin = nullptr;
};

class Qel_AITimerHandler {
 public:
  static constexpr int kMaxTimers = 100;

  Qel_AITimerHandler();
  virtual ~Qel_AITimerHandler();

  AIErr AddTimer(Qel_AITimer& timer);
  AIErr RemoveTimer(Qel_AITimer* timer);
  Qel_AITimer* FindTimer(const char* name) const;
  AIErr AIMessageHandler(const char* caller, const char* selector, void* message);

  // Counts registrations, not live timers: three adds and one removal still give 3.
  int32_t RegistrationCount() const { return fCount; }

 private:
  int32_t fCount = 0;
  Qel_AITimer* fTimers[kMaxTimers] = {};
};
