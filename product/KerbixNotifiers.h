// The product's notifiers: document saved and changed, the selection's art properties, and the
// host interface's brightness.
#pragma once
#include "AIDocument.h"
#include "AIUserInterfaceTheme.h"
#include "Qel_AINotifier.h"

// Marks the plug-in object as just saved, until the next change notification.
class DocumentSavedNotifier : public Qel_AINotifier {
 public:
  explicit DocumentSavedNotifier(Qel_AIPlugin* plugin);
  AIErr HandleNotification(AINotifierMessage* message) override;
};

// Keeps the document's cutting properties, the palettes and the tools in step with the current
// document. What the product writes here leaves the document's modified flag as it found it.
class DocumentChangedNotifier : public Qel_AINotifier {
 public:
  explicit DocumentChangedNotifier(Qel_AIPlugin* plugin);
  AIErr HandleNotification(AINotifierMessage* message) override;

 private:
  // The document in front at the previous notification; null for none.
  AIDocumentHandle fLastDocument = nullptr;
};

// The line types palette, while shown, follows the selection's line types.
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
