// A framed swatch of one RGB colour; pressing it opens the host's colour picker, and the swatch
// takes the colour the user confirms. It does not notify its dialog: the dialog reads the colour.
#pragma once
#include "VOADM_ADMTypes.h"
#include "VOADM_CustomItem.h"

namespace qVOADM {

class VOADM_Dialog;

class VOADM_RGBColorPatch : public VOADM_CustomItem {
 public:
  VOADM_RGBColorPatch(VOADM_Dialog* dialog, ADMRGBColor color);

  void SetColor(const ADMRGBColor& color);
  ADMRGBColor GetColor() const { return fColor; }

  // A button going down opens the picker; false when the colour was left as it was.
  bool Track(IADMTracker& tracker) override;
  // The fill, outlined in the foreground colour on the same rectangle.
  void Draw(IADMDrawer& drawer) override;

 private:
  ADMRGBColor fColor;
};

}  // namespace qVOADM
