// The common base of list box entries and drop-down entries, so that the lists share one
// interface for their entries.
#pragma once

namespace qVOADM {

class VOADM_ListEntryBase {
 public:
  virtual ~VOADM_ListEntryBase() = default;
};

}  // namespace qVOADM
