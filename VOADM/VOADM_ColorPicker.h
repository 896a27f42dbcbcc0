// The host's colour picker as the toolkit reaches it: the framework, which talks to the host,
// hands its picker to the toolkit at start-up.
#pragma once
#include <cstdint>

#include "VOADM_ADMTypes.h"

namespace qVOADM {

// Opens the picker at the colour; on confirmation writes the chosen colour into it and answers 0,
// otherwise answers a non-zero code and leaves the colour alone.
using ColorPickerProc = int32_t (*)(ADMRGBColor& colour);

void SetColorPickerProc(ColorPickerProc proc);

}  // namespace qVOADM
