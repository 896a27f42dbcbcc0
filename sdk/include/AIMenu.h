// The menu message record. The suite's functions come with the menus.
#pragma once
#include "SPMessageData.h"

#define kCallerAIMenu "AI Menu"
#define kSelectorAIGoMenuItem "AI Go"
#define kSelectorAIUpdateMenuItem "AI Update"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct _AIMenuItem* AIMenuItemHandle;
typedef struct _AIMenuGroup* AIMenuGroup;

typedef struct AIMenuMessage {
  SPMessageData d;
  AIMenuItemHandle menuItem;  // the item the message is for
} AIMenuMessage;

#ifdef __cplusplus
}
#endif
