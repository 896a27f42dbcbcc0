/*
 * Adds tools to the host and routes the host's tool messages to virtual methods. The Qel_AITool
 * constructor fills the host's record with translated text and picture ids, then keeps the handle
 * and the host's answer. Qel_AIToolHandler finds the tool whose handle is in a message and looks
 * up the selector in kOperations to choose the method; the base methods do nothing and return 0,
 * so a subclass overrides just what it handles. Tools still registered when the handler goes are
 * deleted with it.
 */
#include "Qel_AITool.h"

#include <cstring>

#include "FrameworkErrors.h"
#include "Loc.h"
#include "Qel_AIPlugin.h"
#include "Qel_AIUtilities.h"
#include "SuitePointers.h"

namespace {

struct Operation {
  const char* selector;
  AIErr (Qel_AITool::*call)(AIToolMessage*);
};

// These are pointers to virtual members, so a call through them reaches a subclass's override. A
// selector that is not in the table is answered with 0.
const Operation kOperations[] = {
    {kSelectorAIEditToolOptions, &Qel_AITool::EditToolOptions},
    {kSelectorAITrackToolCursor, &Qel_AITool::TrackToolCursor},
    {kSelectorAIToolMouseDown, &Qel_AITool::ToolMouseDown},
    {kSelectorAIToolMouseDrag, &Qel_AITool::ToolMouseDrag},
    {kSelectorAIToolMouseUp, &Qel_AITool::ToolMouseUp},
    {kSelectorAISelectTool, &Qel_AITool::SelectTool},
    {kSelectorAIDeselectTool, &Qel_AITool::DeselectTool},
    {kSelectorAIReselectTool, &Qel_AITool::ReselectTool},
};

}  // namespace

Qel_AITool::Qel_AITool(Qel_AIPlugin* plugin, const char* name, const char* title, int32_t options, int32_t iconID,
                       AIAddToolData* data)
    : fPlugin(plugin) {
  if (!fPlugin) return;
  AIAddToolData cleared;
  std::memset(&cleared, 0, sizeof cleared);
  // Set after the memset, which would otherwise leave zeros where the record must say that the
  // tool joins no group and no tool set.
  cleared.sameGroupAs = kNoTool;
  cleared.sameToolsetAs = kNoTool;
  AIAddToolData* record = data ? data : &cleared;

  const char* shown = LocTranslate(title ? title : "");
  record->title = shown;
  record->tooltip = shown;
  // Light and dark pictures when the bundle has both, else the one picture for both themes.
  if (Qel_AIUtilities::HasDualPNGResource(fPlugin->GetPluginSelf(), iconID)) {
    // For iconID 500 the light picture is 1500 and the dark one 2500, the same two ids that
    // HasDualPNGResource has just looked for.
    record->normalIconResID = iconID + 1000;
    record->darkIconResID = iconID + 2000;
  } else {
    record->normalIconResID = iconID;
    record->darkIconResID = iconID;
  }
  // The base id decides, not the shifted ones: 23500 is a PNG tool even when its pictures are
  // 24500 and 25500.
  record->iconType = iconID < kFirstSVGIconID ? kToolIconTypePNG : kToolIconTypeSVG;

  // Must come before sAITool is used, as the pointer may be null until the suite has been asked
  // for.
  fPlugin->RegisterSuiteForAcquire(kAIToolSuite);
  fAddToolResult = sAITool ? sAITool->AddTool(fPlugin->GetPluginSelf(), name, record, options, &fHandle)
                           : kSPSuiteNotFoundError;
  // Without a handle the tool gets no messages, and SetToolTitle and SetTooltip refuse to work.
  if (fAddToolResult != kSPNoError) fHandle = nullptr;
}

Qel_AITool::Qel_AITool(AIToolHandle handle) : fHandle(handle) {}

Qel_AITool::~Qel_AITool() {
  // A tool that only wraps a host tool has no plug-in to unregister from.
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

bool Qel_AITool::IsToolSelected() const {
  // Without this test a tool with no handle would count as selected whenever the host reports a
  // null tool.
  if (!fHandle || !sAITool) return false;
  AIToolHandle selected = nullptr;
  if (sAITool->GetSelectedTool(&selected) != kSPNoError) return false;
  return selected == fHandle;
}

AIErr Qel_AITool::SetToolTitle(const char* text) {
  if (!text || !fHandle) return kSPBadParameterError;
  if (!sAITool) return kSPSuiteNotFoundError;
  return sAITool->SetToolTitle(fHandle, LocTranslate(text));
}

AIErr Qel_AITool::SetTooltip(const char* text) {
  if (!text || !fHandle) return kSPBadParameterError;
  if (!sAITool) return kSPSuiteNotFoundError;
  return sAITool->SetTooltip(fHandle, LocTranslate(text));
}

// ---------------------------------------------------------------- the handler

Qel_AIToolHandler::Qel_AIToolHandler() = default;

Qel_AIToolHandler::~Qel_AIToolHandler() {
  // The slot is emptied before its tool goes, so a tool that cannot unregister itself is still
  // deleted once.
  for (int i = 0; i < fCount; ++i) {
    Qel_AITool* tool = fTools[i];
    if (!tool) continue;
    fTools[i] = nullptr;
    delete tool;
  }
}

AIErr Qel_AIToolHandler::AddTool(Qel_AITool& tool) {
  // Adding a tool twice keeps one slot, so the destructor cannot delete it twice.
  for (int i = 0; i < fCount; ++i)
    if (fTools[i] == &tool) return 0;
  for (int i = 0; i < kMaxNumTools; ++i) {
    if (!fTools[i]) {
      fTools[i] = &tool;
      // fCount is the end of the used range, not the number of tools. With slots 0 to 2 taken and
      // slot 1 emptied by RemoveTool, the next tool goes into slot 1 and fCount stays 3.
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
  return kQelToolNotRegisteredErr;
}

AIErr Qel_AIToolHandler::AIMessageHandler(const char* caller, const char* selector, void* message) {
  if (!caller || !selector || !message || std::strcmp(caller, kCallerAITool) != 0) return 0;
  auto* msg = static_cast<AIToolMessage*>(message);
  for (int i = 0; i < fCount; ++i) {
    Qel_AITool* tool = fTools[i];
    if (!tool || !tool->GetAIToolHandle() || tool->GetAIToolHandle() != msg->tool) continue;
    for (const Operation& operation : kOperations)
      if (std::strcmp(selector, operation.selector) == 0) return (tool->*operation.call)(msg);
    return 0;
  }
  return 0;
}
