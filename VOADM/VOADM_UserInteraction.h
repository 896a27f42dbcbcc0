// Whether the user may be asked: when the host runs without interaction (scripts without dialogs),
// alerts stay silent and dialogs are not shown.
#pragma once

namespace qVOADM {

// True when dialogs may be shown. Without the host's interaction suite nobody can be known to be
// there, so the answer is false: a run without a user must never wait on a dialog.
bool VOADM_InteractWithUser();
// Allows all interaction (true) or none (false); returns the answer before the change. Without the
// host's interaction suite nothing changes.
bool VOADM_SetInteractWithUser(bool interact);

}  // namespace qVOADM
