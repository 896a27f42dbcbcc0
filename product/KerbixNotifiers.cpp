#include "KerbixNotifiers.h"

#include "CutLayerDialog.h"
#include "CutPlugin.h"
#include "QSpectrumStyle.h"

DocumentSavedNotifier::DocumentSavedNotifier(Qel_AIPlugin* plugin)
    : Qel_AINotifier(plugin, kAIDocumentSavedNotifier, kAIDocumentSavedNotifier) {}

AIErr DocumentSavedNotifier::HandleNotification(AINotifierMessage*) {
  if (CutPlugin* plugin = CutPlugin::GetCutPluginInstance()) plugin->SetJustSaved(true);
  return kSPNoError;
}

DocumentChangedNotifier::DocumentChangedNotifier(Qel_AIPlugin* plugin)
    : Qel_AINotifier(plugin, kAIDocumentChangedNotifier, kAIDocumentChangedNotifier) {}

// The document's cutting properties and the palettes that follow the document come later.
AIErr DocumentChangedNotifier::HandleNotification(AINotifierMessage*) { return kSPNoError; }

SelectedLineTypesUpdateNotifier::SelectedLineTypesUpdateNotifier(Qel_AIPlugin* plugin)
    : Qel_AINotifier(plugin, kAIArtPropertiesChangedNotifier, kAIArtPropertiesChangedNotifier) {}

AIErr SelectedLineTypesUpdateNotifier::HandleNotification(AINotifierMessage*) {
  CutPlugin* plugin = CutPlugin::GetCutPluginInstance();
  CutLayerDialog* palette = plugin ? plugin->GetCutLayerDialog() : nullptr;
  if (palette && palette->IsVisible()) palette->UpdateBySelection();
  return kSPNoError;
}

UIColorSchemeNotifier::UIColorSchemeNotifier(Qel_AIPlugin* plugin)
    : Qel_AINotifier(plugin, kName, kAIUIBrightnessChangedNotifier) {}

AIErr UIColorSchemeNotifier::HandleNotification(AINotifierMessage*) {
  VOADMQtManager::QSpectrumStyle::UpdateAIUIColorScheme();
  return kSPNoError;
}
