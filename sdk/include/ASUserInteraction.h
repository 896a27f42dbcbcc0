// "AS User Interaction Suite": whether the host lets plug-ins ask the user anything now.
#pragma once
#include "SPTypes.h"

#define kASUserInteractionSuite "AS User Interaction Suite"

#ifdef __cplusplus
extern "C" {
#endif

typedef int32_t ASInteractionAllowed;
#define kASInteractWithNone ((ASInteractionAllowed)-1)
#define kASInteractWithSelf ((ASInteractionAllowed)0)
#define kASInteractWithLocal ((ASInteractionAllowed)1)
#define kASInteractWithAll ((ASInteractionAllowed)2)

typedef struct ASUserInteractionSuite {
  // The level of interaction the host allows now.
  // Host: types only.
  ASInteractionAllowed (*GetInteractionAllowed)(void);
  // Sets the level; it holds until it is set again.
  // Host: a level outside kASInteractWithNone..All answers kSPBadParameterError (no violation).
  ASErr (*SetInteractionAllowed)(ASInteractionAllowed allowed);
  // Non-zero when dialogs may be shown now.
  // Host: types only.
  ASBoolean (*InteractWithUser)(void);
} ASUserInteractionSuite;

#ifdef __cplusplus
}
#endif
