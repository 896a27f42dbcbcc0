// "AI Tool Suite" and the tool panel: the host's own tool, the plug-in's tools with their groups
// and tool sets, the current and the alternate tool, the info panel, and the user's mouse.
#include <algorithm>

#include "AITool.h"
#include "HostObjects.h"

namespace kerbix_host {
namespace {

// The functions in the suite table get no host argument, so they reach it through the current one,
// which must exist before any of them is called.
Host& H() { return *Host::Current(); }

// The host's own tools; the first is current when the application starts.
constexpr const char* kHostSelectionTool = "Selection Tool";
constexpr const char* kHostDirectSelectionTool = "Direct Selection Tool";
// An info variable list without its end marker is cut off here.
constexpr int kMaxInfoVars = 64;

// Searches the host's own tools as well as the plug-in's, since both are made as _AITool records.
// A plug-in tool can therefore join the group of a host tool.
_AITool* FindToolByNumber(AIToolType number) {
  for (_AITool* tool : H().LiveObjects<_AITool>())
    if (tool->number == number) return tool;
  return nullptr;
}

// AddTool turns down a name that is already taken, also by a host tool, so the first match will
// do.
_AITool* FindToolByName(const std::string& name) {
  for (_AITool* tool : H().LiveObjects<_AITool>())
    if (tool->name == name) return tool;
  return nullptr;
}

// The tool whose group or tool set a new tool joins; null for one of its own.
bool JoinTarget(AIToolType requested, const char* what, _AITool** target) {
  *target = nullptr;
  // Success with a null target means "a group of its own", which is why the outcome is returned
  // apart from the target.
  if (requested == kNoTool) return true;
  *target = FindToolByNumber(requested);
  if (!*target) H().Violation("AddTool: no tool numbered " + std::to_string(requested) + " whose " + what + " to join");
  return *target != nullptr;
}

// All checks come before Make, so a refused call leaves no record behind, and once past the null
// check it leaves a null handle in *tool. A tool the host is set to refuse is only logged and
// answered with an out of memory error; a taken name or an unknown icon type is reported as a
// violation.
AIErr AddTool(SPPluginRef self, const char* name, const AIAddToolData* data, int32_t options, AIToolHandle* tool) {
  if (!tool || !name || !data) {
    H().Violation("AddTool: null argument");
    return kSPBadParameterError;
  }
  *tool = nullptr;
  if (!H().CheckPlugin(self, "AddTool")) return kSPBadHandleError;
  if (H().RefusesTool(name)) {
    H().Log(std::string("addTool-refused ") + name);
    return kSPOutOfMemoryError;
  }
  if (FindToolByName(name)) {
    H().Violation(std::string("AddTool: a tool named '") + name + "' exists already");
    return kSPBadParameterError;
  }
  if (data->iconType != kToolIconTypeSVG && data->iconType != kToolIconTypePNG) {
    H().Violation("AddTool: icon type " + std::to_string(data->iconType) + " is not one this host knows");
    return kSPBadParameterError;
  }
  _AITool* groupOf = nullptr;
  _AITool* setOf = nullptr;
  // The first target that cannot be found ends the test, so one call reports at most one of the
  // two.
  if (!JoinTarget(data->sameGroupAs, "group", &groupOf) || !JoinTarget(data->sameToolsetAs, "tool set", &setOf))
    return kSPNotFoundError;
  auto* record = H().Make<_AITool>();
  record->name = name;
  record->title = data->title ? data->title : "";
  record->tooltip = data->tooltip ? data->tooltip : "";
  record->number = H().NextToolNumber();
  // A joining tool takes over the group id of its target, not the target's number, so chains end
  // in one group: if tool 5 is in group 3 and tool 6 joins 5, then 6 is in group 3 too. A tool
  // that joins none uses its own number as the id, so the number has to be drawn first.
  record->group = groupOf ? groupOf->group : record->number;
  record->set = setOf ? setOf->set : record->number;
  record->options = options;
  record->normalIcon = data->normalIconResID;
  record->darkIcon = data->darkIconResID;
  record->iconType = data->iconType;
  *tool = record;
  H().Log(std::string("addTool ") + name + " | " + record->title + " | " + std::to_string(record->number));
  return kSPNoError;
}

// The pointer handed out leads into the record's own string, so it holds only while the tool lives
// and its name is unchanged. The setters here touch the title and the tooltip, not the name.
AIErr GetToolName(AIToolHandle tool, const char** name) {
  auto* record = H().Lookup<_AITool>(tool, "GetToolName");
  // A bad handle outranks a null name when both are wrong.
  if (!record || !name) return record ? kSPBadParameterError : kSPBadHandleError;
  *name = record->name.c_str();
  return kSPNoError;
}

// Shared by the title and tooltip setters, which choose the field through a member pointer. The
// function name is passed along so that a violation names the call the plug-in made. Empty text is
// accepted, null is not.
AIErr SetText(AIToolHandle tool, const char* text, std::string _AITool::*field, const char* function) {
  auto* record = H().Lookup<_AITool>(tool, function);
  if (!record) return kSPBadHandleError;
  if (!text) {
    H().Violation(std::string(function) + ": null text");
    return kSPBadParameterError;
  }
  record->*field = text;
  return kSPNoError;
}

AIErr SetToolTitle(AIToolHandle tool, const char* title) {
  return SetText(tool, title, &_AITool::title, "SetToolTitle");
}

AIErr SetTooltip(AIToolHandle tool, const char* tooltip) {
  return SetText(tool, tooltip, &_AITool::tooltip, "SetTooltip");
}

AIErr GetToolNumberFromName(const char* name, AIToolType* number) {
  if (!name || !number) {
    H().Violation("GetToolNumberFromName: null argument");
    return kSPBadParameterError;
  }
  _AITool* record = FindToolByName(name);
  // An unknown name is an ordinary answer and no violation, so a plug-in may use this call to find
  // out whether a tool exists.
  if (!record) return kSPNotFoundError;
  *number = record->number;
  return kSPNoError;
}

AIErr GetToolNumberFromHandle(AIToolHandle tool, AIToolType* number) {
  auto* record = H().Lookup<_AITool>(tool, "GetToolNumberFromHandle");
  if (!record || !number) return record ? kSPBadParameterError : kSPBadHandleError;
  *number = record->number;
  return kSPNoError;
}

// The handle may belong to one of the host's own tools, as these can be current too.
AIErr GetSelectedTool(AIToolHandle* tool) {
  if (!tool) return kSPBadParameterError;
  *tool = H().SelectedTool();
  return kSPNoError;
}

AIErr SetSelectedTool(AIToolHandle tool) {
  if (!H().Lookup<_AITool>(tool, "SetSelectedTool")) return kSPBadHandleError;
  // The false marks this as no choice of the user: for the tool that is already current nothing
  // happens, where a user's choice would send a reselect message. For another tool the deselect
  // and select messages are sent before this call returns.
  H().SelectTool(tool, false);
  return kSPNoError;
}

AIErr GetAlternateTool(AIToolHandle* tool) {
  if (!tool) return kSPBadParameterError;
  *tool = H().AlternateTool();
  return kSPNoError;
}

AIErr SetAlternateTool(AIToolHandle tool) {
  // Null is the host's "none".
  if (tool && !H().Lookup<_AITool>(tool, "SetAlternateTool")) return kSPBadHandleError;
  // The setting lasts until the next change of tool, when SelectTool puts the replaced tool here.
  H().SetAlternateTool(tool);
  return kSPNoError;
}

// The variables up to the end marker; false when there is none within reach.
bool ReadInfoVars(const int32_t* vars, std::vector<int32_t>& out, const char* function) {
  out.clear();
  // The marker has to be among the first 64 entries, so 63 variables fit and a list of 64 is
  // turned down. Without the limit a list lacking its marker would be read on past its end.
  for (int i = 0; i < kMaxInfoVars; ++i) {
    if (vars[i] == kInfoEndOfList) return true;
    out.push_back(vars[i]);
  }
  H().Violation(std::string(function) + ": the list of variables does not end with -1");
  return false;
}

AIErr SetToolInfoVars(AIToolHandle tool, const int32_t* infoVars) {
  auto* record = H().Lookup<_AITool>(tool, "SetToolInfoVars");
  if (!record) return kSPBadHandleError;
  if (!infoVars) {
    H().Violation("SetToolInfoVars: null list");
    return kSPBadParameterError;
  }
  std::vector<int32_t> vars;
  if (!ReadInfoVars(infoVars, vars, "SetToolInfoVars")) return kSPBadParameterError;
  // The old list is replaced as a whole, and only after the new one was read to its marker. A list
  // holding just the marker leaves the tool without variables.
  record->infoVars = vars;
  return kSPNoError;
}

// The values carry no end marker of their own: the caller must supply one for each variable before
// the marker in infoVars.
AIErr SetToolInfoVarValues(const int32_t* infoVars, const AIReal* values) {
  if (!infoVars || !values) {
    H().Violation("SetToolInfoVarValues: null argument");
    return kSPBadParameterError;
  }
  std::vector<int32_t> vars;
  if (!ReadInfoVars(infoVars, vars, "SetToolInfoVarValues")) return kSPBadParameterError;
  // The info panel shows the variables of the current tool only.
  auto* current = static_cast<_AITool*>(H().SelectedTool());
  // Every variable is checked before the first value is set, so one unknown variable leaves the
  // panel as it was.
  for (int32_t var : vars) {
    if (!current || std::find(current->infoVars.begin(), current->infoVars.end(), var) == current->infoVars.end()) {
      H().Violation("SetToolInfoVarValues: the current tool shows no variable " + std::to_string(var));
      return kSPBadParameterError;
    }
  }
  // Values are paired by position: the variables 7, 9, -1 with the values 1.5, 2.0 set 7 to 1.5
  // and 9 to 2.0.
  for (size_t i = 0; i < vars.size(); ++i) H().SetInfoValue(vars[i], values[i]);
  return kSPNoError;
}

// Entries are matched to the suite's members by position. Swapping two of the same signature, such
// as SetToolTitle and SetTooltip, would still compile and call the wrong one.
const AIToolSuite kTool = {
    AddTool,          GetToolName,           SetToolTitle,
    SetTooltip,       GetToolNumberFromName, GetToolNumberFromHandle,
    GetSelectedTool,  SetSelectedTool,       GetAlternateTool,
    SetAlternateTool, SetToolInfoVars,       SetToolInfoVarValues,
};

// The name is tried first, so it wins over another tool's equal title. Among tools sharing a title
// the last one listed is taken, because the loop runs on.
_AITool* FindForUser(const std::string& name, std::string* error) {
  _AITool* tool = FindToolByName(name);
  if (!tool)
    for (_AITool* candidate : H().LiveObjects<_AITool>())
      if (candidate->title == name) tool = candidate;
  if (!tool && error) *error = "no tool named '" + name + "' in the tool panel";
  return tool;
}

}  // namespace

void RegisterToolSuite() { Host::RegisterSuiteProvider(kAIToolSuite, &kTool); }

// ---------------------------------------------------------------- the tool panel

void Host::CreateHostTools() {
  for (const char* name : {kHostSelectionTool, kHostDirectSelectionTool}) {
    auto* tool = Make<_AITool>();
    tool->name = tool->title = tool->tooltip = name;
    tool->number = NextToolNumber();
    tool->group = tool->set = tool->number;
    // This keeps the host's tools out of Tools() and makes SendToolMessage pass over them.
    tool->ofThisPlugin = false;
    // Set directly and not through SelectTool, so starting up writes no selectTool line and leaves
    // the alternate tool alone.
    if (!selectedTool_) selectedTool_ = tool;
  }
}

std::vector<ToolInfo> Host::Tools() const {
  std::vector<ToolInfo> out;
  for (const _AITool* t : LiveObjects<_AITool>())
    if (t->ofThisPlugin)
      out.push_back({t->name, t->title, t->tooltip, t->number, t->group, t->set, t->options, t->normalIcon, t->darkIcon,
                     t->iconType});
  return out;
}

std::string Host::SelectedToolName() const { return selectedTool_ ? selectedTool_->name : ""; }

std::string Host::AlternateToolName() const { return alternateTool_ ? alternateTool_->name : ""; }

SPErr Host::SendToolMessage(AIToolHandle tool, const char* selector, AIRealPoint at, uint32_t clickCount) {
  // Messages that have no receiver count as delivered, so callers may pass a null previous tool or
  // a host tool without asking first.
  if (!tool || !tool->alive || !tool->ofThisPlugin || !running_) return kSPNoError;
  AIToolMessage message;
  message.d = MessageData();
  message.tool = tool;
  message.cursor = at;
  // Mouse down, drag and up come with a click count of 1 and so get full pressure; cursor tracking
  // and the selection messages pass 0 and get none.
  message.pressure = clickCount ? 1.0 : 0.0;
  message.event = AIEvent{0, clickCount};
  SPErr result = Send(kCallerAITool, selector, &message);
  // An error from the plug-in is logged here because the callers in the tool panel go on
  // regardless: a failed deselect does not stop the change of tool.
  if (result != kSPNoError) Log(std::string("result ") + selector + " " + std::to_string(result));
  return result;
}

void Host::SelectTool(AIToolHandle tool, bool byUser) {
  if (!tool) return;
  if (tool == selectedTool_) {
    if (byUser) SendToolMessage(tool, kSelectorAIReselectTool, AIRealPoint{0, 0}, 0);
    return;
  }
  // The new state is complete before any message goes out. A plug-in that asks for the current
  // tool while handling its deselect message already gets the new one, and the old one as the
  // alternate.
  AIToolHandle previous = selectedTool_;
  alternateTool_ = previous;
  selectedTool_ = tool;
  // The values shown belonged to the previous tool's variables.
  infoPanel_.clear();
  Log("selectTool " + tool->name);
  SendToolMessage(previous, kSelectorAIDeselectTool, AIRealPoint{0, 0}, 0);
  SendToolMessage(tool, kSelectorAISelectTool, AIRealPoint{0, 0}, 0);
}

// False means only that no such tool was found; an error the plug-in returns for the messages does
// not change the answer.
bool Host::ChooseTool(const std::string& name, std::string* error) {
  _AITool* tool = FindForUser(name, error);
  if (!tool) return false;
  SelectTool(tool, true);
  return true;
}

bool Host::ChooseToolOptions(const std::string& name, std::string* error) {
  _AITool* tool = FindForUser(name, error);
  if (!tool) return false;
  // Tested before SelectTool, so a refused request leaves the current tool as it was.
  if (!tool->ofThisPlugin) {
    if (error) *error = "the options of the host's '" + name + "' are not modelled";
    return false;
  }
  // The first click of the double click makes it current.
  SelectTool(tool, false);
  SendToolMessage(tool, kSelectorAIEditToolOptions, AIRealPoint{0, 0}, 0);
  return true;
}

// The tool has to ask for tracking through its options; without that bit the move is dropped and
// still counts as done.
bool Host::MoveCursor(AIRealPoint at, std::string*) {
  if (selectedTool_ && (selectedTool_->options & kToolWantsToTrackCursorOption))
    SendToolMessage(selectedTool_, kSelectorAITrackToolCursor, at, 0);
  return true;
}

// With both points equal Drag sends a mouse down and a mouse up and no drag between them.
bool Host::Click(AIRealPoint at, std::string* error) { return Drag(at, at, error); }

bool Host::Drag(AIRealPoint from, AIRealPoint to, std::string* error) {
  if (!selectedTool_ || !selectedTool_->ofThisPlugin) {
    if (error) *error = "the current tool is the host's '" + SelectedToolName() + "', whose clicks are not modelled";
    return false;
  }
  // The handle is kept for the whole gesture, so the tool that got the mouse down also gets the
  // drag and the up, even if its handler makes another tool current.
  AIToolHandle tool = selectedTool_;
  SendToolMessage(tool, kSelectorAIToolMouseDown, from, 1);
  // From (10, 10) to (10, 25) the tool gets a down at the first point, then one drag and the up,
  // both at the second. There are no steps in between.
  bool moved = from.h != to.h || from.v != to.v;
  if (moved) SendToolMessage(tool, kSelectorAIToolMouseDrag, to, 1);
  SendToolMessage(tool, kSelectorAIToolMouseUp, to, 1);
  return true;
}

}  // namespace kerbix_host
