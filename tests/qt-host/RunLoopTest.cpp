// Qt's events run from the host's own loop: Qt's event dispatcher joins GLib's default main
// context, which the host's Pump runs.
#include <QAbstractEventDispatcher>
#include <QPointer>
#include <QTimer>

#include "HostedQt.h"
#include "kerbix/Clock.h"

namespace {

// Counts QEvent::User events, and still hands each event to QObject::event: a queued call arrives
// as a MetaCall event, which the base class runs and this counter leaves alone.
struct Recorder : QObject {
  bool event(QEvent* e) override {
    if (e->type() == QEvent::User) ++received;
    return QObject::event(e);
  }
  int received = 0;
};

TEST_F(HostedQt, QtsDispatcherRunsOnGLibsDefaultContext) {
  Hold();
  QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
  ASSERT_NE(dispatcher, nullptr);
  // inherits() also accepts a subclass, as a platform plugin may bring its own dispatcher derived
  // from GLib's.
  EXPECT_TRUE(dispatcher->inherits("QEventDispatcherGlib")) << dispatcher->metaObject()->className();
  Release();
}

TEST_F(HostedQt, PumpDeliversQtsPostedEventsTimersAndQueuedCalls) {
  Hold();
  Recorder recorder;
  QCoreApplication::postEvent(&recorder, new QEvent(QEvent::User));
  bool timerRan = false, queuedRan = false;
  QTimer::singleShot(0, [&] { timerRan = true; });
  QMetaObject::invokeMethod(&recorder, [&] { queuedRan = true; }, Qt::QueuedConnection);
  EXPECT_EQ(recorder.received, 0);
  host.Loop().Pump();
  EXPECT_EQ(recorder.received, 1);
  EXPECT_TRUE(timerRan);
  EXPECT_TRUE(queuedRan);
  EXPECT_EQ(host.Violations(), 0);  // the loop became idle
  Release();
}

TEST_F(HostedQt, PumpDeletesWhatAQtEventHandlerLeftForLater) {
  Hold();
  QPointer<QObject> doomed = new QObject();
  // The deletion is asked for while the timer's handler runs, so one Pump must fire the timer and
  // then handle the deferred delete; the QPointer turns null once the object is destroyed.
  QTimer::singleShot(0, doomed, [&] { doomed->deleteLater(); });
  host.Loop().Pump();
  EXPECT_TRUE(doomed.isNull());
  Release();
}

}  // namespace
