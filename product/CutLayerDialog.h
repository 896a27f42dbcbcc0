// The line types palette: the document's line types, their layers and the selection's line type.
// It lives in a host panel from the application's start to its shut-down; its items come with
// the panel.
#pragma once
#include "VOADM_NonModalDialog.h"

class Qel_AIPlugin;

class CutLayerDialog : public qVOADM::VOADM_NonModalDialog {
 public:
  // Creates the palette's host panel "Create Line Type Layers".
  explicit CutLayerDialog(Qel_AIPlugin* plugin);

 private:
  Qel_AIPlugin* fPlugin;
};
