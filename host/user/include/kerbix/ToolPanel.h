// The host's tool panel: its own tools, the plug-in's tools with their groups and tool sets, the
// current and the alternate tool, the info panel, and the user's mouse.
#pragma once
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "AITool.h"

struct _AITool;

namespace kerbix_host {

class Host;

// A tool the plug-in added to the panel.
struct ToolInfo {
  std::string name, title, tooltip;
  int32_t number, group, set, options;
  int32_t normalIcon, darkIcon, iconType;
};

class ToolPanel {
 public:
  // With the host's own tools, the first of them current.
  explicit ToolPanel(Host& host);

  // The panel refuses to add a tool of that internal name.
  void SetRefusesTool(const std::string& name) { refusedTools_.insert(name); }
  bool RefusesTool(const std::string& name) const { return refusedTools_.count(name) != 0; }

  // The plug-in's tools in the order they were added.
  std::vector<ToolInfo> All() const;
  std::string SelectedName() const;
  std::string AlternateName() const;
  // Makes the tool current. The tool that was current gets "AI Deselect" and becomes the
  // alternate tool, the new one "AI Select"; the user choosing the current tool again sends
  // "AI Reselect".
  void Select(AIToolHandle tool, bool byUser);
  void SetAlternate(AIToolHandle tool) { alternate_ = tool; }
  AIToolHandle Selected() const { return selected_; }
  AIToolHandle Alternate() const { return alternate_; }
  // The user clicks the tool (by internal name, else by title) in the panel / double-clicks it.
  bool Choose(const std::string& name, std::string* error);
  bool ChooseOptions(const std::string& name, std::string* error);
  // The cursor moves to a document point; a press and release there; a press, a move and a release.
  bool MoveCursor(AIRealPoint at, std::string* error);
  bool Click(AIRealPoint at, std::string* error);
  bool Drag(AIRealPoint from, AIRealPoint to, std::string* error);
  // What the info panel shows, by variable.
  const std::map<int32_t, AIReal>& InfoPanel() const { return infoPanel_; }
  void SetInfoValue(int32_t variable, AIReal value) { infoPanel_[variable] = value; }
  // The plug-in's cursor picture last set; 0 for the host's own.
  int32_t CursorID() const { return cursorID_; }
  void SetCursorID(int32_t id) { cursorID_ = id; }
  // The report's "tools" and "selectedTool".
  void Report(nlohmann::ordered_json& report) const;

  // ---- the tool suite's side
  // A new tool of that internal name, numbered and in the panel; the caller fills in the rest.
  _AITool* NewTool(const std::string& name, bool ofThisPlugin);
  // The tool of that internal name / number, the host's own included; null for none.
  _AITool* FindByName(const std::string& name) const;
  _AITool* FindByNumber(int32_t number) const;

 private:
  SPErr SendToolMessage(AIToolHandle tool, const char* selector, AIRealPoint at, uint32_t clickCount);
  // The tool a person means by a name: the one of that internal name, else the last so titled.
  _AITool* FindForUser(const std::string& name, std::string* error) const;

  Host& host_;
  std::vector<_AITool*> tools_;  // in the order they were added
  std::map<std::string, _AITool*> byName_;
  std::map<int32_t, _AITool*> byNumber_;
  std::set<std::string> refusedTools_;
  AIToolHandle selected_ = nullptr;
  AIToolHandle alternate_ = nullptr;
  int32_t nextToolNumber_ = 0;
  int32_t cursorID_ = 0;
  std::map<int32_t, AIReal> infoPanel_;
};

}  // namespace kerbix_host
