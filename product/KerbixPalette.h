// What the line types, material and QR / USC palettes have in common: the plug-in they belong
// to, the flyout entries that open the preferences and the export palette, and switching on the
// QR / USC timer, by which the QR / USC palette learns that the others changed something.
#pragma once
#include "VOADM_NonModalDialog.h"

class CutPlugin;

namespace qVOADM {
class VOADM_MenuEntry;
}  // namespace qVOADM

class KerbixPalette : public qVOADM::VOADM_NonModalDialog {
 public:
  // The toolkit's part, then the flyout entries "Export Production Files..." and "Kerbix
  // Preferences...". A palette adds its own entries and items after these.
  void BuildItems() override;
  // "Kerbix Preferences..." runs the plug-in's preferences menu item and "Export Production
  // Files..." shows the export palette; any other entry is the palette's own.
  void OnMenuEntryClicked(qVOADM::VOADM_MenuEntry* entry) override;

 protected:
  // The plug-in may be null; then the shared entries and the timer do nothing.
  explicit KerbixPalette(CutPlugin* plugin) : fPlugin(plugin) {}

  // Which of the panel's notifications switch the QR / USC timer on: the line types and the
  // material palette start it when shown and when hidden, the QR / USC palette only when shown.
  enum class QRUSCTimerStart { kWhenShown, kWhenShownOrHidden };
  void StartQRUSCTimer(qVOADM::IADMNotifier& notifier, QRUSCTimerStart when);

  CutPlugin* fPlugin;

 private:
  qVOADM::VOADM_MenuEntry* fExportEntry = nullptr;
  qVOADM::VOADM_MenuEntry* fPreferencesEntry = nullptr;
};
