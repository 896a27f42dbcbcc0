/*
 * Sets up a progress bar with its range and whether its text is shown.
 */
#include "VOADM_ProgressBar.h"

namespace qVOADM {

VOADM_ProgressBar::VOADM_ProgressBar(VOADM_ItemParent* parent, int32_t minimum, int32_t maximum, bool showText)
    : VOADM_QMetaObjectProxy(parent, kADMProgressBarItem) {
  setRange(minimum, maximum);
  setTextVisible(showText);
}

}  // namespace qVOADM
