#include "VOADM_Hooks.h"

#include "QStyleSelector.h"
#include "SystemLog.h"
#include "VOADM_Dialog.h"

namespace qVOADM {
namespace internal {

void ReportHookException(const char* where, const char* what) {
  platform::SystemLog("Kerbix dialog: %s ended by an exception: %s", where ? where : "a hook",
                      what ? what : "(not a standard exception)");
}

AppContextScope::AppContextScope() {
  AIContextSuite* context = VOADMQtManager::QStyleSelector::sAIAppContext;
  if (context && context->PushAppContext(VOADM_Dialog::sADMPluginRef, &fContext) != kSPNoError)
    fContext = nullptr;
}

AppContextScope::~AppContextScope() {
  AIContextSuite* context = VOADMQtManager::QStyleSelector::sAIAppContext;
  if (context && fContext) context->PopAppContext(fContext);
}

}  // namespace internal
}  // namespace qVOADM
