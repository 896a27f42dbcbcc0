#include "KerbixNotifiers.h"

#include "CutExportJobDialog.h"
#include "CutLayerDialog.h"
#include "CutMaterialDialog.h"
#include "CutPlugin.h"
#include "CutPreferences.h"
#include "CutQRUSCDialog.h"
#include "CutTool.h"
#include "QSpectrumStyle.h"
#include "SuitePointers.h"

namespace {

// A palette that is shown works only while there is a document to work on.
template <class Palette>
Palette* ShownPalette(Palette* palette, bool hasDocument) {
  if (!palette || !palette->IsVisible()) return nullptr;
  palette->EnableAllItems(hasDocument);
  return palette;
}

}  // namespace

DocumentSavedNotifier::DocumentSavedNotifier(Qel_AIPlugin* plugin)
    : Qel_AINotifier(plugin, kAIDocumentSavedNotifier, kAIDocumentSavedNotifier) {}

AIErr DocumentSavedNotifier::HandleNotification(AINotifierMessage*) {
  if (CutPlugin* plugin = CutPlugin::GetCutPluginInstance()) plugin->SetJustSaved(true);
  return kSPNoError;
}

DocumentChangedNotifier::DocumentChangedNotifier(Qel_AIPlugin* plugin)
    : Qel_AINotifier(plugin, kAIDocumentChangedNotifier, kAIDocumentChangedNotifier) {}

AIErr DocumentChangedNotifier::HandleNotification(AINotifierMessage*) {
  CutPlugin* plugin = CutPlugin::GetCutPluginInstance();
  if (!plugin) return kSPNoError;
  AIDocumentHandle document = nullptr;
  if (!sAIDocument || sAIDocument->GetDocument(&document) != kSPNoError) document = nullptr;
  AIBoolean modified = false;
  const bool knowsModified = document && sAIDocument->GetDocumentModified(&modified) == kSPNoError;

  if (document) CutPreferences::WriteDocumentMaterialSize(CutPreferences::LoadMaterialSize());
  const bool hasDocument = document != nullptr;
  ShownPalette(plugin->GetCutLayerDialog(), hasDocument);
  if (CutMaterialDialog* material = ShownPalette(plugin->GetCutMaterialDialog(), hasDocument)) {
    if (hasDocument) {
      material->ReadDocumentMaterial();
      material->ReadDocumentFluteDirection();
    }
  }
  if (CutExportJobDialog* exportPalette = ShownPalette(plugin->GetCutExportJobDialog(), hasDocument)) {
    if (hasDocument) {
      exportPalette->ReadDocumentNumCopies();
      exportPalette->UpdateJobNameToDocument();
    }
  }
  if (CutQRUSCDialog* qrPalette = plugin->GetCutQRUSCDialog())
    if (hasDocument) qrPalette->LoadCurrentDocSettings();
  // The colours chosen for a tool last while the user works on the same document: each mark placed
  // changes it, and only another document in front (or none) gives the tools their own colours back.
  if (document != fLastDocument)
    for (int index = 0; index < CutPlugin::kToolCount; ++index)
      if (CutTool* tool = plugin->GetCutTool(index)) tool->ResetColors();
  fLastDocument = document;

  // The product's own writes above do not count as the user's changes: the document counts as
  // modified exactly as it did when the notification came, whatever caused it. A user's edit
  // after a save therefore stays unsaved, and a clean document stays clean.
  if (knowsModified) {
    AIBoolean now = modified;
    if (sAIDocument->GetDocumentModified(&now) == kSPNoError && now != modified)
      sAIDocument->SetDocumentModified(modified);
  }
  plugin->SetJustSaved(false);
  return kSPNoError;
}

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
