#include "PdfFacts.h"

#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>

#include <stdexcept>

namespace kerbix_host {
namespace {

// A name as it is meant, without its slash ("/Through#20Cut" is read by qpdf as "/Through Cut").
std::string Bare(const std::string& name) { return name.empty() || name[0] != '/' ? name : name.substr(1); }

void CollectSeparations(QPDFObjectHandle spaces, std::set<std::string>& into) {
  if (!spaces.isDictionary()) return;
  for (const std::string& key : spaces.getKeys()) {
    QPDFObjectHandle space = spaces.getKey(key);
    if (space.isArray() && space.getArrayNItems() >= 2 && space.getArrayItem(0).isName()) {
      const std::string family = space.getArrayItem(0).getName();
      if (family == "/Separation" && space.getArrayItem(1).isName())
        into.insert(Bare(space.getArrayItem(1).getName()));
      if (family == "/DeviceN" && space.getArrayItem(1).isArray())
        for (QPDFObjectHandle n : space.getArrayItem(1).aitems())
          if (n.isName()) into.insert(Bare(n.getName()));
    }
  }
}

}  // namespace

std::set<std::string> PdfFacts::AllSeparations() const {
  std::set<std::string> all;
  for (const PdfPageFacts& page : pages) all.insert(page.separations.begin(), page.separations.end());
  return all;
}

PdfFacts ReadPdfFacts(const std::string& path) {
  PdfFacts facts;
  try {
    QPDF pdf;
    pdf.processFile(path.c_str());
    for (QPDFPageObjectHelper page : QPDFPageDocumentHelper(pdf).getAllPages()) {
      PdfPageFacts p;
      QPDFObjectHandle box = page.getMediaBox();
      if (box.isArray() && box.getArrayNItems() == 4)
        for (int i = 0; i < 4; ++i) p.mediaBox[i] = box.getArrayItem(i).getNumericValue();
      QPDFObjectHandle resources = page.getAttribute("/Resources", false);
      if (resources.isDictionary()) CollectSeparations(resources.getKey("/ColorSpace"), p.separations);
      facts.pages.push_back(p);
    }
    QPDFObjectHandle root = pdf.getRoot();
    QPDFObjectHandle groups = root.getKey("/OCProperties").getKey("/OCGs");
    if (groups.isArray())
      for (QPDFObjectHandle group : groups.aitems())
        if (group.getKey("/Name").isString()) facts.layers.push_back(group.getKey("/Name").getUTF8Value());
    QPDFObjectHandle info = pdf.getTrailer().getKey("/Info");
    if (info.isDictionary())
      for (const std::string& key : info.getKeys())
        if (info.getKey(key).isString()) facts.info[Bare(key)] = info.getKey(key).getUTF8Value();
    QPDFObjectHandle metadata = root.getKey("/Metadata");
    if (metadata.isStream()) {
      std::shared_ptr<Buffer> data = metadata.getStreamData(qpdf_dl_generalized);
      facts.metadata.assign(reinterpret_cast<const char*>(data->getBuffer()), data->getSize());
    }
  } catch (const std::exception& e) {
    throw std::runtime_error(path + ": " + e.what());
  }
  return facts;
}

}  // namespace kerbix_host
