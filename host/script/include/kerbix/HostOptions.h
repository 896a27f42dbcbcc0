// kerbix-host's command line: one row an option, in the order the usage shows them. A row says
// what the option does and sets it, in the host's configuration or in what the program does
// besides; the rows print the usage and README.md's options block (`kerbix-host --options`).
#pragma once
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace kerbix_host {

class HostConfiguration;

// What the command line asks of the program besides the host's configuration.
struct HostRun {
  enum class Mode { kRun, kPrintCommands, kPrintOptions };
  Mode mode = Mode::kRun;
  std::string bundle;
  std::string script;           // none: the plug-in only starts and shuts down
  std::string preferencesFile;  // read once the stand-in system's fonts are set, before the bundle loads
  bool report = false;
};

struct HostOptionRow {
  enum class Kind {
    kRequired,  // shown bare in the usage
    kOptional,  // shown in brackets
    kOperand,   // a word that is no option, named by its placeholder
    kMode,      // a form of its own: the rest of the command line is not read
  };
  std::string name;   // "--bundle"; the operand's placeholder ("SCRIPT")
  std::string value;  // the placeholder of the value it takes ("PATH"); empty for none
  Kind kind = Kind::kOptional;
  std::string effect;  // what it does, as the README's table says
  // Takes the option and its value; false for a value the option does not take.
  std::function<bool(HostConfiguration& configure, HostRun& run, const std::string& value)> set;
};

const std::vector<HostOptionRow>& HostOptionRows();

// The usage told on a command line the program does not take.
std::string HostUsage();
// README.md's block of kerbix-host's options: its forms and a table of the options.
std::string HostOptionsBlock();

// Reads argv[1..argc) into configure and run, row by row in order, up to a mode's option. False for a
// command line the program does not take (an unknown option, a missing or bad value, a second
// operand, no bundle), having told err why where a word is unknown and the usage.
bool ReadHostOptions(int argc, const char* const* argv, HostConfiguration& configure, HostRun& run, std::ostream& err);

}  // namespace kerbix_host
