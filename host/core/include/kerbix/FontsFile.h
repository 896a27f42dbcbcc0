// The stand-in system's fonts file (a fontconfig file, host/fonts/fonts.conf) and the font files
// it accepts: without them the plug-in's windows would be drawn in another face and the text of a
// document's frames would go missing from its PDF files, so kerbix-host does not start.
#pragma once
#include <string>

namespace kerbix_host {

// Whether the fonts file at path is a readable fontconfig file that lists at least one font file
// and every font file it lists (each `<glob>` of an `<acceptfont>` that names one file) is a
// readable font; false with the reason, naming the file, when not.
bool CheckFontsFile(const std::string& path, std::string* problem);

}  // namespace kerbix_host
