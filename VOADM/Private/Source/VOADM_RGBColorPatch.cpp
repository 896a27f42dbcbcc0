#include "VOADM_RGBColorPatch.h"

#include "IADMDrawer.h"
#include "VOADM_Dialog.h"
#include "VOADM_Hooks.h"

namespace qVOADM {

VOADM_RGBColorPatch::VOADM_RGBColorPatch(VOADM_Dialog* dialog, ADMRGBColor color)
    : VOADM_CustomItem(dialog), fColor(color) {
  SetCursorID(kADMFingerCursorID);
}

void VOADM_RGBColorPatch::SetColor(const ADMRGBColor& color) {
  fColor = color;
  update();
}

bool VOADM_RGBColorPatch::Track(IADMTracker& tracker) {
  // A double click always follows the press of the same gesture, which opened the picker
  // already; it must not open it a second time.
  if (!tracker.TestAction(kADMButtonDownAction)) return true;
  const bool chosen = internal::ChooseColor(fColor) == 0;
  update();
  return chosen;
}

void VOADM_RGBColorPatch::Draw(IADMDrawer& drawer) {
  IADMRect bounds;
  GetLocalRect(bounds);
  drawer.SetRGBColor(fColor);
  drawer.FillRect(bounds);
  drawer.SetADMColor(kADMForegroundColor);
  drawer.DrawRect(bounds);
}

}  // namespace qVOADM
