// What the toolkit asks of the framework above it: the current document's scale, the toolkit's
// units for a unit code of the host's, the plug-in bundle's pictures by id and the host's colour
// picker. The framework fills the table at start-up; until it does, the toolkit answers as for an
// ordinary document (scale 1, points), finds no pictures and opens no picker.
#pragma once
#include <cstddef>
#include <cstdint>

#include "VOADM_ADMTypes.h"

namespace qVOADM {

struct VOADM_FrameworkServices {
  // The current document's scale factor (1 in an ordinary document).
  double (*documentScale)() = nullptr;
  // The toolkit's units for the host's unit code: 0 and the units written, else a non-zero code
  // and nothing written.
  int32_t (*toolkitUnits)(int32_t hostUnits, ADMUnits* out) = nullptr;
  // The bytes of the bundle's picture of that id in a buffer that free() releases; 0 (and a null
  // buffer) when there is none.
  size_t (*loadPicture)(int32_t id, char** buffer) = nullptr;
  // The host's colour picker opened at the colour: 0 and the chosen colour written into it when
  // the user confirms, otherwise a non-zero code and the colour left alone.
  int32_t (*chooseColor)(ADMRGBColor& colour) = nullptr;
};

void VOADM_SetFrameworkServices(const VOADM_FrameworkServices& services);

}  // namespace qVOADM
