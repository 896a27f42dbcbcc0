// The scripted user at the plug-in's own windows: job-script commands that find its palettes and
// dialogs by title and their items by what a person reads, and act on them with real input
// events; modal dialogs opened by a command are answered by the script's next lines.
#pragma once
#include <nlohmann/json.hpp>
#include <string>

namespace kerbix_host {

class Host;

// The modal dialogs a script's commands open are answered by its next lines from now on; later
// calls do nothing (the server watches every script run of the process). Every script run does this.
void ServeModalDialogsToScripts();

// The report's "windows": the plug-in's windows and their items as the scripted user reads them.
void WindowsReport(nlohmann::ordered_json& report);

}  // namespace kerbix_host
