// The plug-in's one entry point for host messages.
#include <cstring>
#include <exception>
#include <typeinfo>

#include "FrameworkErrors.h"
#include "KeyModifiers.h"
#include "PluginMain.h"
#include "Qel_AIPlugin.h"
#include "SPBasic.h"
#include "SPMessageData.h"
#include "SystemLog.h"

// Null until a startup message has built the plug-in, and again after a failed startup or a
// shutdown.
Qel_AIPlugin* gPluginObject = nullptr;

namespace {

bool IsMessage(SPBasicSuite* basic, const char* caller, const char* selector, const char* wantCaller,
               const char* wantSelector) {
  if (!caller || !selector) return false;
  // The host's own comparison is used when it is there; strcmp does for a message without one.
  if (basic && basic->IsEqual) return basic->IsEqual(caller, wantCaller) && basic->IsEqual(selector, wantSelector);
  return std::strcmp(caller, wantCaller) == 0 && std::strcmp(selector, wantSelector) == 0;
}

SPErr HandleMessage(const char* caller, const char* selector, void* message);

}  // namespace

// No exception may cross into the host, which is no C++ caller: whatever a handler lets out is
// logged and answered with an error code.
extern "C" __attribute__((visibility("default"))) SPErr PluginMain(const char* caller, const char* selector,
                                                                    void* message) {
  try {
    return HandleMessage(caller, selector, message);
  } catch (const std::exception& e) {
    platform::SystemLog("Kerbix: %s while handling %s/%s: %s", typeid(e).name(), caller ? caller : "(null)",
                        selector ? selector : "(null)", e.what());
  } catch (...) {
    platform::SystemLog("Kerbix: an unknown exception while handling %s/%s", caller ? caller : "(null)",
                        selector ? selector : "(null)");
  }
  auto* data = static_cast<SPMessageData*>(message);
  // Handling may have changed sSPBasic before it threw, so it is set to this message's pointer
  // again.
  if (data) sSPBasic = data->basic;
  return kQelUnhandledExceptionErr;
}

namespace {

SPErr HandleMessage(const char* caller, const char* selector, void* message) {
  auto* data = static_cast<SPMessageData*>(message);
  if (!data) return 0;
  sSPBasic = data->basic;

  if (!gPluginObject) {
    // While there is no plug-in object, a message that is not a valid startup call is answered
    // with 0 and builds nothing.
    if (data->SPCheck != kSPValidSPMessageData) return 0;
    if (!IsMessage(data->basic, caller, selector, kSPInterfaceCaller, kSPInterfaceStartupSelector)) return 0;
    // With Option held down, startup fails before any plug-in object exists.
    if (platform::CurrentKeyModifiers() & platform::kOptionKeyModifier) return -1;
    Qel_AIPlugin* plugin = NewPluginInstance(data);
    if (!plugin) return kSPOutOfMemoryError;
    // Set before the startup code is read; on failure the global is cleared before the delete, so
    // code run by the destructor does not find a dying object there.
    gPluginObject = plugin;
    AIErr code = plugin->GetStartupReturnCode();
    if (code != 0) {
      gPluginObject = nullptr;
      delete plugin;
      sSPBasic = data->basic;
      return code;
    }
  }

  // A startup message that succeeded is passed on here too.
  SPErr result = gPluginObject->AIMessageHandler(caller, selector, message);

  sSPBasic = data->basic;
  if (IsMessage(data->basic, caller, selector, kSPInterfaceCaller, kSPInterfaceShutdownSelector)) {
    // Deleted after the handler has returned, with its result already saved.
    Qel_AIPlugin* plugin = gPluginObject;
    gPluginObject = nullptr;
    delete plugin;
  }
  return result;
}

}  // namespace
