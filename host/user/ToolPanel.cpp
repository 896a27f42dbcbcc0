/*
 * Keeps the tools of the panel and turns a scripted person's choices and mouse gestures into the
 * tool messages a plug-in receives. NewTool enters a tool in the ordered list and in both lookups
 * at once, and Select alone moves the current and the alternate tool after construction. The
 * gestures act on whichever tool is current, so a tool has to be chosen before a click or drag
 * reaches it. Messages go out through SendToolMessage, which drops those that no plug-in tool
 * could receive.
 */
#include "kerbix/ToolPanel.h"

#include "kerbix/Host.h"
#include "kerbix/UserRecords.h"

namespace kerbix_host {
namespace {

// The host's own tools; the first is current when the application starts.
constexpr const char* kHostSelectionTool = "Selection Tool";
constexpr const char* kHostDirectSelectionTool = "Direct Selection Tool";

}  // namespace

// The host's tools are made with ofThisPlugin false: they can be selected and found by name, but
// they get no messages and stay out of All(). The loop leaves a tool current, so a first Select
// has a previous tool to deselect.
ToolPanel::ToolPanel(Host& host) : host_(host) {
  for (const char* name : {kHostSelectionTool, kHostDirectSelectionTool}) {
    _AITool* tool = NewTool(name, false);
    tool->title = tool->tooltip = name;
    if (!selected_) selected_ = tool;
  }
}

// The tool's own number serves as its group and its set, so a new tool shares neither with an
// earlier one.
_AITool* ToolPanel::NewTool(const std::string& name, bool ofThisPlugin) {
  auto* tool = host_.Make<_AITool>();
  tool->name = name;
  tool->number = nextToolNumber_++;
  tool->group = tool->set = tool->number;
  tool->ofThisPlugin = ofThisPlugin;
  tools_.push_back(tool);
  byName_.emplace(name, tool);
  byNumber_[tool->number] = tool;
  return tool;
}

_AITool* ToolPanel::FindByName(const std::string& name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second;
}

_AITool* ToolPanel::FindByNumber(int32_t number) const {
  auto it = byNumber_.find(number);
  return it == byNumber_.end() ? nullptr : it->second;
}

// An exact internal name wins over any title. The error pointer may be null and is written only
// when both searches fail.
_AITool* ToolPanel::FindForUser(const std::string& name, std::string* error) const {
  if (_AITool* tool = FindByName(name)) return tool;
  // Titles change as the plug-in sets them: the person reads the panel as it is now, and of tools
  // titled alike takes the one added last.
  for (auto it = tools_.rbegin(); it != tools_.rend(); ++it)
    if ((*it)->title == name) return *it;
  if (error) *error = "no tool named '" + name + "' in the tool panel";
  return nullptr;
}

// The list leaves out the host's tools, yet selectedTool may still name one of them.
void ToolPanel::Report(nlohmann::ordered_json& report) const {
  report["tools"] = nlohmann::json::array();
  for (const ToolInfo& t : All())
    report["tools"].push_back(
        {{"name", t.name}, {"title", t.title}, {"number", t.number}, {"group", t.group}, {"set", t.set}});
  report["selectedTool"] = SelectedName();
}

std::vector<ToolInfo> ToolPanel::All() const {
  std::vector<ToolInfo> out;
  for (const _AITool* t : tools_)
    if (t->ofThisPlugin)
      out.push_back({t->name, t->title, t->tooltip, t->number, t->group, t->set, t->options, t->normalIcon, t->darkIcon,
                     t->iconType});
  return out;
}

std::string ToolPanel::SelectedName() const { return selected_ ? selected_->name : ""; }

std::string ToolPanel::AlternateName() const { return alternate_ ? alternate_->name : ""; }

// A null, dead or host-owned tool, or a host that is not running, counts as success. Select relies
// on this when it messages the previous tool without checking whose it is.
SPErr ToolPanel::SendToolMessage(AIToolHandle tool, const char* selector, AIRealPoint at, uint32_t clickCount) {
  if (!tool || !tool->alive || !tool->ofThisPlugin || !host_.Running()) return kSPNoError;
  AIToolMessage message;
  message.d = host_.MessageData();
  message.tool = tool;
  message.cursor = at;
  // Mouse messages pass a click count of 1 and so carry full pressure; selection and cursor
  // tracking pass 0 and carry none.
  message.pressure = clickCount ? 1.0 : 0.0;
  message.event = AIEvent{0, clickCount};
  SPErr result = host_.Send(kCallerAITool, selector, &message);
  if (result != kSPNoError) host_.Log(std::string("result ") + selector + " " + std::to_string(result));
  return result;
}

void ToolPanel::Select(AIToolHandle tool, bool byUser) {
  if (!tool) return;
  // Choosing the current tool again leaves the alternate tool and the info panel alone, and the
  // plug-in hears of it only when the person did it.
  if (tool == selected_) {
    if (byUser) SendToolMessage(tool, kSelectorAIReselectTool, AIRealPoint{0, 0}, 0);
    return;
  }
  // The state changes before either message goes out, so a handler that asks for the current tool
  // while being deselected already gets the new one. With A current, Select(B) makes A the
  // alternate and B current, then messages A, then B. Clearing the info panel first keeps what
  // those handlers put there.
  AIToolHandle previous = selected_;
  alternate_ = previous;
  selected_ = tool;
  infoPanel_.clear();
  host_.Log("selectTool " + tool->name);
  SendToolMessage(previous, kSelectorAIDeselectTool, AIRealPoint{0, 0}, 0);
  SendToolMessage(tool, kSelectorAISelectTool, AIRealPoint{0, 0}, 0);
}

bool ToolPanel::Choose(const std::string& name, std::string* error) {
  _AITool* tool = FindForUser(name, error);
  if (!tool) return false;
  Select(tool, true);
  return true;
}

bool ToolPanel::ChooseOptions(const std::string& name, std::string* error) {
  _AITool* tool = FindForUser(name, error);
  if (!tool) return false;
  // Refused before Select, so the current tool stays as it was.
  if (!tool->ofThisPlugin) {
    if (error) *error = "the options of the host's '" + name + "' are not modelled";
    return false;
  }
  // The first click of the double click makes it current.
  Select(tool, false);
  SendToolMessage(tool, kSelectorAIEditToolOptions, AIRealPoint{0, 0}, 0);
  return true;
}

// Moving the cursor succeeds even when no tool listens; the message goes only to a tool with the
// tracking option set.
bool ToolPanel::MoveCursor(AIRealPoint at, std::string*) {
  if (selected_ && (selected_->options & kToolWantsToTrackCursorOption))
    SendToolMessage(selected_, kSelectorAITrackToolCursor, at, 0);
  return true;
}

// Equal end points make Drag send mouse down and mouse up with no drag between them.
bool ToolPanel::Click(AIRealPoint at, std::string* error) { return Drag(at, at, error); }

bool ToolPanel::Drag(AIRealPoint from, AIRealPoint to, std::string* error) {
  if (!selected_ || !selected_->ofThisPlugin) {
    if (error) *error = "the current tool is the host's '" + SelectedName() + "', whose clicks are not modelled";
    return false;
  }
  // Held in a local so that one gesture stays with one tool, even if the mouse down handler
  // selects another.
  AIToolHandle tool = selected_;
  SendToolMessage(tool, kSelectorAIToolMouseDown, from, 1);
  bool moved = from.h != to.h || from.v != to.v;
  if (moved) SendToolMessage(tool, kSelectorAIToolMouseDrag, to, 1);
  SendToolMessage(tool, kSelectorAIToolMouseUp, to, 1);
  return true;
}

}  // namespace kerbix_host
