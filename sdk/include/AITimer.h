// "AI Timer Suite": periodic messages from the host, counted in host ticks.
#pragma once
#include "SPMessageData.h"

#define kAITimerSuite "AI Timer Suite"
#define kCallerAITimer "AI Timer"
#define kSelectorAIGoTimer "AI Go"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct _AITimer* AITimerHandle;

typedef struct AITimerMessage {
  SPMessageData d;
  AITimerHandle timer;  // the timer the message is for
} AITimerMessage;

typedef struct AITimerSuite {
  // Adds an active timer that fires every period ticks.
  // Host: name and timer required, self checked; a period below 1 is a violation (kSPBadParameterError).
  AIErr (*AddTimer)(SPPluginRef self, const char* name, int32_t period, AITimerHandle* timer);
  // Host: timer checked, name required; the text is the host's for the timer's life.
  AIErr (*GetTimerName)(AITimerHandle timer, const char** name);
  // Host: timer checked, active required.
  AIErr (*GetTimerActive)(AITimerHandle timer, AIBoolean* active);
  // Host: timer checked.
  AIErr (*SetTimerActive)(AITimerHandle timer, AIBoolean active);
  // Host: timer checked, period required.
  AIErr (*GetTimerPeriod)(AITimerHandle timer, int32_t* period);
  // Host: timer checked; a period below 1 is a violation (kSPBadParameterError).
  AIErr (*SetTimerPeriod)(AITimerHandle timer, int32_t period);
  // Host: timer checked, plugin required.
  AIErr (*GetTimerPlugin)(AITimerHandle timer, SPPluginRef* plugin);
  // Host: count required.
  AIErr (*CountTimers)(int32_t* count);
  // Host: timer required; n outside 0..count-1 answers kSPBadParameterError (no violation).
  AIErr (*GetNthTimer)(int32_t n, AITimerHandle* timer);
} AITimerSuite;

#ifdef __cplusplus
}
#endif
