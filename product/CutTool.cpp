#include "CutTool.h"

#include "CutPreferences.h"
#include "CutRemarkController.h"

CutTool::CutTool(Qel_AIPlugin* plugin, const char* name, int32_t iconID, AIAddToolData* data, RegmarkShape shape)
    : Qel_AITool(plugin, name, name, kToolOptions, iconID, data),
      fIndex(shape),
      fController(CutRemarkController::Instance()) {
  ResetColors();
}

// Options, cursor and marks are drawn by the mark generators, which the tools do not reach yet.
AIErr CutTool::EditToolOptions(AIToolMessage*) { return kSPNoError; }
AIErr CutTool::TrackToolCursor(AIToolMessage*) { return kSPNoError; }
AIErr CutTool::ToolMouseDown(AIToolMessage*) { return kSPNoError; }

AIErr CutTool::ToolMouseDrag(AIToolMessage*) { return kSPNoError; }
AIErr CutTool::ToolMouseUp(AIToolMessage*) { return kSPNoError; }

AIErr CutTool::SelectTool(AIToolMessage*) {
  CutOption option;
  CutPreferences::LoadOption(option);
  option.shape = fIndex;
  CutPreferences::SaveOption(option);
  return kSPNoError;
}

AIErr CutTool::DeselectTool(AIToolMessage*) { return kSPNoError; }

void CutTool::ResetColors() {
  if (fIndex == kRegmarkCross) {
    fFill = RegmarkNoColor();
    fStroke = RegmarkBlack();
  } else {
    fFill = RegmarkBlack();
    fStroke = RegmarkNoColor();
  }
}

void CutTool::SetFillStrokeColor(const AIColor& fill, const AIColor& stroke) {
  fFill = fill;
  fStroke = stroke;
}

void CutTool::GetFillStrokeColor(AIColor& fill, AIColor& stroke) const {
  fill = fFill;
  stroke = fStroke;
}

void CutTool::ResetCursorOffset() { fCursorOffset = AIRealPoint{0, 0}; }

void CutTool::UsePreciseCursorOffset() { fCursorOffset = AIRealPoint{-0.25, 0.5}; }
