// What a reader of an exported PDF file sees: its pages, their media boxes, the separations
// (spot colours) the pages paint with, the optional content groups (layers), the document's
// information and its XMP metadata. Read with qpdf, independently of the writer.
#pragma once
#include <map>
#include <set>
#include <string>
#include <vector>

namespace kerbix_host {

struct PdfPageFacts {
  double mediaBox[4] = {0, 0, 0, 0};  // llx lly urx ury
  std::set<std::string> separations;  // names of the Separation colour spaces of its resources
};

struct PdfFacts {
  std::vector<PdfPageFacts> pages;
  std::vector<std::string> layers;  // names of the optional content groups, in file order
  std::map<std::string, std::string> info;  // the document information, keys without "/"
  std::string metadata;  // the XMP packet of the catalogue's metadata stream, empty when none
  std::set<std::string> AllSeparations() const;
};

// Reads the file; throws std::runtime_error with the reason when it is no readable PDF.
PdfFacts ReadPdfFacts(const std::string& path);

}  // namespace kerbix_host
