// The QR / USC palette: the QR codes and USC marks of the document's artboards.
// It lives in a host panel from the application's start to its shut-down; its items come with
// the panel.
#pragma once
#include "VOADM_NonModalDialog.h"

class Qel_AIPlugin;

class CutQRUSCDialog : public qVOADM::VOADM_NonModalDialog {
 public:
  // Creates the palette's host panel "QR / USC".
  explicit CutQRUSCDialog(Qel_AIPlugin* plugin);

 private:
  Qel_AIPlugin* fPlugin;
};
