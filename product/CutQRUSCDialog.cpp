#include "CutQRUSCDialog.h"

CutQRUSCDialog::CutQRUSCDialog(Qel_AIPlugin* plugin) : fPlugin(plugin) {
  Create("QR / USC", qVOADM::kADMTabbedFloatingDialogStyle, 0, 16205);
  SetMinWidth(249);
  SetMaxWidth(249);
  SetMinHeight(254);
  SetMaxHeight(254);
}
