// The writer of the native document format ".sdoc": one JSON object that keeps everything the
// model holds, so that a document saved and opened again is the same document. Colours refer to
// the document's custom colours and patterns by their index; sublayers sit among their parent
// layer's art as {"layer": ...}, so their place in the paint order is kept.
//
// The text is written as it is made, member by member, into one buffer, laid out as the host's
// JSON library lays out a tree (one blank of indent a level), which documents saved before were
// written with: no JSON tree is made, and a large document never stands whole beside itself.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "DocumentFileFormat.h"
#include "JsonText.h"
#include "kerbix/ArtTree.h"
#include "kerbix/DocumentFile.h"
#include "kerbix/DocumentRecords.h"

namespace kerbix_host {

namespace {

using json = nlohmann::ordered_json;
using namespace sdoc;

// Raster art's PNG bytes travel in the JSON as base64 text.
std::string ToBase64(const std::string& bytes) {
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (size_t i = 0; i < bytes.size(); i += 3) {
    uint32_t n = static_cast<uint8_t>(bytes[i]) << 16;
    if (i + 1 < bytes.size()) n |= static_cast<uint8_t>(bytes[i + 1]) << 8;
    if (i + 2 < bytes.size()) n |= static_cast<uint8_t>(bytes[i + 2]);
    out += kBase64Digits[(n >> 18) & 63];
    out += kBase64Digits[(n >> 12) & 63];
    out += i + 1 < bytes.size() ? kBase64Digits[(n >> 6) & 63] : '=';
    out += i + 2 < bytes.size() ? kBase64Digits[n & 63] : '=';
  }
  return out;
}

// JSON text written a piece at a time into one buffer, laid out as the host's JSON library lays
// out a tree in its dump(1): each member or item on a line of its own, indented one blank a
// level, and an empty object or array as "{}" or "[]". Numbers and texts are spelled as it spells
// them (JsonText.h).
class JsonText {
 public:
  // With flush, the text made so far is handed over (and cleared) whenever it has grown past a
  // piece, between one member or item and the next.
  explicit JsonText(std::string& out, const std::function<void(std::string&)>* flush = nullptr)
      : out_(out), flush_(flush) {}

  void BeginObject() { Open('{'); }
  void EndObject() { Close('}'); }
  void BeginArray() { Open('['); }
  void EndArray() { Close(']'); }
  // The next member of the object open now; key is a name spelled without escapes.
  void Key(const char* key) {
    const size_t length = std::strlen(key);
    // The line, the indent and the key at once, where they fit a short line.
    if (empty_.size() <= kIndented && length <= kShortKey) {
      Flush();
      char line[2 + kIndented + kShortKey + 4];
      size_t at = 0;
      if (!empty_.back()) line[at++] = ',';
      empty_.back() = false;
      line[at++] = '\n';
      std::memset(line + at, ' ', empty_.size());
      at += empty_.size();
      line[at++] = '"';
      std::memcpy(line + at, key, length);
      at += length;
      std::memcpy(line + at, "\": ", 3);
      out_.append(line, at + 3);
      return;
    }
    Next();
    out_ += '"';
    out_ += key;
    out_ += "\": ";
  }
  // The same for any text.
  void Key(const std::string& key) {
    Next();
    AppendString(out_, key);
    out_ += ": ";
  }
  // The next item of the array open now.
  void Item() { Next(); }

  // Values. JSON has no form for infinities and NaN: they would come back as null and the file
  // not open.
  void Value(bool b) { out_ += b ? "true" : "false"; }
  void Value(int v) { AppendInteger(out_, v); }
  void Value(int64_t v) { AppendInteger(out_, v); }
  void Value(double v) {
    if (!std::isfinite(v)) throw std::runtime_error("it holds a number that is not finite");
    AppendReal(out_, v);
  }
  void Value(const std::string& text) { AppendString(out_, text); }
  void Value(const char* text) { AppendString(out_, text); }

 private:
  void Open(char bracket) {
    out_ += bracket;
    empty_.push_back(true);
  }
  void Close(char bracket) {
    const bool empty = empty_.back();
    empty_.pop_back();
    if (!empty) Line(false);
    out_ += bracket;
  }
  void Flush() {
    if (flush_ && out_.size() >= kPiece) {
      (*flush_)(out_);
      out_.clear();
    }
  }
  void Next() {
    Flush();
    Line(!empty_.back());
    empty_.back() = false;
  }
  // A comma if asked, a line's break and the indent of the depth open now, appended at once.
  void Line(bool comma) {
    static const std::string kLines = ",\n" + std::string(kIndented, ' ');
    const size_t indent = empty_.size();
    if (indent <= kIndented) {
      out_.append(kLines, comma ? 0 : 1, indent + (comma ? 2 : 1));
      return;
    }
    out_ += comma ? ",\n" : "\n";
    out_.append(indent, ' ');
  }

  static constexpr size_t kIndented = 256;
  static constexpr size_t kShortKey = 64;

  static constexpr size_t kPiece = 1 << 20;

  std::string& out_;
  const std::function<void(std::string&)>* flush_;
  std::vector<char> empty_;  // per open object or array, whether it has no member yet
};

// What the reader would refuse is never written: a saved document always opens again.
class Writer {
 public:
  Writer(const _AIDocument& doc, std::string& out, const std::function<void(std::string&)>* flush = nullptr)
      : doc_(doc), t_(out, flush) {}

  void Document() {
    t_.BeginObject();
    Member(key::kFormat, kFormatName);
    Member(key::kVersion, kVersion);
    Member(key::kColorModel, doc_.colorModel);
    if (std::isfinite(doc_.scale) && !ScaleInRange(doc_.scale)) Fail(kScaleRange);
    Member(key::kScale, doc_.scale);
    Member(key::kRulerUnits, doc_.rulerUnits);
    t_.Key(key::kPage);
    t_.BeginObject();
    Member(key::kWidth, doc_.width);
    Member(key::kHeight, doc_.height);
    t_.EndObject();
    t_.Key(key::kRulerOrigin);
    Point(doc_.rulerOrigin);
    Member(key::kXmp, doc_.xmp);
    t_.Key(key::kCustomColors);
    t_.BeginArray();
    for (const _AICustomColor* c : doc_.customColors) {
      t_.Item();
      CustomColor(*c);
    }
    t_.EndArray();
    Member(key::kRegistration, IndexOf(doc_.customColors, doc_.registration));
    t_.Key(key::kPatterns);
    t_.BeginArray();
    for (const _AIPattern* p : doc_.patterns) {
      t_.Item();
      t_.BeginObject();
      Member(key::kName, p->name);
      Member(key::kSymbol, p->symbol);
      t_.Key(key::kArt);
      Art(*p->art, 0);
      t_.EndObject();
    }
    t_.EndArray();
    t_.Key(key::kSwatchGroups);
    t_.BeginArray();
    for (const _AISwatchGroup* g : doc_.swatches->groups) {
      t_.Item();
      t_.BeginObject();
      Member(key::kName, g->name);
      Member(key::kKind, g->kind);
      t_.EndObject();
    }
    t_.EndArray();
    t_.Key(key::kSwatches);
    t_.BeginArray();
    for (const _AISwatch* s : doc_.swatches->swatches) {
      t_.Item();
      t_.BeginObject();
      Member(key::kName, s->name);
      t_.Key(key::kColor);
      Color(s->color);
      Member(key::kGroup, IndexOf(doc_.swatches->groups, s->group));
      t_.EndObject();
    }
    t_.EndArray();
    t_.Key(key::kArtboards);
    t_.BeginArray();
    for (const Artboard& a : doc_.artboards) {
      t_.Item();
      t_.BeginObject();
      Member(key::kName, a.name);
      t_.Key(key::kRect);
      Rect(a.rect);
      t_.Key(key::kRulerOrigin);
      Point(a.rulerOrigin);
      t_.EndObject();
    }
    t_.EndArray();
    Member(key::kActiveArtboard, doc_.activeArtboard);
    t_.Key(key::kView);
    t_.BeginObject();
    t_.Key(key::kCenter);
    Point(doc_.view->center);
    Member(key::kZoom, doc_.view->zoom);
    t_.EndObject();
    t_.Key(key::kDictionary);
    Dictionary(*doc_.dictionary, 0);
    t_.Key(key::kNonRecordedDictionary);
    Dictionary(*doc_.nonRecordedDictionary, 0);
    Member(key::kNextLayerNumber, doc_.nextLayerNumber);
    std::vector<_AILayer*> preorder = LayersInPreorder(&doc_);
    Member(key::kCurrentLayer, IndexOf(preorder, doc_.currentLayer));
    t_.Key(key::kLayers);
    t_.BeginArray();
    for (const _AILayer* layer : doc_.layers) {
      t_.Item();
      Layer(*layer, 0);
    }
    t_.EndArray();
    t_.EndObject();
  }

 private:
  [[noreturn]] static void Fail(const std::string& what) { throw std::runtime_error(what); }

  template <class T>
  void Member(const char* key, const T& value) {
    t_.Key(key);
    Put(value);
  }
  // Whole numbers of any width as the 64 bits the library kept them in, reals as doubles.
  template <class T>
  void Put(const T& value) {
    if constexpr (std::is_same_v<T, bool>) t_.Value(value);
    else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) t_.Value(static_cast<int64_t>(value));
    else if constexpr (std::is_floating_point_v<T>) t_.Value(static_cast<double>(value));
    else t_.Value(value);
  }
  // An array of numbers.
  void Numbers(std::initializer_list<double> values) {
    t_.BeginArray();
    for (double v : values) {
      t_.Item();
      t_.Value(v);
    }
    t_.EndArray();
  }

  template <class T>
  static int IndexOf(const std::vector<T*>& list, const T* item) {
    for (size_t i = 0; i < list.size(); ++i)
      if (list[i] == item) return static_cast<int>(i);
    return -1;
  }
  void Point(const AIRealPoint& p) { Numbers({p.h, p.v}); }
  void Rect(const AIRealRect& r) { Numbers({r.left, r.top, r.right, r.bottom}); }

  void CustomColor(const _AICustomColor& c) {
    t_.BeginObject();
    Member(key::kName, c.name);
    Member(key::kKind, c.definition.kind);
    Member(key::kFlags, c.definition.flag);
    const AICustomColorUnion& u = c.definition.c;
    t_.Key(key::kValues);
    if (c.definition.kind == kCustomFourColor) Numbers({u.f.cyan, u.f.magenta, u.f.yellow, u.f.black});
    else if (c.definition.kind == kCustomThreeColor) Numbers({u.rgb.red, u.rgb.green, u.rgb.blue});
    else Numbers({u.lab.l, u.lab.a, u.lab.b});
    t_.EndObject();
  }

  void Color(const AIColor& c) {
    t_.BeginObject();
    Member(key::kKind, c.kind);
    switch (c.kind) {
      case kGrayColor:
        Member(key::kGray, c.c.g.gray);
        break;
      case kFourColor:
        t_.Key(key::kCmyk);
        Numbers({c.c.f.cyan, c.c.f.magenta, c.c.f.yellow, c.c.f.black});
        break;
      case kThreeColor:
        t_.Key(key::kRgb);
        Numbers({c.c.rgb.red, c.c.rgb.green, c.c.rgb.blue});
        break;
      case kCustomColor:
        Member(key::kCustom, IndexOf(doc_.customColors, c.c.c.color));
        Member(key::kTint, c.c.c.tint);
        break;
      case kPattern: {
        const AIRealMatrix& m = c.c.p.transform;
        Member(key::kPatternIndex, IndexOf(doc_.patterns, c.c.p.pattern));
        t_.Key(key::kMatrix);
        Numbers({m.a, m.b, m.c, m.d, m.tx, m.ty});
        break;
      }
      default:
        break;
    }
    t_.EndObject();
  }

  // Every piece of art of a path has one.
  void Style(const AIPathStyle& s) {
    t_.BeginObject();
    Member(key::kFillPaint, s.fillPaint != 0);
    Member(key::kStrokePaint, s.strokePaint != 0);
    t_.Key(key::kFill);
    t_.BeginObject();
    t_.Key(key::kColor);
    Color(s.fill.color);
    Member(key::kOverprint, s.fill.overprint != 0);
    t_.EndObject();
    t_.Key(key::kStroke);
    t_.BeginObject();
    t_.Key(key::kColor);
    Color(s.stroke.color);
    Member(key::kOverprint, s.stroke.overprint != 0);
    Member(key::kWidth, s.stroke.width);
    t_.Key(key::kDash);
    t_.BeginObject();
    Member(key::kOffset, s.stroke.dash.offset);
    t_.Key(key::kArray);
    t_.BeginArray();
    for (int i = 0; i < s.stroke.dash.length && i < kMaxDashComponents; ++i) {
      t_.Item();
      t_.Value(static_cast<double>(s.stroke.dash.array[i]));
    }
    t_.EndArray();
    t_.EndObject();
    Member(key::kCap, s.stroke.cap);
    Member(key::kJoin, s.stroke.join);
    Member(key::kMiterLimit, s.stroke.miterLimit);
    t_.EndObject();
    Member(key::kClip, s.clip != 0);
    Member(key::kLockClip, s.lockClip != 0);
    Member(key::kEvenodd, s.evenodd != 0);
    Member(key::kResolution, s.resolution);
    t_.EndObject();
  }

  void DictionaryValue(const DictValue& v, int depth) {
    if (depth > kMaxDepth) Fail("its values are nested too deep");
    t_.BeginObject();
    switch (v.type) {
      case kIntegerType:
        Member(key::kInteger, v.integer);
        break;
      case kBooleanType:
        Member(key::kBoolean, v.boolean);
        break;
      case kRealType:
        Member(key::kReal, v.real);
        break;
      case kStringType:
        Member(key::kString, v.text);
        break;
      case kUnicodeStringType:
        Member(key::kUnicode, v.text);
        break;
      case kDictType:
        t_.Key(key::kDictionary);
        Dictionary(*v.dictionary, depth + 1);
        break;
      case kArrayType:
        t_.Key(key::kArray);
        t_.BeginArray();
        for (const DictValue& item : v.array->items) {
          t_.Item();
          DictionaryValue(item, depth + 1);
        }
        t_.EndArray();
        break;
      default:
        break;
    }
    t_.EndObject();
  }

  void Dictionary(const _AIDictionary& d, int depth) {
    t_.BeginObject();
    for (const auto& [key, value] : d.entries) {
      t_.Key(key);
      DictionaryValue(value, depth);
    }
    t_.EndObject();
  }

  void Segments(const std::vector<AIPathSegment>& segments) {
    if (segments.size() > static_cast<size_t>(kMaxPathSegments))
      Fail("a path has more than " + std::to_string(kMaxPathSegments) + " segments");
    t_.BeginArray();
    for (const AIPathSegment& s : segments) {
      t_.Item();
      t_.BeginArray();
      for (AIReal v : {s.p.h, s.p.v, s.in.h, s.in.v, s.out.h, s.out.v}) {
        t_.Item();
        t_.Value(static_cast<double>(v));
      }
      t_.Item();
      t_.Value(s.corner != 0);
      t_.EndArray();
    }
    t_.EndArray();
  }

  void Art(const _AIArt& a, int depth) {
    if (depth > kMaxDepth) Fail("its art is nested too deep");
    t_.BeginObject();
    if (a.layer) {
      t_.Key(key::kLayer);
      Layer(*a.layer, depth + 1);
      t_.EndObject();
      return;
    }
    Member(key::kType, a.type);
    if (!a.name.empty()) Member(key::kName, a.name);
    if (a.attributes) Member(key::kAttributes, static_cast<int32_t>(a.attributes));
    if (a.type == kPathArt) {
      t_.Key(key::kSegments);
      Segments(a.segments);
      Member(key::kClosed, a.closed);
      if (a.guide) Member(key::kGuide, true);
    }
    if (HasOwnStyle(&a)) {
      t_.Key(key::kStyle);
      Style(a.style);
    }
    if (a.clipped) Member(key::kClipped, true);
    if (a.box) {
      t_.Key(key::kBox);
      Rect(*a.box);
    }
    if (!a.text.empty()) Member(key::kText, a.text);
    if (a.type == kRasterArt && !a.raster.empty()) Member(key::kRaster, ToBase64(a.raster));
    if (a.symbol) Member(key::kSymbol, IndexOf(doc_.patterns, a.symbol));
    if (a.styledArt) Member(key::kStyledArt, true);
    if (a.centerVisible) Member(key::kCenterVisible, true);
    if (a.blendMode != kAINormalBlendingMode || a.opacity != 1 || a.knockout != kAIKnockoutOff || a.isolated ||
        a.alphaIsShape) {
      t_.Key(key::kBlend);
      t_.BeginObject();
      Member(key::kMode, a.blendMode);
      Member(key::kOpacity, a.opacity);
      Member(key::kKnockout, a.knockout);
      Member(key::kIsolated, a.isolated);
      Member(key::kAlphaIsShape, a.alphaIsShape);
      t_.EndObject();
    }
    if (a.dictionary) {
      t_.Key(key::kDictionary);
      Dictionary(*a.dictionary, 0);
    }
    if (!a.attached.empty()) {
      t_.Key(key::kAttached);
      t_.BeginObject();
      for (const auto& [role, art] : a.attached) {
        t_.Key(role);
        Art(*art, depth + 1);
      }
      t_.EndObject();
    }
    if (IsContainerType(a.type) || !a.children.empty()) {
      t_.Key(key::kChildren);
      Children(a, depth);
    }
    t_.EndObject();
  }

  void Children(const _AIArt& a, int depth) {
    t_.BeginArray();
    for (const _AIArt* child : a.children) {
      t_.Item();
      Art(*child, depth + 1);
    }
    t_.EndArray();
  }

  void Layer(const _AILayer& l, int depth) {
    if (depth > kMaxDepth) Fail("its layers are nested too deep");
    t_.BeginObject();
    Member(key::kTitle, l.title);
    Member(key::kVisible, l.visible);
    Member(key::kPreview, l.preview);
    Member(key::kEditable, l.editable);
    Member(key::kPrinted, l.printed);
    Member(key::kSelected, l.selected);
    Member(key::kTemplate, l.isTemplate);
    Member(key::kDimPlacedImages, l.dimPlacedImages);
    Member(key::kDimmedPercent, l.dimmedPercent);
    t_.Key(key::kColor);
    t_.BeginArray();
    for (uint16_t channel : {l.color.red, l.color.green, l.color.blue}) {
      t_.Item();
      t_.Value(static_cast<int64_t>(channel));
    }
    t_.EndArray();
    if (l.group->attributes) Member(key::kGroupAttributes, static_cast<int32_t>(l.group->attributes));
    if (l.group->dictionary) {
      t_.Key(key::kDictionary);
      Dictionary(*l.group->dictionary, 0);
    }
    t_.Key(key::kArt);
    Children(*l.group, depth);
    t_.EndObject();
  }

  const _AIDocument& doc_;
  JsonText t_;
};

}  // namespace

void WriteDocumentText(const _AIDocument& document, std::string& buffer, const std::function<void(std::string&)>& flush) {
  buffer.clear();
  Writer(document, buffer, &flush).Document();
  buffer += '\n';
  flush(buffer);
  buffer.clear();
}

std::string DocumentText(const _AIDocument& document) {
  std::string text;
  Writer(document, text).Document();
  text += '\n';
  return text;
}

nlohmann::ordered_json DocumentToJson(const _AIDocument& document) { return json::parse(DocumentText(document)); }

}  // namespace kerbix_host
