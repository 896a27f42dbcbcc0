// What the host's actions did, in the order they were played (the report's "actions"), and the
// failures a test asks the host to give at a later action.
#pragma once
#include <nlohmann/json.hpp>
#include <string>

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

void LogAction(Host& host, ActionLogEntry entry);
// The log as the report shows it.
nlohmann::ordered_json ActionLogReport(const Host& host);

// The nth time from now (1: the next) that the action of that name is played, it fails and
// changes nothing; the document write is named by its suite function, "WriteDocumentWithOptions".
void InjectActionFailure(Host& host, const std::string& action, int nth);
// Called as the action starts: true when this play is one to fail.
bool TakeInjectedFailure(Host& host, const std::string& action);

// The report's "actions" and the job-script command `fail-action NAME [N]`; later calls do nothing.
void RegisterActionLog();

}  // namespace kerbix_host
