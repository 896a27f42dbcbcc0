/*
 * Counts nested requests to stop key forwarding and switches Qt's plug-in attribute on the first
 * and last of them.
 */
#include "PluginKeyForwardBlocker.h"

#include <QCoreApplication>

namespace VOADMQtManager {

// The attribute must be read before the first block changes it, as Unblock restores this value.
PluginKeyForwardBlocker::PluginKeyForwardBlocker()
    : fPluginApplication(QCoreApplication::testAttribute(Qt::AA_PluginApplication)) {}

PluginKeyForwardBlocker& PluginKeyForwardBlocker::Instance() {
  static PluginKeyForwardBlocker* blocker = new PluginKeyForwardBlocker();  // lives for the process
  return *blocker;
}

void PluginKeyForwardBlocker::Block() {
  if (fCount++ == 0) QCoreApplication::setAttribute(Qt::AA_PluginApplication, false);
}

void PluginKeyForwardBlocker::Unblock() {
  // An unblock without a block is ignored; a negative count would make the next Block miss its
  // switch at zero.
  if (fCount <= 0) return;
  if (--fCount == 0) QCoreApplication::setAttribute(Qt::AA_PluginApplication, fPluginApplication);
}

void BlockPluginKeyForwarding(bool on) {
  if (on) PluginKeyForwardBlocker::Instance().Block();
  else PluginKeyForwardBlocker::Instance().Unblock();
}

}  // namespace VOADMQtManager
