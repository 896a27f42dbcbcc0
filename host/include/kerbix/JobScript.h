// Job scripts: one command a line, "#" starts a comment, an argument with blanks is double-quoted.
#pragma once
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "kerbix/Host.h"

namespace kerbix_host {

// Runs one command; returns false with a message in error when it fails.
using ScriptCommand = std::function<bool(Host& host, const std::vector<std::string>& args, std::ostream& out,
                                         std::string& error)>;

// Every part of the host adds its commands here.
void RegisterScriptCommand(const std::string& name, ScriptCommand command);

// A number of the script: decimal, finite, nothing after it.
bool ParseScriptReal(const std::string& text, double& value);

// Splits a line into words; false when a quote is not closed.
bool SplitScriptLine(const std::string& line, std::vector<std::string>& words, std::string& error);

// Runs the script; stops at the first failing command with "LINE: message" in error.
bool RunScript(Host& host, std::istream& script, std::ostream& out, std::string& error);

}  // namespace kerbix_host
