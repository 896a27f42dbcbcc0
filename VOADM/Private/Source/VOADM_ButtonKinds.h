// What the button kinds share when they are made: the focus rule on palettes (their kind names
// are in VOADM_ItemKinds.h).
#pragma once

#include "VOADM_ItemKinds.h"

class QWidget;

namespace qVOADM {
namespace internal {

// On a palette the widget takes no keyboard focus, so that keys stay with the host.
void NoFocusOnPalettes(QWidget* widget);

}  // namespace internal
}  // namespace qVOADM
