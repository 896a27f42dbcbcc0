// Who gets which key: the key-forward blocker, Command-key editing in Qt text fields, the hooks
// on the system's view and panel classes, and the input-handler registry.
#include <algorithm>
#include <string>

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QWindow>

#include "AppKit.h"
#include "CocoaHooks.h"
#include "CocoaRuntime.h"
#include "HostedQt.h"
#include "InputHandlerManager.h"
#include "PluginKeyForwardBlocker.h"
#include "SystemLog.h"
#include "VOADM_Properties.h"

namespace {

using namespace VOADMQtManager;
namespace appkit = platform::appkit;
namespace objc = platform::objc;

// Matches whole lines, so the text passed must equal the logged line to the last full stop. The
// callers empty the log before the Hold they look at, or earlier lines would be counted too.
int CountLog(const std::string& line) {
  auto lines = platform::SystemLogLines();
  return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

// The blocks are counted. Two calls with true make the count 2, the first call with false leaves 1
// and the attribute stays off, and the second brings it to 0 and sets the attribute again.
TEST_F(HostedQt, BlockingKeyForwardingNestsAndRestores) {
  Hold();
  ASSERT_TRUE(QCoreApplication::testAttribute(Qt::AA_PluginApplication));
  BlockPluginKeyForwarding(true);
  BlockPluginKeyForwarding(true);
  BlockPluginKeyForwarding(false);
  EXPECT_FALSE(QCoreApplication::testAttribute(Qt::AA_PluginApplication));
  BlockPluginKeyForwarding(false);
  EXPECT_TRUE(QCoreApplication::testAttribute(Qt::AA_PluginApplication));
  BlockPluginKeyForwarding(false);  // at 0: nothing changes
  // Were the surplus call to take the count to -1, the next block would just bring it back to 0
  // and block nothing.
  EXPECT_EQ(PluginKeyForwardBlocker::Instance().BlockCount(), 0);
  EXPECT_TRUE(QCoreApplication::testAttribute(Qt::AA_PluginApplication));
  Release();
}

// Records the key presses that reach it.
struct KeyButton : QPushButton {
  using QPushButton::QPushButton;
  // Records first, then hands the event on, so the button still treats the key as an ordinary push
  // button does.
  void keyPressEvent(QKeyEvent* e) override {
    keys.push_back(e->key());
    QPushButton::keyPressEvent(e);
  }
  std::vector<int> keys;
};

// Gives its tests an active window with a text field, a text edit and a button. The window owns
// the three, so they are reached through plain pointers and go when it is deleted.
class Keys : public HostedQt {
 protected:
  void SetUp() override {
    HostedQt::SetUp();
    // Comes before the first widget, because Qt cannot construct a QWidget without a QApplication.
    Hold();
    window = new QWidget();
    edit = new QLineEdit(window);
    text = new QTextEdit(window);
    button = new KeyButton("OK", window);
    window->show();
    window->activateWindow();
    // Focus takes effect in an active window, so the tests must not start before this one is. A
    // failure here skips the test body, but TearDown still runs.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
  }
  void TearDown() override {
    // The widgets go while the application still exists: Release gives back the count taken in
    // SetUp, and the application ends with the last count.
    delete window;
    Release();
  }
  QWidget* window = nullptr;
  QLineEdit* edit = nullptr;
  QTextEdit* text = nullptr;
  KeyButton* button = nullptr;
};

TEST_F(Keys, CommandKeysEditTheFocusedTextField) {
  edit->setFocus();
  QTest::keyClicks(edit, "cut here");
  // Qt reports the Command key as ControlModifier on macOS, so this is Command-A.
  QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(edit->selectedText(), QString("cut here"));
  QTest::keyClick(edit, Qt::Key_X, Qt::ControlModifier);
  EXPECT_TRUE(edit->text().isEmpty());
  QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(edit->text(), QString("cut here"));
  // What is redone is the cut, so success shows as an empty field, not as the text coming back.
  QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_TRUE(edit->text().isEmpty());
}

TEST_F(Keys, CommandShiftZRedoesInATextEditAndDoesNothingWithoutRedo) {
  text->setFocus();
  QTest::keyClicks(text, "abc");
  QTest::keyClick(text, Qt::Key_Z, Qt::ControlModifier);
  // How much of the typing one undo takes back is left to the text edit. The test needs some
  // change, so that the redo after it has something to restore.
  QString undone = text->toPlainText();
  EXPECT_NE(undone, QString("abc"));
  QTest::keyClick(text, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(text->toPlainText(), QString("abc"));
  // The redo before this used up what was undone. A key with nothing to redo must neither change
  // the text nor type a letter into it.
  QTest::keyClick(text, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(text->toPlainText(), QString("abc"));
}

TEST_F(Keys, CommandKeysOutsideTextFieldsPassOn) {
  button->setFocus();
  QTest::keyClick(button, Qt::Key_C, Qt::ControlModifier);
  // Searches the list instead of comparing it whole, because keyClick with a modifier also sends a
  // press of the modifier key itself.
  EXPECT_NE(std::find(button->keys.begin(), button->keys.end(), Qt::Key_C), button->keys.end());
}

TEST_F(HostedQt, HooksAreLoggedWhereTheSystemLacksTheClasses) {
  platform::ClearSystemLog();
  Hold();
  // One line for each method that would have joined the class: undo:, redo:, cancel: and the
  // key-equivalent check on the view, but just setLevel: on the panel.
  EXPECT_EQ(CountLog("Not able to find class QNSView."), 4);
  EXPECT_EQ(CountLog("Not able to find class QNSPanel."), 1);
  Release();
}

// Has the shape of a method implementation, with object and selector before the argument. It
// stores the level as it comes, so the test can read from the window what reached it.
void InheritedSetLevel(appkit::Window* window, const char*, int level) { window->level = level; }

TEST_F(HostedQt, HooksJoinTheClassesOnceAndTheSecondApplicationOnlyLogs) {
  objc::Class* view = objc::RegisterClass("QNSView");
  objc::Class* panel = objc::RegisterClass("QNSPanel");
  // An inherited method does not count as one the class already has: the first Hold below adds its
  // own setLevel: and logs nothing.
  objc::SetInheritedMethod(panel, "setLevel:", reinterpret_cast<objc::Implementation>(&InheritedSetLevel));
  platform::ClearSystemLog();
  Hold();
  Release();
  for (const char* selector : {"undo:", "redo:", "cancel:"}) EXPECT_STREQ(objc::MethodTypes(view, selector), "v@:@");
  EXPECT_STREQ(objc::MethodTypes(view, "qt_shouldPerformKeyEquivalent:keyModifiers:"), "B@:iI");
  EXPECT_STREQ(objc::MethodTypes(panel, "setLevel:"), "v@:i");
  EXPECT_TRUE(platform::SystemLogLines().empty());

  Hold();
  // The log was still empty after the first Hold and Release, so these lines come from the second.
  // The methods stay in the classes when the application goes, and a second application finds them
  // there.
  EXPECT_EQ(CountLog("selector 'undo:' of class QNSView already exists."), 1);
  EXPECT_EQ(CountLog("selector 'setLevel:' of class QNSPanel already exists."), 1);

  // A modal panel asked for the normal level floats at the modal-panel level.
  QWidget widget;
  widget.setWindowModality(Qt::ApplicationModal);
  // Forces the native window into being; until then windowHandle() is null and the hook would have
  // no Qt window to ask for its modality.
  widget.winId();
  appkit::Window window{panel, widget.windowHandle()};
  auto setLevel = reinterpret_cast<void (*)(appkit::Window*, const char*, int)>(objc::MethodImplementation(panel, "setLevel:"));
  setLevel(&window, "setLevel:", appkit::kNormalWindowLevel);
  EXPECT_EQ(window.level, appkit::kModalPanelWindowLevel);
  widget.setWindowModality(Qt::NonModal);
  // The same window without modality gets the level it asked for, which shows that the raise to
  // the modal level depends on the modality at the time of the call.
  setLevel(&window, "setLevel:", 3);
  EXPECT_EQ(window.level, 3);
  Release();
}

TEST_F(HostedQt, OlderSystemsGetNoPanelHook) {
  // Must be set before Hold, during which the hooks are installed and the version matters. It is
  // removed at the end so that it does not reach later tests in this process.
  setenv("KERBIX_SYSTEM_VERSION", "10.11", 1);
  platform::ClearSystemLog();
  Hold();
  EXPECT_EQ(CountLog("Not able to find class QNSView."), 4);
  // Zero lines, although the class is just as absent as the view's: on this version the panel is
  // not even looked for.
  EXPECT_EQ(CountLog("Not able to find class QNSPanel."), 0);
  Release();
  unsetenv("KERBIX_SYSTEM_VERSION");
}

TEST_F(Keys, UndoAndRedoReachTheFocusedFieldBeforeTheHostsEditMenu) {
  objc::Class* viewClass = objc::RegisterClass("QNSView");
  objc::SetInheritedMethod(viewClass, "qt_qwindow", reinterpret_cast<objc::Implementation>(&InheritedSetLevel));
  appkit::Window native{nullptr, window->windowHandle()};
  // The view points to the native window, so raising native.level further down changes what the
  // hooks see through the same view.
  appkit::View view{viewClass, window->windowHandle(), &native};
  appkit::ClearPerformedMainMenuActions();

  edit->setFocus();
  QTest::keyClicks(edit, "typed");
  QNSView_undo(&view, "undo:", nullptr);
  EXPECT_TRUE(edit->text().isEmpty());
  QNSView_redo(&view, "redo:", nullptr);
  EXPECT_EQ(edit->text(), QString("typed"));
  EXPECT_TRUE(appkit::PerformedMainMenuActions().empty());

  // Nothing more to redo: the host's Edit menu redoes, unless a modal dialog is in front.
  QNSView_redo(&view, "redo:", nullptr);
  EXPECT_EQ(appkit::PerformedMainMenuActions(), (std::vector<std::pair<int, int>>{{2, 1}}));
  // With the window at the modal-panel level, the first undo still takes "typed" out of the field.
  // The second finds nothing left to undo and must not reach the host's menu, so the list of
  // actions stays at one.
  native.level = appkit::kModalPanelWindowLevel;
  QNSView_undo(&view, "undo:", nullptr);
  QNSView_undo(&view, "undo:", nullptr);
  EXPECT_EQ(appkit::PerformedMainMenuActions().size(), 1u);
  EXPECT_TRUE(edit->text().isEmpty());

  // A widget that takes undo keys itself gets them unconditionally.
  button->setProperty(qVOADM::property::kBypassUndoRedoWidget, true);
  button->setFocus();
  QNSView_undo(&view, "undo:", nullptr);
  // Compares the whole list, so exactly one key press must have arrived, even though the window is
  // still at the modal level and the button has no undo of its own.
  EXPECT_EQ(button->keys, std::vector<int>{Qt::Key_Z});
}

TEST_F(Keys, KeyEquivalentsAreOnlyCommandEditingKeysOfEditableFields) {
  appkit::View view{nullptr, window->windowHandle(), nullptr};
  const unsigned command = appkit::kCommandKeyMask;
  edit->setFocus();
  EXPECT_TRUE(QNSView_qt_shouldPerformKeyEquivalent(&view, nullptr, 'C', command));
  EXPECT_TRUE(QNSView_qt_shouldPerformKeyEquivalent(&view, nullptr, 'V', command));
  // The modifiers must match exactly: Command with Shift is refused although Command-C alone is
  // accepted.
  EXPECT_FALSE(QNSView_qt_shouldPerformKeyEquivalent(&view, nullptr, 'C', command | appkit::kShiftKeyMask));
  EXPECT_FALSE(QNSView_qt_shouldPerformKeyEquivalent(&view, nullptr, 'Z', command));
  // A read-only field loses even Copy, until the property declares that its text may be copied.
  edit->setReadOnly(true);
  EXPECT_FALSE(QNSView_qt_shouldPerformKeyEquivalent(&view, nullptr, 'C', command));
  edit->setProperty(qVOADM::property::kCopyableWidget, true);
  EXPECT_TRUE(QNSView_qt_shouldPerformKeyEquivalent(&view, nullptr, 'C', command));
  button->setFocus();
  EXPECT_FALSE(QNSView_qt_shouldPerformKeyEquivalent(&view, nullptr, 'C', command));
}

struct Reported {
  uint32_t inputClass, code;
};
// The handler is a plain function, so it reaches the test's vector through this pointer. It has to
// be set before any key is sent and is cleared once the handler is unregistered.
std::vector<Reported>* gReported = nullptr;
void Record(uint32_t inputClass, uint32_t code, void*) { gReported->push_back({inputClass, code}); }

TEST_F(Keys, InputHandlersHearNavigationKeysOutsideTextFields) {
  std::vector<Reported> reported;
  gReported = &reported;
  using M = InputHandlerManager;
  // The classes are bits and can be combined, so one registration hears both navigation keys and
  // modifier changes.
  M::RegisterKeyboardInputHandler(M::kNavigationClass | M::kModifierClass, Record, nullptr);
  button->setFocusPolicy(Qt::ClickFocus);
  button->setFocus();
  QTest::keyPress(button, Qt::Key_Home);
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_EQ(reported[0].inputClass, M::kNavigationClass);
  // The key stands in the upper 16 bits and the down flag below them. Home is 0x16, so its release
  // reads 0x160000 and its press the same with kKeyDown added.
  EXPECT_EQ(reported[0].code, (0x16u << 16) | M::kKeyDown);
  QTest::keyRelease(button, Qt::Key_Home);
  ASSERT_EQ(reported.size(), 2u);
  EXPECT_EQ(reported[1].code, 0x16u << 16);

  // Typed into a text field the keys are the field's; only modifier changes are heard.
  reported.clear();
  edit->setFocus();
  QTest::keyClick(edit, Qt::Key_Right);
  EXPECT_TRUE(reported.empty());
  QTest::keyClick(edit, Qt::Key_Right, Qt::ShiftModifier);
  ASSERT_FALSE(reported.empty());
  // Shift goes down before the arrow key, so its change is the first report. The later ones, such
  // as Shift going up again, are left unchecked.
  EXPECT_EQ(reported[0].inputClass, M::kModifierClass);
  EXPECT_EQ(reported[0].code, M::kShiftState);

  // Takes the same function and context as the registration, and must come before the local vector
  // goes out of scope.
  M::UnregisterKeyboardInputHandler(Record, nullptr);
  EXPECT_EQ(M::HandlerCount(), 0);
  gReported = nullptr;
}

TEST(InputHandlers, ZeroClassOrHandlerIsABrokenPrecondition) {
  using M = InputHandlerManager;
  // EXPECT_DEATH looks for the text in what the dying process prints, so the message has to name
  // the broken argument. The second call passes a class other than 0 to leave the handler as the
  // one fault.
  EXPECT_DEATH(M::RegisterKeyboardInputHandler(0, Record, nullptr), "inputClass");
  EXPECT_DEATH(M::RegisterKeyboardInputHandler(2, nullptr, nullptr), "handler");
}

// Uses no fixture and so never calls Hold. The query must answer 0 without touching an
// application; with one, a text field gives 1 and a button 2.
TEST(InputHandlers, NoFocusedWidgetWithoutApplication) {
  EXPECT_EQ(InputHandlerManager::GetFocusedQtWidgetType(), 0);
}

TEST_F(Keys, FocusedWidgetTypes) {
  edit->setFocus();
  EXPECT_EQ(InputHandlerManager::GetFocusedQtWidgetType(), 1);
  button->setFocusPolicy(Qt::ClickFocus);
  button->setFocus();
  EXPECT_EQ(InputHandlerManager::GetFocusedQtWidgetType(), 2);
}

}  // namespace
