// The two register-mark tools of the tool panel, one per mark shape; a tool's index is its shape.
#pragma once
#include "AIColor.h"
#include "CutOption.h"
#include "Qel_AITool.h"

class CutRemarkController;

class CutTool : public Qel_AITool {
 public:
  // The tool wants the cursor's moves.
  static constexpr int32_t kToolOptions = kToolWantsToTrackCursorOption;

  // The tool named name (also its title), with the icon and the panel placement of data.
  CutTool(Qel_AIPlugin* plugin, const char* name, int32_t iconID, AIAddToolData* data, RegmarkShape shape);
  ~CutTool() override = default;

  AIErr EditToolOptions(AIToolMessage* message) override;
  AIErr TrackToolCursor(AIToolMessage* message) override;
  AIErr ToolMouseDown(AIToolMessage* message) override;
  AIErr ToolMouseDrag(AIToolMessage* message) override;
  AIErr ToolMouseUp(AIToolMessage* message) override;
  // The stored options take this tool's shape.
  AIErr SelectTool(AIToolMessage* message) override;
  AIErr DeselectTool(AIToolMessage* message) override;

  // The shape's default colours: the round mark black-filled without stroke, the cross black
  // without fill.
  void ResetColors();
  void SetFillStrokeColor(const AIColor& fill, const AIColor& stroke);
  void GetFillStrokeColor(AIColor& fill, AIColor& stroke) const;
  void ResetCursorOffset();
  // The precise cursor's hot spot lies off the picture's centre.
  void UsePreciseCursorOffset();

  // What the user is told (untranslated) when a click or a placement placed no mark: the layer's
  // message only when the layer is why, the artwork's when there was none to go around.
  static const char* AddRegmarkFailure(AIErr err);

  RegmarkShape GetIndex() const { return fIndex; }
  // Horizontal and vertical, in view pixels.
  AIRealPoint GetCursorOffset() const { return fCursorOffset; }

 private:
  RegmarkShape fIndex;
  CutRemarkController* fController = nullptr;
  AIColor fFill{};
  AIColor fStroke{};
  AIRealPoint fCursorOffset{0, 0};
};
