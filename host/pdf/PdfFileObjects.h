// The objects the pages of one PDF file share: the layers' optional content groups, the custom
// colours' separations, the raster art's images and the symbols' forms, each made once.
#pragma once
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>

#include <algorithm>
#include <map>
#include <string>

#include "kerbix/DocumentRecords.h"

namespace kerbix_host::pdf {

// A colour component as the file holds it, 0 to 1.
inline double Unit(double value) { return std::clamp(value, 0.0, 1.0); }

// [left bottom right top]; NumberBeyondPdf for a number the file cannot hold.
QPDFObjectHandle BoxArray(QPDF& pdf, const AIRealRect& box);

// Raster art's pixels as an image XObject: 8-bit DeviceRGB rows, top row first, Flate-compressed.
// Pixels that do not decode fail the file rather than vanish from it.
QPDFObjectHandle RasterImage(QPDF& pdf, const _AIArt& art);

// A symbol's art as the file holds it: a form its instances draw, and how many levels of art it
// nests below the instance.
struct SymbolForm {
  QPDFObjectHandle form;  // uninitialised when it marks nothing
  int depth = 0;
};

// What the pages of one file share, each object made once, when a page first needs it.
struct FileObjects {
  QPDF& pdf;
  const _AIDocument& document;
  AIRealRect everyPage;  // the union of the pages' boxes: all a form may show of what it holds
  std::map<const _AILayer*, QPDFObjectHandle> groups;  // every layer's, listed in the catalogue
  std::map<const _AICustomColor*, QPDFObjectHandle> separations;
  std::map<const _AIArt*, QPDFObjectHandle> images;
  std::map<const _AIPattern*, SymbolForm> symbols;

  // The colour's Separation colour space: [/Separation /name alternate tint-function].
  QPDFObjectHandle SeparationOf(const _AICustomColor* color);
};

}  // namespace kerbix_host::pdf
