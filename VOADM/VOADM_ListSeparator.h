// A list row without text, for lists whose client paints its own separators.
#pragma once
#include "VOADM_ListEntry.h"

namespace qVOADM {

class VOADM_ListSeparator : public VOADM_ListEntry {
 public:
  explicit VOADM_ListSeparator(VOADM_ListBox* list) : VOADM_ListEntry(list, "") {}
  VOADM_ListSeparator(int32_t index, VOADM_ListBox* list) : VOADM_ListEntry(index, list, "") {}
};

}  // namespace qVOADM
