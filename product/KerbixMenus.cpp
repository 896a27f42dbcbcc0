/*
 * Connects the product's menu items to its palettes and dialogs. The four palette items share one
 * toggle and one check-mark update, and differ only in their text and in the palette GetPalette()
 * fetches from the plug-in object. The other items each run a dialog or command, and the
 * preferences item afterwards brings the open palettes up to date. Every handler answers
 * kSPNoError, even when there was nothing to act on.
 */
#include "KerbixMenus.h"

#include "CutExportJobDialog.h"
#include "CutLayerDialog.h"
#include "CutMaterialDialog.h"
#include "CutOptionDialog.h"
#include "CutPlugin.h"
#include "CutPreferencesDialog.h"
#include "CutQRUSCDialog.h"
#include "LegalNoticesDialog.h"
#include "SuitePointers.h"

// The update option asks the host to call UpdateMenuItem(), without which the check mark would not
// follow the palette.
KerbixPaletteMenu::KerbixPaletteMenu(Qel_AIPlugin* plugin, const char* text)
    : Qel_AIMenu(plugin, kKerbixMenuGroup, text, kMenuItemWantsUpdateOption) {}

AIErr KerbixPaletteMenu::GoMenuItem(AIMenuMessage*) {
  if (qVOADM::VOADM_NonModalDialog* palette = GetPalette()) palette->Show(!palette->IsVisible());
  return kSPNoError;
}

AIErr KerbixPaletteMenu::UpdateMenuItem(AIMenuMessage* message) {
  qVOADM::VOADM_NonModalDialog* palette = GetPalette();
  // A palette not made yet counts as hidden, so its item is unchecked.
  const bool shown = palette && palette->IsVisible();
  if (sAIMenu && message) sAIMenu->CheckItem(message->menuItem, shown);
  return kSPNoError;
}

namespace {

// Asked for at each use, not stored, because the instance can be null; callers that reach through
// it test for that first.
CutPlugin* Plugin() { return CutPlugin::GetCutPluginInstance(); }

}  // namespace

KerbixMaterialMenu::KerbixMaterialMenu(Qel_AIPlugin* plugin) : KerbixPaletteMenu(plugin, "Assign Cut Material") {}
qVOADM::VOADM_NonModalDialog* KerbixMaterialMenu::GetPalette() const {
  return Plugin() ? Plugin()->GetCutMaterialDialog() : nullptr;
}

KerbixLayerMenu::KerbixLayerMenu(Qel_AIPlugin* plugin) : KerbixPaletteMenu(plugin, "Create Line Type Layers") {}
qVOADM::VOADM_NonModalDialog* KerbixLayerMenu::GetPalette() const {
  return Plugin() ? Plugin()->GetCutLayerDialog() : nullptr;
}

KerbixQRUSCMenu::KerbixQRUSCMenu(Qel_AIPlugin* plugin) : KerbixPaletteMenu(plugin, "QR / USC") {}
qVOADM::VOADM_NonModalDialog* KerbixQRUSCMenu::GetPalette() const {
  return Plugin() ? Plugin()->GetCutQRUSCDialog() : nullptr;
}

KerbixExportMenu::KerbixExportMenu(Qel_AIPlugin* plugin) : KerbixPaletteMenu(plugin, "Export Job") {}
qVOADM::VOADM_NonModalDialog* KerbixExportMenu::GetPalette() const {
  return Plugin() ? Plugin()->GetCutExportJobDialog() : nullptr;
}

// fAutoEnabling is set only once the host has accepted the rule. With no menu handle or no menu
// suite, the request is not made and the flag is left alone.
KerbixMenu::KerbixMenu(Qel_AIPlugin* plugin)
    : Qel_AIMenu(plugin, kKerbixMenuGroup, "Add Kerbix Register Marks...", kMenuItemNoOptions) {
  // Enabled while a document is open, whatever its artwork holds.
  if (fHandle && sAIMenu &&
      sAIMenu->UpdateMenuItemAutomatically(fHandle, kAutoEnableMenuItemAction, kIfAnyObjects, 0, kIfAnyObjects, 0,
                                           kIfOpenDocument, 0) == kSPNoError)
    fAutoEnabling = true;
}

AIErr KerbixMenu::GoMenuItem(AIMenuMessage*) {
  // The placement's failures are the host's to report; the command itself always answers 0.
  CutOptionDialog::EditOptionsAndPlaceMarks();
  return kSPNoError;
}

KerbixPreferencesMenu::KerbixPreferencesMenu(Qel_AIPlugin* plugin)
    : Qel_AIMenu(plugin, kMakerPreferencesGroup, "Kerbix Preferences...", kMenuItemNoOptions) {}

// The message is not read, so KerbixPalette can run this same command by passing null.
AIErr KerbixPreferencesMenu::GoMenuItem(AIMenuMessage*) {
  bool cancelled = false;
  {
    // The outcome is copied out because the dialog lives only in this block: it must be gone
    // before the palettes below are redrawn.
    CutPreferencesDialog dialog;
    cancelled = dialog.IsCancelled();
  }
  CutPlugin* plugin = Plugin();
  if (!plugin) return kSPNoError;
  // The QR / USC palette's panel is shown afresh, so that it is drawn over the closed dialog.
  if (qVOADM::VOADM_NonModalDialog* palette = plugin->GetCutQRUSCDialog(); palette && palette->IsVisible()) {
    // Hiding first makes the second call a real showing. This happens after a cancel as well,
    // since the dialog covered the panel either way.
    palette->Show(false);
    palette->Show(true);
  }
  if (cancelled) return kSPNoError;
  // The palettes offer what the user enabled and follow the selection again.
  if (CutLayerDialog* palette = plugin->GetCutLayerDialog()) {
    // Settings are reloaded even in a hidden palette, so that it is current when next shown; the
    // selection is read after them, and only for a visible one.
    palette->LoadSettings();
    if (palette->IsVisible()) palette->UpdateBySelection();
  }
  if (CutMaterialDialog* palette = plugin->GetCutMaterialDialog()) {
    palette->LoadSettings();
    if (palette->IsVisible()) palette->UpdateBySelection();
  }
  return kSPNoError;
}

KerbixLegalNoticesMenu::KerbixLegalNoticesMenu(Qel_AIPlugin* plugin)
    : Qel_AIMenu(plugin, kMakerCustomHelpGroup, "Legal Notices...", kMenuItemNoOptions) {}

AIErr KerbixLegalNoticesMenu::GoMenuItem(AIMenuMessage*) {
  LegalNoticesDialog dialog(Plugin());
  dialog.Modal("Legal Notices", true);
  return kSPNoError;
}
