// Writes a document's artboards as a PDF file through qpdf: one page per artboard (or one over
// several), the art of the visible, printable layers as path operators and images, custom colours
// as Separation colour spaces, layers as optional content groups, the XMP packet as the metadata.
#pragma once
#include <string>
#include <vector>

struct _AIDocument;

namespace kerbix_host {

// The PDF writer's module (pdf/PdfWriterModule.h) is found beside the program, as its fonts and
// the host's bundles are, so that a build folder copied or moved elsewhere writes PDF files too.
// This setting names another file, for programs that run from elsewhere in the build (the tests
// and the bench); it is read when the first PDF file is written.
inline constexpr char kPdfWriterSetting[] = "KERBIX_PDF_WRITER";

// pages: the artboards of each page; a page's media box is the union of its artboards' rectangles.
// The preset's name goes into the document information. The file is written exclusively beside
// path and renamed over it; false with the reason when it cannot be.
bool WritePdfFile(const _AIDocument& document, const std::string& path, const std::vector<std::vector<int>>& pages,
                  const std::string& preset, std::string* problem);

}  // namespace kerbix_host
