// Modal dialogs: the hooks in their order, user changes against programmatic ones, the host's
// application context, Escape and the cancel item, layout passes, and hooks that throw.
#include <QApplication>
#include <QTest>
#include <QTimer>

#include <sstream>

#include "Qel_AIMenu.h"
#include "SystemLog.h"
#include "kerbix/AppState.h"
#include "kerbix/Clock.h"
#include "kerbix/JobScript.h"
#include "ToolkitFixture.h"

namespace toolkit_test {
namespace {

using VOADMQtManager::QtManager;

// Logs the toolkit's hooks by name and lets a test replace their effect through callbacks, so that
// order and number of calls can be compared as plain strings. A test sets the flags and callbacks,
// queues the user's actions with Later, and calls Modal, whose nested loop runs them. The log is
// copied out before the dialog dies. Other tests drive a non-modal window from the host's run
// loop, or open the dialog from a menu item, and compare context depth, message depth and the life
// of the Qt application.
class TestDialog : public qVOADM::VOADM_ModalDialog {
 public:
  explicit TestDialog(bool resizable = false) : VOADM_ModalDialog(resizable) {}

  void BuildItems() override {
    log.push_back("BuildItems");
    ok = new Button(this, "OK");
    cancel = new Button(this, "Cancel");
    check = new CheckBox(this);
    edit = new TextEdit(this);
    if (withCancelItem) SetCancelItem(cancel);
    // An auto-default button in a Qt dialog can be clicked by Return in a field. Turning this off
    // lets Return finish the edit without ending the dialog.
    ok->setAutoDefault(withDefaultButton);
    cancel->setAutoDefault(withDefaultButton);
  }
  // Settings fill the items the way a program does: no change of the user's.
  void LoadSettings() override {
    log.push_back("LoadSettings");
    check->setChecked(true);
    edit->setText("start");
    // Sent by hand to imitate the signal that finishing an edit gives. The toolkit has to ignore
    // it while settings load: no expected log has an Edit entry from here.
    emit edit->editingFinished();
  }
  void SaveSettings() override { log.push_back("SaveSettings"); }
  void OnBoundsChanged() override {
    // Logged before the callback, so a callback that counts this entry already sees the current
    // pass.
    log.push_back("OnBoundsChanged");
    if (onBounds) onBounds();
  }
  void OnItemChanged(VOADM_Item* item) override {
    log.push_back("OnItemChanged " + Name(item));
    // A callback replaces the default handling, so a test that sets one must end the dialog
    // itself, for OK too.
    if (onItemChanged) onItemChanged(item);
    else if (item == ok) EndModal(1);
  }
  void OnListOrComboChangedAsync(VOADM_Item* item) override {
    log.push_back("Async " + Name(item));
    if (onAsync) onAsync();
  }
  std::string Name(VOADM_Item* item) const {
    return item == ok ? "OK" : item == cancel ? "Cancel" : item == check ? "Check" : item == edit ? "Edit" : "?";
  }
  int Count(const std::string& entry) const { return static_cast<int>(std::count(log.begin(), log.end(), entry)); }

  std::vector<std::string> log;
  Button* ok = nullptr;
  Button* cancel = nullptr;
  CheckBox* check = nullptr;
  TextEdit* edit = nullptr;
  // Both flags are read in BuildItems, so set them before Modal or Init.
  bool withCancelItem = false;
  bool withDefaultButton = true;
  std::function<void()> onBounds, onAsync;
  std::function<void(VOADM_Item*)> onItemChanged;
};

// What the user does once the dialog runs: queued now, run from the dialog's nested loop.
bool LogHas(const std::string& part) {
  // Matches any part of a line, so a test quotes only the words it depends on.
  for (const std::string& line : platform::SystemLogLines())
    if (line.find(part) != std::string::npos) return true;
  return false;
}

TEST_F(Toolkit, HooksRunInOrderAndAClickEndsTheDialog) {
  std::vector<std::string> log;
  int result = 0;
  std::string title;
  InHostMessage([&] {
    TestDialog dialog;
    Later([&] {
      title = dialog.windowTitle().toStdString();
      QTest::mouseClick(dialog.ok, Qt::LeftButton);
    });
    result = dialog.Modal("Options", false);
    log = dialog.log;
  });
  EXPECT_EQ(result, 1);
  EXPECT_EQ(title, "Options");
  // SaveSettings comes last because the OK handler is logged before it calls EndModal.
  EXPECT_EQ(log, (std::vector<std::string>{"BuildItems", "LoadSettings", "OnBoundsChanged", "OnItemChanged OK",
                                           "SaveSettings"}));
  // The only dialog was destroyed inside the lambda, and the Qt application went with it.
  EXPECT_EQ(QCoreApplication::instance(), nullptr);
  EXPECT_EQ(host.Violations(), 0);
}

TEST_F(Toolkit, OnlyTheUsersChangesReachOnItemChanged) {
  std::vector<std::string> log;
  InHostMessage([&] {
    TestDialog dialog;
    dialog.withDefaultButton = false;  // Return finishes the edit and ends nothing
    Later([&] {
      // LoadSettings left the box checked, so this really changes its state, yet it must leave no
      // entry. The click that follows gives the single Check entry.
      dialog.check->setChecked(false);  // a program's set: no change of the user's
      QTest::mouseClick(dialog.check, Qt::LeftButton);
      dialog.edit->setFocus();
      QTest::keyClicks(dialog.edit, "x");
      // The typed x makes this Return report Edit once; the second Return finds the text unchanged
      // and reports nothing.
      QTest::keyClick(dialog.edit, Qt::Key_Return);
      QTest::keyClick(dialog.edit, Qt::Key_Return);  // finished again without a change
      QTest::mouseClick(dialog.ok, Qt::LeftButton);
    });
    dialog.Modal("Options", false);
    log = dialog.log;
  });
  EXPECT_EQ(log, (std::vector<std::string>{"BuildItems", "LoadSettings", "OnBoundsChanged", "OnItemChanged Check",
                                           "OnItemChanged Edit", "OnItemChanged OK", "SaveSettings"}));
}

TEST_F(Toolkit, ModalHooksRunInsideTheHostMessageWithoutAContextPush) {
  std::vector<int> depths, messageDepths;
  InHostMessage([&] {
    TestDialog dialog;
    auto record = [&] {
      depths.push_back(host.App().ContextDepth());
      messageDepths.push_back(host.MessageDepth());
    };
    dialog.onAsync = record;
    dialog.onItemChanged = [&](VOADM_Item* item) {
      record();
      if (item == dialog.ok) dialog.EndModal(1);
    };
    Later([&] {
      // The slot is called by its name on a button, which is enough to reach the dialog's async
      // hook without a list or combo box.
      dialog.cancel->CallSlot("OnListBoxChangedAsync");
      QTest::mouseClick(dialog.ok, Qt::LeftButton);
    });
    dialog.Modal("Options", false);
  });
  // One value from the async hook and one from the click. Both ran within the host's message
  // (depth 1), so no context of their own was pushed (depth 0).
  EXPECT_EQ(depths, (std::vector<int>{0, 0}));
  EXPECT_EQ(messageDepths, (std::vector<int>{1, 1}));
  EXPECT_EQ(host.Violations(), 0);
}

// The non-modal counterpart of TestDialog: each hook notes the context depth, the message depth
// and the sending item at the moment it runs. The host pointer must be set before the first hook,
// because Record uses it unchecked.
class TestWindow : public WindowDialog {
 public:
  void BuildItems() override { button = new Button(this, "Apply"); }
  void OnItemChanged(VOADM_Item*) override { Record(); }
  void OnListOrComboChangedAsync(VOADM_Item*) override { Record(); }
  void Record() {
    depths.push_back(host->App().ContextDepth());
    messageDepths.push_back(host->MessageDepth());
    senders.push_back(GetSendingItem());
    // Thrown only after the three values are stored, so a failing call still leaves its record.
    if (throwing) throw std::runtime_error("broken handler");
  }
  kerbix_host::Host* host = nullptr;
  Button* button = nullptr;
  bool throwing = false;
  std::vector<int> depths, messageDepths;
  std::vector<VOADM_Item*> senders;
};

TEST_F(Toolkit, CallsFromTheRunLoopRunInsideThePluginsContext) {
  auto* window = new TestWindow();
  window->host = &host;
  window->Init();
  window->show();
  Later([&] {
    QTest::mouseClick(window->button, Qt::LeftButton);
    window->button->CallSlot("OnListBoxChangedAsync");
  });
  // Pumped outside any host message, so the hooks see message depth 0 and need the plug-in's
  // context pushed: the reverse of the modal case.
  host.Loop().Pump();
  EXPECT_EQ(window->depths, (std::vector<int>{1, 1}));
  EXPECT_EQ(window->messageDepths, (std::vector<int>{0, 0}));
  // The called slot finds its item as the sender; once it returns, no item is sending.
  EXPECT_EQ(window->senders, (std::vector<VOADM_Item*>{window->button, window->button}));
  EXPECT_EQ(window->GetSendingItem(), nullptr);
  // An unknown slot name throws to the caller, and the failed call must leave no sending item
  // behind.
  EXPECT_THROW(window->button->CallSlot("NoSuchSlot"), std::runtime_error);
  EXPECT_EQ(window->GetSendingItem(), nullptr);
  // A handler that throws still leaves the context popped.
  window->throwing = true;
  Later([&] { QTest::mouseClick(window->button, Qt::LeftButton); });
  host.Loop().Pump();
  // Two calls from before and the throwing one, which was recorded before it threw.
  EXPECT_EQ(window->depths.size(), 3u);
  EXPECT_EQ(host.App().ContextDepth(), 0);
  EXPECT_TRUE(LogHas("OnButtonClicked ended by an exception: broken handler"));
  // Deleted by hand before the check that Qt is gone, since a live window would keep the
  // application.
  delete window;
  EXPECT_EQ(QCoreApplication::instance(), nullptr);
  EXPECT_EQ(host.Violations(), 0);
}

TEST_F(Toolkit, WithoutInteractionModalShowsNothing) {
  host.App().SetInteractionLevel(-1);
  int result = 0;
  std::vector<std::string> log;
  InHostMessage([&] {
    TestDialog dialog;
    // Nothing is queued to end the dialog, so Modal has to return by itself. The empty log shows
    // that not even BuildItems ran.
    result = dialog.Modal("Options", false);
    log = dialog.log;
  });
  EXPECT_EQ(result, -1);
  EXPECT_TRUE(log.empty());
  host.App().SetInteractionLevel(2);
}

TEST_F(Toolkit, TitlesAndTheirBoundedCopies) {
  InHostMessage([&] {
    TestDialog dialog;
    char buffer[64];
    dialog.SetText("", false);
    dialog.GetText(buffer, sizeof buffer);
    // An empty title reads back as a single space.
    EXPECT_STREQ(buffer, " ");
    dialog.SetText("Options", true);  // no translation: the text itself
    // The size includes the closing zero, so 6 leaves room for five characters.
    dialog.GetText(buffer, 6);
    EXPECT_STREQ(buffer, "Optio");
    // The literal is split before the e because e is a hex digit and would otherwise be read as
    // part of the \x9F escape.
    dialog.SetText("Gr\xC3\xB6\xC3\x9F" "e", false);
    // Four bytes leave three for text: G, r and the first byte of the two-byte ö. That half is
    // dropped, which leaves Gr.
    dialog.GetText(buffer, 4);  // never ends in a cut character
    EXPECT_STREQ(buffer, "Gr");
  });
}

TEST_F(Toolkit, MarginsGrowingAndTheMask) {
  InHostMessage([&] {
    TestDialog dialog;
    dialog.Init();
    qVOADM::IADMRect margins;
    dialog.GetMargins(margins);
    EXPECT_EQ(margins, (qVOADM::IADMRect{12, 12, 12, 12}));
    dialog.SetMargins({-1, 3, 4, 5});
    dialog.GetMargins(margins);
    // SetMargins raises a negative side to 0, so -1 becomes 0 and the other sides stay as given.
    EXPECT_EQ(margins, (qVOADM::IADMRect{0, 3, 4, 5}));
    // Unlike SetMargins, SetMargin keeps a negative value and applies it to all four sides.
    dialog.SetMargin(-2);
    dialog.GetMargins(margins);
    EXPECT_EQ(margins, (qVOADM::IADMRect{-2, -2, -2, -2}));

    // A dialog of fixed size grows to hold an item placed beyond it, by the side margin.
    dialog.ok->setGeometry(150, 20, 60, 22);
    dialog.AccommodateControls();
    // The width becomes 222 with a margin of 12, although the margins were set to -2 just above.
    // The item's lower edge at 20 + 22 = 42 fits within the height of 100.
    EXPECT_EQ(dialog.size(), QSize(150 + 60 + 12, 100));

    EXPECT_EQ(dialog.GetMask(), 0x40006u);
    dialog.SetMask(0x20000);
    // SetMask adds bits rather than replacing the mask: 0x40006 with 0x20000 gives 0x60006.
    EXPECT_EQ(dialog.GetMask(), 0x60006u);
  });
}

TEST_F(Toolkit, EscapeEndsThroughTheCancelItem) {
  struct Case {
    bool cancelItem;
    // With a cancel item, Escape notifies it and the handler ends with 5 and saves. Without one,
    // the dialog ends with 0 and saves nothing.
    int result;
  } cases[] = {{true, 5}, {false, 0}};
  for (const Case& c : cases) {
    int result = -7;
    std::vector<std::string> log;
    InHostMessage([&] {
      TestDialog dialog;
      dialog.withCancelItem = c.cancelItem;
      dialog.onItemChanged = [&](VOADM_Item* item) {
        if (item == dialog.cancel) dialog.EndModal(5);
      };
      Later([&] { QTest::keyClick(&dialog, Qt::Key_Escape); });
      result = dialog.Modal("Options", false);
      log = dialog.log;
    });
    EXPECT_EQ(result, c.result) << c.cancelItem;
    EXPECT_EQ(std::count(log.begin(), log.end(), "SaveSettings"), c.cancelItem ? 1 : 0);
  }
}

TEST_F(Toolkit, EndingWithoutSavingSkipsSaveSettings) {
  int result = 0, saves = -1;
  InHostMessage([&] {
    TestDialog dialog;
    // The second argument skips SaveSettings but still passes the result 3 on to Modal.
    dialog.onItemChanged = [&](VOADM_Item*) { dialog.EndModal(3, true); };
    Later([&] { QTest::mouseClick(dialog.ok, Qt::LeftButton); });
    result = dialog.Modal("Options", false);
    saves = dialog.Count("SaveSettings");
  });
  EXPECT_EQ(result, 3);
  EXPECT_EQ(saves, 0);
}

TEST_F(Toolkit, ALayoutThatResizesRunsOnceMore) {
  int layouts = 0;
  QSize size;
  InHostMessage([&] {
    TestDialog dialog;
    dialog.onBounds = [&] {
      // Resizes in the first pass only. The new size calls for a second pass, which changes
      // nothing, so the count stops at 2.
      if (dialog.Count("OnBoundsChanged") == 1) dialog.Size(300, 160);
    };
    Later([&] {
      // Lets the repeated layout run before the click ends the dialog.
      QCoreApplication::processEvents();
      QTest::mouseClick(dialog.ok, Qt::LeftButton);
    });
    dialog.Modal("Options", false);
    layouts = dialog.Count("OnBoundsChanged");
    size = dialog.size();
  });
  EXPECT_EQ(layouts, 2);
  EXPECT_EQ(size, QSize(300, 160));
}

TEST_F(Toolkit, ALayoutThatNeverSettlesIsStopped) {
  auto* dialog = new TestDialog();
  // Grows by one pixel each way on every pass, so no pass finds a settled size and only the limit
  // can stop the repeats.
  dialog->onBounds = [&] { dialog->Size(dialog->width() + 1, dialog->height() + 1); };
  dialog->Init();
  host.Loop().Pump();
  // The hook runs one time more than kMaxLayoutPasses; after that the toolkit logs the fact and
  // stops asking for passes.
  EXPECT_EQ(dialog->Count("OnBoundsChanged"), qVOADM::VOADM_ModalDialog::kMaxLayoutPasses + 1);
  EXPECT_TRUE(LogHas("still changes its size"));
  EXPECT_EQ(host.Violations(), 0);  // the loop became idle
  delete dialog;
}

TEST_F(Toolkit, AHookThatThrowsDoesNotEndTheDialog) {
  int result = 0;
  InHostMessage([&] {
    TestDialog dialog;
    bool thrown = false;
    dialog.onItemChanged = [&](VOADM_Item*) {
      if (!thrown) {
        thrown = true;
        // The first click throws and the second one ends the dialog. Result 1 therefore shows that
        // the modal loop outlived the exception.
        throw std::runtime_error("boom");
      }
      dialog.EndModal(1);
    };
    Later([&] {
      QTest::mouseClick(dialog.ok, Qt::LeftButton);
      QTest::mouseClick(dialog.ok, Qt::LeftButton);
    });
    result = dialog.Modal("Options", false);
  });
  EXPECT_EQ(result, 1);
  EXPECT_TRUE(LogHas("OnButtonClicked ended by an exception: boom"));
  EXPECT_EQ(host.Violations(), 0);
}

TEST_F(Toolkit, ToolkitDialogsAreKnownDespiteTheirNamespacedClassNames) {
  int pixelSize = 0;
  std::string className;
  InHostMessage([&] {
    TestDialog dialog;
    Later([&] {
      pixelSize = dialog.font().pixelSize();
      QTest::mouseClick(dialog.ok, Qt::LeftButton);
    });
    // TestDialog declares no meta-object of its own, so Qt reports the name of its toolkit base
    // class.
    className = dialog.metaObject()->className();
    dialog.Modal("Options", false);
  });
  // Qt names the class with its namespace; the toolkit's own dialog keeps its look all the same.
  EXPECT_EQ(className, "qVOADM::VOADM_ModalDialog");
  EXPECT_NE(pixelSize, 12);
}

TEST_F(Toolkit, QtComesWithTheFirstDialogAndGoesWithTheLastThreeTimes) {
  // A repeat shows that Qt can start again after it has gone completely; anything left over from
  // one round would fail the first check of the next.
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    InHostMessage([&] {
      EXPECT_EQ(QCoreApplication::instance(), nullptr);
      // On the heap, so that the test decides when each dialog goes: deleting the first must keep
      // the application alive, deleting the second must end it.
      auto* first = new TestDialog();
      QCoreApplication* app = QCoreApplication::instance();
      ASSERT_NE(app, nullptr);
      EXPECT_TRUE(QtManager::IsModalDialogParent(first->parentWidget()));
      auto* second = new TestDialog();
      EXPECT_EQ(QCoreApplication::instance(), app);
      Later([&] { QTest::mouseClick(second->ok, Qt::LeftButton); });
      EXPECT_EQ(second->Modal("Second", false), 1);
      delete first;
      EXPECT_NE(QCoreApplication::instance(), nullptr);
      delete second;
      EXPECT_EQ(QCoreApplication::instance(), nullptr);
      EXPECT_EQ(QtManager::LiveModalDialogParents(), 0);
    });
  }
  EXPECT_EQ(host.Violations(), 0);
}

TEST_F(Toolkit, ADialogOpenedFromAModalDialogIsItsChild) {
  QWidget* parentOfSecond = nullptr;
  QWidget* first = nullptr;
  int innerResult = 0, outerResult = 0;
  InHostMessage([&] {
    TestDialog outer;
    first = &outer;
    outer.onItemChanged = [&](VOADM_Item*) {
      // No parent is named here; the toolkit has to pick the running modal dialog. As a local,
      // inner is destroyed before outer, so its Qt parent never deletes it.
      TestDialog inner;
      parentOfSecond = inner.parentWidget();
      // Queued after the outer loop has started but before the inner one, which then runs it.
      Later([&] { QTest::mouseClick(inner.ok, Qt::LeftButton); });
      innerResult = inner.Modal("Inner", false);
      outer.EndModal(2);
    };
    Later([&] { QTest::mouseClick(outer.ok, Qt::LeftButton); });
    outerResult = outer.Modal("Outer", false);
  });
  EXPECT_EQ(parentOfSecond, first);
  EXPECT_EQ(innerResult, 1);
  EXPECT_EQ(outerResult, 2);
}

}  // namespace
}  // namespace toolkit_test

namespace toolkit_test {
namespace {

// A plug-in menu item that opens a modal dialog, as the product's commands do.
struct DialogMenu : Qel_AIMenu {
  DialogMenu(Qel_AIPlugin* plugin, std::function<void()> onGo)
      : Qel_AIMenu(plugin, kToolPalettesMenuGroup, "Test Options...", 0), onGo(std::move(onGo)) {}
  // Runs the callback directly, so a modal dialog opened in it keeps the menu message open until
  // the user answers.
  AIErr GoMenuItem(AIMenuMessage*) override {
    onGo();
    return 0;
  }
  std::function<void()> onGo;
};

TEST_F(Toolkit, AMenuItemOpensAModalDialogThatTheUserAnswers) {
  int result = 0;
  int messageDepth = -1;
  std::vector<std::string> log;
  // The callback refers to this test's locals, so the item must not be chosen after the test
  // returns.
  auto* item = new DialogMenu(gPluginObject, [&] {
    TestDialog dialog;
    Later([&] {
      messageDepth = host.MessageDepth();
      QTest::mouseClick(dialog.ok, Qt::LeftButton);
    });
    result = dialog.Modal("Test Options", false);
    log = dialog.log;
  });
  gPluginObject->AddToHandler(*item);
  // The script picks the item by its text, which must match the one given in DialogMenu, dots
  // included.
  std::istringstream script("menu \"Test Options...\"\n");
  std::ostringstream out;
  std::string error;
  ASSERT_TRUE(kerbix_host::RunScript(host, script, out, error)) << error;
  EXPECT_EQ(result, 1);
  EXPECT_EQ(messageDepth, 1);  // the dialog ran inside the menu message
  EXPECT_EQ(log.back(), "SaveSettings");
  EXPECT_EQ(QCoreApplication::instance(), nullptr);
  // The first text is read only if there is a violation, as front() on an empty list is undefined.
  EXPECT_EQ(host.Violations(), 0) << (host.Violations() ? host.ViolationTexts().front() : "");
}

}  // namespace
}  // namespace toolkit_test
