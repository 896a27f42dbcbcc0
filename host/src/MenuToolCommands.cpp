// Job-script commands of the menu bar and the tool panel: the scripted user's menus and mouse.
#include "HostObjects.h"
#include "kerbix/JobScript.h"

namespace kerbix_host {
namespace {

// Document points, y up, from pairs of numbers.
bool ParsePoints(const std::vector<std::string>& args, std::vector<AIRealPoint>& points, std::string& error) {
  // The list is emptied first, so it holds only this call's points. After a failure it may still
  // hold the pairs read before the bad one.
  points.clear();
  // Arguments are taken two at a time, h then v: "10 20 30 40" gives (10, 20) and (30, 40). An odd
  // last argument is passed over without an error, so the caller checks the count first.
  for (size_t i = 0; i + 1 < args.size(); i += 2) {
    AIRealPoint p{0, 0};
    if (!ParseScriptReal(args[i], p.h) || !ParseScriptReal(args[i + 1], p.v)) {
      error = "'" + args[i] + " " + args[i + 1] + "' is not a point";
      return false;
    }
    points.push_back(p);
  }
  return true;
}

// Wraps a mouse action in the checks its commands share: argument count, then numbers, then an
// open document. The action runs only when these pass, so it can index points up to count - 1
// unchecked.
ScriptCommand PointCommand(size_t count, const char* usage,
                           bool (*run)(Host&, const std::vector<AIRealPoint>&, std::string*)) {
  // The lambda outlives this call and so captures by copy. Only the pointer of usage is copied, so
  // the text must last as long as the command, as a literal does.
  return [count, usage, run](Host& host, const std::vector<std::string>& args, std::ostream&, std::string& error) {
    std::vector<AIRealPoint> points;
    if (args.size() != 2 * count) {
      error = usage;
      return false;
    }
    if (!ParsePoints(args, points, error)) return false;
    // The mouse works in a document's window; without one there is nowhere to point.
    if (!host.HasOpenDocument()) {
      error = "no document is open";
      return false;
    }
    return run(host, points, &error);
  };
}

ScriptCommand NameCommand(const char* usage, bool (ToolPanel::*run)(const std::string&, std::string*)) {
  return [usage, run](Host& host, const std::vector<std::string>& args, std::ostream&, std::string& error) {
    if (args.size() != 1) {
      error = usage;
      return false;
    }
    // The member pointer is applied to the tool panel of the host that runs the script. Unlike
    // PointCommand, this wrapper does not ask for an open document.
    return (host.Tools().*run)(args[0], &error);
  };
}

}  // namespace

void RegisterMenuAndToolCommands() {
  RegisterScriptCommand("menu",
                        [](Host& host, const std::vector<std::string>& args, std::ostream&, std::string& error) {
                          if (args.empty() || args.size() > 2) {
                            error = "menu takes the item's text and, when texts repeat, its group";
                            return false;
                          }
                          // A group left out is passed on as an empty string.
                          return host.Menus().Pick(args[0], args.size() == 2 ? args[1] : "", &error);
                        });
  RegisterScriptCommand("tool", NameCommand("tool takes one tool name", &ToolPanel::Choose));
  RegisterScriptCommand("tool-options", NameCommand("tool-options takes one tool name", &ToolPanel::ChooseOptions));
  RegisterScriptCommand("track", PointCommand(1, "track takes X Y",
                                              [](Host& host, const std::vector<AIRealPoint>& p, std::string* error) {
                                                return host.Tools().MoveCursor(p[0], error);
                                              }));
  RegisterScriptCommand("click", PointCommand(1, "click takes X Y",
                                              [](Host& host, const std::vector<AIRealPoint>& p, std::string* error) {
                                                return host.Tools().Click(p[0], error);
                                              }));
  RegisterScriptCommand("drag", PointCommand(2, "drag takes X1 Y1 X2 Y2",
                                             [](Host& host, const std::vector<AIRealPoint>& p, std::string* error) {
                                               return host.Tools().Drag(p[0], p[1], error);
                                             }));
}

}  // namespace kerbix_host
