/*
 * Runs a job script line by line and supplies the runner's own commands, such as tick and answer.
 * RunScript makes a ScriptRun current and steps it until the script ends or fails. The run holds
 * one line read ahead, because a command may let further lines run from inside itself, as when a
 * modal dialog waits for its answer; the depth counts such nested commands. Observers hear of the
 * start, of each command run and of the ending. The first error is kept and ends the run.
 */
#include "kerbix/JobScript.h"

#include <cmath>
#include <cstdlib>
#include <istream>
#include <new>
#include <ostream>

#include "kerbix/Clock.h"
#include "kerbix/CommandRows.h"
#include "kerbix/NotifierRegistry.h"
#include "kerbix/ScriptedUser.h"
#include "kerbix/WindowUser.h"

namespace kerbix_host {
namespace {

// Each tick reaches every active timer: a script that asks for more would run for hours.
constexpr long kMaxTicks = 100000;

bool NotifyCommand(Host& host, const std::vector<std::string>& args, std::ostream&, std::string&) {
  host.Notifications().Notify(args[0]);
  return true;
}

bool TickCommand(Host& host, const std::vector<std::string>& args, std::ostream&, std::string& error) {
  long n = 1;
  // Zero is accepted and gives no ticks. A word that is not a number or a negative count fails
  // without a text, while too large a count names the limit.
  if (args.size() == 1 && (!ParseScriptInteger(args[0], n) || n < 0)) return false;
  if (n > kMaxTicks) {
    error = "tick takes at most " + std::to_string(kMaxTicks) + " ticks at a time";
    return false;
  }
  host.Loop().Tick(static_cast<int>(n));
  return true;
}

bool PumpCommand(Host& host, const std::vector<std::string>&, std::ostream&, std::string&) {
  host.Loop().Pump();
  return true;
}

bool ReportCommand(Host& host, const std::vector<std::string>&, std::ostream& out, std::string&) {
  out << host.Report() << "\n";
  return true;
}

bool AnswerCommand(Host& host, const std::vector<std::string>& args, std::ostream&, std::string& error) {
  Answer answer;
  answer.kind = args[0];
  // The kind and the number of arguments are tested together. This branch is empty because the
  // kind says it all; "answer yes now" matches no branch and fails at the end.
  if ((answer.kind == "yes" || answer.kind == "no" || answer.kind == "ok" || answer.kind == "cancel") &&
      args.size() == 1) {
  } else if ((answer.kind == "folder" || answer.kind == "file" || answer.kind == "preset") && args.size() == 2) {
    answer.text = args[1];
  } else if (answer.kind == "color" && args.size() == 4) {
    auto component = [](const std::string& text, double& value) {
      // Both bounds are included. A NaN fails the comparisons and is refused.
      return ParseScriptReal(text, value) && value >= 0 && value <= 1;
    };
    if (!component(args[1], answer.r) || !component(args[2], answer.g) || !component(args[3], answer.b)) {
      error = "answer color takes three numbers from 0 to 1";
      return false;
    }
  } else {
    return false;
  }
  host.User().QueueAnswer(answer);
  return true;
}

}  // namespace

std::vector<ScriptCommandRow> ScriptRunnerCommandRows() {
  return {
      {"notify", 1, 1, "notify takes one notification type", false, NotifyCommand, "TYPE",
       "send a notification of that type to every active notifier of it"},
      {"tick", 0, 1, "tick takes an optional count of ticks", false, TickCommand, "[N]",
       "N timer ticks (1 by default, at most " + std::to_string(kMaxTicks) + ")"},
      {"pump", 0, 0, "pump takes no arguments", false, PumpCommand, "", "run the loop until idle"},
      {"answer", 1, 4, "answer takes yes, no, ok, cancel, folder PATH, file PATH, preset NAME or color R G B", false,
       AnswerCommand, "yes|no|ok|cancel|folder PATH|file PATH|preset NAME|color R G B",
       "queue the scripted user's next answer: `folder` answers the folder chooser, `file` the save and open "
       "choosers, `color` the colour picker (R G B from 0 to 1; `ok` keeps the colour shown); any other answer "
       "cancels a chooser or the picker, and so does an empty queue"},
      {"report", 0, 0, "report takes no arguments", false, ReportCommand, "", "print the report now"},
  };
}

namespace {

std::vector<ScriptObserver>& Observers() {
  // Made at first use, so an observer can be added even while other static objects are being set
  // up.
  static std::vector<ScriptObserver> observers;
  return observers;
}

// Returns a reference to the pointer, so that RunScript can set it and put the outer run back.
ScriptRun*& Current() {
  static ScriptRun* current = nullptr;
  return current;
}

// what picks the hook to call, and an observer may leave a hook empty. A hook must not add
// observers, since that could move the vector under this loop.
void Tell(ScriptRun& run, std::function<void(ScriptRun&)> ScriptObserver::*what) {
  for (const ScriptObserver& observer : Observers())
    if (observer.*what) (observer.*what)(run);
}

}  // namespace

void AddScriptObserver(ScriptObserver observer) { Observers().push_back(std::move(observer)); }

ScriptRun* CurrentScriptRun() { return Current(); }

ScriptRun::ScriptRun(Host& host, std::istream& script, std::ostream& out) : host_(host), script_(script), out_(out) {
  // The first line has to be in hand before the byte-order mark can be taken off it.
  ReadNextLine();
  // Editors that save UTF-8 with a byte-order mark put it before the first command.
  static const std::string kByteOrderMark = "\xEF\xBB\xBF";
  if (line_.compare(0, kByteOrderMark.size(), kByteOrderMark) == 0) line_.erase(0, kByteOrderMark.size());
}

// Reads byte by byte from the buffer, so that a huge line is never held whole. pending_ tells that
// a line waits, even an empty one; at the end of input it is set just when bytes came after the
// last line break.
void ScriptRun::ReadNextLine() {
  line_.clear();
  pending_ = false;
  if (lineTooLong_) return;  // what follows the start of a line too long is never read
  std::streambuf* in = script_.rdbuf();
  if (!in) return;
  for (;;) {
    int c = in->sbumpc();
    if (c == std::char_traits<char>::eof()) {
      script_.setstate(std::ios::eofbit);
      pending_ = !line_.empty();
      return;
    }
    pending_ = true;
    if (c == '\n') return;
    // Tested after the line break, so a line of exactly kMaxScriptLineBytes bytes still passes and
    // one more byte is too many. pending_ stays true, which lets RunLine report the error when
    // that line's turn comes.
    if (line_.size() == kMaxScriptLineBytes) {
      lineTooLong_ = true;
      return;
    }
    line_ += static_cast<char>(c);
  }
}

void ScriptRun::Fail(const std::string& message) {
  // A later message does not replace the first, which is nearest to the cause. An empty one
  // becomes "failed", since an empty error_ means that nothing failed.
  if (error_.empty()) error_ = message.empty() ? "failed" : message;
}

bool ScriptRun::Step() {
  // At the end of the script this answers true without doing anything, so a loop must ask AtEnd
  // itself.
  if (Failed() || AtEnd()) return !Failed();
  // Taken before the line runs: lines run from inside it raise next_ further.
  const size_t number = ++next_;
  const int depth = depth_;
  try {
    return RunLine(number);
  } catch (const std::bad_alloc&) {
    // The exception skipped the --depth_ in RunLine, perhaps at several levels, so the depth from
    // before this line is put back.
    depth_ = depth;
    Fail("line " + std::to_string(number) + ": out of memory: the system gave no more memory or address space");
    return false;
  }
}

bool ScriptRun::RunLine(size_t number) {
  // The next line is read before this one runs: lines may run from inside its command.
  std::string line;
  line.swap(line_);
  std::string where = "line " + std::to_string(number) + ": ";
  // Must come before ReadNextLine, which may set the flag for the line after this one.
  if (lineTooLong_) {
    Fail(where + "the line is longer than " + std::to_string(kMaxScriptLineBytes) + " bytes");
    return false;
  }
  ReadNextLine();
  std::vector<std::string> words;
  std::string problem;
  if (!SplitScriptLine(line, words, problem)) {
    Fail(where + problem);
    return false;
  }
  // Blank lines still count in the line numbers, but the observers are not told of them.
  if (words.empty()) return true;
  const ScriptCommandRow* command = host_.Commands().Find(words[0]);
  if (!command) {
    Fail(where + "unknown command '" + words[0] + "'");
    return false;
  }
  if (!host_.Running()) {
    Fail(where + "the plug-in is not running");
    return false;
  }
  std::vector<std::string> args(words.begin() + 1, words.end());
  ++depth_;
  bool done = host_.Commands().Run(host_, *command, args, out_, problem);
  --depth_;
  // When a line run from inside this command failed first, its error stays.
  if (!done) Fail(where + words[0] + ": " + problem);
  // Between two commands of the outermost level no call of the host is under way.
  if (depth_ == 0 && host_.MessageDepth() == 0) host_.CollectDisposed();
  // Told after the depth is back down, since observers compare it with the depth at which a dialog
  // was shown.
  Tell(*this, &ScriptObserver::stepped);
  return !Failed();
}

bool RunScript(Host& host, std::istream& script, std::ostream& out, std::string& error) {
  ServeModalDialogsToScripts();
  ScriptRun run(host, script, out);
  // Kept because a script may be run from inside another one; the outer run is current again
  // afterwards.
  ScriptRun* outer = Current();
  Current() = &run;
  Tell(run, &ScriptObserver::started);
  // AtEnd is asked first and Step does the work, so the body is empty.
  while (!run.AtEnd() && run.Step()) {
  }
  // The run is still current here and an observer may fail it, for a dialog left open for example,
  // so the result is read after this.
  Tell(run, &ScriptObserver::ending);
  Current() = outer;
  if (run.Failed()) error = run.Error();
  return !run.Failed();
}

}  // namespace kerbix_host
