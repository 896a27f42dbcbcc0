/*
 * Runs a palette that lists line types and acts on the document with the chosen ones: it creates
 * layers for them, moves selected art to such layers or strokes that art with a line type's
 * swatch. Clicks arrive in OnItemChanged, while UpdateBySelection works the other way and makes
 * the list follow the art selected in the document. Create and Move share one place in the layout,
 * and the selection decides which of them shows. Generate is independent of the list: it replaces
 * a locked layer holding raster images of the artboards, or of the whole document when there are
 * none.
 */
#include "CutLayerDialog.h"

#include <algorithm>
#include <vector>

#include "AIArt.h"
#include "AIArtSet.h"
#include "AIDocument.h"
#include "AILayer.h"
#include "AIUser.h"
#include "AIDocumentUtils.h"
#include "CutLayerList.h"
#include "Loc.h"
#include "Qel_AILayer.h"
#include "Qel_AISwatchList.h"
#include "Qel_AIUtilities.h"
#include "SuitePointers.h"
#include "Utilities.h"
#include "VOADM_Label.h"
#include "VOADM_MenuEntry.h"
#include "VOADM_TextPushButton.h"
#include "ai/ArtboardList.h"

namespace {

constexpr const char* kCreateLayerText = "Create Line Type Layer";
constexpr const char* kCreateLayersText = "Create Line Type Layers";
constexpr const char* kLineTypeSwatchGroup = "Cut Line Types";
constexpr int32_t kWidth = 240;
constexpr int32_t kHeight = 264;
// The longer side of the preview, in pixels.
constexpr double kPreviewPixels = 1024;

// The art of every layer of the document, layers top to bottom.
AIArtSet ArtOfAllLayers() {
  // The caller owns the returned set and must dispose of it. Null means only that the set could
  // not be created; a layer that cannot be read is skipped, so the set may be incomplete or empty.
  AIArtSet all = nullptr;
  if (sAIArtSet->NewArtSet(&all) != kSPNoError) return nullptr;
  int32_t count = 0;
  sAILayer->CountLayers(&count);
  for (int32_t i = 0; i < count; ++i) {
    AILayerHandle layer = nullptr;
    if (sAILayer->GetNthLayer(i, &layer) != kSPNoError || !layer) continue;
    AIArtSet ofLayer = nullptr;
    if (sAIArtSet->NewArtSet(&ofLayer) != kSPNoError) continue;
    if (sAIArtSet->LayerArtSet(layer, ofLayer) == kSPNoError) {
      size_t n = 0;
      sAIArtSet->CountArtSet(ofLayer, &n);
      for (size_t k = 0; k < n; ++k) {
        AIArtHandle art = nullptr;
        if (sAIArtSet->IndexArtSet(ofLayer, k, &art) == kSPNoError) sAIArtSet->AddArtToArtSet(all, art);
      }
    }
    // The per-layer set is only a carrier for the handles and is released on every pass, also when
    // LayerArtSet failed.
    sAIArtSet->DisposeArtSet(&ofLayer);
  }
  return all;
}

}  // namespace

// The result tells the rasterizer whether to go on: false once the user has cancelled, and true
// when there is no user suite to ask.
AIBoolean RasterizeProgressProc(int32_t current, int32_t total) {
  if (!sAIUser) return true;
  sAIUser->UpdateProgress(current, total);
  return !sAIUser->Cancel();
}

CutLayerDialog::CutLayerDialog(CutPlugin* plugin) : KerbixPalette(plugin) {
  Create("Create Line Type Layers", qVOADM::kADMTabbedResizingFloatingDialogStyle, 0, 16100);
  // Equal minimum and maximum fix the width at 240, so only the height can be changed by resizing.
  SetMinWidth(kWidth);
  SetMaxWidth(kWidth);
  SetMinHeight(kHeight);
  SetVerticalIncrement(21);
}

void CutLayerDialog::BuildItems() {
  KerbixPalette::BuildItems();
  fMoveAllEntry = new qVOADM::VOADM_MenuEntry(this, "Move all to Line Type Layers", true);
  fList = new CutLayerList(this);
  fCreateButton = new qVOADM::VOADM_TextPushButton(this, kCreateLayerText);
  fMoveButton = new qVOADM::VOADM_TextPushButton(this, "Move Selection to Line Type Layers");
  fPreviewLabel = new qVOADM::VOADM_Label(this, "Pelvo Preview Layer:");
  fGenerateButton = new qVOADM::VOADM_TextPushButton(this, "Generate");
  ShowMoveSelectionButton(false);
  // Everything starts disabled; Notify enables the items when the panel is shown with a document
  // open.
  EnableAllItems(false);
  Size(kWidth, kHeight);
}

void CutLayerDialog::LoadSettings() {
  if (fList) fList->LoadSettings();
}

void CutLayerDialog::OnBoundsChanged() {
  if (!fList) return;
  qVOADM::IADMRect margin;
  GetLocalMarginRect(margin);
  fList->AlignToRect(margin, qVOADM::kADMMoveLeft | qVOADM::kADMMoveTop);
  fPreviewLabel->AlignToRect(margin, qVOADM::kADMMoveLeft | qVOADM::kADMMoveBottom);

  fPreviewLabel->PutAbove(fCreateButton);
  fPreviewLabel->PutAbove(fMoveButton);
  fPreviewLabel->PutRight(fGenerateButton, qVOADM::kADMCenterVertically);
  fGenerateButton->AlignToRect(margin, qVOADM::kADMMoveRight);
  fGenerateButton->PutAbove(fCreateButton);

  fList->SetRight(margin.right);
  fCreateButton->SetRight(fList->Right() - 14);
  fCreateButton->AlignItem(fGenerateButton, qVOADM::kADMMoveRight);
  fMoveButton->SetRight(fCreateButton->Right());

  const qVOADM::VOADM_Dimensions& metrics = GetDimensions();
  // The list takes the height that is left, so this comes last: it needs the final top of the
  // Create button. With that top at 200 and a gap of 6, the list ends at 194.
  fList->SetBottom(fCreateButton->Top() - metrics.GetVSpace(fList, fCreateButton));
}

void CutLayerDialog::EnableButtons(bool enable) {
  if (fCreateButton) fCreateButton->Enable(enable);
  if (fMoveButton) fMoveButton->Enable(enable);
}

void CutLayerDialog::ShowMoveSelectionButton(bool show) {
  if (fMoveButton) fMoveButton->Show(show);
  if (fCreateButton) fCreateButton->Show(!show);
}

void CutLayerDialog::OnItemChanged(qVOADM::VOADM_Item* item) {
  if (!item || !fList) return;
  if (item == fList) {
    int32_t selected = fList->NumberOfSelectedEntries();
    EnableButtons(selected > 0);
    // With art selected, a click in the list applies the line type at once and leaves the Create
    // button's text alone.
    if (selected > 0 && Utilities::WithArtsSelected()) {
      StrokeSelection();
      return;
    }
    fCreateButton->SetText(selected >= 2 ? kCreateLayersText : kCreateLayerText, true);
  } else if (item == fCreateButton) {
    std::vector<std::string> names;
    // The names are passed in the order the list shows them; entries that are not line types are
    // left out.
    for (qVOADM::VOADM_ListEntry* entry : fList->GetVisuallySortedSelection())
      if (auto* lineType = dynamic_cast<CutLayerEntry*>(entry)) names.push_back(lineType->GetName());
    Utilities::EnsureCutLayers(names);
  } else if (item == fMoveButton) {
    Utilities::MoveSelectionToLayer(fList->GetSelectedLineTypes());
  } else if (item == fGenerateButton) {
    GeneratePreviewLayer();
  }
}

void CutLayerDialog::StrokeSelection() {
  // Only the active entry counts, even when several are selected, because the art gets a single
  // stroke swatch.
  auto* entry = fList ? dynamic_cast<CutLayerEntry*>(fList->GetActiveEntry()) : nullptr;
  if (!entry) return;
  AIColorWrapper record = entry->GetRecord();
  Utilities::StrokeSelection(Qel_AISwatchUtils::EnsureCustomSwatch(record, kLineTypeSwatchGroup));
}

void CutLayerDialog::UpdateBySelection() {
  if (!fList) return;
  std::set<std::string> lineTypes;
  Utilities::GetSelectionLineTypeCandidates(lineTypes);
  fList->SelectByLineTypes(lineTypes);
  // Move is offered as soon as the selected art yields at least one line type candidate, otherwise
  // Create takes its place.
  ShowMoveSelectionButton(!lineTypes.empty());
  bool current = fList->GetActiveEntry() != nullptr;
  EnableButtons(current);
  if (!current) fCreateButton->SetText(kCreateLayerText, true);
}

void CutLayerDialog::Notify(qVOADM::IADMNotifier& notifier) {
  VOADM_NonModalDialog::Notify(notifier);
  if (notifier.IsNotifierType(qVOADM::kADMPanelShownNotifier)) {
    // This must precede UpdateBySelection, which disables the two buttons again when no entry is
    // active; in the reverse order they would end up enabled without a line type.
    EnableAllItems(AIDocumentUtils::HasDocumentOpened());
    UpdateBySelection();
  }
  StartQRUSCTimer(notifier, QRUSCTimerStart::kWhenShownOrHidden);
}

void CutLayerDialog::OnMenuEntryClicked(qVOADM::VOADM_MenuEntry* entry) {
  if (entry && fPlugin && entry == fMoveAllEntry) {
    Utilities::MoveAllCutArtworktoLayers();
    return;
  }
  KerbixPalette::OnMenuEntryClicked(entry);
}

double CutLayerDialog::PreviewResolution(double width, double height) {
  double longer = std::max(width, height);
  // A document without size has nothing to span; the host's own resolution stands in.
  if (!(longer > 0)) return 72;
  // Sizes are in points, 72 to the inch. A 1440 by 720 document is 20 inches long, so the result
  // is 1024 / 20 = 51.2 pixels per inch.
  return kPreviewPixels / (longer / 72);
}

void CutLayerDialog::GeneratePreviewLayer() {
  if (!sAILayer || !sAIArt || !sAIArtSet || !sAIRasterize || !sAIDocument) return;
  // The old preview goes first, so that it is not drawn into the new one.
  {
    Qel_AILayer old(kPreviewLayerTitle);
    if (old.GetLayer()) {
      // The previous run left this layer locked, so it is unlocked before it is deleted.
      old.SetLayerEditable(true);
      old.DeleteLayer();
    }
  }
  Qel_AILayer preview(static_cast<AILayerHandle>(nullptr), kPlaceAboveAll);
  if (!preview.GetLayer()) return;
  preview.SetLayerEditable(true);
  preview.SetLayerTitleUTF8(kPreviewLayerTitle);
  AIArtHandle group = nullptr;
  // The first art of a layer is its group, which receives the raster images.
  sAIArt->GetFirstArtOfLayer(preview.GetLayer(), &group);

  AIDocumentSetup setup{};
  sAIDocument->GetDocumentSetup(&setup);
  AIRasterizeSettings settings{};
  settings.type = kRasterizeRGB;
  // One resolution serves all artboards: an artboard half as long as the document's longer side
  // comes out about 512 pixels long.
  settings.resolution = PreviewResolution(setup.width, setup.height);
  settings.antialiasing = 1;
  settings.options = 0;
  settings.ccoptions = 0;
  settings.preserveSpotColors = false;

  Qel_AIUtilities::SetProgressText("Generating Pelvo Preview Image layer...");

  // Declared outside the try block because the fallback below tests it; it stays 0 when the list
  // cannot be opened or counted.
  int32_t count = 0;
  try {
    ai::ArtboardList artboards;
    count = artboards.GetCount();
    for (int32_t i = 0; i < count; ++i) {
      ai::ArtboardProperties properties;
      artboards.GetArtboardProperties(i, properties);
      AIRealRect rect = properties.GetPosition();
      // The set is collected afresh for each artboard and disposed of after its raster is made;
      // the artboard's rectangle selects the part that is drawn.
      AIArtSet all = ArtOfAllLayers();
      if (!all) continue;
      AIArtHandle raster = nullptr;
      sAIRasterize->Rasterize(all, &settings, &rect, kPlaceInsideOnTop, group, &raster, RasterizeProgressProc);
      sAIArtSet->DisposeArtSet(&all);
    }
  } catch (const ai::Error&) {
    // An unreadable artboard list counts as none.
  }
  if (count == 0) {
    AIArtHandle raster = nullptr;
    sAIRasterize->RasterizeDocument(&settings, kPlaceInsideOnTop, group, &raster, RasterizeProgressProc);
  }
  // Locked last, since the raster images have to be placed while the layer is still editable.
  preview.SetLayerEditable(false);
}
