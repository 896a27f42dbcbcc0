// "AI Tool Suite": the plug-in's tools in the host's tool panel, with their groups and tool sets,
// titles, tips and info variables.
#include <algorithm>

#include "AITool.h"
#include "SuiteChecks.h"
#include "SuiteRecords.h"
#include "kerbix/PluginReference.h"
#include "kerbix/SuiteFamilies.h"
#include "kerbix/SuiteRegistry.h"
#include "kerbix/ToolPanel.h"

namespace kerbix_host {
namespace {

// An info variable list without its end marker is cut off here.
constexpr int kMaxInfoVars = 64;

// The tool whose group or tool set a new tool joins; null for one of its own.
bool JoinTarget(AIToolType requested, const char* what, _AITool** target) {
  *target = nullptr;
  // kNoTool succeeds with a null target, which AddTool reads as "use the new tool's own number";
  // only a number that was asked for and not found is a failure.
  if (requested == kNoTool) return true;
  *target = H().Tools().FindByNumber(requested);
  if (!*target) H().Violation("AddTool: no tool numbered " + std::to_string(requested) + " whose " + what + " to join");
  return *target != nullptr;
}

// Each check comes before NewTool, so a call that fails adds no record to the panel. The handle is
// set to null right after the null checks, so a caller that ignores a later error holds null and
// not a stale handle.
AIErr AddTool(SPPluginRef self, const char* name, const AIAddToolData* data, int32_t options, AIToolHandle* tool) {
  if (!tool || !name || !data) {
    H().Violation("AddTool: null argument");
    return kSPBadParameterError;
  }
  *tool = nullptr;
  if (!H().Plugin().Check(self, "AddTool")) return kSPBadHandleError;
  // Asked before the duplicate check, so a refused name gives the out-of-memory error even if a
  // tool of that name exists. It goes to the log as an event, not as a violation, because the
  // plug-in has broken no rule.
  if (H().Tools().RefusesTool(name)) {
    H().Log(std::string("addTool-refused ") + name);
    return kSPOutOfMemoryError;
  }
  // Names have to be unique because GetToolNumberFromName finds a tool by its name alone.
  if (H().Tools().FindByName(name)) {
    H().Violation(std::string("AddTool: a tool named '") + name + "' exists already");
    return kSPBadParameterError;
  }
  if (data->iconType != kToolIconTypeSVG && data->iconType != kToolIconTypePNG) {
    H().Violation("AddTool: icon type " + std::to_string(data->iconType) + " is not one this host knows");
    return kSPBadParameterError;
  }
  _AITool* groupOf = nullptr;
  _AITool* setOf = nullptr;
  // Both targets are looked up before the record is made, so a tool can join only tools that were
  // added earlier. If the group is not found, the tool set is not looked up and one violation is
  // recorded.
  if (!JoinTarget(data->sameGroupAs, "group", &groupOf) || !JoinTarget(data->sameToolsetAs, "tool set", &setOf))
    return kSPNotFoundError;
  _AITool* record = H().Tools().NewTool(name, true);
  // A null title or tip becomes an empty string here, as a std::string must not be assigned from a
  // null pointer.
  record->title = data->title ? data->title : "";
  record->tooltip = data->tooltip ? data->tooltip : "";
  // The target's group is copied, not its number, so chains end in one group: if tool 5 stands
  // alone its group is 5, tool 6 joining 5 gets group 5, and tool 7 joining 6 gets group 5 too.
  // The tool set works the same way.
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

// The caller gets a pointer into the record's own string and must not free it; it holds only as
// long as the record lives and its name is unchanged.
AIErr GetToolName(AIToolHandle tool, const char** name) {
  auto* record = H().Lookup<_AITool>(tool, "GetToolName");
  if (!record) return kSPBadHandleError;
  if (!Required(name, "GetToolName")) return kSPBadParameterError;
  *name = record->name.c_str();
  return kSPNoError;
}

// Shared by the title and tip setters: the member pointer picks the string to change, and the
// function name goes into the messages. A null text is refused here, although AddTool takes null
// as empty; to clear a text, pass "".
AIErr SetText(AIToolHandle tool, const char* text, std::string _AITool::*field, const char* function) {
  auto* record = H().Lookup<_AITool>(tool, function);
  if (!record) return kSPBadHandleError;
  if (!text) {
    H().Violation(std::string(function) + ": null text");
    return kSPBadParameterError;
  }
  // The text is copied into the record, so the plug-in may free or reuse its buffer after the
  // call.
  record->*field = text;
  return kSPNoError;
}

AIErr SetToolTitle(AIToolHandle tool, const char* title) {
  return SetText(tool, title, &_AITool::title, "SetToolTitle");
}

AIErr SetTooltip(AIToolHandle tool, const char* tooltip) {
  return SetText(tool, tooltip, &_AITool::tooltip, "SetTooltip");
}

// An unknown name is a normal answer, not a violation, so a plug-in may ask whether a tool exists.
// The number is left untouched in that case.
AIErr GetToolNumberFromName(const char* name, AIToolType* number) {
  if (!name || !number) {
    H().Violation("GetToolNumberFromName: null argument");
    return kSPBadParameterError;
  }
  _AITool* record = H().Tools().FindByName(name);
  if (!record) return kSPNotFoundError;
  *number = record->number;
  return kSPNoError;
}

AIErr GetToolNumberFromHandle(AIToolHandle tool, AIToolType* number) {
  auto* record = H().Lookup<_AITool>(tool, "GetToolNumberFromHandle");
  if (!record) return kSPBadHandleError;
  if (!Required(number, "GetToolNumberFromHandle")) return kSPBadParameterError;
  *number = record->number;
  return kSPNoError;
}

AIErr GetSelectedTool(AIToolHandle* tool) {
  if (!Required(tool, "GetSelectedTool")) return kSPBadParameterError;
  *tool = H().Tools().Selected();
  return kSPNoError;
}

// The handle is looked up before the panel is told, so an unknown handle leaves the selection as
// it was.
AIErr SetSelectedTool(AIToolHandle tool) {
  if (!H().Lookup<_AITool>(tool, "SetSelectedTool")) return kSPBadHandleError;
  H().Tools().Select(tool, false);
  return kSPNoError;
}

AIErr GetAlternateTool(AIToolHandle* tool) {
  if (!Required(tool, "GetAlternateTool")) return kSPBadParameterError;
  *tool = H().Tools().Alternate();
  return kSPNoError;
}

AIErr SetAlternateTool(AIToolHandle tool) {
  // Null is the host's "none".
  if (tool && !H().Lookup<_AITool>(tool, "SetAlternateTool")) return kSPBadHandleError;
  H().Tools().SetAlternate(tool);
  return kSPNoError;
}

// The variables up to the end marker; false when there is none within reach.
bool ReadInfoVars(const int32_t* vars, std::vector<int32_t>& out, const char* function) {
  out.clear();
  // The marker has to be among the first 64 entries, so a list holds at most 63 variables. For
  // example, {4, 7, -1} gives 4 and 7; the marker itself is not stored.
  for (int i = 0; i < kMaxInfoVars; ++i) {
    if (vars[i] == kInfoEndOfList) return true;
    out.push_back(vars[i]);
  }
  H().Violation(std::string(function) + ": the list of variables does not end with -1");
  return false;
}

// The new list replaces the old one as a whole, and a list of just the end marker clears it.
// Reading into a local vector first keeps the tool's present list when the new one has no end.
AIErr SetToolInfoVars(AIToolHandle tool, const int32_t* infoVars) {
  auto* record = H().Lookup<_AITool>(tool, "SetToolInfoVars");
  if (!record) return kSPBadHandleError;
  if (!infoVars) {
    H().Violation("SetToolInfoVars: null list");
    return kSPBadParameterError;
  }
  std::vector<int32_t> vars;
  if (!ReadInfoVars(infoVars, vars, "SetToolInfoVars")) return kSPBadParameterError;
  record->infoVars = vars;
  return kSPNoError;
}

// The two arrays run side by side: values[i] belongs to infoVars[i], and the end marker needs no
// value. The length of the values cannot be checked, so the caller must supply at least one per
// variable before the marker.
AIErr SetToolInfoVarValues(const int32_t* infoVars, const AIReal* values) {
  if (!infoVars || !values) {
    H().Violation("SetToolInfoVarValues: null argument");
    return kSPBadParameterError;
  }
  std::vector<int32_t> vars;
  if (!ReadInfoVars(infoVars, vars, "SetToolInfoVarValues")) return kSPBadParameterError;
  // The info panel shows the variables of the current tool only.
  auto* current = static_cast<_AITool*>(H().Tools().Selected());
  // All variables are checked before the first value is stored, so a bad one leaves the panel
  // unchanged: if the tool shows 3 and 5, a call for 3 and 9 fails at 9 and 3 is not set either.
  for (int32_t var : vars) {
    // With no current tool the first variable already fails; an empty list passes even then, as
    // the loop never runs.
    if (!current || std::find(current->infoVars.begin(), current->infoVars.end(), var) == current->infoVars.end()) {
      H().Violation("SetToolInfoVarValues: the current tool shows no variable " + std::to_string(var));
      return kSPBadParameterError;
    }
  }
  for (size_t i = 0; i < vars.size(); ++i) H().Tools().SetInfoValue(vars[i], values[i]);
  return kSPNoError;
}

// The entries are matched to the suite's members by position. SetToolTitle and SetTooltip have the
// same signature, as do GetSelectedTool and GetAlternateTool, so swapping such a pair would
// compile and call the wrong function.
const AIToolSuite kTool = {
    AddTool,          GetToolName,           SetToolTitle,
    SetTooltip,       GetToolNumberFromName, GetToolNumberFromHandle,
    GetSelectedTool,  SetSelectedTool,       GetAlternateTool,
    SetAlternateTool, SetToolInfoVars,       SetToolInfoVarValues,
};

}  // namespace

// The row carries the address of the table, which is static and so outlives the returned vector.
std::vector<SuiteRow> ToolSuiteRows() { return {{kAIToolSuite, &kTool}}; }

}  // namespace kerbix_host
