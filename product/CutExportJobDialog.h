// The job export palette: the job's name and copies and the print and cut folders.
// It lives in a host panel from the application's start to its shut-down; its items come with
// the panel.
#pragma once
#include "VOADM_NonModalDialog.h"

class Qel_AIPlugin;

class CutExportJobDialog : public qVOADM::VOADM_NonModalDialog {
 public:
  // Creates the palette's host panel "Export Production Files".
  explicit CutExportJobDialog(Qel_AIPlugin* plugin);

 private:
  Qel_AIPlugin* fPlugin;
};
