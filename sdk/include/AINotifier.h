// "AI Notifier Suite": notifications the host sends to a plug-in.
#pragma once
#include "SPMessageData.h"

#define kAINotifierSuite "AI Notifier Suite"
#define kCallerAINotify "AI Notifier"
#define kSelectorAINotify "AI Notify"

// Notification types used by the framework.
#define kAIApplicationStartedNotifier "AI Application Started Notifier"
#define kAIApplicationShutdownNotifier "AI Application Shutdown Notifier"
#define kAISaveUserDataNotifier "AI Save User Data Notifier"
#define kAIOwlAppInitDispatchedNotifier "AI OwlApp Init Dispatched Notifier"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct _AINotifier* AINotifierHandle;

typedef struct AINotifierMessage {
  SPMessageData d;
  AINotifierHandle notifier;  // the notifier the message is for
  const char* type;           // the notification's type
  void* notifyData;           // what the type carries, if anything
} AINotifierMessage;

typedef struct AINotifierSuite {
  // Adds an active notifier of that type for the plug-in.
  // Host: name, type and notifier required, self checked (the plug-in's reference); the host owns it.
  AIErr (*AddNotifier)(SPPluginRef self, const char* name, const char* type, AINotifierHandle* notifier);
  // The name given when it was added.
  // Host: notifier checked, name required; the text is the host's for the notifier's life.
  AIErr (*GetNotifierName)(AINotifierHandle notifier, const char** name);
  // Whether messages are sent to it.
  // Host: notifier checked, active required.
  AIErr (*GetNotifierActive)(AINotifierHandle notifier, AIBoolean* active);
  // Switches it on or off.
  // Host: notifier checked.
  AIErr (*SetNotifierActive)(AINotifierHandle notifier, AIBoolean active);
  // The plug-in that added it.
  // Host: notifier checked, plugin required.
  AIErr (*GetNotifierPlugin)(AINotifierHandle notifier, SPPluginRef* plugin);
  // Every notifier of every plug-in.
  // Host: count required.
  AIErr (*CountNotifiers)(int32_t* count);
  // Host: notifier required; n outside 0..count-1 answers kSPBadParameterError (no violation).
  AIErr (*GetNthNotifier)(int32_t n, AINotifierHandle* notifier);
} AINotifierSuite;

#ifdef __cplusplus
}
#endif
