#include "PdfFileObjects.h"

#include <QImage>
#include <qpdf/Pl_Buffer.hh>
#include <qpdf/Pl_Flate.hh>

#include <stdexcept>

#include "PdfNumbers.h"
#include "kerbix/DocumentRecords.h"

namespace kerbix_host::pdf {
namespace {

// The longest name a PDF reader must accept, in bytes as the name means them.
constexpr size_t kMaxPdfNameBytes = 127;

// A name as a PDF file spells it: "#" and every byte that is not a regular character (white space,
// delimiters, bytes outside printable ASCII) as "#" and two hex digits. qpdf writes what it is
// given after the slash as it stands when it holds only such characters.
std::string PdfName(const std::string& name, const std::string& what) {
  if (name.size() > kMaxPdfNameBytes)
    throw std::runtime_error(what + " \"" + name + "\" is " + std::to_string(name.size()) +
                             " bytes long; a PDF name holds at most " + std::to_string(kMaxPdfNameBytes));
  if (name.find('\0') != std::string::npos) throw std::runtime_error(what + " holds a zero byte, which no PDF name can");
  static const char* const kHex = "0123456789ABCDEF";
  std::string out = "/";
  for (unsigned char c : name) {
    const bool regular = c > 0x20 && c < 0x7F && std::string("#()<>[]{}/%").find(static_cast<char>(c)) == std::string::npos;
    if (regular) {
      out += static_cast<char>(c);
    } else {
      out += '#';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

QPDFObjectHandle Numbers(QPDF&, std::initializer_list<double> values) {
  QPDFObjectHandle array = QPDFObjectHandle::newArray();
  for (double value : values) array.appendItem(QPDFObjectHandle::newReal(Checked(value), 4, true));
  return array;
}

// [/Separation /name alternate tint-function]: tint 0 no ink, 1 the colour's definition.
QPDFObjectHandle Separation(QPDF& pdf, const _AICustomColor& color) {
  bool registration = (color.definition.flag & kCustomRegistrationColor) != 0;
  std::string name = registration ? "All" : color.name;
  QPDFObjectHandle alternate, zero, full;
  const AICustomColorUnion& c = color.definition.c;
  if (registration || color.definition.kind == kCustomFourColor) {
    alternate = QPDFObjectHandle::newName("/DeviceCMYK");
    zero = Numbers(pdf, {0, 0, 0, 0});
    full = registration ? Numbers(pdf, {1, 1, 1, 1}) : Numbers(pdf, {Unit(c.f.cyan), Unit(c.f.magenta), Unit(c.f.yellow), Unit(c.f.black)});
  } else if (color.definition.kind == kCustomThreeColor) {
    alternate = QPDFObjectHandle::newName("/DeviceRGB");
    zero = Numbers(pdf, {1, 1, 1});
    full = Numbers(pdf, {Unit(c.rgb.red), Unit(c.rgb.green), Unit(c.rgb.blue)});
  } else {
    QPDFObjectHandle lab = QPDFObjectHandle::newDictionary();
    lab.replaceKey("/WhitePoint", Numbers(pdf, {0.9505, 1, 1.089}));
    lab.replaceKey("/Range", Numbers(pdf, {-128, 127, -128, 127}));
    alternate = QPDFObjectHandle::newArray();
    alternate.appendItem(QPDFObjectHandle::newName("/Lab"));
    alternate.appendItem(lab);
    zero = Numbers(pdf, {100, 0, 0});
    full = Numbers(pdf, {std::clamp<double>(c.lab.l, 0, 100), std::clamp<double>(c.lab.a, -128, 127),
                         std::clamp<double>(c.lab.b, -128, 127)});
  }
  QPDFObjectHandle function = QPDFObjectHandle::newDictionary();
  function.replaceKey("/FunctionType", QPDFObjectHandle::newInteger(2));
  function.replaceKey("/Domain", Numbers(pdf, {0, 1}));
  function.replaceKey("/C0", zero);
  function.replaceKey("/C1", full);
  function.replaceKey("/N", QPDFObjectHandle::newInteger(1));
  QPDFObjectHandle space = QPDFObjectHandle::newArray();
  space.appendItem(QPDFObjectHandle::newName("/Separation"));
  space.appendItem(QPDFObjectHandle::newName(PdfName(name, "the spot colour")));
  space.appendItem(alternate);
  space.appendItem(pdf.makeIndirectObject(function));
  return pdf.makeIndirectObject(space);
}

}  // namespace

// Raster art's pixels as an image XObject: 8-bit DeviceRGB rows, top row first, Flate-compressed.
// Pixels that do not decode fail the file rather than vanish from it.
QPDFObjectHandle RasterImage(QPDF& pdf, const _AIArt& art) {
  QImage image;
  if (!image.loadFromData(reinterpret_cast<const uchar*>(art.raster.data()), static_cast<int>(art.raster.size()),
                          "PNG") ||
      image.isNull())
    throw std::runtime_error("the pixels of raster art \"" + art.name + "\" cannot be read");
  image = image.convertToFormat(QImage::Format_RGB888);
  Pl_Buffer compressed("raster");
  Pl_Flate flate("raster flate", &compressed, Pl_Flate::a_deflate);
  const size_t row = static_cast<size_t>(image.width()) * 3;  // scan lines are padded; the image rows are not
  for (int y = 0; y < image.height(); ++y) flate.write(image.constScanLine(y), row);
  flate.finish();
  QPDFObjectHandle stream = QPDFObjectHandle::newStream(&pdf);
  stream.replaceStreamData(compressed.getBufferSharedPointer(), QPDFObjectHandle::newName("/FlateDecode"),
                           QPDFObjectHandle::newNull());
  QPDFObjectHandle dict = stream.getDict();
  dict.replaceKey("/Type", QPDFObjectHandle::newName("/XObject"));
  dict.replaceKey("/Subtype", QPDFObjectHandle::newName("/Image"));
  dict.replaceKey("/Width", QPDFObjectHandle::newInteger(image.width()));
  dict.replaceKey("/Height", QPDFObjectHandle::newInteger(image.height()));
  dict.replaceKey("/ColorSpace", QPDFObjectHandle::newName("/DeviceRGB"));
  dict.replaceKey("/BitsPerComponent", QPDFObjectHandle::newInteger(8));
  return stream;
}

QPDFObjectHandle BoxArray(QPDF& pdf, const AIRealRect& box) {
  return Numbers(pdf, {box.left, box.bottom, box.right, box.top});
}

QPDFObjectHandle FileObjects::SeparationOf(const _AICustomColor* color) {
  auto made = separations.find(color);
  if (made == separations.end()) made = separations.emplace(color, Separation(pdf, *color)).first;
  return made->second;
}

}  // namespace kerbix_host::pdf
