/*
 * Registers host timers and passes the host's timer messages to the object whose handle matches. A
 * Qel_AITimer adds itself to the host when built with a plug-in; Qel_AITimerHandler keeps pointers
 * to timers, picks the one a message is for, calls its GoTimerEx, and deletes those still
 * registered when it goes.
 */
#include "Qel_AITimer.h"

#include <cstring>

#include "FrameworkErrors.h"
#include "Qel_AIPlugin.h"
#include "SuitePointers.h"

Qel_AITimer::Qel_AITimer(Qel_AIPlugin* plugin, const char* name, int32_t period) : fPlugin(plugin) {
  if (!fPlugin) return;
  // Asked for before sAITimer is used below, since the suite pointer may be null until then.
  fPlugin->RegisterSuiteForAcquire(kAITimerSuite);
  if (sAITimer && sAITimer->AddTimer(fPlugin->GetPluginSelf(), name, period, &fHandle) != kSPNoError) fHandle = nullptr;
}

Qel_AITimer::Qel_AITimer(AITimerHandle handle) : fHandle(handle) {}

Qel_AITimer::~Qel_AITimer() {
  if (fPlugin) fPlugin->RemoveHandler(this);
}

AIErr Qel_AITimer::GoTimer(AITimerMessage*) { return 0; }

AIErr Qel_AITimer::GoTimerEx(AITimerMessage* message, const char*) { return GoTimer(message); }

Qel_AITimerHandler::Qel_AITimerHandler() = default;

Qel_AITimerHandler::~Qel_AITimerHandler() {
  for (int i = 0; i < fCount; ++i) {
    Qel_AITimer* timer = fTimers[i];
    if (!timer) continue;
    // Emptied before the delete, so a RemoveTimer call for this timer during its destruction finds
    // nothing.
    fTimers[i] = nullptr;
    delete timer;
  }
}

AIErr Qel_AITimerHandler::AddTimer(Qel_AITimer& timer) {
  if (fCount >= kMaxTimers) return kQelTableFullErr;
  // Slots emptied by RemoveTimer are not reused, so removing timers makes no room for new ones.
  fTimers[fCount++] = &timer;
  return 0;
}

AIErr Qel_AITimerHandler::RemoveTimer(Qel_AITimer* timer) {
  for (int i = 0; i < fCount; ++i) {
    if (timer && fTimers[i] == timer) {
      fTimers[i] = nullptr;
      return 0;
    }
  }
  return kQelTimerNotRegisteredErr;
}

Qel_AITimer* Qel_AITimerHandler::FindTimer(const char* name) const {
  if (!name || !sAITimer) return nullptr;
  for (int i = 0; i < fCount; ++i) {
    if (!fTimers[i] || !fTimers[i]->GetAITimerHandle()) continue;
    const char* timerName = nullptr;
    if (sAITimer->GetTimerName(fTimers[i]->GetAITimerHandle(), &timerName) == kSPNoError && timerName &&
        std::strcmp(timerName, name) == 0)
      return fTimers[i];
  }
  return nullptr;
}

AIErr Qel_AITimerHandler::AIMessageHandler(const char* caller, const char* selector, void* message) {
  if (!caller || !message || std::strcmp(caller, kCallerAITimer) != 0) return 0;
  auto* msg = static_cast<AITimerMessage*>(message);
  for (int i = 0; i < fCount; ++i) {
    // A timer the host refused has a null handle and is skipped even if the message's timer is
    // null.
    if (fTimers[i] && fTimers[i]->GetAITimerHandle() && fTimers[i]->GetAITimerHandle() == msg->timer) {
      fTimers[i]->GoTimerEx(msg, selector);
      break;
    }
  }
  return 0;
}
