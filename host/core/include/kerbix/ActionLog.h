// What the host's actions did, in the order they were played (the report's "actions"), and the
// failures a test asks the host to give at a later action.
#pragma once
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "SPTypes.h"

namespace kerbix_host {

class Host;

// One played action: its name, dialog mode, parameters by key ("name", "sall", ...), result code
// and, for a failure, what failed.
struct ActionLogEntry {
  std::string action;
  int32_t dialogMode = 0;
  nlohmann::ordered_json parameters = nlohmann::ordered_json::object();
  SPErr result = 0;
  std::string problem;
};

// A part of the host, so that each host has its log and starts with none.
class ActionLog {
 public:
  void Add(ActionLogEntry entry) { log_.push_back(std::move(entry)); }
  // The entry added last; null before the first.
  const ActionLogEntry* Last() const { return log_.empty() ? nullptr : &log_.back(); }
  // The log as the report shows it.
  nlohmann::ordered_json Json() const;
  // The report's "actions".
  void Report(nlohmann::ordered_json& report) const { report["actions"] = Json(); }
  void InjectFailure(const std::string& action, int nth) { failures_[action].push_back(nth); }
  bool TakeInjectedFailure(const std::string& action);

 private:
  std::vector<ActionLogEntry> log_;
  std::map<std::string, std::vector<int>> failures_;  // by action: plays from now that fail
};

// Logs the action in the host's call log and its action log.
void LogAction(Host& host, ActionLogEntry entry);
// The log as the report shows it.
nlohmann::ordered_json ActionLogReport(Host& host);

// The nth time from now (1: the next) that the action of that name is played, it fails and
// changes nothing; the document write is named by its suite function, "WriteDocumentWithOptions".
void InjectActionFailure(Host& host, const std::string& action, int nth);
// Called as the action starts: true when this play is one to fail.
bool TakeInjectedFailure(Host& host, const std::string& action);

}  // namespace kerbix_host
