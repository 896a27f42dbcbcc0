/*
 * Keeps the framework's service callbacks in one global table and wraps them so that a missing
 * callback yields a fallback value instead of a call through null. VOADM_SetFrameworkServices
 * replaces the whole table; until then the fallbacks apply.
 */
#include "VOADM_Hooks.h"

#include <cmath>

#include "QStyleSelector.h"
#include "SPTypes.h"
#include "SystemLog.h"
#include "VOADM_Dialog.h"
#include "VOADM_FrameworkServices.h"

namespace qVOADM {

namespace {
VOADM_FrameworkServices gServices;
}  // namespace

void VOADM_SetFrameworkServices(const VOADM_FrameworkServices& services) { gServices = services; }

namespace internal {

int32_t ChooseColor(ADMRGBColor& colour) {
  return gServices.chooseColor ? gServices.chooseColor(colour) : kSPSuiteNotFoundError;
}

void ReportHookException(const char* where, const char* what) {
  platform::SystemLog("Kerbix dialog: %s ended by an exception: %s", where ? where : "a hook",
                      what ? what : "(not a standard exception)");
}

AppContextScope::AppContextScope() {
  AIContextSuite* context = VOADMQtManager::QStyleSelector::sAIAppContext;
  // A failed push leaves the handle null, so the destructor pops only what was really pushed.
  if (context && context->PushAppContext(VOADM_Dialog::sADMPluginRef, &fContext) != kSPNoError)
    fContext = nullptr;
}

AppContextScope::~AppContextScope() {
  AIContextSuite* context = VOADMQtManager::QStyleSelector::sAIAppContext;
  if (context && fContext) context->PopAppContext(fContext);
}

double DocumentScale() {
  double scale = gServices.documentScale ? gServices.documentScale() : 1.0;
  return std::isfinite(scale) && scale > 0.0 ? scale : 1.0;
}

ADMUnits ConvertedHostUnits(int32_t hostUnits) {
  ADMUnits units = 1;
  // The code is set back to 1 on failure, since the callback may have written to units before it
  // failed.
  if (!gServices.toolkitUnits || gServices.toolkitUnits(hostUnits, &units) != 0) units = 1;
  return units;
}

size_t LoadPicture(int32_t id, char** buffer) {
  // The buffer is cleared first, so a caller never sees a stale pointer beside a size of 0.
  if (buffer) *buffer = nullptr;
  return gServices.loadPicture && buffer ? gServices.loadPicture(id, buffer) : 0;
}

}  // namespace internal
}  // namespace qVOADM
