#include "Qel_AITool.h"

#include <cstring>

#include "FrameworkErrors.h"
#include "Qel_AIPlugin.h"

Qel_AITool::Qel_AITool(Qel_AIPlugin* plugin) : fPlugin(plugin) {}

Qel_AITool::Qel_AITool(AIToolHandle handle) : fHandle(handle) {}

Qel_AITool::~Qel_AITool() {
  if (fPlugin) fPlugin->RemoveHandler(this);
}

AIErr Qel_AITool::EditToolOptions(AIToolMessage*) { return 0; }
AIErr Qel_AITool::TrackToolCursor(AIToolMessage*) { return 0; }
AIErr Qel_AITool::ToolMouseDown(AIToolMessage*) { return 0; }
AIErr Qel_AITool::ToolMouseDrag(AIToolMessage*) { return 0; }
AIErr Qel_AITool::ToolMouseUp(AIToolMessage*) { return 0; }
AIErr Qel_AITool::SelectTool(AIToolMessage*) { return 0; }
AIErr Qel_AITool::DeselectTool(AIToolMessage*) { return 0; }
AIErr Qel_AITool::ReselectTool(AIToolMessage*) { return 0; }

Qel_AIToolHandler::Qel_AIToolHandler() = default;

Qel_AIToolHandler::~Qel_AIToolHandler() {
  for (int i = 0; i < fCount; ++i) {
    Qel_AITool* tool = fTools[i];
    if (!tool) continue;
    fTools[i] = nullptr;
    delete tool;
  }
}

AIErr Qel_AIToolHandler::AddTool(Qel_AITool& tool) {
  for (int i = 0; i < fCount; ++i)
    if (fTools[i] == &tool) return 0;
  for (int i = 0; i < kMaxNumTools; ++i) {
    if (!fTools[i]) {
      fTools[i] = &tool;
      if (i + 1 > fCount) fCount = i + 1;
      return 0;
    }
  }
  return kQelTableFullErr;
}

AIErr Qel_AIToolHandler::RemoveTool(Qel_AITool* tool) {
  for (int i = 0; i < fCount; ++i) {
    if (tool && fTools[i] == tool) {
      fTools[i] = nullptr;
      return 0;
    }
  }
  return kQelTimerNotRegisteredErr;
}

AIErr Qel_AIToolHandler::AIMessageHandler(const char* caller, const char* selector, void* message) {
  if (!caller || !selector || !message || std::strcmp(caller, kCallerAITool) != 0) return 0;
  auto* msg = static_cast<AIToolMessage*>(message);
  for (int i = 0; i < fCount; ++i) {
    Qel_AITool* tool = fTools[i];
    if (!tool || !tool->GetAIToolHandle() || tool->GetAIToolHandle() != msg->tool) continue;
    struct Entry {
      const char* selector;
      AIErr (Qel_AITool::*operation)(AIToolMessage*);
    };
    static const Entry kOperations[] = {
        {kSelectorAIEditToolOptions, &Qel_AITool::EditToolOptions},
        {kSelectorAITrackToolCursor, &Qel_AITool::TrackToolCursor},
        {kSelectorAIToolMouseDown, &Qel_AITool::ToolMouseDown},
        {kSelectorAIToolMouseDrag, &Qel_AITool::ToolMouseDrag},
        {kSelectorAIToolMouseUp, &Qel_AITool::ToolMouseUp},
        {kSelectorAISelectTool, &Qel_AITool::SelectTool},
        {kSelectorAIDeselectTool, &Qel_AITool::DeselectTool},
        {kSelectorAIReselectTool, &Qel_AITool::ReselectTool},
    };
    for (const Entry& entry : kOperations)
      if (std::strcmp(selector, entry.selector) == 0) return (tool->*entry.operation)(msg);
    return 0;
  }
  return 0;
}
