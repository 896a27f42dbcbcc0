// The PDF writer's module: the code that builds a PDF file with qpdf, loaded by WritePdfFile the
// first time a file is written. A host that writes no PDF file then never loads qpdf and the
// libraries it brings (its TLS library among them), which cost every start-up more than the rest
// of the host's own libraries together.
//
// The module is built from the sources that use qpdf and links nothing of the host: what it needs
// of the host's model it calls through the imports the host hands it (PdfWriterImports.cpp gives
// the module those functions under their own names).
#pragma once
#include <QPainterPath>
#include <string>
#include <vector>

#include "AIDocumentTypes.h"

struct _AIArt;
struct _AIDocument;
struct _AILayer;

namespace kerbix_host::pdf {

struct WriterImports {
  AIRealRect (*artBounds)(const _AIArt* art, const AIRealMatrix* matrix, int32_t flags);
  std::string (*artName)(const _AIArt* art, bool* isDefault);
  AIRealRect (*emptyRect)();
  AIRealRect (*unionRect)(const AIRealRect& a, const AIRealRect& b);
  bool (*intersectRect)(const AIRealRect& a, const AIRealRect& b, AIRealRect* result);
  std::vector<_AILayer*> (*layersInPreorder)(const _AIDocument* document);
  bool (*textFrameOutline)(const _AIArt& frame, QPainterPath* outline, std::string* problem);
};

// The module's one entry point: the bytes of the PDF file of the document's pages (each page the
// artboards it shows, all of them checked by the caller), or false with the reason. imports stay
// valid for as long as the module is loaded.
using BuildPdfFunction = bool (*)(const WriterImports* imports, const _AIDocument& document,
                                  const std::vector<std::vector<int>>& pages, const std::string& preset,
                                  std::string* bytes, std::string* problem);
constexpr const char* kBuildPdfEntry = "KerbixBuildPdf";

// In the module: the imports of the call under way.
extern const WriterImports* gImports;

}  // namespace kerbix_host::pdf
