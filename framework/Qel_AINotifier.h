// Host notifiers and the handler that owns them and hands them their messages.
#pragma once
#include <vector>

#include "AINotifier.h"

// Declares a notifier, which pairs a host handle with a plug-in pointer it does not own, and a
// handler that deletes the notifiers still in its array when it goes, so a notifier added to it
// must come from new.
class Qel_AIPlugin;

class Qel_AINotifier {
 public:
  Qel_AINotifier(Qel_AIPlugin* plugin, const char* name, const char* notifierType);
  explicit Qel_AINotifier(AINotifierHandle handle);
  virtual ~Qel_AINotifier();
  virtual AIErr HandleNotification(AINotifierMessage* message);

  AINotifierHandle GetAINotifierHandle() const { return fHandle; }

 protected:
  AINotifierHandle fHandle = nullptr;
  // Null for a notifier made from an existing handle.
  Qel_AIPlugin* fPlugin = nullptr;
};

class Qel_AINotifierHandler {
 public:
  Qel_AINotifierHandler();
  virtual ~Qel_AINotifierHandler();

  AIErr AddNotifier(Qel_AINotifier& notifier);
  AIErr RemoveNotifier(Qel_AINotifier& notifier);
  AIErr AIMessageHandler(const char* caller, const char* selector, void* message);

  size_t Count() const { return fNotifiers.size(); }

 private:
  std::vector<Qel_AINotifier*> fNotifiers;
};
