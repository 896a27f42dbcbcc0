// Modal dialogs: the dialog's timer, the colour-scheme event, what the default and cancel items
// are marked with, and centring.
#include <QApplication>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include "ToolkitFixture.h"

namespace toolkit_test {
namespace {

class ServiceDialog : public qVOADM::VOADM_ModalDialog {
 public:
  ServiceDialog() : VOADM_ModalDialog(false) {}
  void BuildItems() override {
    ok = new Button(this, "OK");
    cancel = new Button(this, "Cancel");
    check = new CheckBox(this);
  }
  bool OnTimer() override {
    ++ticks;
    return ticks < ticksWanted;
  }
  void OnUIColorSchemeChanged() override { log.push_back("OnUIColorSchemeChanged"); }
  void customEvent(QEvent* event) override { log.push_back("customEvent " + std::to_string(event->type())); }
  void OnItemChanged(VOADM_Item* item) override {
    log.push_back(item == cancel ? "changed Cancel" : item == check ? "changed Check" : "changed other");
    EndModal(item == cancel ? 7 : 8, true);
  }

  Button* ok = nullptr;
  Button* cancel = nullptr;
  CheckBox* check = nullptr;
  int ticks = 0, ticksWanted = 1;
  std::vector<std::string> log;
};

// Queued now, run from the dialog's nested loop once it runs.
TEST_F(Toolkit, TheDialogTimerTicksUntilOnTimerSaysStop) {
  InHostMessage([&] {
    struct Case {
      int ticksWanted;
    } cases[] = {{1}, {3}};  // the base's answer (false) stops after one tick
    for (const Case& c : cases) {
      SCOPED_TRACE(c.ticksWanted);
      ServiceDialog dialog;
      dialog.ticksWanted = c.ticksWanted;
      EXPECT_FALSE(dialog.IsTimerRunning());
      dialog.StartTimer(5);
      EXPECT_TRUE(dialog.IsTimerRunning());
      EXPECT_TRUE(WaitFor([&] { return !dialog.IsTimerRunning(); }));
      QTest::qWait(40);  // a stopped timer ticks no more
      EXPECT_EQ(dialog.ticks, c.ticksWanted);
    }
  });
}

TEST_F(Toolkit, OtherTimersARestartAndAnAbortedTimerReachNoOnTimer) {
  InHostMessage([&] {
    ServiceDialog dialog;
    dialog.ticksWanted = 1000;
    dialog.StartTimer(10000);  // running, far from its first tick
    dialog.StartTimer(2);      // ignored while the timer runs
    int other = dialog.startTimer(2);  // a Qt timer of the dialog's own, not the dialog timer
    ASSERT_NE(other, 0);
    QTest::qWait(30);
    EXPECT_EQ(dialog.ticks, 0);
    dialog.killTimer(other);
    dialog.AbortTimer();
    dialog.StartTimer(2);
    EXPECT_TRUE(WaitFor([&] { return dialog.ticks >= 2; }));
    dialog.AbortTimer();
    EXPECT_FALSE(dialog.IsTimerRunning());
    int ticks = dialog.ticks;
    QTest::qWait(30);
    EXPECT_EQ(dialog.ticks, ticks);
  });
}

TEST_F(Toolkit, TheColourSchemeEventReachesTheHookAndThenTheWidget) {
  std::vector<std::string> log;
  InHostMessage([&] {
    ServiceDialog dialog;
    QEvent scheme(static_cast<QEvent::Type>(1456));
    QCoreApplication::sendEvent(&dialog, &scheme);
    QEvent other(static_cast<QEvent::Type>(1457));
    QCoreApplication::sendEvent(&dialog, &other);
    log = dialog.log;
  });
  EXPECT_EQ(log, (std::vector<std::string>{"OnUIColorSchemeChanged", "customEvent 1456", "customEvent 1457"}));
}

TEST_F(Toolkit, DefaultAndCancelItemsAreMarkedForTheStyle) {
  InHostMessage([&] {
    ServiceDialog dialog;
    dialog.Init();
    dialog.SetDefaultItem(dialog.ok);
    dialog.SetCancelItem(dialog.cancel);
    struct Case {
      const char* name;
      QPushButton* button;
      bool isDefault, modal;
    } cases[] = {{"OK", dialog.ok, true, true}, {"Cancel", dialog.cancel, false, true}};
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      EXPECT_EQ(c.button->isDefault(), c.isDefault);
      EXPECT_EQ(c.button->property("_voadm_isdefault").toBool(), c.isDefault);
      EXPECT_EQ(c.button->property("_voadm_ismodalbutton").toBool(), c.modal);
    }
    // Items that are no push buttons get no marks; a cancel item is still what Escape notifies.
    ServiceDialog other;
    other.Init();
    other.SetDefaultItem(other.check);
    other.SetCancelItem(other.check);
    EXPECT_FALSE(other.check->property("_voadm_isdefault").isValid());
    EXPECT_FALSE(other.check->property("_voadm_ismodalbutton").isValid());
    EXPECT_FALSE(other.ok->isDefault());
    other.reject();  // what Escape does
    EXPECT_EQ(other.log, (std::vector<std::string>{"changed Check"}));
    EXPECT_EQ(other.result(), 8);
  });
}

TEST_F(Toolkit, CenteringPutsTheFramesCentreOnItsTarget) {
  QRect outerFrame, innerFrame;
  QRect screen, freeFrame;
  InHostMessage([&] {
    // A dialog with a parent widget centres on the parent's frame.
    ServiceDialog outer;
    Later([&] {
      outer.Size(300, 200);
      outer.Move(100, 50);
      QCoreApplication::processEvents();
      ServiceDialog inner;
      ASSERT_EQ(inner.parentWidget(), &outer);
      inner.Init();
      inner.Size(101, 51);
      inner.show();  // shown, so that its frame is the window system's
      QCoreApplication::processEvents();
      inner.CenterOnScreen();
      QCoreApplication::processEvents();
      outerFrame = outer.frameGeometry();
      innerFrame = inner.frameGeometry();
      outer.EndModal(1, true);
    });
    outer.Modal("Outer", false);

    // Without a parent, and not shown, it centres on the screen.
    ServiceDialog alone;
    QWidget* parent = alone.parentWidget();
    alone.setParent(nullptr, alone.windowFlags());
    alone.Init();
    alone.Size(100, 60);
    alone.CenterOnScreen();
    freeFrame = alone.frameGeometry();
    screen = QGuiApplication::primaryScreen()->geometry();
    alone.setParent(parent, alone.windowFlags());
  });
  ASSERT_EQ(outerFrame.topLeft(), QPoint(100, 50));
  // The frames' sizes include the window system's borders; integer halves of their difference.
  QPoint expected(100 + (outerFrame.width() - innerFrame.width()) / 2, 50 + (outerFrame.height() - innerFrame.height()) / 2);
  EXPECT_EQ(innerFrame.topLeft(), expected) << outerFrame.width() << "x" << outerFrame.height() << " inner "
                                            << innerFrame.width() << "x" << innerFrame.height();
  EXPECT_EQ(freeFrame.topLeft(), QPoint(screen.x() + (screen.width() - 100) / 2, screen.y() + (screen.height() - 60) / 2));
}

}  // namespace
}  // namespace toolkit_test
