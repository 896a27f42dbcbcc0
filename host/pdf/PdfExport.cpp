/*
 * Turns the user's page options into a list of pages, each a list of artboard indices, and has the
 * current document written to path. The checks run before the writer is called, so a refused
 * export writes nothing.
 */
#include "kerbix/PdfExport.h"

#include <sys/stat.h>

#include "AIActionManager.h"
#include "PdfExportOptions.h"
#include "kerbix/DocumentRecords.h"
#include "kerbix/Documents.h"
#include "kerbix/Host.h"
#include "kerbix/PdfWriter.h"

namespace kerbix_host {
namespace {

bool Exists(const std::string& path) {
  struct stat info {};
  // lstat does not follow links, so a link whose target is gone still counts as existing.
  return lstat(path.c_str(), &info) == 0;
}

}  // namespace

AIErr ExportPdf(Host& host, const std::string& path, const PdfPageOptions& pages, const std::string& preset,
                bool replaceExisting, std::string* problem) {
  _AIDocument* doc = host.Docs().Current();
  if (!doc) {
    *problem = "no document is open";
    return kNoDocumentErr;
  }
  int count = static_cast<int>(doc->artboards.size());
  std::vector<int> artboards;
  if (pages.allArtboards) {
    for (int i = 0; i < count; ++i) artboards.push_back(i);
  } else if (!ParseArtboardRange(pages.range, count, artboards, problem)) {
    return kSPBadParameterError;
  }
  if (artboards.empty()) {
    *problem = "no artboard to write";
    return kSPBadParameterError;
  }
  // Artboards 0 and 2 become the pages {0} and {2}, or one page {0, 2}.
  std::vector<std::vector<int>> layout;
  if (pages.artboardPages)
    for (int artboard : artboards) layout.push_back({artboard});
  else
    layout.push_back(artboards);
  if (!replaceExisting && Exists(path)) {
    *problem = path + " exists";
    return kAIActionFailedErr;
  }
  if (!WritePdfFile(*doc, path, layout, preset, problem)) return kAIActionFailedErr;
  // Reached only once the file is written.
  host.RecordFileWritten(path);
  return kSPNoError;
}

}  // namespace kerbix_host
