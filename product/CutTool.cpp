/*
 * Handles the cursor, clicks and options of a register-mark tool. Selecting the tool stores its
 * shape in the preferences, and a click loads those preferences, adds the tool's own colours and
 * draws one mark through the shared controller. Tracking sets the cursor offset that the next
 * click applies, so cursor picture and offset must change together. The colours last until
 * ResetColors runs, which a click with the other tool also causes.
 */
#include "CutTool.h"

#include "CutOptionDialog.h"
#include "CutPreferences.h"
#include "CutRemarkController.h"
#include "AIDocument.h"
#include "AIDocumentView.h"
#include "AIPreference.h"
#include "AITool.h"
#include "CutPlugin.h"
#include "Loc.h"
#include "SuitePointers.h"
#include "Utilities.h"

CutTool::CutTool(Qel_AIPlugin* plugin, const char* name, int32_t iconID, AIAddToolData* data, RegmarkShape shape)
    : Qel_AITool(plugin, name, name, kToolOptions, iconID, data),
      fIndex(shape),
      fController(CutRemarkController::Instance()) {
  ResetColors();
}

namespace {

constexpr int32_t kPreciseCursorID = 16224;
constexpr int32_t kRoundCursorID = 16221;
constexpr int32_t kCrossCursorID = 16223;

bool HasDocument() {
  AIDocumentHandle document = nullptr;
  return sAIDocument && sAIDocument->GetDocument(&document) == kSPNoError && document;
}

// Window pixels per point of the current view; 1 when the host gives none usable.
double ViewZoom() {
  AIReal zoom = 1;
  // Written as !(zoom > 0) so that a NaN is caught along with zero and negative values; callers
  // divide by the result.
  if (!sAIDocumentView || sAIDocumentView->GetDocumentViewZoom(nullptr, &zoom) != kSPNoError || !(zoom > 0))
    return 1;
  return zoom;
}

}  // namespace

// Any code not listed gets the last message, so the result is never null. The texts are literals
// that the caller passes to LocTranslate.
const char* CutTool::AddRegmarkFailure(AIErr err) {
  if (err == kAINotEditableError) return "Could not add regmarks because the regmark layer is locked or hidden.";
  if (err == kNoRegmarkGroupErr) return "Could not add regmarks because the regmark layer could not be made.";
  if (err == kNoArtworkBoundsErr)
    return "Could not add regmarks because there is no artwork on the current artboard to place them around.";
  return "Could not add regmarks because the host could not draw the mark.";
}

AIErr CutTool::EditToolOptions(AIToolMessage*) {
  // Without a document the options do not open, and the host is told of no error.
  if (!HasDocument()) return kSPNoError;
  return CutOptionDialog::EditOptionsAndPlaceMarks();
}

AIErr CutTool::TrackToolCursor(AIToolMessage* message) {
  int32_t precise = 0;
  // A failed read counts as the ordinary cursor, whatever the call may have left in the variable.
  if (!sAIPreference || sAIPreference->GetIntegerPreference(nullptr, "usePreciseCursors", &precise) != kSPNoError)
    precise = 0;
  if (precise != 0) {
    fPlugin->SetMouseCursor(kPreciseCursorID);
    UsePreciseCursorOffset();
  } else {
    fPlugin->SetMouseCursor(fIndex == kRegmarkCross ? kCrossCursorID : kRoundCursorID);
    ResetCursorOffset();
  }
  if (message && sAITool) {
    // kInfoEndOfList ends the list of variables and has no value of its own, so values is one
    // entry shorter than kVars.
    static const int32_t kVars[] = {kInfoDocX, kInfoDocY, kInfoEndOfList};
    const AIReal values[] = {message->cursor.h, message->cursor.v};
    sAITool->SetToolInfoVarValues(kVars, values);
  }
  return kSPNoError;
}

AIErr CutTool::ToolMouseDown(AIToolMessage* message) {
  if (!message) return kSPBadParameterError;
  // The zoom turns the cursor offset into points: at zoom 2 the precise offset of -0.25 and 0.5
  // becomes -0.125 and 0.25.
  const double zoom = ViewZoom();
  if (auto* plugin = dynamic_cast<CutPlugin*>(fPlugin)) {
    CutTool* other = plugin->GetCutTool(fIndex == kRegmarkCross ? kRegmarkRound : kRegmarkCross);
    if (other && other != this) other->ResetColors();
  }
  CutPreferences::SaveSelectedTool(fIndex);

  CutOption option;
  CutPreferences::LoadOption(option);
  // By default a cross has a stroke and no fill, so a zero weight would leave it nothing to show.
  // The replacement is made in the local option and is not saved.
  if (option.shape == kRegmarkCross && option.strokeWeight == 0) option.strokeWeight = CutOption::kDefaultStrokeWeight;
  option.fill = fFill;
  option.stroke = fStroke;

  // The offset is in view pixels, the click in points.
  const AIRealPoint centre{static_cast<AIReal>(message->cursor.h + fCursorOffset.h / zoom),
                           static_cast<AIReal>(message->cursor.v + fCursorOffset.v / zoom)};
  AIErr err = fController->AddRegmark(option.getScaledAppearance(), centre);
  if (err != kSPNoError) Utilities::ShowWarningMessage(LocTranslate(AddRegmarkFailure(err)));
  return err;
}

AIErr CutTool::ToolMouseDrag(AIToolMessage*) { return kSPNoError; }
AIErr CutTool::ToolMouseUp(AIToolMessage*) { return kSPNoError; }

// The options are loaded before the shape is changed so that saving them keeps the user's other
// settings.
AIErr CutTool::SelectTool(AIToolMessage*) {
  CutOption option;
  CutPreferences::LoadOption(option);
  option.shape = fIndex;
  CutPreferences::SaveOption(option);
  return kSPNoError;
}

AIErr CutTool::DeselectTool(AIToolMessage*) { return kSPNoError; }

// The constructor calls this after fIndex is set, as the colours depend on the shape.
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
