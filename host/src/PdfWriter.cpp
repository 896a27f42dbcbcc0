/*
 * Turns a document's layers, art and colours into a PDF held in memory and then puts it at a path;
 * it also parses the artboard ranges that choose pages. Build first makes the objects that pages
 * share, the layer groups and separations, and then one content stream per page. Each page paints
 * the whole layer tree, and its media box alone decides which part shows. Painting collects the
 * resource names a page uses, so a page's resources can be asked for only after its layers are
 * painted. Errors inside Build travel as exceptions, and WritePdfFile turns them into a message.
 */
#include "kerbix/PdfWriter.h"

#include <QImage>
#include <qpdf/Buffer.hh>
#include <qpdf/Pl_Buffer.hh>
#include <qpdf/Pl_Flate.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFExc.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>

#include "kerbix/Document.h"
#include "kerbix/HostFiles.h"

namespace kerbix_host {

// Turns one-based text into zero-based indices, in the order written and with repeats kept: with a
// count of 5, "1-3,5" gives 0, 1, 2, 4 and "2,2" gives 1, 1. On failure the list may be partly
// filled and must not be used.
bool ParseArtboardRange(const std::string& range, int count, std::vector<int>& artboards, std::string* problem) {
  artboards.clear();
  auto number = [&](const std::string& text, long* value) {
    // Digits alone are accepted, so signs and spaces fail here instead of being skipped by strtol.
    // Nine digits at most keep the value within a 32-bit long.
    if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos) return false;
    *value = std::strtol(text.c_str(), nullptr, 10);
    return true;
  };
  std::stringstream parts(range);
  std::string part;
  while (std::getline(parts, part, ',')) {
    // The split is at the first dash. "1-2-3" leaves "2-3" as the second number, which fails the
    // digit test, and "-3" fails on its empty first half.
    size_t dash = part.find('-');
    long first = 0, last = 0;
    // A part without a dash is a range of one: the comma expression copies first to last and
    // yields true, so "4" becomes 4 to 4.
    bool ok = dash == std::string::npos ? number(part, &first) && (last = first, true)
                                         : number(part.substr(0, dash), &first) && number(part.substr(dash + 1), &last);
    if (!ok || first < 1 || last < first) {
      *problem = "the artboard range \"" + range + "\" is malformed";
      return false;
    }
    // This test has to come before the loop below, or a range such as "1-999999999" would fill the
    // list with numbers before being refused.
    if (last > count) {
      *problem = "the artboard range \"" + range + "\" names artboard " + std::to_string(last) + " of " +
                 std::to_string(count);
      return false;
    }
    for (long i = first; i <= last; ++i) artboards.push_back(static_cast<int>(i - 1));
  }
  // getline yields no empty part after a final comma, so "1," has to be caught by its last
  // character. The empty test stands first because back() may not be called on an empty string.
  if (artboards.empty() || range.back() == ',') {
    *problem = "the artboard range \"" + range + "\" names no artboard";
    return false;
  }
  return true;
}

namespace {

// Four decimals, as printf's "%.4f" rounds them, without the zeros that end the fraction.
std::string Num(double value) {
  if (!std::isfinite(value)) value = 0;  // a content stream has no words for these
  char text[320];  // room for the largest double's every digit
  // to_chars ignores the locale, so the decimal sign is a point, as PDF syntax requires.
  const auto [end, ec] = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 4);
  if (ec != std::errc()) return "0";
  // Four decimals are always written, so the point stops the loop before it reaches zeros of the
  // whole part: "100.0000" becomes "100." and then "100", while "2.5000" becomes "2.5".
  const char* last = end;
  while (last[-1] == '0') --last;
  if (last[-1] == '.') --last;
  // A tiny negative such as -0.00001 is rounded to "-0.0000" and trimmed to "-0"; it is written as
  // plain zero.
  if (last - text == 2 && text[0] == '-' && text[1] == '0') return "0";
  return std::string(text, static_cast<size_t>(last - text));
}

double Unit(double value) { return std::clamp(value, 0.0, 1.0); }

// Raster art's pixels as an image XObject: 8-bit DeviceRGB rows, top row first, Flate-compressed.
// Pixels that do not decode fail the file rather than vanish from it.
QPDFObjectHandle RasterImage(QPDF& pdf, const _AIArt& art) {
  QImage image;
  if (!image.loadFromData(reinterpret_cast<const uchar*>(art.raster.data()), static_cast<int>(art.raster.size()),
                          "PNG") ||
      image.isNull())
    throw std::runtime_error("the pixels of raster art \"" + art.name + "\" cannot be read");
  // Whatever format the PNG decoded to, the rows become three bytes a pixel, which the /DeviceRGB
  // and 8-bit entries below rely on.
  image = image.convertToFormat(QImage::Format_RGB888);
  Pl_Buffer compressed("raster");
  Pl_Flate flate("raster flate", &compressed, Pl_Flate::a_deflate);
  const size_t row = static_cast<size_t>(image.width()) * 3;  // scan lines are padded; the image rows are not
  for (int y = 0; y < image.height(); ++y) flate.write(image.constScanLine(y), row);
  // finish() flushes the last compressed bytes into the buffer, and the buffer can be fetched only
  // after it.
  flate.finish();
  QPDFObjectHandle stream = QPDFObjectHandle::newStream(&pdf);
  // The data is already compressed, so the filter is named here; the null stands for no decode
  // parameters.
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

// One page's content stream and the resources it names.
class PageContent {
 public:
  // Keeps references only, so the PDF, the document and the three maps must outlive this object.
  // Groups and separations must be filled beforehand, since they are looked up with at(), which
  // throws for a missing entry; images are added as rasters are met.
  PageContent(QPDF& pdf, const _AIDocument& document, std::map<const _AILayer*, QPDFObjectHandle>& groups,
              std::map<const _AICustomColor*, QPDFObjectHandle>& separations,
              std::map<const _AIArt*, QPDFObjectHandle>& images)
      : pdf_(pdf), document_(document), groups_(groups), separations_(separations), images_(images) {}

  void Layers() {
    // Bottom to top: the top layer is painted last.
    for (auto it = document_.layers.rbegin(); it != document_.layers.rend(); ++it) Layer(*it);
  }

  std::string Stream() const { return out_.str(); }

  // Builds the dictionary from the names handed out while painting, so it must run after Layers();
  // called earlier, it would lack names the stream uses. Kinds of resource that the page did not
  // use are left out.
  QPDFObjectHandle Resources() {
    QPDFObjectHandle resources = QPDFObjectHandle::newDictionary();
    QPDFObjectHandle spaces = QPDFObjectHandle::newDictionary();
    for (const auto& [key, space] : spaceKeys_) spaces.replaceKey(key, space);
    if (!spaceKeys_.empty()) resources.replaceKey("/ColorSpace", spaces);
    QPDFObjectHandle properties = QPDFObjectHandle::newDictionary();
    for (const auto& [key, group] : groupKeys_) properties.replaceKey(key, group);
    if (!groupKeys_.empty()) resources.replaceKey("/Properties", properties);
    QPDFObjectHandle xobjects = QPDFObjectHandle::newDictionary();
    for (const auto& [key, image] : imageKeys_) xobjects.replaceKey(key, image);
    if (!imageKeys_.empty()) resources.replaceKey("/XObject", xobjects);
    // Both states are defined as soon as one is used, because the stream may switch back to /GSop0
    // after /GSop1. With /OPM 1, a CMYK component of zero leaves the ink beneath it alone while
    // overprinting.
    if (overprintUsed_) {
      QPDFObjectHandle states = QPDFObjectHandle::newDictionary();
      for (bool on : {false, true}) {
        QPDFObjectHandle state = QPDFObjectHandle::newDictionary();
        state.replaceKey("/Type", QPDFObjectHandle::newName("/ExtGState"));
        state.replaceKey("/OP", QPDFObjectHandle::newBool(on));
        state.replaceKey("/op", QPDFObjectHandle::newBool(on));
        state.replaceKey("/OPM", QPDFObjectHandle::newInteger(1));
        states.replaceKey(on ? "/GSop1" : "/GSop0", state);
      }
      resources.replaceKey("/ExtGState", states);
    }
    return resources;
  }

 private:
  // Wraps the layer's art in marked content tied to its optional content group, so a viewer can
  // switch it off. A layer that is skipped takes its sublayers with it, since they are reached
  // only through its art; those that are painted nest inside its BDC and EMC.
  void Layer(const _AILayer* layer) {
    if (!layer->visible || !layer->printed || !layer->group) return;
    out_ << "/OC /" << GroupKey(layer) << " BDC\n";
    Children(layer->group);
    out_ << "EMC\n";
  }

  // The resource names of a page's layers and colour spaces, each object named once.
  static std::string KeyOf(std::map<std::string, QPDFObjectHandle>& keys, const std::string& prefix,
                           QPDFObjectHandle object) {
    // Identity is compared, not content, which works because the objects passed in are indirect
    // ones. The map's keys carry the slash a dictionary needs, while the returned name lacks it:
    // "/OC0" is stored and "OC0" returned.
    for (const auto& [existing, named] : keys)
      if (named.isSameObjectAs(object)) return existing.substr(1);
    // Entries are never removed, so the map's size is always an unused number: the first object
    // gets 0, the next new one 1.
    std::string key = prefix + std::to_string(keys.size());
    keys["/" + key] = object;
    return key;
  }

  std::string GroupKey(const _AILayer* layer) { return KeyOf(groupKeys_, "OC", groups_.at(layer)); }

  void Children(const _AIArt* container) {
    // Children run front to back: paint from the back.
    for (auto it = container->children.rbegin(); it != container->children.rend(); ++it) Art(*it);
  }

  // Paints one piece of art and whatever stands in for it. The order of tests matters: hidden art
  // stops everything, art that represents a layer goes through that layer's own checks, and styled
  // art replaces the original, so the original's own paint is not drawn as well.
  void Art(const _AIArt* art) {
    if (art->attributes & kArtHidden) return;
    if (art->layer) {
      Layer(art->layer);
      return;
    }
    auto styled = art->attached.find(kAttachedStyled);
    if (styled != art->attached.end() && styled->second) {
      Art(styled->second);
      return;
    }
    switch (art->type) {
      case kGroupArt:
        if (art->clipped) ClipGroup(art);
        else Children(art);
        break;
      case kPathArt:
        // Guides are not printed, and a clipping path only shapes its group, where ClipGroup has
        // already used it.
        if (!art->guide && !art->style.clip) Paint(art->style, {art});
        break;
      case kCompoundPathArt: {
        // The parts are painted as one path with the compound's own style, so that overlapping
        // outlines can cut holes; painting them one by one would fill the holes.
        std::vector<const _AIArt*> parts;
        for (const _AIArt* child : art->children)
          if (child->type == kPathArt) parts.push_back(child);
        if (!art->style.clip) Paint(art->style, parts);
        break;
      }
      // Plugin art is painted through its attached result; without one it leaves nothing on the
      // page.
      case kPluginArt: {
        auto result = art->attached.find(kAttachedResult);
        if (result != art->attached.end() && result->second) Art(result->second);
        break;
      }
      case kRasterArt:
        Raster(art);
        break;
      default:
        break;  // the host draws no text or placed content into PDF files
    }
  }

  // The image fills the raster's box: its top row along the box's top edge.
  void Raster(const _AIArt* art) {
    if (art->raster.empty() || !art->box) return;
    const AIRealRect& b = *art->box;
    auto made = images_.find(art);
    // The pixels are compressed on first use only. A later page finds the same art in the shared
    // map and refers to the same object.
    if (made == images_.end()) made = images_.emplace(art, pdf_.makeIndirectObject(RasterImage(pdf_, *art))).first;
    // An image fills the unit square, so the matrix scales it to the box and moves it to the lower
    // left corner. A box from (10, 20) to (110, 70) gives "100 0 0 50 10 20 cm". The q and Q keep
    // that matrix from the art that follows.
    out_ << "q\n"
         << Num(b.right - b.left) << " 0 0 " << Num(b.top - b.bottom) << " " << Num(b.left) << " " << Num(b.bottom)
         << " cm\n/" << KeyOf(imageKeys_, "Im", made->second) << " Do\nQ\n";
  }

  // The first child marked as a clip sets the region, and the loop stops there. If no child is
  // marked, the group paints nothing. The surrounding q and Q are essential, as a clip can only be
  // narrowed, never widened, except by restoring the saved state.
  void ClipGroup(const _AIArt* group) {
    out_ << "q\n";
    bool clipped = false;
    for (const _AIArt* child : group->children)
      if ((child->type == kPathArt || child->type == kCompoundPathArt) && child->style.clip) {
        std::vector<const _AIArt*> parts;
        if (child->type == kPathArt) parts.push_back(child);
        else
          for (const _AIArt* part : child->children) parts.push_back(part);
        Outline(parts);
        // W takes effect with the next painting operator, and n ends the path without filling or
        // stroking it.
        out_ << (child->style.evenodd ? "W* n\n" : "W n\n");
        clipped = true;
        break;
      }
    if (clipped) Children(group);
    out_ << "Q\n";
  }

  // Appends the paths to the current path without painting, so Paint and ClipGroup can each end it
  // in their own way.
  void Outline(const std::vector<const _AIArt*>& paths) {
    for (const _AIArt* path : paths) {
      const auto& s = path->segments;
      if (s.empty()) continue;
      out_ << Num(s[0].p.h) << " " << Num(s[0].p.v) << " m\n";
      size_t n = s.size();
      // A closed path has one more curve than an open one, back to its start. With 3 segments,
      // closed gives 3 curves, the last from segment 2 to (2 + 1) % 3 = 0; open gives 2. A single
      // open point gives only a move.
      size_t curves = path->closed ? n : n - 1;
      for (size_t i = 0; i < curves; ++i) {
        const AIPathSegment& a = s[i];
        const AIPathSegment& b = s[(i + 1) % n];
        // A side is straight when both handles lie exactly on their anchors; the shorter line
        // operator then draws the same shape.
        bool straight = a.out.h == a.p.h && a.out.v == a.p.v && b.in.h == b.p.h && b.in.v == b.p.v;
        if (straight)
          out_ << Num(b.p.h) << " " << Num(b.p.v) << " l\n";
        else
          out_ << Num(a.out.h) << " " << Num(a.out.v) << " " << Num(b.in.h) << " " << Num(b.in.v) << " "
               << Num(b.p.h) << " " << Num(b.p.v) << " c\n";
      }
      if (path->closed) out_ << "h\n";
    }
  }

  // Sets the fill (stroking false) or stroke colour; false for a colour that paints nothing.
  bool Color(const AIColor& color, bool stroking) {
    switch (color.kind) {
      case kGrayColor:
        // Gray is written as black ink in CMYK, so 1 is full black and 0 is no ink.
        out_ << "0 0 0 " << Num(Unit(color.c.g.gray)) << (stroking ? " K\n" : " k\n");
        return true;
      case kFourColor:
        out_ << Num(Unit(color.c.f.cyan)) << " " << Num(Unit(color.c.f.magenta)) << " " << Num(Unit(color.c.f.yellow))
             << " " << Num(Unit(color.c.f.black)) << (stroking ? " K\n" : " k\n");
        return true;
      case kThreeColor:
        out_ << Num(Unit(color.c.rgb.red)) << " " << Num(Unit(color.c.rgb.green)) << " " << Num(Unit(color.c.rgb.blue))
             << (stroking ? " RG\n" : " rg\n");
        return true;
      case kCustomColor: {
        const _AICustomColor* custom = color.c.c.color;
        // Build makes separations for live colours of this document, so a dead or foreign one is
        // refused before SpaceKey looks it up. Nothing has been written yet at this point.
        if (!custom || !custom->alive || custom->document != &document_) return false;
        // The document's tint is the share of white; a separation's is the share of ink.
        out_ << "/" << SpaceKey(custom) << (stroking ? " CS " : " cs ") << Num(1 - Unit(color.c.c.tint))
             << (stroking ? " SCN\n" : " scn\n");
        return true;
      }
      default:
        return false;  // none, and patterns, which the host does not write
    }
  }

  std::string SpaceKey(const _AICustomColor* custom) { return KeyOf(spaceKeys_, "CS", separations_.at(custom)); }

  void Overprint(bool on) {
    // Overprinting is off at the start of a page, so nothing is written until the first art that
    // needs it. Pages without overprint then need no /ExtGState at all.
    if (!on && !overprintUsed_) return;
    overprintUsed_ = true;
    out_ << (on ? "/GSop1 gs\n" : "/GSop0 gs\n");
  }

  // Sets colours and line state, then outlines, then paints. The order is fixed by PDF: no colour
  // or state operator may stand between building a path and painting it. If neither colour can be
  // painted, the path is dropped.
  void Paint(const AIPathStyle& style, const std::vector<const _AIArt*>& paths) {
    bool fill = style.fillPaint && Color(style.fill.color, false);
    bool stroke = style.strokePaint && Color(style.stroke.color, true);
    if (!fill && !stroke) return;
    out_ << "q\n";
    // One switch serves both fill and stroke: if either one overprints, both do for this path.
    Overprint((fill && style.fill.overprint) || (stroke && style.stroke.overprint));
    if (stroke) {
      const AIStrokeStyle& s = style.stroke;
      // Values are forced into what PDF allows: no negative width, caps and joins from 0 to 2, and
      // a miter limit of at least 1.
      out_ << Num(std::max<double>(s.width, 0)) << " w " << std::clamp<int>(s.cap, 0, 2) << " J " << std::clamp<int>(s.join, 0, 2) << " j "
           << Num(std::max<double>(s.miterLimit, 1)) << " M\n[";
      // A dash of nothing but gaps of length 0 is no dash a PDF may hold: the line is solid.
      int length = std::clamp<int>(s.dash.length, 0, kMaxDashComponents);
      bool dashed = false;
      for (int i = 0; i < length; ++i) dashed = dashed || s.dash.array[i] > 0;
      // Negative entries become 0, so lengths 4 and -1 give "[4 0]". Without a positive entry the
      // array stays empty and the offset is 0, which means a solid line.
      for (int i = 0; dashed && i < length; ++i) out_ << (i ? " " : "") << Num(std::max<double>(s.dash.array[i], 0));
      out_ << "] " << Num(dashed ? s.dash.offset : 0) << " d\n";
    }
    Outline(paths);
    // B fills and then strokes in one step, so the outline is sent once; the starred forms use the
    // even-odd rule.
    if (fill && stroke) out_ << (style.evenodd ? "B*\n" : "B\n");
    else if (fill) out_ << (style.evenodd ? "f*\n" : "f\n");
    else out_ << "S\n";
    out_ << "Q\n";
  }

  QPDF& pdf_;
  const _AIDocument& document_;
  std::map<const _AILayer*, QPDFObjectHandle>& groups_;
  std::map<const _AICustomColor*, QPDFObjectHandle>& separations_;
  std::map<const _AIArt*, QPDFObjectHandle>& images_;  // one image object for each raster, shared by pages
  std::ostringstream out_;
  std::map<std::string, QPDFObjectHandle> spaceKeys_, groupKeys_, imageKeys_;
  bool overprintUsed_ = false;
};

// Rounds to four decimals and trims trailing zeros, in keeping with Num in the content streams.
QPDFObjectHandle Numbers(QPDF&, std::initializer_list<double> values) {
  QPDFObjectHandle array = QPDFObjectHandle::newArray();
  for (double value : values) array.appendItem(QPDFObjectHandle::newReal(value, 4, true));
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
    // Any kind other than four or three colours is taken as Lab.
    QPDFObjectHandle lab = QPDFObjectHandle::newDictionary();
    lab.replaceKey("/WhitePoint", Numbers(pdf, {0.9505, 1, 1.089}));
    lab.replaceKey("/Range", Numbers(pdf, {-128, 127, -128, 127}));
    alternate = QPDFObjectHandle::newArray();
    alternate.appendItem(QPDFObjectHandle::newName("/Lab"));
    alternate.appendItem(lab);
    // "No ink" is white in each alternate space: zeros in CMYK, ones in RGB, and lightness 100 in
    // Lab.
    zero = Numbers(pdf, {100, 0, 0});
    full = Numbers(pdf, {std::clamp<double>(c.lab.l, 0, 100), std::clamp<double>(c.lab.a, -128, 127),
                         std::clamp<double>(c.lab.b, -128, 127)});
  }
  QPDFObjectHandle function = QPDFObjectHandle::newDictionary();
  // A type 2 function with exponent 1 is a straight line from C0 to C1. With a red of 0.2 in RGB,
  // a tint of 0.5 gives 1 + 0.5 * (0.2 - 1) = 0.6.
  function.replaceKey("/FunctionType", QPDFObjectHandle::newInteger(2));
  function.replaceKey("/Domain", Numbers(pdf, {0, 1}));
  function.replaceKey("/C0", zero);
  function.replaceKey("/C1", full);
  function.replaceKey("/N", QPDFObjectHandle::newInteger(1));
  QPDFObjectHandle space = QPDFObjectHandle::newArray();
  space.appendItem(QPDFObjectHandle::newName("/Separation"));
  space.appendItem(QPDFObjectHandle::newName("/" + name));
  space.appendItem(alternate);
  space.appendItem(pdf.makeIndirectObject(function));
  return pdf.makeIndirectObject(space);
}

// The smallest box around all the page's artboards, gaps included: boards from 0 to 100 and from
// 120 to 220 give one page from 0 to 220.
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

std::string Build(const _AIDocument& document, const std::vector<std::vector<int>>& pages, const std::string& preset) {
  QPDF pdf;
  pdf.emptyPDF();
  QPDFObjectHandle root = pdf.getRoot();

  // Every layer an optional content group of its title, listed top layer first.
  std::map<const _AILayer*, QPDFObjectHandle> groups;
  QPDFObjectHandle all = QPDFObjectHandle::newArray();
  for (const _AILayer* layer : LayersInPreorder(&document)) {
    QPDFObjectHandle group = QPDFObjectHandle::newDictionary();
    group.replaceKey("/Type", QPDFObjectHandle::newName("/OCG"));
    group.replaceKey("/Name", QPDFObjectHandle::newUnicodeString(layer->title));
    groups[layer] = pdf.makeIndirectObject(group);
    all.appendItem(groups[layer]);
  }
  // A document without layers gets no /OCProperties. Otherwise each entry has its own copy of the
  // array, while the copies refer to the same groups.
  if (all.getArrayNItems() > 0) {
    QPDFObjectHandle view = QPDFObjectHandle::newDictionary();
    view.replaceKey("/Order", all);
    view.replaceKey("/ON", all.shallowCopy());
    QPDFObjectHandle properties = QPDFObjectHandle::newDictionary();
    properties.replaceKey("/OCGs", all.shallowCopy());
    properties.replaceKey("/D", view);
    root.replaceKey("/OCProperties", properties);
  }

  std::map<const _AICustomColor*, QPDFObjectHandle> separations;
  for (const _AICustomColor* color : document.customColors)
    if (color->alive) separations[color] = Separation(pdf, *color);
  // The registration colour is kept apart from the custom colours but may also be listed there;
  // the count keeps it from being written twice.
  if (document.registration && document.registration->alive && !separations.count(document.registration))
    separations[document.registration] = Separation(pdf, *document.registration);

  std::map<const _AIArt*, QPDFObjectHandle> images;
  QPDFPageDocumentHelper pageHelper(pdf);
  for (const std::vector<int>& artboards : pages) {
    AIRealRect box = PageBox(document, artboards);
    PageContent content(pdf, document, groups, separations, images);
    content.Layers();
    QPDFObjectHandle page = QPDFObjectHandle::newDictionary();
    page.replaceKey("/Type", QPDFObjectHandle::newName("/Page"));
    page.replaceKey("/MediaBox", Numbers(pdf, {box.left, box.bottom, box.right, box.top}));
    // Resources() below depends on Layers() having run above, not on this line.
    page.replaceKey("/Contents", QPDFObjectHandle::newStream(&pdf, content.Stream()));
    page.replaceKey("/Resources", content.Resources());
    // The false appends the page after the existing ones, so pages keep the order given.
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
  // The preset is only recorded by name; it changes nothing else in the file.
  info.replaceKey("/PDFPreset", QPDFObjectHandle::newUnicodeString(preset));
  pdf.getTrailer().replaceKey("/Info", pdf.makeIndirectObject(info));

  QPDFWriter writer(pdf);
  writer.setOutputMemory();
  // The file's ID is computed from its content instead of from the time, so equal input does not
  // differ by its ID. It has to be set before write().
  writer.setDeterministicID(true);
  writer.write();
  std::shared_ptr<Buffer> bytes = writer.getBufferSharedPointer();
  return std::string(reinterpret_cast<const char*>(bytes->getBuffer()), bytes->getSize());
}

}  // namespace

// Checks the zero-based artboard numbers, builds the whole PDF in memory, and only then goes to
// the path, so a failed build leaves an existing file as it was. On false, the reason is in
// problem, which must not be null.
bool WritePdfFile(const _AIDocument& document, const std::string& path, const std::vector<std::vector<int>>& pages,
                  const std::string& preset, std::string* problem) {
  for (const auto& page : pages)
    for (int artboard : page)
      if (page.empty() || artboard < 0 || artboard >= static_cast<int>(document.artboards.size())) {
        *problem = "no such artboard";
        return false;
      }
  if (pages.empty()) {
    *problem = "no page to write";
    return false;
  }
  std::string bytes;
  try {
    bytes = Build(document, pages, preset);
  } catch (const std::exception& e) {
    *problem = std::string("the PDF could not be made: ") + e.what();
    return false;
  }
  return ReplaceFile(path, bytes, problem);
}

}  // namespace kerbix_host
