// The toolkit's dialog bases.
#pragma once
#include "SPTypes.h"

namespace qVOADM {

class VOADM_Dialog {
 public:
  virtual ~VOADM_Dialog() = default;
  // Palettes keep their settings here; the default stores nothing.
  virtual void SaveSettings() {}
  virtual void LoadSettings() {}

  // The host's plug-in reference, for the context push and the bundle's resources.
  static SPPluginRef sADMPluginRef;
};

class VOADM_NonModalDialog : public VOADM_Dialog {};

}  // namespace qVOADM
