// Modal dialogs opened by a job script's command: the script's next lines run inside the dialog's
// own loop, from an idle callback of the host's loop, until one of them ends the dialog; then the
// command that opened it returns. A dialog still open when the script ends, or one left waiting
// with no progress of the script for too long, is closed as Escape would and fails the script.
#pragma once
#include <chrono>

namespace kerbix_host {
namespace windows {

// Watches every script run from now on; later calls do nothing.
void ServeModalDialogs();
void SetPatience(std::chrono::milliseconds limit);
std::chrono::milliseconds Patience();

}  // namespace windows
}  // namespace kerbix_host
