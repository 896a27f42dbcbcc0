// The plug-in object started in the stand-in host of the test's process, with small item kinds
// and dialogs for the toolkit to run.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include "AIDataFilter.h"
#include "AIDocument.h"
#include "AIFilePath.h"
#include "AIUnicodeString.h"
#include "AIUser.h"
#include "AIFolders.h"
#include "AIPreference.h"
#include "Qel_AINotifier.h"
#include "Qel_AIPlugin.h"
#include "VOADMQtManager.h"
#include "VOADM_Dialog.h"
#include "VOADM_Item.h"
#include "SPPlugins.h"
#include "VOADM_ModalDialog.h"
#include "kerbix/Host.h"
#include "kerbix/NotifierRegistry.h"
#include "kerbix/ScriptedUser.h"

extern "C" SPErr PluginMain(const char* caller, const char* selector, void* message);

namespace toolkit_test {

using qVOADM::VOADM_Item;
using qVOADM::VOADM_ItemParent;
using qVOADM::VOADM_QMetaObjectProxy;

// Item kinds as the toolkit's own are made: the widget's user signal tied to the dialog's slot.
struct Button : VOADM_QMetaObjectProxy<VOADM_Item, QPushButton> {
  Button(VOADM_ItemParent* parent, const char* text) : VOADM_QMetaObjectProxy(parent, qVOADM::kADMTextPushButtonItem) {
    setText(text);
    ConnectToSlot("2clicked()", "1OnButtonClicked()");
  }
};

struct CheckBox : VOADM_QMetaObjectProxy<VOADM_Item, QCheckBox> {
  explicit CheckBox(VOADM_ItemParent* parent) : VOADM_QMetaObjectProxy(parent, qVOADM::kADMCheckBoxItem) {
    ConnectToSlot("2clicked()", "1OnCheckBoxClicked()");
  }
};

struct TextEdit : VOADM_QMetaObjectProxy<VOADM_Item, QLineEdit> {
  explicit TextEdit(VOADM_ItemParent* parent) : VOADM_QMetaObjectProxy(parent, qVOADM::kADMTextEditItem) {
    ConnectToSlot("2editingFinished()", "1OnTextEditChanged()");
  }
};

// Runs a function inside a host message, as a menu item runs its dialog.
struct MessageProbe : Qel_AINotifier {
  MessageProbe(Qel_AIPlugin* plugin, std::function<void()> body)
      : Qel_AINotifier(plugin, "Toolkit Probe", "Toolkit Test Notifier"), body(std::move(body)) {}
  AIErr HandleNotification(AINotifierMessage*) override {
    body();
    return 0;
  }
  std::function<void()> body;
};

// A dialog kind that is not modal: its calls arrive from the host's run loop and go through the
// base's dispatch. It holds a dialog count for its widget's life, taken before the widget is made,
// as every kind does.
class WindowDialog : public QWidget, public qVOADM::VOADM_Dialog {
  Q_OBJECT

 public:
  WindowDialog() : QWidget(GetParent()) { VOADMQtManager::QtManager::MakeZUZStyleAware(this, true); }
  static QWidget* GetParent() {
    VOADMQtManager::QtManager::IncreaseDialogCount();
    return nullptr;
  }
  ~WindowDialog() override { VOADMQtManager::QtManager::DecreaseDialogCountLater(this); }
  QWidget* GetWidget() override { return this; }
  QObject* GetQObject() override { return this; }
  void SetText(const char*, bool) override {}
  void GetText(char* buffer, size_t size) override { qVOADM::voadm_strncpy(buffer, "", size); }
  void Size(int32_t w, int32_t h) override { resize(w, h); }
  const qVOADM::VOADM_Dimensions& GetDimensions() override { return qVOADM::VOADM_ModalDialog::GetModalDimensions(); }
  void GetBoundsRect(qVOADM::IADMRect& rect) override { rect = {x(), y(), x() + width(), y() + height()}; }
  bool IsResizable() override { return true; }
  void Notify(qVOADM::IADMNotifier&) override {}
  bool Track(qVOADM::IADMTracker&) override { return true; }
  VOADM_Item* GetSendingItem() override {
    if (auto* item = dynamic_cast<VOADM_Item*>(sender())) return item;
    return GetFallbackSendingItem();
  }

 public slots:
  VOADM_DIALOG_SLOTS
};

// The suites behind the framework's services to the toolkit (document scale, ruler units, the
// bundle's pictures) and the user suite its alerts and colour picker use, held for the plug-in's
// life as a product holds its suites.
inline AIErr HoldServiceSuites() {
  for (const char* suite : {kAIDocumentSuite, kAIFoldersSuite, kSPPluginsSuite, kAIDataFilterSuite,
                            kAIFilePathSuite, kAIUnicodeStringSuite, kAIPreferenceSuite, kAIUserSuite})
    gPluginObject->RegisterSuiteForAcquire(suite);
  return gPluginObject->AcquireSuites();
}

// Runs the event loop until the condition holds. The minute is there only to end a wait for what
// never comes: a loaded machine makes a wait longer, never a failure.
inline bool WaitFor(const std::function<bool()>& condition) { return QTest::qWaitFor(condition, 60000); }

// The scripted user's next answer: its kind and, for "color", the colour as fractions of 1.
inline kerbix_host::Answer Reply(const std::string& kind, double r = 0, double g = 0, double b = 0) {
  kerbix_host::Answer answer;
  answer.kind = kind;
  answer.r = r;
  answer.g = g;
  answer.b = b;
  return answer;
}

class Toolkit : public ::testing::Test {
 protected:
  void SetUp() override {
    host.Attach(PluginMain, std::string(KERBIX_BUILD_DIR) + "/KerbixAI30.plugin");
    ASSERT_EQ(host.Startup(), 0);
    ASSERT_NE(gPluginObject, nullptr);
    ASSERT_EQ(HoldServiceSuites(), 0);
  }
  void TearDown() override { host.Shutdown(); }
  void InHostMessage(std::function<void()> body) {
    if (!probe_) {
      probe_ = new MessageProbe(gPluginObject, nullptr);  // the notifier handler owns it
      gPluginObject->AddToHandler(*probe_);
    }
    probe_->body = std::move(body);
    host.Notifications().Notify("Toolkit Test Notifier");
  }
  kerbix_host::Host host;

 private:
  MessageProbe* probe_ = nullptr;
};

// Runs the action once the event loop next turns: a click or key a modal window waits for.
inline void Later(std::function<void()> action) { QTimer::singleShot(0, std::move(action)); }

}  // namespace toolkit_test
