// The PDF writer's module (PdfWriterModule.h): a document's pages as the bytes of a PDF file.
#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <type_traits>

#include "PdfFileObjects.h"
#include "PdfNumbers.h"
#include "PdfPageContent.h"
#include "PdfWriterModule.h"
#include "kerbix/ArtBounds.h"
#include "kerbix/ArtTree.h"
#include "kerbix/DocumentRecords.h"

namespace kerbix_host {
namespace {

using namespace pdf;

// The box around all of a page's artboards. It starts from the first one's rect, so the list must
// not be empty; at() throws for an index the document lacks. y runs upward, so top takes the
// larger value. Artboards spanning 0 to 100 and 150 to 250 across give 0 to 250.
AIRealRect PageBox(const _AIDocument& document, const std::vector<int>& artboards) {
  AIRealRect box = document.artboards.at(static_cast<size_t>(artboards.front())).rect;
  for (int artboard : artboards) {
    const AIRealRect& r = document.artboards.at(static_cast<size_t>(artboard)).rect;
    box.left = std::min(box.left, r.left);
    box.right = std::max(box.right, r.right);
    box.bottom = std::min(box.bottom, r.bottom);
    box.top = std::max(box.top, r.top);
  }
  return box;
}

// What the pages share must be in place before the first is drawn: the union of their boxes, then
// a group for each layer. DrawPage adds separations, images and symbol forms to file, which later
// pages reuse.
std::string Build(const _AIDocument& document, const std::vector<std::vector<int>>& pages, const std::string& preset) {
  QPDF pdf;
  pdf.emptyPDF();
  QPDFObjectHandle root = pdf.getRoot();
  FileObjects file{pdf, document, EmptyRect(), {}, {}, {}, {}};
  // A symbol's form is made once with this union as its BBox; a union still growing would cut the
  // symbol on later pages.
  for (const std::vector<int>& artboards : pages) file.everyPage = UnionRect(file.everyPage, PageBox(document, artboards));

  // Every layer an optional content group of its title, listed top layer first.
  QPDFObjectHandle all = QPDFObjectHandle::newArray();
  for (const _AILayer* layer : LayersInPreorder(&document)) {
    QPDFObjectHandle group = QPDFObjectHandle::newDictionary();
    group.replaceKey("/Type", QPDFObjectHandle::newName("/OCG"));
    group.replaceKey("/Name", QPDFObjectHandle::newUnicodeString(layer->title));
    // Indirect, so that the catalogue and the pages refer to one object, and because drawing tells
    // resources apart by object number.
    file.groups[layer] = pdf.makeIndirectObject(group);
    all.appendItem(file.groups[layer]);
  }
  if (all.getArrayNItems() > 0) {
    QPDFObjectHandle view = QPDFObjectHandle::newDictionary();
    view.replaceKey("/Order", all);
    // Handles share the array they point to, so each key gets its own copy. Every group is on,
    // since a hidden layer's art is not drawn at all.
    view.replaceKey("/ON", all.shallowCopy());
    QPDFObjectHandle properties = QPDFObjectHandle::newDictionary();
    properties.replaceKey("/OCGs", all.shallowCopy());
    properties.replaceKey("/D", view);
    root.replaceKey("/OCProperties", properties);
  }

  QPDFPageDocumentHelper pageHelper(pdf);
  for (const std::vector<int>& artboards : pages) {
    AIRealRect box = PageBox(document, artboards);
    // Each rect is tried alone and the array dropped, so that the error can name the artboard,
    // counted from 1: index 0 is reported as artboard 1.
    for (int artboard : artboards) {
      try {
        BoxArray(pdf, document.artboards.at(static_cast<size_t>(artboard)).rect);
      } catch (const NumberBeyondPdf& e) {
        throw std::runtime_error("artboard " + std::to_string(artboard + 1) + " holds " + e.what());
      }
    }
    PageContentStream content = DrawPage(file, box);
    QPDFObjectHandle page = QPDFObjectHandle::newDictionary();
    page.replaceKey("/Type", QPDFObjectHandle::newName("/Page"));
    // The stream keeps the document's coordinates, so the box stays where the artboards lie and
    // need not start at 0 0.
    page.replaceKey("/MediaBox", BoxArray(pdf, box));
    page.replaceKey("/Contents", QPDFObjectHandle::newStream(&pdf, content.stream));
    page.replaceKey("/Resources", content.resources);
    pageHelper.addPage(QPDFPageObjectHelper(pdf.makeIndirectObject(page)), false);
  }

  if (!document.xmp.empty()) {
    QPDFObjectHandle metadata = QPDFObjectHandle::newStream(&pdf, document.xmp);
    metadata.getDict().replaceKey("/Type", QPDFObjectHandle::newName("/Metadata"));
    metadata.getDict().replaceKey("/Subtype", QPDFObjectHandle::newName("/XML"));
    root.replaceKey("/Metadata", metadata);
  }

  QPDFObjectHandle info = QPDFObjectHandle::newDictionary();
  info.replaceKey("/Producer", QPDFObjectHandle::newUnicodeString("kerbix-host"));
  info.replaceKey("/PDFPreset", QPDFObjectHandle::newUnicodeString(preset));
  pdf.getTrailer().replaceKey("/Info", pdf.makeIndirectObject(info));

  QPDFWriter writer(pdf);
  writer.setOutputMemory();
  // Takes the ID from the content instead of the time, so equal input gives equal bytes; it has to
  // be set before write().
  writer.setDeterministicID(true);
  writer.write();
  std::shared_ptr<Buffer> bytes = writer.getBufferSharedPointer();
  return std::string(reinterpret_cast<const char*>(bytes->getBuffer()), bytes->getSize());
}

}  // namespace

}  // namespace kerbix_host

// A std::exception ends here as false with its text in problem; bytes then keeps its old value, as
// it is assigned only after Build returns.
extern "C" __attribute__((visibility("default"))) bool KerbixBuildPdf(const kerbix_host::pdf::WriterImports* imports,
                                                                      const _AIDocument& document,
                                                                      const std::vector<std::vector<int>>& pages,
                                                                      const std::string& preset, std::string* bytes,
                                                                      std::string* problem) {
  kerbix_host::pdf::gImports = imports;
  try {
    *bytes = kerbix_host::Build(document, pages, preset);
  } catch (const std::exception& e) {
    *problem = std::string("the PDF could not be made: ") + e.what();
    return false;
  }
  return true;
}
// Stops the compile when the signature and the function type drift apart.
static_assert(std::is_same_v<decltype(&KerbixBuildPdf), kerbix_host::pdf::BuildPdfFunction>);
