// "AI Notifier Suite" and "AI Timer Suite".
#include "AINotifier.h"
#include "AITimer.h"
#include "SuiteChecks.h"
#include "SuiteRecords.h"
#include "kerbix/Clock.h"
#include "kerbix/NotifierRegistry.h"
#include "kerbix/PluginReference.h"
#include "kerbix/SuiteFamilies.h"
#include "kerbix/SuiteRegistry.h"

namespace kerbix_host {
namespace {

// The notifiers or timers of every plug-in, as the host keeps them in the order they were added.
template <class Record>
AIErr CountOf(const std::vector<Record*>& all, int32_t* count, const char* function) {
  // The caller passes its own entry name, so a null pointer is reported under CountNotifiers or
  // CountTimers.
  if (!Required(count, function)) return kSPBadParameterError;
  *count = static_cast<int32_t>(all.size());
  return kSPNoError;
}

// Serves both suites: Record is the host's type and Handle the one the plug-in sees, and the
// assignment needs the record pointer to convert to the handle.
template <class Record, class Handle>
AIErr NthOf(const std::vector<Record*>& all, int32_t n, Handle* handle, const char* function) {
  if (!Required(handle, function)) return kSPBadParameterError;
  // With two records, 0 and 1 pass. An index out of range returns an error without a Violation and
  // leaves the handle unwritten.
  if (n < 0 || n >= static_cast<int32_t>(all.size())) return kSPBadParameterError;
  *handle = all[n];
  return kSPNoError;
}

AIErr AddNotifier(SPPluginRef self, const char* name, const char* type, AINotifierHandle* notifier) {
  // All three pointers are tested together, before the out handle is cleared, since clearing it
  // would write through a null pointer.
  if (!notifier || !name || !type) {
    H().Violation("AddNotifier: null argument");
    return kSPBadParameterError;
  }
  *notifier = nullptr;
  // The plug-in reference has to be good before anything is registered, so a refused call adds no
  // record.
  if (!H().Plugin().Check(self, "AddNotifier")) return kSPBadHandleError;
  _AINotifier* record = H().Notifications().Add(name, type);
  *notifier = record;
  // Logs name and type with a bar between them, so that both can be told apart when they hold
  // spaces.
  H().Log(std::string("addNotifier ") + name + " | " + type);
  return kSPNoError;
}

// The record is looked up before the out pointer is tested, so a bad handle is the error returned
// when both are wrong. The name points into the record and stays the host's.
AIErr GetNotifierName(AINotifierHandle notifier, const char** name) {
  auto* record = H().Lookup<_AINotifier>(notifier, "GetNotifierName");
  if (!record) return kSPBadHandleError;
  if (!Required(name, "GetNotifierName")) return kSPBadParameterError;
  *name = record->name.c_str();
  return kSPNoError;
}

AIErr GetNotifierActive(AINotifierHandle notifier, AIBoolean* active) {
  auto* record = H().Lookup<_AINotifier>(notifier, "GetNotifierActive");
  if (!record) return kSPBadHandleError;
  if (!Required(active, "GetNotifierActive")) return kSPBadParameterError;
  *active = record->active;
  return kSPNoError;
}

// Turns the notifier on or off without removing it: the record stays in the list, and
// CountNotifiers still counts it.
AIErr SetNotifierActive(AINotifierHandle notifier, AIBoolean active) {
  auto* record = H().Lookup<_AINotifier>(notifier, "SetNotifierActive");
  if (!record) return kSPBadHandleError;
  // Reduced to true or false, which the log line below then reads back.
  record->active = active != 0;
  H().Log(std::string("setNotifierActive ") + record->name + (record->active ? " on" : " off"));
  return kSPNoError;
}

// The record is looked up only to check the handle. The answer is the host's one plug-in
// reference, whichever notifier was asked about.
AIErr GetNotifierPlugin(AINotifierHandle notifier, SPPluginRef* plugin) {
  auto* record = H().Lookup<_AINotifier>(notifier, "GetNotifierPlugin");
  if (!record) return kSPBadHandleError;
  if (!Required(plugin, "GetNotifierPlugin")) return kSPBadParameterError;
  *plugin = H().Plugin().Ref();
  return kSPNoError;
}

// Reads the list GetNthNotifier indexes, which keeps the two in step.
AIErr CountNotifiers(int32_t* count) { return CountOf(H().Notifications().Records(), count, "CountNotifiers"); }

AIErr GetNthNotifier(int32_t n, AINotifierHandle* notifier) {
  return NthOf(H().Notifications().Records(), n, notifier, "GetNthNotifier");
}

// Matched to AINotifierSuite by position.
const AINotifierSuite kNotifier = {AddNotifier,       GetNotifierName, GetNotifierActive, SetNotifierActive,
                                   GetNotifierPlugin, CountNotifiers,  GetNthNotifier};

AIErr AddTimer(SPPluginRef self, const char* name, int32_t period, AITimerHandle* timer) {
  if (!timer || !name) {
    H().Violation("AddTimer: null argument");
    return kSPBadParameterError;
  }
  *timer = nullptr;
  if (!H().Plugin().Check(self, "AddTimer")) return kSPBadHandleError;
  // The smallest period is one tick; 0 and negative values are reported and refused before the
  // timer is made.
  if (period < 1) {
    H().Violation("AddTimer: period below one tick");
    return kSPBadParameterError;
  }
  // The loop makes and keeps the record; the handle given out is the address of that record.
  _AITimer* record = H().Loop().AddTimer(name, period);
  *timer = record;
  H().Log(std::string("addTimer ") + name + " " + std::to_string(period));
  return kSPNoError;
}

AIErr GetTimerName(AITimerHandle timer, const char** name) {
  auto* record = H().Lookup<_AITimer>(timer, "GetTimerName");
  if (!record) return kSPBadHandleError;
  if (!Required(name, "GetTimerName")) return kSPBadParameterError;
  *name = record->name.c_str();
  return kSPNoError;
}

AIErr GetTimerActive(AITimerHandle timer, AIBoolean* active) {
  auto* record = H().Lookup<_AITimer>(timer, "GetTimerActive");
  if (!record) return kSPBadHandleError;
  if (!Required(active, "GetTimerActive")) return kSPBadParameterError;
  *active = record->active;
  return kSPNoError;
}

// Switches the timer without touching its period, so a paused timer goes on with the period it
// had.
AIErr SetTimerActive(AITimerHandle timer, AIBoolean active) {
  auto* record = H().Lookup<_AITimer>(timer, "SetTimerActive");
  if (!record) return kSPBadHandleError;
  bool on = active != 0;
  // Turning an inactive timer on starts its count afresh, so what had run up before the pause does
  // not count. Turning on a timer that is active already leaves the count alone; repeated calls
  // therefore do not push its next run back.
  if (on && !record->active) record->sinceLast = 0;
  record->active = on;
  H().Log(std::string("setTimerActive ") + record->name + (on ? " on" : " off"));
  return kSPNoError;
}

AIErr GetTimerPeriod(AITimerHandle timer, int32_t* period) {
  auto* record = H().Lookup<_AITimer>(timer, "GetTimerPeriod");
  if (!record) return kSPBadHandleError;
  if (!Required(period, "GetTimerPeriod")) return kSPBadParameterError;
  *period = record->period;
  return kSPNoError;
}

// Keeps the same lower limit as AddTimer, so no timer gets a period below 1 through this suite.
AIErr SetTimerPeriod(AITimerHandle timer, int32_t period) {
  auto* record = H().Lookup<_AITimer>(timer, "SetTimerPeriod");
  if (!record) return kSPBadHandleError;
  if (period < 1) {
    H().Violation("SetTimerPeriod: period below one tick");
    return kSPBadParameterError;
  }
  // Only the period changes. The count in sinceLast goes on, unlike in SetTimerActive.
  record->period = period;
  return kSPNoError;
}

// As in GetNotifierPlugin, the handle is checked but does not affect the answer.
AIErr GetTimerPlugin(AITimerHandle timer, SPPluginRef* plugin) {
  auto* record = H().Lookup<_AITimer>(timer, "GetTimerPlugin");
  if (!record) return kSPBadHandleError;
  if (!Required(plugin, "GetTimerPlugin")) return kSPBadParameterError;
  *plugin = H().Plugin().Ref();
  return kSPNoError;
}

// Shares CountOf with the notifiers; the list comes from the loop, which also makes the timers.
AIErr CountTimers(int32_t* count) { return CountOf(H().Loop().TimerRecords(), count, "CountTimers"); }

AIErr GetNthTimer(int32_t n, AITimerHandle* timer) { return NthOf(H().Loop().TimerRecords(), n, timer, "GetNthTimer"); }

// Matched to AITimerSuite by position; several entries have the same signature, so the compiler
// would not notice if two of those were swapped.
const AITimerSuite kTimer = {AddTimer,       GetTimerName,
                             GetTimerActive, SetTimerActive,
                             GetTimerPeriod, SetTimerPeriod,
                             GetTimerPlugin, CountTimers,
                             GetNthTimer};

}  // namespace

// Two suites come from this one function, one row for each table.
std::vector<SuiteRow> NotifierAndTimerSuiteRows() { return {{kAINotifierSuite, &kNotifier}, {kAITimerSuite, &kTimer}}; }

}  // namespace kerbix_host
