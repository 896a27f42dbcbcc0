// The job-script commands: one row a command. Each part of the host contributes its rows when the
// host is made; the script runner checks a line against its row (the number of arguments, an open
// document) before the row runs, and `kerbix-host --commands` prints the rows as the README's table.
#pragma once
#include <cstddef>
#include <functional>
#include <iosfwd>
#include <limits>
#include <string>
#include <vector>

namespace kerbix_host {

class Host;

// Runs one command; returns false with a message in error when it fails. A command that fails
// without a message failed on its arguments: the runner gives its usage text.
using ScriptCommand = std::function<bool(Host& host, const std::vector<std::string>& args, std::ostream& out,
                                         std::string& error)>;

// No upper limit to a command's arguments.
constexpr size_t kAnyArgumentCount = std::numeric_limits<size_t>::max();

struct ScriptCommandRow {
  std::string name;
  size_t fewest = 0, most = 0;  // the number of arguments it takes
  std::string usage;            // what the script is told when the arguments do not fit
  bool needsDocument = false;   // without an open document it fails with "no document is open"
  ScriptCommand run;
  std::string form;    // its arguments as the command table shows them ("W H")
  std::string effect;  // what it does, as the command table says
};

// A Markdown table cell's text: a bar would end the cell.
std::string TableCell(const std::string& text);

class ScriptCommands {
 public:
  // A row of a name already there takes its place.
  void Add(ScriptCommandRow row);
  void Add(std::vector<ScriptCommandRow> rows);
  // The row of that command, or null.
  const ScriptCommandRow* Find(const std::string& name) const;
  const std::vector<ScriptCommandRow>& Rows() const { return rows_; }
  // Checks the arguments and the document the row asks for, then runs it; false with the reason
  // in error.
  bool Run(Host& host, const ScriptCommandRow& row, const std::vector<std::string>& args, std::ostream& out,
           std::string& error) const;
  // The rows as a Markdown table (command, whether it needs a document, effect), in their order.
  std::string Table() const;

 private:
  std::vector<ScriptCommandRow> rows_;
};

}  // namespace kerbix_host
