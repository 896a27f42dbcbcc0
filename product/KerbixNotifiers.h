// The product's notifiers: document saved and changed, the selection's art properties, and the
// host interface's brightness.
#pragma once
#include "AIDocument.h"
#include "AIUserInterfaceTheme.h"
#include "Qel_AINotifier.h"

// Marks the plug-in object as just saved, so that the next change notification takes back the
// modification that writing the document's properties makes.
class DocumentSavedNotifier : public Qel_AINotifier {
 public:
  explicit DocumentSavedNotifier(Qel_AIPlugin* plugin);
  AIErr HandleNotification(AINotifierMessage* message) override;
};

class DocumentChangedNotifier : public Qel_AINotifier {
 public:
  explicit DocumentChangedNotifier(Qel_AIPlugin* plugin);
  AIErr HandleNotification(AINotifierMessage* message) override;
};

class SelectedLineTypesUpdateNotifier : public Qel_AINotifier {
 public:
  explicit SelectedLineTypesUpdateNotifier(Qel_AIPlugin* plugin);
  AIErr HandleNotification(AINotifierMessage* message) override;
};

// The toolkit restyles its widgets in the host's new interface colours.
class UIColorSchemeNotifier : public Qel_AINotifier {
 public:
  static constexpr const char* kName = "UI Color Scheme Notifier";
  explicit UIColorSchemeNotifier(Qel_AIPlugin* plugin);
  AIErr HandleNotification(AINotifierMessage* message) override;
};
