/*
 * Both timers are switched off in their constructors, so neither ticks until it is switched on.
 * Changes of state go through SwitchTimer, which does nothing while the handle or the timer suite
 * is missing.
 */
#include "KerbixTimers.h"

#include "CutExportJobDialog.h"
#include "CutPlugin.h"
#include "SuitePointers.h"

namespace {

constexpr int32_t kOneTick = 1;

void SwitchTimer(AITimerHandle timer, bool active) {
  if (timer && sAITimer) sAITimer->SetTimerActive(timer, active);
}

}  // namespace

KerbixQRUSCTimer::KerbixQRUSCTimer(Qel_AIPlugin* plugin) : Qel_AITimer(plugin, kName, kOneTick) {
  SwitchTimer(fHandle, false);
}

AIErr KerbixQRUSCTimer::GoTimer(AITimerMessage*) {
  SwitchTimer(fHandle, false);
  return kSPNoError;
}

void KerbixQRUSCTimer::SetActive(bool active) { SwitchTimer(fHandle, active); }

bool KerbixQRUSCTimer::IsActive() const {
  AIBoolean active = false;
  // A missing handle or suite and a failed query all read as inactive.
  return fHandle && sAITimer && sAITimer->GetTimerActive(fHandle, &active) == kSPNoError && active;
}

KerbixExportJobTimer::KerbixExportJobTimer(Qel_AIPlugin* plugin) : Qel_AITimer(plugin, kName, kOneTick) {
  SwitchTimer(fHandle, false);
}

// One step of the export palette's run per tick; the palette switches the timer on again when
// another step follows.
AIErr KerbixExportJobTimer::GoTimer(AITimerMessage*) {
  CutPlugin* plugin = CutPlugin::GetCutPluginInstance();
  CutExportJobDialog* palette = plugin ? plugin->GetCutExportJobDialog() : nullptr;
  // Without a palette no step can follow, so the timer stops itself instead of ticking on.
  if (palette)
    palette->OutputJobFiles();
  else
    SwitchTimer(fHandle, false);
  return kSPNoError;
}
