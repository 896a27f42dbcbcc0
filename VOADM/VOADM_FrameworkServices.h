// What the toolkit asks of the framework above it: the current document's scale, the units the
// host's rulers show and the plug-in bundle's pictures by id. The framework fills the table at
// start-up; until it does, the toolkit answers as for an ordinary document (scale 1, points) and
// finds no pictures.
#pragma once
#include <cstddef>
#include <cstdint>

#include "VOADM_ADMTypes.h"

namespace qVOADM {

struct VOADM_FrameworkServices {
  // The current document's scale factor (1 in an ordinary document).
  double (*documentScale)() = nullptr;
  // The current document's ruler units, else those of the host's preference, as toolkit units.
  ADMUnits (*rulerUnits)() = nullptr;
  // The bytes of the bundle's picture of that id in a buffer that free() releases; 0 (and a null
  // buffer) when there is none.
  size_t (*loadPicture)(int32_t id, char** buffer) = nullptr;
};

void VOADM_SetFrameworkServices(const VOADM_FrameworkServices& services);

}  // namespace qVOADM
