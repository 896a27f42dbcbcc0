#include "KerbixTimers.h"

#include "SuitePointers.h"

namespace {

constexpr int32_t kOneTick = 1;

void SetActive(AITimerHandle timer, bool active) {
  if (timer && sAITimer) sAITimer->SetTimerActive(timer, active);
}

}  // namespace

KerbixQRUSCTimer::KerbixQRUSCTimer(Qel_AIPlugin* plugin) : Qel_AITimer(plugin, kName, kOneTick) {
  SetActive(fHandle, false);
}

AIErr KerbixQRUSCTimer::GoTimer(AITimerMessage*) {
  SetActive(fHandle, false);
  return kSPNoError;
}

KerbixExportJobTimer::KerbixExportJobTimer(Qel_AIPlugin* plugin) : Qel_AITimer(plugin, kName, kOneTick) {
  SetActive(fHandle, false);
}

// The export's steps come with the export palette, which alone switches this timer on.
AIErr KerbixExportJobTimer::GoTimer(AITimerMessage*) { return kSPNoError; }
