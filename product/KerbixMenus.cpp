#include "KerbixMenus.h"

#include "SuitePointers.h"

// Until the palettes sit in host panels they are never shown: picking their items changes
// nothing and the items stay unchecked.
KerbixMaterialMenu::KerbixMaterialMenu(Qel_AIPlugin* plugin)
    : Qel_AIMenu(plugin, kKerbixMenuGroup, "Assign Cut Material", kMenuItemWantsUpdateOption) {}
AIErr KerbixMaterialMenu::GoMenuItem(AIMenuMessage*) { return kSPNoError; }
AIErr KerbixMaterialMenu::UpdateMenuItem(AIMenuMessage*) { return kSPNoError; }

KerbixLayerMenu::KerbixLayerMenu(Qel_AIPlugin* plugin)
    : Qel_AIMenu(plugin, kKerbixMenuGroup, "Create Line Type Layers", kMenuItemWantsUpdateOption) {}
AIErr KerbixLayerMenu::GoMenuItem(AIMenuMessage*) { return kSPNoError; }
AIErr KerbixLayerMenu::UpdateMenuItem(AIMenuMessage*) { return kSPNoError; }

KerbixQRUSCMenu::KerbixQRUSCMenu(Qel_AIPlugin* plugin)
    : Qel_AIMenu(plugin, kKerbixMenuGroup, "QR / USC", kMenuItemWantsUpdateOption) {}
AIErr KerbixQRUSCMenu::GoMenuItem(AIMenuMessage*) { return kSPNoError; }
AIErr KerbixQRUSCMenu::UpdateMenuItem(AIMenuMessage*) { return kSPNoError; }

KerbixExportMenu::KerbixExportMenu(Qel_AIPlugin* plugin)
    : Qel_AIMenu(plugin, kKerbixMenuGroup, "Export Job", kMenuItemWantsUpdateOption) {}
AIErr KerbixExportMenu::GoMenuItem(AIMenuMessage*) { return kSPNoError; }
AIErr KerbixExportMenu::UpdateMenuItem(AIMenuMessage*) { return kSPNoError; }

KerbixMenu::KerbixMenu(Qel_AIPlugin* plugin)
    : Qel_AIMenu(plugin, kKerbixMenuGroup, "Add Kerbix Register Marks...", kMenuItemNoOptions) {
  // Enabled while a document is open, whatever its artwork holds.
  if (fHandle && sAIMenu &&
      sAIMenu->UpdateMenuItemAutomatically(fHandle, kAutoEnableMenuItemAction, kIfAnyObjects, 0, kIfAnyObjects, 0,
                                           kIfOpenDocument, 0) == kSPNoError)
    fAutoEnabling = true;
}

// The register-mark options dialog comes with the marks' placement.
AIErr KerbixMenu::GoMenuItem(AIMenuMessage*) { return kSPNoError; }

KerbixPreferencesMenu::KerbixPreferencesMenu(Qel_AIPlugin* plugin)
    : Qel_AIMenu(plugin, kMakerPreferencesGroup, "Kerbix Preferences...", kMenuItemNoOptions) {}

// The preferences dialog comes with the definitions it edits.
AIErr KerbixPreferencesMenu::GoMenuItem(AIMenuMessage*) { return kSPNoError; }

KerbixLegalNoticesMenu::KerbixLegalNoticesMenu(Qel_AIPlugin* plugin)
    : Qel_AIMenu(plugin, kMakerCustomHelpGroup, "Legal Notices...", kMenuItemNoOptions) {}

// The legal notices dialog comes with the notices' text.
AIErr KerbixLegalNoticesMenu::GoMenuItem(AIMenuMessage*) { return kSPNoError; }
