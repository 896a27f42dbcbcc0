// Whether the user may be asked: when the host runs without interaction (scripts without dialogs),
// alerts stay silent and dialogs are not shown.
#pragma once

namespace qVOADM {

// True when dialogs may be shown; true as well while the host's interaction suite is not to be had.
bool VOADM_InteractWithUser();
// Allows all interaction (true) or none (false); returns the answer before the change.
bool VOADM_SetInteractWithUser(bool interact);

}  // namespace qVOADM
