// Shown on Qt once the toolkit's modal dialogs stand; until then the dialog ends at once on its
// only button.
#include "VOADM_MessageDialog.h"

namespace qVOADM {

VOADM_CriticalMessageDialog::VOADM_CriticalMessageDialog(const char*, const char*, const char*) {}

}  // namespace qVOADM
