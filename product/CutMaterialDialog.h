// The material palette: the cut material and flute direction of the document.
// It lives in a host panel from the application's start to its shut-down; its items come with
// the panel.
#pragma once
#include "VOADM_NonModalDialog.h"

class Qel_AIPlugin;

class CutMaterialDialog : public qVOADM::VOADM_NonModalDialog {
 public:
  // Creates the palette's host panel "Assign Cut Material".
  explicit CutMaterialDialog(Qel_AIPlugin* plugin);

 private:
  Qel_AIPlugin* fPlugin;
};
