/*
 * Runs a job script, one command per line, against a host whose plug-in is running. RunScript
 * registers the core commands, splits each line into words, looks the first word up in a table
 * shared by the whole process and passes the rest as arguments. The first line that fails ends the
 * script, and its number is put in front of the command's own message.
 */
#include "kerbix/JobScript.h"

#include <cmath>
#include <cstdlib>
#include <istream>
#include <map>
#include <ostream>

#include "HostObjects.h"

namespace kerbix_host {
namespace {

std::map<std::string, ScriptCommand>& Commands() {
  static std::map<std::string, ScriptCommand> commands;
  return commands;
}

// The whole text must be a number: "12x" stops at the x and fails, and empty text fails by its own
// test. value is written even on failure.
bool ParseInt(const std::string& text, long& value) {
  char* end = nullptr;
  value = std::strtol(text.c_str(), &end, 10);
  return !text.empty() && *end == '\0';
}

void RegisterCoreCommands() {
  // Registering once means a command that later replaces a core one is not overwritten by the next
  // RunScript.
  static bool done = false;
  if (done) return;
  done = true;
  RegisterUserInterfaceCommands();
  RegisterDocumentCommands();
  RegisterScriptCommand("notify", [](Host& host, const std::vector<std::string>& args, std::ostream&, std::string& error) {
    if (args.size() != 1) {
      error = "notify takes one notification type";
      return false;
    }
    host.Notify(args[0]);
    return true;
  });
  RegisterScriptCommand("tick", [](Host& host, const std::vector<std::string>& args, std::ostream&, std::string& error) {
    long n = 1;
    // Without an argument n stays 1. "tick 0" is accepted and "tick -1" refused.
    if (args.size() > 1 || (args.size() == 1 && (!ParseInt(args[0], n) || n < 0))) {
      error = "tick takes an optional count of ticks";
      return false;
    }
    host.Loop().Tick(static_cast<int>(n));
    return true;
  });
  RegisterScriptCommand("pump", [](Host& host, const std::vector<std::string>& args, std::ostream&, std::string& error) {
    if (!args.empty()) {
      error = "pump takes no arguments";
      return false;
    }
    host.Loop().Pump();
    return true;
  });
  RegisterScriptCommand("report", [](Host& host, const std::vector<std::string>& args, std::ostream& out, std::string& error) {
    if (!args.empty()) {
      error = "report takes no arguments";
      return false;
    }
    out << host.Report() << "\n";
    return true;
  });
  RegisterScriptCommand("answer", [](Host& host, const std::vector<std::string>& args, std::ostream&, std::string& error) {
    if (args.empty()) {
      error = "answer takes yes, no, ok, cancel, folder PATH, file PATH, preset NAME or color R G B";
      return false;
    }
    Answer answer;
    answer.kind = args[0];
    // The empty branch accepts the kinds that carry no value. A wrong word count, as in "yes
    // please", matches no branch and ends in the general error below.
    if ((answer.kind == "yes" || answer.kind == "no" || answer.kind == "ok" || answer.kind == "cancel") &&
        args.size() == 1) {
    } else if ((answer.kind == "folder" || answer.kind == "file" || answer.kind == "preset") && args.size() == 2) {
      answer.text = args[1];
    } else if (answer.kind == "color" && args.size() == 4) {
      if (!ParseScriptReal(args[1], answer.r) || !ParseScriptReal(args[2], answer.g) ||
          !ParseScriptReal(args[3], answer.b)) {
        error = "answer color takes three numbers";
        return false;
      }
    } else {
      error = "answer takes yes, no, ok, cancel, folder PATH, file PATH, preset NAME or color R G B";
      return false;
    }
    host.User().QueueAnswer(answer);
    return true;
  });
  RegisterMenuAndToolCommands();
}

}  // namespace

// isfinite refuses "inf" and "nan", and also "1e999", which strtod turns into infinity. "1e3" is
// accepted as 1000.
bool ParseScriptReal(const std::string& text, double& value) {
  char* end = nullptr;
  value = std::strtod(text.c_str(), &end);
  return !text.empty() && *end == '\0' && std::isfinite(value);
}

void RegisterScriptCommand(const std::string& name, ScriptCommand command) { Commands()[name] = std::move(command); }

// Splits at blanks, so that answer folder "/a b" # note gives three words: answer, folder and /a
// b. Quotes count only at the start of a word and know no escapes; "" gives an empty word. A #
// starts a comment only where a word could start, so a#b stays whole.
bool SplitScriptLine(const std::string& line, std::vector<std::string>& words, std::string& error) {
  words.clear();
  size_t i = 0;
  while (i < line.size()) {
    char c = line[i];
    // The carriage return counts as a blank, so lines ending in CR LF read the same as others.
    if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
      continue;
    }
    if (c == '#') break;
    std::string word;
    if (c == '"') {
      ++i;
      bool closed = false;
      while (i < line.size()) {
        if (line[i] == '"') {
          closed = true;
          ++i;
          break;
        }
        word += line[i++];
      }
      if (!closed) {
        error = "unclosed quote";
        return false;
      }
    } else {
      while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') word += line[i++];
    }
    words.push_back(word);
  }
  return true;
}

bool RunScript(Host& host, std::istream& script, std::ostream& out, std::string& error) {
  RegisterCoreCommands();
  std::string line;
  int number = 0;
  while (std::getline(script, line)) {
    // Blank and comment lines are counted too, so the number matches what an editor shows.
    ++number;
    std::vector<std::string> words;
    std::string problem;
    if (!SplitScriptLine(line, words, problem)) {
      error = "line " + std::to_string(number) + ": " + problem;
      return false;
    }
    if (words.empty()) continue;
    auto command = Commands().find(words[0]);
    if (command == Commands().end()) {
      error = "line " + std::to_string(number) + ": unknown command '" + words[0] + "'";
      return false;
    }
    // Asked before every command, as the one before may have ended the run. The lookup comes
    // first, so a misspelt command is named as such even then.
    if (!host.Running()) {
      error = "line " + std::to_string(number) + ": the plug-in is not running";
      return false;
    }
    std::vector<std::string> args(words.begin() + 1, words.end());
    if (!command->second(host, args, out, problem)) {
      error = "line " + std::to_string(number) + ": " + words[0] + ": " + problem;
      return false;
    }
  }
  return true;
}

}  // namespace kerbix_host
