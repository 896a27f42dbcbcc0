/*
 * Drives timers by counted ticks instead of real time. Tick sends a message to each timer that is
 * due, then calls Pump, which runs GLib's main loop and the queued notifications until both are
 * idle.
 */
#include "kerbix/Clock.h"

#include <glib.h>

#include "AITimer.h"
#include "kerbix/CoreRecords.h"
#include "kerbix/Host.h"
#include "kerbix/NotifierRegistry.h"

namespace kerbix_host {

void Clock::Tick(int count) {
  for (int i = 0; i < count && host_.Running(); ++i) {
    host_.Log("tick");
    // Timers added by a timer's message wait for the next tick.
    std::vector<_AITimer*> timers = timers_;
    for (_AITimer* t : timers) {
      // Asked anew for each timer, since a message sent earlier in this tick can change these
      // states while the copied list stays the same.
      if (!t->alive || !t->active || !host_.Running()) continue;
      // With period 3, two ticks count 1 and 2 and the third sends; periods 0 and 1 send every
      // tick.
      if (++t->sinceLast < t->period) continue;
      t->sinceLast = 0;
      AITimerMessage message;
      message.d = host_.MessageData();
      message.timer = t;
      host_.Send(kCallerAITimer, kSelectorAIGoTimer, &message);
    }
    Pump();
  }
}

void Clock::Pump() {
  // Bounded, so that a source that re-arms itself forever cannot hang a job.
  for (int round = 0; round < 100000; ++round) {
    // FALSE keeps GLib from waiting when no source is ready.
    bool busy = g_main_context_iteration(nullptr, FALSE);
    if (host_.Notifications().AnyQueued()) {
      host_.Notifications().DeliverQueued();
      busy = true;
    }
    if (!busy) return;
  }
  host_.Violation("the main loop did not become idle");
}

_AITimer* Clock::AddTimer(const std::string& name, int32_t period) {
  auto* timer = host_.Make<_AITimer>();
  timer->name = name;
  timer->period = period;
  timers_.push_back(timer);
  return timer;
}

std::vector<TimerInfo> Clock::Timers() const {
  std::vector<TimerInfo> out;
  for (const _AITimer* t : timers_) out.push_back({t->name, t->period, t->active});
  return out;
}

void Clock::Report(nlohmann::ordered_json& report) const {
  report["timers"] = nlohmann::json::array();
  for (const auto& t : Timers())
    report["timers"].push_back({{"name", t.name}, {"period", t.period}, {"active", t.active}});
}

}  // namespace kerbix_host
