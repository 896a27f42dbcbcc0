// Hooks of dialogs and items run from Qt's event dispatch; an exception must not cross it.
#pragma once
#include <cstddef>
#include <cstdint>
#include <exception>

#include "AIContext.h"
#include "VOADM_ADMTypes.h"

namespace qVOADM {
namespace internal {

// Writes the hook's name and the exception's text to the system log.
void ReportHookException(const char* where, const char* what);

// Runs a hook; an exception it throws is reported and ends here, and the dialog keeps running.
template <class Hook>
void RunHook(const char* where, Hook&& hook) {
  try {
    hook();
  } catch (const std::exception& e) {
    ReportHookException(where, e.what());
  } catch (...) {
    ReportHookException(where, nullptr);
  }
}

// The host's application context for the plug-in, pushed for the scope's life ("AI Context
// Suite"); calls from the run loop and from panel callbacks run inside one.
class AppContextScope {
 public:
  AppContextScope();
  ~AppContextScope();
  AppContextScope(const AppContextScope&) = delete;
  AppContextScope& operator=(const AppContextScope&) = delete;

 private:
  AIAppContextHandle fContext = nullptr;
};

// The framework's services (VOADM_FrameworkServices.h) as the toolkit uses them. The scale is 1
// unless the framework gives a finite one above 0, so that no caller divides by 0.
double DocumentScale();
// The toolkit's units for a unit code of the host's; points for a code the framework does not know.
ADMUnits ConvertedHostUnits(int32_t hostUnits);
size_t LoadPicture(int32_t id, char** buffer);
// The framework's colour picker: 0 when the user confirmed a colour, written into the argument;
// otherwise a non-zero code (kSPSuiteNotFoundError without a picker) and the colour stays.
int32_t ChooseColor(ADMRGBColor& colour);

}  // namespace internal
}  // namespace qVOADM
