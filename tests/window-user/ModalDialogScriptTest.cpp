// Job scripts that answer the plug-in's modal dialogs: a menu item opens a toolkit dialog, the
// script's next lines run inside it, and the menu command returns once the dialog has ended.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <chrono>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <unistd.h>

#include "PrintingScript.h"
#include "Qel_AIMenu.h"
#include "ToolkitFixture.h"
#include "kerbix/HostConfiguration.h"
#include "kerbix/WindowUser.h"

namespace {

using qVOADM::VOADM_Item;
using toolkit_test::Button;
using toolkit_test::TextEdit;

// A dialog as the product's are: a named field, OK and Cancel, two buttons of one name and one
// that opens another dialog. What the field holds reaches the owner when OK ends it.
class NameDialog : public qVOADM::VOADM_ModalDialog {
 public:
  void BuildItems() override {
    auto* label = new QLabel("Name:", this);
    label->setGeometry(10, 12, 50, 20);
    edit = new TextEdit(this);
    edit->setGeometry(70, 10, 160, 24);
    auto* export1 = new Button(this, "Export");
    export1->setGeometry(10, 45, 70, 26);
    auto* export2 = new Button(this, "Export");
    export2->setGeometry(90, 45, 70, 26);
    more = new Button(this, "More...");
    more->setGeometry(170, 45, 70, 26);
    ok = new Button(this, "OK");
    ok->setGeometry(150, 85, 70, 26);
    cancel = new Button(this, "Cancel");
    cancel->setGeometry(230, 85, 70, 26);
    SetCancelItem(cancel);
    // Return in the field ends nothing: the script presses the buttons.
    for (Button* b : {export1, export2, more, ok, cancel}) b->setAutoDefault(false);
    Size(320, 120);
  }
  void SaveSettings() override { saved = edit->text().toStdString(); }
  void OnItemChanged(VOADM_Item* item) override {
    if (item == ok) {
      depthAtOK = kerbix_host::Host::Current()->MessageDepth();
      EndModal(1);
    } else if (item == cancel) {
      EndModal(2, true);
    } else if (item == more && onMore) {
      onMore();
    }
  }
  TextEdit* edit = nullptr;
  Button *ok = nullptr, *cancel = nullptr, *more = nullptr;
  std::function<void()> onMore;
  std::string saved;
  int depthAtOK = -1;
};

// Keeps its dialog's loop busy for as long as the dialog is shown, so that the loop never rests.
class Busy : public QObject {
 public:
  explicit Busy(QWidget* dialog) : dialog_(dialog) {}
  void Start() { QCoreApplication::postEvent(this, new QEvent(QEvent::User)); }
  bool event(QEvent* e) override {
    if (e->type() != QEvent::User) return QObject::event(e);
    if (dialog_->isVisible()) Start();
    return true;
  }

 private:
  QWidget* dialog_;
};

struct DialogMenu : Qel_AIMenu {
  DialogMenu(Qel_AIPlugin* plugin, const char* text, std::function<void()> onGo)
      : Qel_AIMenu(plugin, kToolPalettesMenuGroup, text, 0), onGo(std::move(onGo)) {}
  AIErr GoMenuItem(AIMenuMessage*) override {
    onGo();
    return 0;
  }
  std::function<void()> onGo;
};

class ScriptedDialogs : public toolkit_test::Toolkit {
 protected:
  void SetUp() override {
    Toolkit::SetUp();
    if (HasFatalFailure()) return;
    // The menu item opens the dialog and keeps what its owner saw.
    AddMenu("Test Options...", [this] {
      NameDialog dialog;
      dialog.onMore = [this] {
        NameDialog inner;
        innerResult = inner.Modal("Inner Options", false);
        innerSaved = inner.saved;
      };
      result = dialog.Modal("Test Options", false);
      saved = dialog.saved;
      depthAtOK = dialog.depthAtOK;
      logAfterDialog = host.CallLog().size();
    });
  }
  void AddMenu(const char* text, std::function<void()> onGo) {
    gPluginObject->AddToHandler(*new DialogMenu(gPluginObject, text, std::move(onGo)));
  }
  std::string Run(const std::string& script, std::string* printed = nullptr) {
    return window_user_test::RunPrinting(host, script, printed);
  }

  int result = 0, innerResult = 0, depthAtOK = -1;
  std::string saved, innerSaved;
  size_t logAfterDialog = 0;
};

std::string Violation(const kerbix_host::Host& host) {
  return host.Violations() ? host.ViolationTexts().front() : "";
}

TEST_F(ScriptedDialogs, TheLinesAfterTheMenuAnswerTheDialogItOpens) {
  std::string printed;
  ASSERT_EQ(Run("menu \"Test Options...\"\n"
                "report\n"
                "ui-type front Name: \"Zoë 𝄞\"\n"
                "ui-press \"Test Options\" OK\n"
                "tick\n",
                &printed),
            "");
  EXPECT_EQ(result, 1);
  EXPECT_EQ(saved, "Zoë 𝄞");
  EXPECT_EQ(depthAtOK, 1);  // pressed while the menu's message still ran
  // The tick came after the menu command returned.
  ASSERT_GT(logAfterDialog, 0u);
  std::vector<std::string> log(host.CallLog().begin() + static_cast<long>(logAfterDialog), host.CallLog().end());
  EXPECT_NE(std::find(log.begin(), log.end(), "tick"), log.end());
  // The report inside the dialog lists it with its items.
  nlohmann::json report = nlohmann::json::parse(printed);
  ASSERT_EQ(report["windows"].size(), 1u) << report["windows"].dump();
  const nlohmann::json& window = report["windows"][0];
  EXPECT_EQ(window["title"], "Test Options");
  EXPECT_EQ(window["kind"], "modal-dialog");
  std::set<std::pair<std::string, std::string>> items;
  for (const auto& item : window["items"])
    items.insert(std::make_pair(item["kind"].get<std::string>(), item["name"].get<std::string>()));
  for (const auto& expected : std::set<std::pair<std::string, std::string>>{{"edit", "Name:#2"},
                                                                            {"label", "Name:#1"},
                                                                            {"button", "Export#1"},
                                                                            {"button", "Export#2"},
                                                                            {"button", "OK"},
                                                                            {"button", "Cancel"}})
    EXPECT_EQ(items.count(expected), 1u) << expected.second;
  EXPECT_EQ(Violation(host), "");
}

TEST_F(ScriptedDialogs, ADialogOpenAtTheScriptsEndFailsItAndIsClosedAsEscapeWould) {
  EXPECT_EQ(Run("menu \"Test Options...\"\n"
                "ui-type front Name: abc\n"),
            "a modal dialog is still open: Test Options");
  EXPECT_EQ(result, 2);  // the cancel item ended it, as Escape does
  EXPECT_EQ(saved, "");
  EXPECT_EQ(Violation(host), "");
}

TEST_F(ScriptedDialogs, ALineThatFailsInsideTheDialogStopsTheScriptAndClosesIt) {
  struct Case {
    const char* lines;
    const char* message;
  } cases[] = {
      {"ui-press front Export\n",
       "line 2: ui-press: 'Export' names 2 items of window 'Test Options': Export#1 (button at 44,57) Export#2 (button at "
       "124,57)"},
      {"ui-press \"Other Options\" OK\n", "line 2: ui-press: no window titled 'Other Options' is shown (shown: 'Test Options')"},
      {"ui-press front Delete\n", "line 2: ui-press: window 'Test Options' has no item 'Delete'"},
      {"ui-type front OK x\n", "line 2: ui-type: the item 'OK' of window 'Test Options' is a button"},
  };
  for (const Case& c : cases) {
    result = 0;
    std::string error = Run(std::string("menu \"Test Options...\"\n") + c.lines + "ui-press front OK\n");
    EXPECT_EQ(error.rfind(c.message, 0), 0u) << error;
    EXPECT_EQ(result, 2) << c.lines;
  }
  EXPECT_EQ(Violation(host), "");
}

// The product makes its palettes, and with them Qt, once the application has started: a plug-in
// that has only had its start-up message has shown no window.
TEST(ScriptedUser, BeforeThePluginShowsAWindowThereIsNoneToActOn) {
  kerbix_host::Host host;
  std::string error;
  ASSERT_TRUE(host.Load(std::string(KERBIX_BUILD_DIR) + "/KerbixAI30.plugin", &error)) << error;
  ASSERT_EQ(host.SendStartupMessage(), 0);
  ASSERT_EQ(QCoreApplication::instance(), nullptr);
  EXPECT_EQ(window_user_test::RunPrinting(host, "ui-press \"Test Options\" OK\n"),
            "line 1: ui-press: the plug-in has no Qt application: it has shown no window yet");
  host.Shutdown();
}

TEST_F(ScriptedDialogs, ANestedDialogIsAnsweredBeforeTheOneThatOpenedIt) {
  ASSERT_EQ(Run("menu \"Test Options...\"\n"
                "ui-press front More...\n"
                "ui-type \"Inner Options\" Name: inner\n"
                "ui-press front OK\n"
                "ui-type front Name: outer\n"
                "ui-press front OK\n"),
            "");
  EXPECT_EQ(innerResult, 1);
  EXPECT_EQ(innerSaved, "inner");
  EXPECT_EQ(result, 1);
  EXPECT_EQ(saved, "outer");
}

TEST_F(ScriptedDialogs, ADialogThatNeverLetsTheScriptGoOnIsGivenUpOn) {
  int busyResult = 0;
  AddMenu("Busy...", [&] {
    NameDialog dialog;
    Busy busy(&dialog);
    busy.Start();
    busyResult = dialog.Modal("Busy", false);
  });
  // The host's configuration gives the wait; the dialog server reads it there.
  host.Configure().SetModalWait(std::chrono::milliseconds(300));
  auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(Run("menu Busy...\nui-press front OK\n"),
            "gave up: the modal dialog 'Busy' waited 0.3 s without the script going on");
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
  EXPECT_EQ(busyResult, 2);
}

TEST_F(ScriptedDialogs, AScreenshotIsTheWindowAsDrawn) {
  std::string file = std::string(KERBIX_BUILD_DIR) + "/window-user-screenshot-" +
                     std::to_string(::getpid()) + ".png";
  std::filesystem::remove(file);
  std::string printed;
  ASSERT_EQ(Run("menu \"Test Options...\"\n"
                "ui-type front Name: Shot\n"
                "screenshot \"Test Options\" \"" + file + "\"\n"
                "ui-press front OK\n"
                "report\n",
                &printed),
            "");
  QImage picture(QString::fromStdString(file));
  ASSERT_FALSE(picture.isNull());
  EXPECT_EQ(picture.width(), 320);
  EXPECT_EQ(picture.height(), 120);
  std::set<QRgb> colours;
  for (int y = 0; y < picture.height(); y += 2)
    for (int x = 0; x < picture.width(); x += 2) colours.insert(picture.pixel(x, y));
  EXPECT_GT(colours.size(), 2u);  // the background, the frames and the text
  nlohmann::json report = nlohmann::json::parse(printed);
  EXPECT_NE(std::find(report["files"].begin(), report["files"].end(), file), report["files"].end());
  std::filesystem::remove(file);
}

}  // namespace
