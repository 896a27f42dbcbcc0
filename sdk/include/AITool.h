// "AI Tool Suite": the host's tool panel, and the messages a plug-in tool receives.
#pragma once
#include "SPMessageData.h"

#define kAIToolSuite "AI Tool Suite"
#define kCallerAITool "AI Tool"
#define kSelectorAIEditToolOptions "AI Edit Options"
#define kSelectorAITrackToolCursor "AI Track Cursor"
#define kSelectorAIToolMouseDown "AI Mouse Down"
#define kSelectorAIToolMouseDrag "AI Mouse Drag"
#define kSelectorAIToolMouseUp "AI Mouse Up"
#define kSelectorAISelectTool "AI Select"
#define kSelectorAIDeselectTool "AI Deselect"
#define kSelectorAIReselectTool "AI Reselect"

// A tool's number where the record names the tool to join: a group or tool set of its own.
#define kNoTool (-2)

// Tool options.
#define kToolWantsToTrackCursorOption 1  // the tool gets "AI Track Cursor" while it is selected

// Icon types of the tool-creation record.
#define kToolIconTypeSVG 1
#define kToolIconTypePNG 2

// Info panel variables.
#define kInfoEndOfList (-1)
#define kInfoDocX 15  // the cursor's document X
#define kInfoDocY 16  // the cursor's document Y

#ifdef __cplusplus
extern "C" {
#endif

typedef struct _AITool* AIToolHandle;
typedef int32_t AIToolType;  // a tool's number in the panel

typedef struct AIEvent {
  uint32_t modifiers;  // keys held: 1 shift, 2 control, 4 option, 8 command
  uint32_t clickCount;
} AIEvent;

typedef struct AIToolMessage {
  SPMessageData d;
  AIToolHandle tool;   // the tool the message is for
  AIRealPoint cursor;  // the cursor in document points
  AIReal pressure;
  AIEvent event;
} AIToolMessage;

// What a new tool shows and where it goes in the panel.
typedef struct AIAddToolData {
  const char* title;        // UTF-8
  const char* tooltip;      // UTF-8
  int32_t normalIconResID;  // the bundle's picture for the light interface
  int32_t darkIconResID;    // and for the dark one
  AIToolType sameGroupAs;   // the tool whose group it joins, or kNoTool
  AIToolType sameToolsetAs; // the tool whose tool set it joins, or kNoTool
  int32_t iconType;         // kToolIconTypeSVG or kToolIconTypePNG
} AIAddToolData;

typedef struct AIToolSuite {
  // Adds a tool with a unique internal name to the panel.
  // Host: tool, name, data required, self checked; a taken name, unknown icon type or join tool: violations.
  AIErr (*AddTool)(SPPluginRef self, const char* name, const AIAddToolData* data, int32_t options, AIToolHandle* tool);
  // Host: tool checked, name required; the text is the host's for the tool's life.
  AIErr (*GetToolName)(AIToolHandle tool, const char** name);
  // Set the title and the tooltip shown, UTF-8.
  // Host: tool checked, title required (a violation when null); copied.
  AIErr (*SetToolTitle)(AIToolHandle tool, const char* title);
  // Host: tool checked, tooltip required (a violation when null); copied.
  AIErr (*SetTooltip)(AIToolHandle tool, const char* tooltip);
  // The number of the tool of that internal name, the host's tools included.
  // Host: name and number required; kSPNotFoundError for a name no tool has.
  AIErr (*GetToolNumberFromName)(const char* name, AIToolType* number);
  // Host: tool checked, number required.
  AIErr (*GetToolNumberFromHandle)(AIToolHandle tool, AIToolType* number);
  // The current tool.
  // Host: tool required.
  AIErr (*GetSelectedTool)(AIToolHandle* tool);
  // Makes the tool current: the tool that was current gets "AI Deselect", then this one "AI Select".
  // Host: tool checked.
  AIErr (*SetSelectedTool)(AIToolHandle tool);
  // The tool the user toggles back to (the one current before); null when there is none.
  // Host: tool required.
  AIErr (*GetAlternateTool)(AIToolHandle* tool);
  // Host: tool checked when not null (null: none).
  AIErr (*SetAlternateTool)(AIToolHandle tool);
  // The info panel variables the tool shows, ended by kInfoEndOfList.
  // Host: tool checked, infoVars required; a list without -1 in 64 entries is a violation.
  AIErr (*SetToolInfoVars)(AIToolHandle tool, const int32_t* infoVars);
  // Values for variables of the current tool, one for each entry before kInfoEndOfList.
  // Host: both required; a variable the current tool does not show, or no -1 end, is a violation.
  AIErr (*SetToolInfoVarValues)(const int32_t* infoVars, const AIReal* values);
} AIToolSuite;

#ifdef __cplusplus
}
#endif
