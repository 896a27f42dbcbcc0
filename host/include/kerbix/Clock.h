// The host's clock: the plug-in's timers, the host's ticks and the run loop (GLib's default main
// context, which Qt inside the plug-in joins).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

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

 private:
  Host& host_;
};

}  // namespace kerbix_host
