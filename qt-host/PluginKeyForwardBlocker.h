// Qt, running as a plug-in application, hands the keys it does not use back to the host. While a
// text field has the focus the blocker stops that, so that Qt keeps every key.
#pragma once
#include <QObject>

namespace VOADMQtManager {

class PluginKeyForwardBlocker : public QObject {
  Q_OBJECT

 public:
  // Made on first use, remembering whether Qt runs as a plug-in application at that moment.
  static PluginKeyForwardBlocker& Instance();
  // The first block switches key forwarding off; the last unblock restores it.
  void Block();
  void Unblock();
  int BlockCount() const { return fCount; }

 private:
  PluginKeyForwardBlocker();
  bool fPluginApplication;
  int fCount = 0;
};

// Block (true) or unblock (false); text and numeric edits call it as they gain and lose the focus.
void BlockPluginKeyForwarding(bool on);

}  // namespace VOADMQtManager
