#include "kerbix/ActionLog.h"

#include <cerrno>
#include <cstdlib>

#include "kerbix/Host.h"
#include "kerbix/ScriptCommands.h"

namespace kerbix_host {
namespace {

bool FailAction(Host& host, const std::vector<std::string>& args, std::ostream&, std::string&) {
  long nth = 1;
  if (args.size() == 2) {
    char* end = nullptr;
    errno = 0;
    nth = std::strtol(args[1].c_str(), &end, 10);
    if (args[1].empty() || *end || errno == ERANGE || nth < 1 || nth > 100000) nth = 0;
  }
  if (args[0].empty() || nth == 0) return false;
  InjectActionFailure(host, args[0], static_cast<int>(nth));
  return true;
}

}  // namespace

void LogAction(Host& host, ActionLogEntry entry) {
  host.Log("action " + entry.action + " -> " + std::to_string(entry.result));
  host.Actions().Add(std::move(entry));
}

nlohmann::ordered_json ActionLog::Json() const {
  nlohmann::ordered_json out = nlohmann::ordered_json::array();
  for (const ActionLogEntry& entry : log_) {
    nlohmann::ordered_json item = {{"action", entry.action},
                                   {"dialog", entry.dialogMode},
                                   {"parameters", entry.parameters},
                                   {"result", entry.result}};
    if (!entry.problem.empty()) item["problem"] = entry.problem;
    out.push_back(std::move(item));
  }
  return out;
}

nlohmann::ordered_json ActionLogReport(Host& host) { return host.Actions().Json(); }

void InjectActionFailure(Host& host, const std::string& action, int nth) { host.Actions().InjectFailure(action, nth); }

bool TakeInjectedFailure(Host& host, const std::string& action) { return host.Actions().TakeInjectedFailure(action); }

bool ActionLog::TakeInjectedFailure(const std::string& action) {
  auto it = failures_.find(action);
  if (it == failures_.end()) return false;
  bool fails = false;
  std::vector<int> left;
  for (int nth : it->second) {
    if (nth == 1) fails = true;
    else left.push_back(nth - 1);
  }
  it->second = std::move(left);
  return fails;
}

std::vector<ScriptCommandRow> ActionLogCommandRows() {
  return {{"fail-action", 1, 2, "fail-action takes an action name and an optional count of plays from now (1 to 100000)",
           false, FailAction, "NAME [N]",
           "the Nth play from now (1 by default) of the host action NAME (`adobe_saveDocumentAs`, "
           "`adobe_saveDocument`, `adobe_closeDocument`, `adobe_openDocument`, `adobe_exportDocument`), of the "
           "document suite's PDF write (`WriteDocumentWithOptions`) or of the path suite's segment write "
           "(`SetPathSegments`) fails with kAIActionFailedErr and changes nothing"}};
}

}  // namespace kerbix_host
