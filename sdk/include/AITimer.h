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
  AIErr (*AddTimer)(SPPluginRef self, const char* name, int32_t period, AITimerHandle* timer);
  AIErr (*GetTimerName)(AITimerHandle timer, const char** name);
  AIErr (*GetTimerActive)(AITimerHandle timer, AIBoolean* active);
  AIErr (*SetTimerActive)(AITimerHandle timer, AIBoolean active);
  AIErr (*GetTimerPeriod)(AITimerHandle timer, int32_t* period);
  AIErr (*SetTimerPeriod)(AITimerHandle timer, int32_t period);
  AIErr (*GetTimerPlugin)(AITimerHandle timer, SPPluginRef* plugin);
  AIErr (*CountTimers)(int32_t* count);
  AIErr (*GetNthTimer)(int32_t n, AITimerHandle* timer);
} AITimerSuite;

#ifdef __cplusplus
}
#endif
