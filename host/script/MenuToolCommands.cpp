// Job-script commands of the menu bar and the tool panel: the scripted user's menus and mouse.
#include "kerbix/CommandRows.h"
#include "kerbix/JobScript.h"
#include "kerbix/MenuBar.h"
#include "kerbix/ScriptCommands.h"
#include "kerbix/ToolPanel.h"

namespace kerbix_host {
namespace {

using Args = std::vector<std::string>;

// Document points, y up, from pairs of numbers.
bool ParsePoints(const Args& args, std::vector<AIRealPoint>& points, std::string& error) {
  // Clears what the caller passed, so the points come from this command alone. "10 20 30 40" gives
  // (10,20) and (30,40).
  points.clear();
  // A last number without a partner would be left out without an error; the rows built by PointRow
  // ask for an even count, so none is left over.
  for (size_t i = 0; i + 1 < args.size(); i += 2) {
    AIRealPoint p{0, 0};
    if (!ParseScriptReal(args[i], p.h) || !ParseScriptReal(args[i + 1], p.v)) {
      // Both words are quoted, as either may be the one that is not a number.
      error = "'" + args[i] + " " + args[i + 1] + "' is not a point";
      return false;
    }
    points.push_back(p);
  }
  return true;
}

// The mouse works in a document's window: these rows need an open document.
ScriptCommandRow PointRow(const char* name, size_t count, const char* usage,
                          bool (*run)(Host&, const std::vector<AIRealPoint>&, std::string*), const char* form,
                          const char* effect) {
  // Turns a function that takes points into one that takes words, the shape a row needs. The &&
  // keeps run from being called with points that were not all read. run is a plain function
  // pointer and is captured by value, so the row stays usable after PointRow returns.
  auto points = [run](Host& host, const Args& args, std::ostream&, std::string& error) {
    std::vector<AIRealPoint> p;
    return ParsePoints(args, p, error) && run(host, p, &error);
  };
  // Each point takes two words, and fewest and most are equal: drag has 2 points and so takes
  // exactly 4 arguments.
  return {name, 2 * count, 2 * count, usage, true, points, form, effect};
}

ScriptCommandRow ToolRow(const char* name, const char* usage, bool (ToolPanel::*choose)(const std::string&, std::string*),
                         const char* effect) {
  // choose is a pointer to a member of ToolPanel, applied to the panel of the host that runs the
  // command; tool and tool-options differ in this pointer and their texts. The row asks for one
  // argument, so args[0] exists.
  auto run = [choose](Host& host, const Args& args, std::ostream&, std::string& error) {
    return (host.Tools().*choose)(args[0], &error);
  };
  // The false means that a tool can be chosen with no document open, unlike the mouse commands.
  return {name, 1, 1, usage, false, run, "NAME", effect};
}

bool PickMenu(Host& host, const Args& args, std::ostream&, std::string& error) {
  // Without a second argument the group is passed as an empty string. Pick's own error text goes
  // back to the script.
  return host.Menus().Pick(args[0], args.size() == 2 ? args[1] : "", &error);
}

}  // namespace

// The mouse functions below capture nothing, which is what lets them convert to the function
// pointer PointRow takes.
std::vector<ScriptCommandRow> MenuAndToolCommandRows() {
  return {
      {"menu", 1, 2, "menu takes the item's text and, when texts repeat, its group", false, PickMenu, "TEXT [GROUP]",
       "the user picks the menu item whose text, as shown, is TEXT: \"AI Update\" to every item that wants it, then "
       "\"AI Go\"; GROUP names the item's group when texts repeat; a disabled item or one that opens a sub-menu "
       "cannot be picked"},
      ToolRow("tool", "tool takes one tool name", &ToolPanel::Choose,
              "the user clicks the tool (internal name or title) in the tool panel: \"AI Deselect\" to the tool that "
              "was current, \"AI Select\" to this one, or \"AI Reselect\" when it is current already"),
      ToolRow("tool-options", "tool-options takes one tool name", &ToolPanel::ChooseOptions,
              "the user double-clicks the tool: it becomes current, then \"AI Edit Options\""),
      PointRow("track", 1, "track takes X Y",
               [](Host& host, const std::vector<AIRealPoint>& p, std::string* error) {
                 // p[0] exists because the count of 1 makes the row ask for two numbers.
                 return host.Tools().MoveCursor(p[0], error);
               },
               "X Y",
               "the cursor moves to that document point (y up): \"AI Track Cursor\" to the current tool when it "
               "tracks the cursor"),
      PointRow("click", 1, "click takes X Y",
               [](Host& host, const std::vector<AIRealPoint>& p, std::string* error) {
                 return host.Tools().Click(p[0], error);
               },
               "X Y",
               "a press and release of the current tool there: \"AI Mouse Down\", \"AI Mouse Up\" (a register-mark "
               "tool places a mark centred there on the \"Regmark\" layer)"),
      PointRow("drag", 2, "drag takes X1 Y1 X2 Y2",
               [](Host& host, const std::vector<AIRealPoint>& p, std::string* error) {
                 // The count of 2 guarantees both points; the first is the press and the second
                 // the release.
                 return host.Tools().Drag(p[0], p[1], error);
               },
               "X1 Y1 X2 Y2",
               "a press at the first point, a move to the second and a release there: \"AI Mouse Down\", \"AI Mouse "
               "Drag\", \"AI Mouse Up\""),
  };
}

}  // namespace kerbix_host
