// "AS User Interaction Suite": whether the host and its plug-ins may ask the user.
#pragma once
#include "SPTypes.h"

#define kASUserInteractionSuite "AS User Interaction Suite"

typedef int32_t ASInteractionAllowed;
#define kASInteractWithNone -1  // never interact
#define kASInteractWithSelf 0
#define kASInteractWithLocal 1
#define kASInteractWithAll 2

#ifdef __cplusplus
extern "C" {
#endif

typedef struct ASUserInteractionSuite {
  AIErr (*GetInteractionAllowed)(ASInteractionAllowed* allowed);
  AIErr (*SetInteractionAllowed)(ASInteractionAllowed allowed);
} ASUserInteractionSuite;

#ifdef __cplusplus
}
#endif
