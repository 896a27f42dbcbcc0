// Modal dialogs opened by a job script's command: the script's next lines run inside the dialog's
// own loop, from an idle callback of the host's loop, until one of them ends the dialog; then the
// command that opened it returns. A dialog still open when the script ends, or one left waiting
// with no progress of the script for longer than its host's modal wait (HostSetup::modalWait), is
// closed as Escape would and fails the script.
#pragma once

namespace kerbix_host {
namespace windows {

// Watches every script run from now on; later calls do nothing.
void ServeModalDialogs();

}  // namespace windows
}  // namespace kerbix_host
