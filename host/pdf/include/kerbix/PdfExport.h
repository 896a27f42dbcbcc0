// The host's PDF export: the writing of a document's artboards as a PDF file, shared by the
// document suite's write and the export action (the presets are PdfPresetChoice.h's).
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

// Writes the current document's chosen artboards to path with the preset. An existing file is
// replaced only with replaceExisting. kSPBadParameterError for a range that names no artboards or
// artboards the document does not have, kAIActionFailedErr when the file cannot be written; problem
// says why.
AIErr ExportPdf(Host& host, const std::string& path, const PdfPageOptions& pages, const std::string& preset,
                bool replaceExisting, std::string* problem);

}  // namespace kerbix_host
