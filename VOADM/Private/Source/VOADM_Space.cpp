/*
 * Fires the user-changed notifier on a button press; Track always returns false.
 */
#include "VOADM_Space.h"

namespace qVOADM {

bool VOADM_Space::Track(IADMTracker& tracker) {
  if (tracker.TestAction(kADMButtonDownAction)) FireNotifier(kADMUserChangedNotifier);
  return false;
}

}  // namespace qVOADM
