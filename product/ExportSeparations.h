// The custom colours the print and cut files will carry as named separations: every one, spot or
// process, but the registration colour. A PDF file names a separation with a PDF name, which a
// reader need not take beyond 127 bytes; a colour with a longer name cannot reach the cutting table
// as the separation it is, so the run refuses it up front rather than fail halfway.
#pragma once
#include <optional>
#include <string>

namespace ExportSeparations {

constexpr size_t kMaxNameBytes = 127;

struct Unwritable {
  std::string name;       // UTF-8
  bool spot = false;      // a spot colour, else a process one
  bool lineType = false;  // the colour of a line-typed path
};

// The first custom colour but the registration colour that the current document's art fills or
// strokes with whose name is longer than kMaxNameBytes; none when every one fits.
std::optional<Unwritable> FindUnwritable();

// The alert that refuses the export for it, naming it.
std::string RefusalText(const Unwritable& colour);

}  // namespace ExportSeparations
