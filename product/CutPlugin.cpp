#include "CutPlugin.h"

#include <new>

#include "Loc.h"
#include "VOADM_Dialog.h"

CutPlugin* CutPlugin::gCutPlugin = nullptr;

Qel_AIPlugin* NewPluginInstance(SPMessageData* message) {
  try {
    return new CutPlugin(message);
  } catch (...) {
    return nullptr;
  }
}

CutPlugin::CutPlugin(SPMessageData* message) : Qel_AIPlugin(message) {
  // Without an access record the base set nothing up: there is nothing to build on.
  if (GetStartupReturnCode() != 0) return;

  RegisterSuiteForAcquire("SP Basic Suite");
  // Acquired once and never released: the suites stay acquired for the plug-in's life.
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
  gCutPlugin = this;
  SetStartupReturnCode(0);
}

CutPlugin::~CutPlugin() {
  if (gCutPlugin == this) gCutPlugin = nullptr;
}

AIErr CutPlugin::TasksForApplicationStartup() { return 0; }

AIErr CutPlugin::TasksForPluginShutdown() { return 0; }
