// The scripted user at the plug-in's own windows: job-script commands that find its palettes and
// dialogs by title and their items by what a person reads, and act on them with real input
// events; modal dialogs opened by a command are answered by the script's next lines.
#pragma once
#include <chrono>
#include <functional>
#include <string>

namespace kerbix_host {

class Host;

// Adds ui-press, ui-type, ui-choose, ui-key, ui-flyout, panel, screenshot and the report's
// "windows"; later calls do nothing.
void RegisterWindowUserCommands();

// How long a modal dialog opened by the script may stay open while the script makes no progress
// before the run gives up (30 s unless set).
void SetModalDialogPatience(std::chrono::milliseconds limit);
std::chrono::milliseconds ModalDialogPatience();

// What `panel TITLE show|hide` and `ui-flyout WINDOW ENTRY` do: the host's panels fill these.
// Until then both answer that there is no such panel.
using PanelCommand = std::function<bool(Host& host, const std::string& title, bool show, std::string& error)>;
using FlyoutCommand =
    std::function<bool(Host& host, const std::string& window, const std::string& entry, std::string& error)>;
void SetPanelCommand(PanelCommand command);
void SetFlyoutCommand(FlyoutCommand command);

}  // namespace kerbix_host
