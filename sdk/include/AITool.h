// The tool message record and selectors. The suite's functions come with the tools.
#pragma once
#include "SPMessageData.h"

#define kCallerAITool "AI Tool"
#define kSelectorAIEditToolOptions "AI Edit Options"
#define kSelectorAITrackToolCursor "AI Track Cursor"
#define kSelectorAIToolMouseDown "AI Mouse Down"
#define kSelectorAIToolMouseDrag "AI Mouse Drag"
#define kSelectorAIToolMouseUp "AI Mouse Up"
#define kSelectorAISelectTool "AI Select"
#define kSelectorAIDeselectTool "AI Deselect"
#define kSelectorAIReselectTool "AI Reselect"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct _AITool* AIToolHandle;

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

#ifdef __cplusplus
}
#endif
