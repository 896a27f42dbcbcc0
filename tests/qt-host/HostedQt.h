// A stand-in host in the test's process whose basic suite the toolkit uses, as the plug-in's
// messages would hand it over.
#pragma once
#include <gtest/gtest.h>

#include <QApplication>

#include "VOADMQtManager.h"
#include "VOADM_Dialog.h"
#include "VOADM_Types.h"
#include "kerbix/Host.h"
#include "kerbix/HostConfiguration.h"
#include "kerbix/PluginReference.h"

// Counts the colour-scheme events a widget receives.
struct SchemeWatcher : QWidget {
  using QWidget::QWidget;
  bool event(QEvent* e) override {
    if (e->type() == static_cast<QEvent::Type>(qVOADM::kVOADMUIColorSchemeChangedEvent)) ++events;
    return QWidget::event(e);
  }
  int events = 0;
};

class HostedQt : public ::testing::Test {
 protected:
  void SetUp() override {
    host.Configure().SetHostBundlesFolder(std::string(KERBIX_BUILD_DIR) + "/host-bundles");
    SPMessageData data = host.MessageData();
    VOADMQtManager::QtManager::SetSPBasicSuite(data.basic);
    qVOADM::VOADM_Dialog::RegisterPlugin(host.Plugin().Ref());
  }
  // One count held: the Qt application exists until Release.
  void Hold() { VOADMQtManager::QtManager::IncreaseDialogCount(); }
  void Release() { VOADMQtManager::QtManager::DecreaseDialogCount(); }

  kerbix_host::Host host;
};
