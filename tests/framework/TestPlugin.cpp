// The plug-in object of the framework's tests: only what every plug-in does (its suites held for
// its life, localisation), so that the framework's behaviour is seen without a product's tools,
// menus and palettes.
#include "Loc.h"
#include "Qel_AIPlugin.h"
#include "VOADM_Dialog.h"

namespace {

class FrameworkTestPlugin : public Qel_AIPlugin {
 public:
  explicit FrameworkTestPlugin(SPMessageData* message) : Qel_AIPlugin(message) {
    if (GetStartupReturnCode() != 0) return;
    RegisterSuiteForAcquire("SP Basic Suite");
    AIErr err = AcquireSuites();
    if (err != 0) {
      SetStartupReturnCode(err);
      return;
    }
    qVOADM::VOADM_Dialog::sADMPluginRef = GetPluginSelf();
    err = SetupLocalisation();
    if (err != 0) {
      SetStartupReturnCode(err);
      return;
    }
    AddLocalisationDatabase("kerbix");
  }
};

}  // namespace

Qel_AIPlugin* NewPluginInstance(SPMessageData* message) {
  try {
    return new FrameworkTestPlugin(message);
  } catch (...) {
    return nullptr;
  }
}
