#include "CutExportJobDialog.h"

CutExportJobDialog::CutExportJobDialog(Qel_AIPlugin* plugin) : fPlugin(plugin) {
  Create("Export Production Files", qVOADM::kADMTabbedResizingFloatingDialogStyle, 0, 16248);
}
