#include "VOADM_NonModalDialog.h"

namespace qVOADM {

const VOADM_Dimensions& VOADM_NonModalDialog::GetPaletteDimensions() {
  static const VOADM_Dimensions metrics(false);
  return metrics;
}

void VOADM_NonModalDialog::GetText(char* buffer, size_t size) { voadm_strncpy(buffer, "", size); }

}  // namespace qVOADM
