#include "CutLayerDialog.h"

CutLayerDialog::CutLayerDialog(Qel_AIPlugin* plugin) : fPlugin(plugin) {
  Create("Create Line Type Layers", qVOADM::kADMTabbedResizingFloatingDialogStyle, 0, 16100);
  SetMinWidth(240);
  SetMaxWidth(240);
  SetMinHeight(264);
  SetVerticalIncrement(21);
}
