#include "Qel_ToolkitServices.h"

#include "AIDocumentUtils.h"
#include "IADMDrawer.h"
#include "Qel_AIUtilities.h"
#include "VOADM_Dialog.h"
#include "VOADM_FrameworkServices.h"

namespace {

double DocumentScale() { return AIDocumentUtils::GetDocumentScale(); }

// The host's ruler units as toolkit units; points when the host names units the toolkit lacks.
ADMUnits RulerUnits() {
  ADMUnits units = 1;
  if (Qel_AIUtilities::AIUnitsToADMUnits(Qel_AIUtilities::GetArtboardUnits(), &units) != 0) units = 1;
  return units;
}

size_t LoadPicture(int32_t id, char** buffer) {
  return Qel_AIUtilities::LoadPNGResource(qVOADM::VOADM_Dialog::sADMPluginRef, id, buffer);
}

}  // namespace

void Qel_ToolkitServices::Install() {
  qVOADM::VOADM_FrameworkServices services;
  services.documentScale = DocumentScale;
  services.rulerUnits = RulerUnits;
  services.loadPicture = LoadPicture;
  services.chooseColor = &Qel_AIUtilities::ChooseColor;
  qVOADM::VOADM_SetFrameworkServices(services);
  // Picture labels and the drawer's pictures come from the plug-in's bundle too.
  qVOADM::IADMDrawer::SetPNGLoader(&Qel_AIUtilities::LoadPNGResource);
}
