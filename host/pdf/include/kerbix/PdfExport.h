// The host's PDF export: the presets of its PDF options dialog, the one the user chose last, and
// the writing of a document's artboards as a PDF file, shared by the document suite's write and
// the export action.
#pragma once
#include <string>
#include <vector>

#include "AIDocument.h"

namespace kerbix_host {

class Host;

// Which artboards go on which pages.
struct PdfPageOptions {
  bool artboardPages = true;  // one page per artboard, else one page over all those chosen
  bool allArtboards = true;   // every artboard, else those of range
  std::string range;          // artboard numbers from 1: "3", "1-3", "1,4-5"
};

// The presets the options dialog offers, in the order it lists them; the first is the default.
const std::vector<std::string>& PdfPresets();
// The preset the options dialog remembers, a part of the host, so that each host starts without
// one: the one last chosen, else the default.
class PdfPresetChoice {
 public:
  std::string Current() const { return chosen_.empty() ? PdfPresets().front() : chosen_; }
  void Remember(const std::string& preset) { chosen_ = preset; }

 private:
  std::string chosen_;
};

// The preset exports use (the host's PdfPresetChoice).
std::string CurrentPdfPreset(Host& host);
void RememberPdfPreset(Host& host, const std::string& preset);

// Writes the current document's chosen artboards to path with the preset. An existing file is
// replaced only with replaceExisting. kSPBadParameterError for a range that names no artboards or
// artboards the document does not have, kAIActionFailedErr when the file cannot be written; problem
// says why.
AIErr ExportPdf(Host& host, const std::string& path, const PdfPageOptions& pages, const std::string& preset,
                bool replaceExisting, std::string* problem);

}  // namespace kerbix_host
