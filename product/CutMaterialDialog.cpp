#include "CutMaterialDialog.h"

CutMaterialDialog::CutMaterialDialog(Qel_AIPlugin* plugin) : fPlugin(plugin) {
  Create("Assign Cut Material", qVOADM::kADMTabbedResizingFloatingDialogStyle, 0, 16204);
  SetMinWidth(240);
  SetMaxWidth(240);
  SetMinHeight(248);
  SetVerticalIncrement(21);
}
