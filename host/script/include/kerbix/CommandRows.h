// The job-script commands each part contributes when the host is made, in the order the command
// table shows them.
#pragma once
#include <vector>

#include "kerbix/ScriptCommands.h"

namespace kerbix_host {

std::vector<ScriptCommandRow> DocumentCommandRows();
std::vector<ScriptCommandRow> MenuAndToolCommandRows();
std::vector<ScriptCommandRow> ScriptRunnerCommandRows();
std::vector<ScriptCommandRow> UserInterfaceCommandRows();
std::vector<ScriptCommandRow> WindowUserCommandRows();
std::vector<ScriptCommandRow> PanelCommandRows();
std::vector<ScriptCommandRow> ActionLogCommandRows();

}  // namespace kerbix_host
