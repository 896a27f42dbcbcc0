// `fail-action`: a test asks a later play of a host action to fail.
#include "kerbix/ActionLog.h"
#include "kerbix/CommandRows.h"
#include "kerbix/JobScript.h"

namespace kerbix_host {
namespace {

// A play fails at most once per count given here. A bad name or count returns false with the error
// text left empty, and nothing is injected.
bool FailAction(Host& host, const std::vector<std::string>& args, std::ostream&, std::string&) {
  long nth = 1;
  // Zero doubles as the mark of a bad count: "x", "0" and "100001" end up there, while a missing
  // second argument keeps 1.
  if (args.size() == 2 && (!ParseScriptInteger(args[1], nth) || nth < 1 || nth > 100000)) nth = 0;
  if (args[0].empty() || nth == 0) return false;
  // The cast loses nothing, since nth is at most 100000 here.
  InjectActionFailure(host, args[0], static_cast<int>(nth));
  return true;
}

}  // namespace

std::vector<ScriptCommandRow> ActionLogCommandRows() {
  return {{"fail-action", 1, 2, "fail-action takes an action name and an optional count of plays from now (1 to 100000)",
           false, FailAction, "NAME [N]",
           "the Nth play from now (1 by default) of the host action NAME (`adobe_saveDocumentAs`, "
           "`adobe_saveDocument`, `adobe_closeDocument`, `adobe_openDocument`, `adobe_exportDocument`), of the "
           "document suite's PDF write (`WriteDocumentWithOptions`) or of the path suite's segment write "
           "(`SetPathSegments`) fails with kAIActionFailedErr and changes nothing"}};
}

}  // namespace kerbix_host
