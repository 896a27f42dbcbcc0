// Writes a document's artboards as a PDF file through qpdf: one page per artboard (or one over
// several), the art of the visible, printable layers as path operators and images, custom colours
// as Separation colour spaces, layers as optional content groups, the XMP packet as the metadata.
#pragma once
#include <string>
#include <vector>

struct _AIDocument;

namespace kerbix_host {

// The artboards (indices from 0) of a range text of numbers from 1 ("3", "1-3", "1,4-5"), in the
// order given; false with the reason when the text is malformed or names an artboard past count.
bool ParseArtboardRange(const std::string& range, int count, std::vector<int>& artboards, std::string* problem);

// pages: the artboards of each page; a page's media box is the union of its artboards' rectangles.
// The preset's name goes into the document information. The file is written exclusively beside
// path and renamed over it; false with the reason when it cannot be.
bool WritePdfFile(const _AIDocument& document, const std::string& path, const std::vector<std::vector<int>>& pages,
                  const std::string& preset, std::string* problem);

}  // namespace kerbix_host
