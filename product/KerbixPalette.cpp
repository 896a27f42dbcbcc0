/*
 * Gives the palettes their shared flyout entries and the switch for the QR / USC timer, reaching
 * the menu item, export palette and timer through fPlugin. BuildItems() must run before a click
 * can match an entry, as it sets the pointers that OnMenuEntryClicked() compares.
 */
#include "KerbixPalette.h"

#include "CutExportJobDialog.h"
#include "CutPlugin.h"
#include "KerbixMenus.h"
#include "KerbixTimers.h"
#include "VOADM_MenuEntry.h"

void KerbixPalette::BuildItems() {
  VOADM_NonModalDialog::BuildItems();
  fExportEntry = new qVOADM::VOADM_MenuEntry(this, "Export Production Files...", true);
  fPreferencesEntry = new qVOADM::VOADM_MenuEntry(this, "Kerbix Preferences...", true);
}

void KerbixPalette::OnMenuEntryClicked(qVOADM::VOADM_MenuEntry* entry) {
  // A null entry is turned away first: before BuildItems() both stored pointers are null as well
  // and would match it.
  if (!entry || !fPlugin) return;
  if (entry == fPreferencesEntry) {
    if (KerbixPreferencesMenu* menu = fPlugin->GetCutPreferencesMenu()) menu->GoMenuItem(nullptr);
  } else if (entry == fExportEntry) {
    // Always shows, unlike the menu item, which would hide an export palette already open.
    if (CutExportJobDialog* exportPalette = fPlugin->GetCutExportJobDialog()) exportPalette->Show(true);
  }
}

void KerbixPalette::StartQRUSCTimer(qVOADM::IADMNotifier& notifier, QRUSCTimerStart when) {
  // Being shown starts the timer in either mode; being hidden does so only with
  // kWhenShownOrHidden. Nothing here switches it off.
  const bool starts = notifier.IsNotifierType(qVOADM::kADMPanelShownNotifier) ||
                      (when == QRUSCTimerStart::kWhenShownOrHidden &&
                       notifier.IsNotifierType(qVOADM::kADMPanelHiddenNotifier));
  if (!starts || !fPlugin) return;
  if (KerbixQRUSCTimer* timer = fPlugin->GetCutQRUSCTimer()) timer->SetActive(true);
}
