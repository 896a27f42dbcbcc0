// Job scripts: one command a line, "#" starts a comment, an argument with blanks is double-quoted.
#pragma once
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "kerbix/Host.h"
#include "kerbix/ScriptCommands.h"

namespace kerbix_host {

// A number of the script: decimal, finite, nothing after it.
bool ParseScriptReal(const std::string& text, double& value);
// A whole number of the script: decimal digits after an optional sign, nothing before or after
// them, within the range of a long.
bool ParseScriptInteger(const std::string& text, long& value);

// Splits a line into words; false when a quote is not closed.
bool SplitScriptLine(const std::string& line, std::vector<std::string>& words, std::string& error);

// The longest line a script may have; a longer one (a device or a binary file given as the
// script) stops the script at that line, read no further.
constexpr size_t kMaxScriptLineBytes = 1024 * 1024;

// Runs the script; stops at the first failing command with "LINE: message" in error.
bool RunScript(Host& host, std::istream& script, std::ostream& out, std::string& error);

// A script being run, line by line. Its next lines may also run from inside a modal dialog's
// loop, so that the command that opened the dialog returns only once the dialog has ended.
class ScriptRun {
 public:
  ScriptRun(Host& host, std::istream& script, std::ostream& out);
  Host& host() { return host_; }
  bool AtEnd() const { return !pending_; }
  bool Failed() const { return !error_.empty(); }
  const std::string& Error() const { return error_; }
  // Lines being run now, one inside the other.
  int Depth() const { return depth_; }
  // Runs the next line; false once the script has failed. Memory that runs out while it runs
  // stops the script at that line, saying so.
  bool Step();
  // Stops the script with this message; the first failure is the one kept.
  void Fail(const std::string& message);

 private:
  Host& host_;
  std::istream& script_;
  std::ostream& out_;
  // The script is read a line ahead of the one run, never held whole: a long script is megabytes.
  std::string line_;
  bool pending_ = false;  // line_ is the next line to run
  bool lineTooLong_ = false;  // line_ is only the start of a line longer than kMaxScriptLineBytes
  void ReadNextLine();
  bool RunLine(size_t number);
  size_t next_ = 0;
  int depth_ = 0;
  std::string error_;
};

// The innermost script being run, or null.
ScriptRun* CurrentScriptRun();

// Told when a script starts, after each of its lines, and before it ends.
struct ScriptObserver {
  std::function<void(ScriptRun&)> started, stepped, ending;
};
void AddScriptObserver(ScriptObserver observer);

}  // namespace kerbix_host
