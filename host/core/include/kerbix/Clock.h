// The host's clock: the plug-in's timers, the host's ticks and the run loop (GLib's default main
// context, which Qt inside the plug-in joins).
#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

struct _AITimer;

namespace kerbix_host {

class Host;

struct TimerInfo {
  std::string name;
  int32_t period;
  bool active;
};

class Clock {
 public:
  explicit Clock(Host& host) : host_(host) {}

  // One host tick: every active timer whose period has run gets one message.
  void Tick(int count = 1);
  // Runs the main loop and the queued notifications until both are idle.
  void Pump();
  // The plug-in's timers, in the order they were added.
  std::vector<TimerInfo> Timers() const;
  // The report's "timers".
  void Report(nlohmann::ordered_json& report) const;

  // ---- the timer suite's side
  _AITimer* AddTimer(const std::string& name, int32_t period);
  const std::vector<_AITimer*>& TimerRecords() const { return timers_; }

 private:
  Host& host_;
  std::vector<_AITimer*> timers_;  // in the order they were added; the host never takes one away
};

}  // namespace kerbix_host
