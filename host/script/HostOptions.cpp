/*
 * Turns the program's command line into settings and prints its help, both from one table of rows.
 * A row holds an option's name, value, kind and effect, and a setter that writes to the
 * HostConfiguration or the HostRun and answers false for a value it refuses. ReadHostOptions walks
 * the words once, finds the row of each and calls its setter, while the usage text and the
 * Markdown block are built from the same rows. An option added to the table is thus parsed and
 * documented without further code.
 */
#include "kerbix/HostOptions.h"

#include <chrono>
#include <cstdlib>
#include <ostream>
#include <sstream>

#include "kerbix/HostConfiguration.h"
#include "kerbix/ScriptCommands.h"

namespace kerbix_host {
namespace {

using Kind = HostOptionRow::Kind;

const char* const kProgram = "kerbix-host";
constexpr size_t kUsageWidth = 100;  // the usage's lines stay shorter than this

// A dialog's wait in seconds: more than none, at most a day.
bool SetModalWait(HostConfiguration& configure, const std::string& text) {
  char* end = nullptr;
  const double seconds = std::strtod(text.c_str(), &end);
  // The whole text must be a number: "30s" stops at the s and is refused. Empty text reads as 0
  // and fails the second test, which is negated so that it refuses a NaN too.
  if (*end != '\0' || !(seconds > 0) || seconds > 86400) return false;
  // 1.5 becomes 1500 ms; a fraction of a millisecond is cut off.
  configure.SetModalWait(std::chrono::milliseconds(static_cast<long>(seconds * 1000)));
  return true;
}

// The program's forms, each line begun with lead: the one that runs a script, wrapped, then one
// line for each mode.
std::string Forms(const std::string& lead) {
  std::string out, line = lead + kProgram;
  // Puts wrapped words under the first option: with the lead "usage: " the line has 7 + 11
  // characters, so the indent is 19 spaces.
  const std::string indent(line.size() + 1, ' ');
  for (const HostOptionRow& row : HostOptionRows()) {
    if (row.kind == Kind::kMode) continue;
    std::string word = row.value.empty() ? row.name : row.name + " " + row.value;
    // Brackets mark what may be left out, so --bundle stands without them.
    if (row.kind != Kind::kRequired) word = "[" + word + "]";
    // The 1 is the space before the word. A line of 80 takes a word of 18 and becomes 99 long; a
    // word of 19 would make 100 and goes to the next line.
    if (line.size() + 1 + word.size() >= kUsageWidth) {
      out += line + "\n";
      line = indent + word;
    } else {
      line += " " + word;
    }
  }
  out += line + "\n";
  // Modes were skipped above because they stand alone: each gets a line of its own, padded by the
  // lead's length to align the program's name.
  for (const HostOptionRow& row : HostOptionRows())
    if (row.kind == Kind::kMode) out += std::string(lead.size(), ' ') + kProgram + " " + row.name + "\n";
  return out;
}

// Answers false so that a caller can print the usage and fail in one statement.
bool Usage(std::ostream& err) {
  err << HostUsage();
  return false;
}

}  // namespace

// Built at the first call and kept, so references to the rows stay valid. The order here is the
// order in the usage and in the table of options.
const std::vector<HostOptionRow>& HostOptionRows() {
  static const std::vector<HostOptionRow> rows = {
      {"--bundle", "PATH", Kind::kRequired, "the plug-in bundle to load",
       [](HostConfiguration&, HostRun& run, const std::string& path) {
         run.bundle = path;
         return true;
       }},
      {"--option-key", "", Kind::kOptional,
       "holds the Option key at start-up: the plug-in does not load, and kerbix-host says so and exits 0",
       [](HostConfiguration& configure, HostRun&, const std::string&) {
         configure.SetOptionKey(true);
         return true;
       }},
      {"--without-suite", "NAME", Kind::kOptional, "the host lacks the suite NAME (given again, one more suite)",
       [](HostConfiguration& configure, HostRun&, const std::string& name) {
         configure.SetWithoutSuite(name);
         return true;
       }},
      {"--prefs", "FILE", Kind::kOptional,
       "reads the preferences from the JSON file FILE before the plug-in loads and writes them back at the end",
       [](HostConfiguration&, HostRun& run, const std::string& file) {
         // Read once the program has checked its fonts: the host's configuration reads it then.
         run.preferencesFile = file;
         return true;
       }},
      {"--shared-folder", "DIR", Kind::kOptional,
       "the shared user data folder of the host and the plug-in's system layer (by default the system's setting "
       "as found, else its data folder)",
       [](HostConfiguration& configure, HostRun&, const std::string& folder) {
         configure.SetSharedFolder(folder);
         return true;
       }},
      {"--host-bundles", "DIR", Kind::kOptional,
       "the folder of the host's own bundles (their interface pictures; `host-bundles` beside the program by default)",
       [](HostConfiguration& configure, HostRun&, const std::string& folder) {
         configure.SetHostBundlesFolder(folder);
         return true;
       }},
      {"--modal-wait", "SECONDS", Kind::kOptional,
       "how long a modal dialog may wait for the script to go on (more than 0, at most 86400; 30 s by default)",
       [](HostConfiguration& configure, HostRun&, const std::string& seconds) {
         // A wait out of range makes the setter answer false, and ReadHostOptions then prints the
         // usage.
         return SetModalWait(configure, seconds);
       }},
      {"--report", "", Kind::kOptional, "prints the report when done (bytes that are not UTF-8 shown replaced)",
       [](HostConfiguration&, HostRun& run, const std::string&) {
         run.report = true;
         return true;
       }},
      {"SCRIPT", "", Kind::kOperand, "the job script to run (below); without one the plug-in starts and shuts down",
       [](HostConfiguration&, HostRun& run, const std::string& script) {
         if (!run.script.empty()) return false;  // one script a run
         run.script = script;
         return true;
       }},
      {"--commands", "", Kind::kMode, "prints the table of the job-script commands below",
       [](HostConfiguration&, HostRun& run, const std::string&) {
         run.mode = HostRun::Mode::kPrintCommands;
         return true;
       }},
      {"--options", "", Kind::kMode, "prints this block of the options",
       [](HostConfiguration&, HostRun& run, const std::string&) {
         run.mode = HostRun::Mode::kPrintOptions;
         return true;
       }},
  };
  return rows;
}

std::string HostUsage() { return Forms("usage: "); }

// Markdown: the forms in a code fence, without the "usage: " lead, then a table with one line for
// each row, modes and the script operand included.
std::string HostOptionsBlock() {
  std::ostringstream out;
  out << "```\n" << Forms("") << "```\n\n| option | effect |\n|---|---|\n";
  for (const HostOptionRow& row : HostOptionRows())
    out << "| `" << TableCell(row.value.empty() ? row.name : row.name + " " + row.value) << "` | "
        << TableCell(row.effect) << " |\n";
  return out.str();
}

// Words take effect as they are read, so the settings made before a bad word stay made when this
// answers false. A caller should not go on with them.
bool ReadHostOptions(int argc, const char* const* argv, HostConfiguration& configure, HostRun& run,
                     std::ostream& err) {
  const std::vector<HostOptionRow>& rows = HostOptionRows();
  for (int i = 1; i < argc; ++i) {
    const std::string word = argv[i];
    // A leading '-' decides: such a word must be a known option, and any other word, an empty one
    // too, is the script.
    const bool option = !word.empty() && word[0] == '-';
    const HostOptionRow* row = nullptr;
    // An option is matched by its name and an operand by its kind, so a script file called SCRIPT
    // or --report's name without the dashes is still just a script.
    for (const HostOptionRow& each : rows)
      if (option ? each.name == word && each.kind != Kind::kOperand : each.kind == Kind::kOperand) row = &each;
    if (!row) {
      if (option) err << kProgram << ": unknown option " << word << "\n";
      return Usage(err);
    }
    std::string value;
    if (row->kind == Kind::kOperand) {
      value = word;
    } else if (!row->value.empty()) {
      if (i + 1 >= argc) return Usage(err);
      // The next word is taken as the value whatever it begins with, and the loop does not see it
      // again.
      value = argv[++i];
    }
    if (!row->set(configure, run, value)) return Usage(err);
    // A mode needs no bundle, so it returns before the test below; the words after it are not
    // read.
    if (row->kind == Kind::kMode) return true;
  }
  if (run.bundle.empty()) return Usage(err);
  return true;
}

}  // namespace kerbix_host
