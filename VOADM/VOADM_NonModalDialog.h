// Palettes: toolkit dialogs that live in the host's panels. The plug-in object registers them, has
// them save their settings and deletes them at shut-down. Until palettes are placed in host panels
// a palette has no widget of its own.
#pragma once
#include "VOADM_Dialog.h"

namespace qVOADM {

class VOADM_NonModalDialog : public VOADM_Dialog {
 public:
  static const VOADM_Dimensions& GetPaletteDimensions();

  QWidget* GetWidget() override { return nullptr; }
  void SetText(const char*, bool) override {}
  void GetText(char* buffer, size_t size) override;
  void Size(int32_t, int32_t) override {}
  const VOADM_Dimensions& GetDimensions() override { return GetPaletteDimensions(); }
  void GetBoundsRect(IADMRect& rect) override { rect = IADMRect{}; }
  bool IsResizable() override { return false; }
  void Notify(IADMNotifier&) override {}
  bool Track(IADMTracker&) override { return true; }
};

}  // namespace qVOADM
