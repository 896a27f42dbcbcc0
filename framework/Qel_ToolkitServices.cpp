/*
 * Fills one record with plain functions and hands it to the toolkit, which can call back through
 * them; the drawer's picture loader is set by a call of its own.
 */
#include "Qel_ToolkitServices.h"

#include "AIDocumentUtils.h"
#include "IADMDrawer.h"
#include "Qel_AIUtilities.h"
#include "VOADM_Dialog.h"
#include "VOADM_FrameworkServices.h"

namespace {

double DocumentScale() { return AIDocumentUtils::GetDocumentScale(); }

// Reads the plug-in reference at each call, so its value when Install runs does not matter.
size_t LoadPicture(int32_t id, char** buffer) {
  return Qel_AIUtilities::LoadPNGResource(qVOADM::VOADM_Dialog::sADMPluginRef, id, buffer);
}

}  // namespace

void Qel_ToolkitServices::Install() {
  qVOADM::VOADM_FrameworkServices services;
  services.documentScale = DocumentScale;
  services.toolkitUnits = &Qel_AIUtilities::AIUnitsToADMUnits;
  services.loadPicture = LoadPicture;
  services.chooseColor = &Qel_AIUtilities::ChooseColor;
  qVOADM::VOADM_SetFrameworkServices(services);
  // The drawer reads the bundle's pictures (and asks whether one exists) through the same index.
  qVOADM::IADMDrawer::SetPNGLoader(&Qel_AIUtilities::LoadOrCheckPNGResource);
}
