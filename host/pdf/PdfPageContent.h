// What one page of a PDF file draws: the content stream of the art of the visible, printable
// layers whose bounds meet the page's box, and the resources the stream names.
#pragma once
#include <qpdf/QPDFObjectHandle.hh>

#include <string>

#include "PdfFileObjects.h"

namespace kerbix_host::pdf {

struct PageContentStream {
  std::string stream;
  QPDFObjectHandle resources;
};

// The page of box: the shared objects it draws are made in file as it first needs them. Throws,
// naming the art, for art the file cannot hold.
PageContentStream DrawPage(FileObjects& file, const AIRealRect& box);

}  // namespace kerbix_host::pdf
