/*
 * Advances the host's timers by counted ticks rather than elapsed time. Each tick sends the due
 * timers their message, then runs the GLib main loop and the queued notifications until both are
 * idle, so work started by a timer is handled before the next tick.
 */
#include "kerbix/Clock.h"

#include <glib.h>

#include "AITimer.h"
#include "HostObjects.h"

namespace kerbix_host {

void Clock::Tick(int count) {
  for (int i = 0; i < count && host_.Running(); ++i) {
    host_.Log("tick");
    std::vector<_AITimer*> timers = host_.LiveObjects<_AITimer>();
    for (_AITimer* t : timers) {
      if (!t->alive || !t->active || !host_.Running()) continue;
      // With a period of 3, sinceLast reaches 1 and 2 silently; the third tick sends the message
      // and counting restarts from 0.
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
    bool busy = g_main_context_iteration(nullptr, FALSE);
    if (host_.NotificationsQueued()) {
      host_.DeliverQueuedNotifications();
      busy = true;
    }
    if (!busy) return;
  }
  host_.Violation("the main loop did not become idle");
}

std::vector<TimerInfo> Clock::Timers() const {
  std::vector<TimerInfo> out;
  for (_AITimer* t : host_.LiveObjects<_AITimer>()) out.push_back({t->name, t->period, t->active});
  return out;
}

}  // namespace kerbix_host
