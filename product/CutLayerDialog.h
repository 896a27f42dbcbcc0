// The line types palette: the enabled line types with their colours. The user makes line-type
// layers, gives the selection a line type, moves line-typed art onto its layers and makes a
// raster preview layer of the artwork. It lives in a host panel from the application's start to
// its shut-down.
#pragma once
#include <cstdint>

#include "AIRasterize.h"
#include "KerbixPalette.h"

class CutLayerList;

namespace qVOADM {
class VOADM_TextPushButton;
class VOADM_Label;
class VOADM_MenuEntry;
}  // namespace qVOADM

// The layer that "Generate" makes.
constexpr const char* kPreviewLayerTitle = "Pelvo Preview Image";

// The progress procedure handed to the host's rasterizer: shows the progress, answers false once
// the user has cancelled.
AIBoolean RasterizeProgressProc(int32_t current, int32_t total);

class CutLayerDialog : public KerbixPalette {
 public:
  // Creates the palette's host panel "Create Line Type Layers".
  explicit CutLayerDialog(CutPlugin* plugin);

  void BuildItems() override;
  void OnMenuEntryClicked(qVOADM::VOADM_MenuEntry* entry) override;
  void Notify(qVOADM::IADMNotifier& notifier) override;
  void OnBoundsChanged() override;
  void OnItemChanged(qVOADM::VOADM_Item* item) override;
  // Reloads the list of enabled line types.
  void LoadSettings() override;

  // The create and the move button together.
  void EnableButtons(bool enable);
  // The move button in place of the create button, or the reverse.
  void ShowMoveSelectionButton(bool show);
  // Gives the selected art the line type of the list's current entry.
  void StrokeSelection();
  // Selects the line types of the selected art in the list.
  void UpdateBySelection();
  // Replaces the "Pelvo Preview Image" layer by a new one holding one raster per artboard.
  void GeneratePreviewLayer();

  // The resolution of the preview: the longer side of the document spans 1024 pixels; 72 for a
  // document without size.
  static double PreviewResolution(double width, double height);

  CutLayerList* GetList() const { return fList; }

 private:
  CutLayerList* fList = nullptr;
  qVOADM::VOADM_TextPushButton* fCreateButton = nullptr;
  qVOADM::VOADM_TextPushButton* fMoveButton = nullptr;
  qVOADM::VOADM_Label* fPreviewLabel = nullptr;
  qVOADM::VOADM_TextPushButton* fGenerateButton = nullptr;
  qVOADM::VOADM_MenuEntry* fMoveAllEntry = nullptr;
};
