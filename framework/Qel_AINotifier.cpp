/*
 * Connects host notifiers to C++ objects and passes each notifier message to the first object
 * whose handle matches. Constructing a notifier registers it with the host only; a separate
 * AddNotifier call puts it in the handler's array, and from then on the handler deletes it.
 * Deleting a notifier that has a plug-in leads back through RemoveHandler to RemoveNotifier, which
 * takes its pointer out of the array.
 */
#include "Qel_AINotifier.h"

#include <algorithm>
#include <cstring>

#include "FrameworkErrors.h"
#include "Qel_AIPlugin.h"
#include "SuitePointers.h"

Qel_AINotifier::Qel_AINotifier(Qel_AIPlugin* plugin, const char* name, const char* notifierType)
    : fPlugin(plugin) {
  if (!fPlugin) return;
  fPlugin->RegisterSuiteForAcquire(kAINotifierSuite);
  // The handle stays null when the suite is missing or the host refuses, and AIMessageHandler then
  // skips this notifier.
  if (sAINotifier && sAINotifier->AddNotifier(fPlugin->GetPluginSelf(), name, notifierType, &fHandle) != kSPNoError)
    fHandle = nullptr;
}

Qel_AINotifier::Qel_AINotifier(AINotifierHandle handle) : fHandle(handle) {}

Qel_AINotifier::~Qel_AINotifier() {
  if (fPlugin) fPlugin->RemoveHandler(this);
}

AIErr Qel_AINotifier::HandleNotification(AINotifierMessage*) { return 0; }

Qel_AINotifierHandler::Qel_AINotifierHandler() { fNotifiers.reserve(16); }

Qel_AINotifierHandler::~Qel_AINotifierHandler() {
  // Each notifier's destructor removes it from the array, so always take the first that is left.
  while (!fNotifiers.empty()) {
    Qel_AINotifier* first = fNotifiers.front();
    delete first;
    // A notifier without a plug-in does not unregister itself.
    fNotifiers.erase(std::remove(fNotifiers.begin(), fNotifiers.end(), first), fNotifiers.end());
  }
}

AIErr Qel_AINotifierHandler::AddNotifier(Qel_AINotifier& notifier) {
  fNotifiers.push_back(&notifier);
  return 0;
}

AIErr Qel_AINotifierHandler::RemoveNotifier(Qel_AINotifier& notifier) {
  // Every entry for this notifier goes, so one added twice leaves in a single call; the object
  // itself is not deleted.
  auto end = std::remove(fNotifiers.begin(), fNotifiers.end(), &notifier);
  if (end == fNotifiers.end()) return kQelNotifierNotRegisteredErr;
  fNotifiers.erase(end, fNotifiers.end());
  return 0;
}

AIErr Qel_AINotifierHandler::AIMessageHandler(const char* caller, const char*, void* message) {
  if (!caller || !message || std::strcmp(caller, kCallerAINotify) != 0) return 0;
  auto* msg = static_cast<AINotifierMessage*>(message);
  for (Qel_AINotifier* notifier : fNotifiers) {
    if (notifier->GetAINotifierHandle() && notifier->GetAINotifierHandle() == msg->notifier) {
      // The notifier may delete itself here, so the walk ends with it.
      notifier->HandleNotification(msg);
      break;
    }
  }
  return 0;
}
