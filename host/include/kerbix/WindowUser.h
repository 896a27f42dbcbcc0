// The scripted user at the plug-in's own windows: job-script commands that find its palettes and
// dialogs by title and their items by what a person reads, and act on them with real input
// events; modal dialogs opened by a command are answered by the script's next lines.
#pragma once
#include <chrono>
#include <string>

namespace kerbix_host {

class Host;

// The report's "windows", and the modal dialogs a script's commands open answered by its next
// lines; later calls do nothing. The commands are the host's rows (WindowUserCommandRows).
void RegisterWindowUserCommands();

// How long a modal dialog opened by the script may stay open while the script makes no progress
// before the run gives up (30 s unless set).
void SetModalDialogPatience(std::chrono::milliseconds limit);
std::chrono::milliseconds ModalDialogPatience();

}  // namespace kerbix_host
