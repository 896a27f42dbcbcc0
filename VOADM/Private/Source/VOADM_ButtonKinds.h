// What the button kinds share when they are made: the focus rule on palettes (their kind names
// are in the window automation header the host reads them by).
#pragma once

#include "WindowAutomation.h"

class QWidget;

namespace qVOADM {
namespace internal {

// On a palette the widget takes no keyboard focus, so that keys stay with the host.
void NoFocusOnPalettes(QWidget* widget);

}  // namespace internal
}  // namespace qVOADM
