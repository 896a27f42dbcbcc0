/*
 * Records each action's outcome in the Host's ActionLog, turns the records into JSON for reports,
 * and keeps failures ordered ahead for an action by name.
 */
#include "kerbix/ActionLog.h"

#include "kerbix/Host.h"

namespace kerbix_host {

void LogAction(Host& host, ActionLogEntry entry) {
  // The line is built first, because the next statement moves the entry away.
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

// Each number counts down the calls left for this action: with 1 and 3 ordered, the first call
// fails and leaves 2, the second passes and leaves 1, the third fails. Asking uses up a turn.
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

}  // namespace kerbix_host
