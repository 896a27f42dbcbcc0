/*
 * Keeps the script commands in a vector of rows, finds them by name, checks a call against its row
 * before running it and prints them as a Markdown table. Find returns a pointer into that vector
 * and Add may grow it, so a row pointer is good only until the next Add.
 */
#include "kerbix/ScriptCommands.h"

#include <sstream>

#include "kerbix/Documents.h"
#include "kerbix/Host.h"

namespace kerbix_host {

std::string TableCell(const std::string& text) {
  std::string out;
  for (char c : text) {
    // The form `show|hide` comes out as `show\|hide`, which stays in one cell.
    if (c == '|') out += '\\';
    out += c;
  }
  return out;
}

void ScriptCommands::Add(ScriptCommandRow row) {
  for (ScriptCommandRow& existing : rows_)
    if (existing.name == row.name) {
      // Overwriting in place keeps the old row's position in the table.
      existing = std::move(row);
      return;
    }
  rows_.push_back(std::move(row));
}

void ScriptCommands::Add(std::vector<ScriptCommandRow> rows) {
  for (ScriptCommandRow& row : rows) Add(std::move(row));
}

const ScriptCommandRow* ScriptCommands::Find(const std::string& name) const {
  for (const ScriptCommandRow& row : rows_)
    if (row.name == name) return &row;
  return nullptr;
}

bool ScriptCommands::Run(Host& host, const ScriptCommandRow& row, const std::vector<std::string>& args,
                         std::ostream& out, std::string& error) const {
  if (args.size() < row.fewest || args.size() > row.most) {
    error = row.usage;
    return false;
  }
  if (row.needsDocument && !host.Docs().Current()) {
    error = "no document is open";
    return false;
  }
  if (row.run(host, args, out, error)) return true;
  // The command's own message wins; the usage fills in only when error is still empty, so callers
  // must pass it in empty.
  if (error.empty()) error = row.usage;
  return false;
}

std::string ScriptCommands::Table() const {
  std::ostringstream out;
  out << "| command | needs a document | effect |\n|---|---|---|\n";
  for (const ScriptCommandRow& row : rows_)
    out << "| `" << TableCell(row.form.empty() ? row.name : row.name + " " + row.form) << "` | "
        << (row.needsDocument ? "yes" : "no") << " | " << TableCell(row.effect) << " |\n";
  return out.str();
}

}  // namespace kerbix_host
