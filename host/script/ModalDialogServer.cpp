#include "ModalDialogServer.h"

#include <glib.h>

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "kerbix/WindowInput.h"
#include "kerbix/WindowItems.h"
#include "kerbix/Host.h"
#include "kerbix/HostConfiguration.h"
#include "kerbix/JobScript.h"

namespace kerbix_host {
namespace windows {
namespace {

using Clock = std::chrono::steady_clock;

// A modal dialog shown while a script ran, and the idle source that runs the script's lines in it.
struct Served {
  unsigned run = 0;
  QPointer<QWidget> dialog;
  int depth = 0;  // the lines being run when it was shown: the one that opened it is the last
  guint source = 0;
};

struct Run {
  ScriptRun* script;
  unsigned id;
};

struct State {
  std::vector<Run> runs;  // innermost last
  unsigned lastId = 0;
  std::vector<std::unique_ptr<Served>> served;
  Clock::time_point progress = Clock::now();
  guint watchdog = 0;
};

State& S() {
  static State state;
  return state;
}

const Run* Innermost() { return S().runs.empty() ? nullptr : &S().runs.back(); }

// How long the run's dialogs may wait for its script: its host's configuration says.
std::chrono::milliseconds Patience(const Run& run) { return run.script->host().Setup().modalWait; }

bool Open(const Served& s) { return s.dialog && s.dialog->isVisible(); }

void Arm(Served& s);

gboolean OnIdle(gpointer data) {
  Served& s = *static_cast<Served*>(data);
  const Run* run = Innermost();
  if (!run || run->id != s.run || !Open(s)) return G_SOURCE_REMOVE;
  ScriptRun& script = *run->script;
  // The command that showed the dialog has returned without waiting for it, or another
  // dialog is in front: the dialog holds no lines of the script now.
  if (script.Depth() != s.depth || QApplication::activeModalWidget() != s.dialog) return G_SOURCE_REMOVE;
  std::string title = WindowTitle(s.dialog);
  if (!script.Failed() && script.AtEnd()) script.Fail("a modal dialog is still open: " + title);
  if (!script.Failed()) script.Step();
  if (script.Failed() && Open(s)) CloseAsEscape(s.dialog);
  return Open(s) ? G_SOURCE_CONTINUE : G_SOURCE_REMOVE;
}

void OnIdleGone(gpointer data) { static_cast<Served*>(data)->source = 0; }

void Arm(Served& s) {
  if (s.source || !Open(s)) return;
  GSource* source = g_idle_source_new();
  g_source_set_callback(source, OnIdle, &s, OnIdleGone);
  s.source = g_source_attach(source, nullptr);
  g_source_unref(source);
}

void Disarm(Served& s) {
  if (s.source) g_source_remove(s.source);
  s.source = 0;
}

std::vector<Served*> OpenDialogs(unsigned run) {
  std::vector<Served*> out;
  for (const auto& s : S().served)
    if (s->run == run && Open(*s)) out.push_back(s.get());
  return out;
}

// Gives up on dialogs that wait too long for the script: the run fails and the dialogs close,
// innermost first, so that the commands that opened them return.
gboolean OnWatch(gpointer) {
  State& state = S();
  const Run* run = Innermost();
  if (!run) return G_SOURCE_REMOVE;
  std::vector<Served*> open = OpenDialogs(run->id);
  if (open.empty()) {
    state.progress = Clock::now();
    return G_SOURCE_CONTINUE;
  }
  const std::chrono::milliseconds patience = Patience(*run);
  auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - state.progress);
  if (waited < patience) return G_SOURCE_CONTINUE;
  QWidget* front = QApplication::activeModalWidget();
  std::string title = WindowTitle(front ? front : open.back()->dialog.data());
  char seconds[32];
  std::snprintf(seconds, sizeof seconds, "%.1f", static_cast<double>(patience.count()) / 1000.0);
  run->script->Fail("gave up: the modal dialog '" + title + "' waited " + seconds +
                    " s without the script going on");
  for (auto it = open.rbegin(); it != open.rend(); ++it)
    if (Open(**it)) CloseAsEscape((*it)->dialog);
  state.progress = Clock::now();
  return G_SOURCE_CONTINUE;
}

void OnWatchGone(gpointer) { S().watchdog = 0; }

void ArmWatchdog(std::chrono::milliseconds patience) {
  State& state = S();
  if (state.watchdog) return;
  auto every = std::clamp<long>(static_cast<long>(patience.count() / 10), 10, 1000);
  GSource* source = g_timeout_source_new(static_cast<guint>(every));
  // Above Qt's own sources, so that a dialog that never lets its loop rest is still given up on.
  g_source_set_priority(source, G_PRIORITY_HIGH);
  g_source_set_callback(source, OnWatch, nullptr, OnWatchGone);
  state.watchdog = g_source_attach(source, nullptr);
  g_source_unref(source);
}

void Serve(QWidget* dialog) {
  const Run* run = Innermost();
  if (!run) return;
  State& state = S();
  for (const auto& s : state.served)
    if (s->dialog == dialog && s->run == run->id) {
      s->depth = run->script->Depth();
      Arm(*s);
      return;
    }
  auto served = std::make_unique<Served>();
  served->run = run->id;
  served->dialog = dialog;
  served->depth = run->script->Depth();
  Arm(*served);
  state.served.push_back(std::move(served));
  state.progress = Clock::now();
  ArmWatchdog(Patience(*run));
}

// Sees every modal window the Qt application shows.
class ShowWatcher : public QObject {
 public:
  explicit ShowWatcher(QObject* app) : QObject(app) { setObjectName(QStringLiteral("kerbix-modal-watch")); }
  bool eventFilter(QObject* object, QEvent* event) override {
    if (event->type() == QEvent::Show && object->isWidgetType()) {
      auto* widget = static_cast<QWidget*>(object);
      if (widget->isWindow() && widget->isModal()) Serve(widget);
    }
    return false;
  }
};

// Called as each Qt application is made, and at once for one that exists.
void Watch() {
  QCoreApplication* app = QCoreApplication::instance();
  if (!app || app->findChild<ShowWatcher*>(QStringLiteral("kerbix-modal-watch"), Qt::FindDirectChildrenOnly)) return;
  app->installEventFilter(new ShowWatcher(app));
}

void Started(ScriptRun& script) {
  State& state = S();
  state.runs.push_back({&script, ++state.lastId});
  state.progress = Clock::now();
  Watch();
}

void Stepped(ScriptRun& script) {
  const Run* run = Innermost();
  if (!run || run->script != &script) return;
  S().progress = Clock::now();
  // Dialogs that gave way to another one take the script's lines again once they are in front;
  // one whose command returned without waiting for it takes none.
  for (const auto& s : S().served) {
    if (s->run != run->id) continue;
    if (s->depth == script.Depth()) Arm(*s);
    else if (s->depth > script.Depth()) Disarm(*s);
  }
}

void Ending(ScriptRun& script) {
  State& state = S();
  if (state.runs.empty() || state.runs.back().script != &script) return;
  unsigned id = state.runs.back().id;
  // A modal dialog shown without a loop of its own is still open now.
  for (Served* s : OpenDialogs(id)) {
    script.Fail("a modal dialog is still open: " + WindowTitle(s->dialog));
    CloseAsEscape(s->dialog);
  }
  for (auto it = state.served.begin(); it != state.served.end();) {
    if ((*it)->run == id) {
      Disarm(**it);
      it = state.served.erase(it);
    } else {
      ++it;
    }
  }
  state.runs.pop_back();
  if (state.runs.empty() && state.watchdog) {
    g_source_remove(state.watchdog);
    state.watchdog = 0;
  }
}

}  // namespace

void ServeModalDialogs() {
  static bool done = false;
  if (done) return;
  done = true;
  qAddPreRoutine(Watch);
  AddScriptObserver({Started, Stepped, Ending});
}

}  // namespace windows
}  // namespace kerbix_host
