// The writer of the native document format ".sdoc": one JSON object that keeps everything the
// model holds, so that a document saved and opened again is the same document. Colours refer to
// the document's custom colours and patterns by their index; sublayers sit among their parent
// layer's art as {"layer": ...}, so their place in the paint order is kept.
//
// The text is written as it is made, member by member, laid out as the JSON library lays out a
// tree (one blank of indent a level): a large document never stands whole as a JSON tree beside
// itself. Only small values (a colour's numbers, a dictionary) are made as JSON values first.
#include <cmath>
#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "DocumentFileFormat.h"
#include "kerbix/Document.h"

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

// JSON text written a piece at a time, as json::dump(1) writes a whole tree: each member or item
// on a line of its own, indented one blank a level, and an empty object or array as "{}" or "[]".
// Values go through the library's own serializer, so numbers and strings read exactly as dump()
// writes them.
class JsonText {
 public:
  // With flush, the text made so far is handed over (and cleared) whenever it has grown past a
  // piece, between one member or item and the next.
  explicit JsonText(std::string& out, const std::function<void(std::string&)>* flush = nullptr)
      : out_(out), flush_(flush), serializer_(nlohmann::detail::output_adapter<char>(out), ' ') {}

  void BeginObject() { Open('{'); }
  void EndObject() { Close('}'); }
  void BeginArray() { Open('['); }
  void EndArray() { Close(']'); }
  // The next member of the object open now; key is a name spelled without escapes.
  void Key(const char* key) {
    Next();
    out_ += '"';
    out_ += key;
    out_ += "\": ";
  }
  // The same for any text.
  void Key(const std::string& key) {
    Next();
    serializer_.dump(json(key), true, false, 1, 0);
    out_ += ": ";
  }
  // The next item of the array open now.
  void Item() { Next(); }
  void Value(const json& value) { serializer_.dump(value, true, false, 1, static_cast<unsigned>(empty_.size())); }

 private:
  void Open(char bracket) {
    out_ += bracket;
    empty_.push_back(true);
  }
  void Close(char bracket) {
    const bool empty = empty_.back();
    empty_.pop_back();
    if (!empty) {
      out_ += '\n';
      out_.append(empty_.size(), ' ');
    }
    out_ += bracket;
  }
  void Next() {
    if (flush_ && out_.size() >= kPiece) {
      (*flush_)(out_);
      out_.clear();
    }
    out_ += empty_.back() ? "\n" : ",\n";
    empty_.back() = false;
    out_.append(empty_.size(), ' ');
  }

  static constexpr size_t kPiece = 1 << 20;

  std::string& out_;
  const std::function<void(std::string&)>* flush_;
  nlohmann::detail::serializer<json> serializer_;
  std::vector<bool> empty_;  // per open object or array, whether it has no member yet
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
    Member(key::kPage, {{key::kWidth, doc_.width}, {key::kHeight, doc_.height}});
    Member(key::kRulerOrigin, Point(doc_.rulerOrigin));
    Member(key::kXmp, doc_.xmp);
    t_.Key(key::kCustomColors);
    t_.BeginArray();
    for (const _AICustomColor* c : doc_.customColors) Item(CustomColor(*c));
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
    for (const _AISwatchGroup* g : doc_.swatches->groups) Item({{key::kName, g->name}, {key::kKind, g->kind}});
    t_.EndArray();
    t_.Key(key::kSwatches);
    t_.BeginArray();
    for (const _AISwatch* s : doc_.swatches->swatches)
      Item({{key::kName, s->name}, {key::kColor, Color(s->color)}, {key::kGroup, IndexOf(doc_.swatches->groups, s->group)}});
    t_.EndArray();
    t_.Key(key::kArtboards);
    t_.BeginArray();
    for (const Artboard& a : doc_.artboards)
      Item({{key::kName, a.name}, {key::kRect, Rect(a.rect)}, {key::kRulerOrigin, Point(a.rulerOrigin)}});
    t_.EndArray();
    Member(key::kActiveArtboard, doc_.activeArtboard);
    Member(key::kView, {{key::kCenter, Point(doc_.view->center)}, {key::kZoom, doc_.view->zoom}});
    Member(key::kDictionary, Dictionary(*doc_.dictionary, 0));
    Member(key::kNonRecordedDictionary, Dictionary(*doc_.nonRecordedDictionary, 0));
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

  // JSON has no form for infinities and NaN: they would come back as null and the file not open.
  static void CheckFinite(const json& value) {
    std::vector<const json*> pending{&value};
    while (!pending.empty()) {
      const json* j = pending.back();
      pending.pop_back();
      if (j->is_number_float() && !std::isfinite(j->get<double>())) Fail("it holds a number that is not finite");
      if (j->is_structured())
        for (const json& item : *j) pending.push_back(&item);
    }
  }

  void Put(const json& value) {
    CheckFinite(value);
    t_.Value(value);
  }
  void Member(const char* key, const json& value) {
    t_.Key(key);
    Put(value);
  }
  void Item(const json& value) {
    t_.Item();
    Put(value);
  }

  template <class T>
  static int IndexOf(const std::vector<T*>& list, const T* item) {
    for (size_t i = 0; i < list.size(); ++i)
      if (list[i] == item) return static_cast<int>(i);
    return -1;
  }
  static json Point(const AIRealPoint& p) { return {p.h, p.v}; }
  static json Rect(const AIRealRect& r) { return {r.left, r.top, r.right, r.bottom}; }

  json CustomColor(const _AICustomColor& c) {
    json j = {{key::kName, c.name}, {key::kKind, c.definition.kind}, {key::kFlags, c.definition.flag}};
    const AICustomColorUnion& u = c.definition.c;
    if (c.definition.kind == kCustomFourColor) j[key::kValues] = {u.f.cyan, u.f.magenta, u.f.yellow, u.f.black};
    else if (c.definition.kind == kCustomThreeColor) j[key::kValues] = {u.rgb.red, u.rgb.green, u.rgb.blue};
    else j[key::kValues] = {u.lab.l, u.lab.a, u.lab.b};
    return j;
  }

  json Color(const AIColor& c) {
    json j = {{key::kKind, c.kind}};
    switch (c.kind) {
      case kGrayColor:
        j[key::kGray] = c.c.g.gray;
        break;
      case kFourColor:
        j[key::kCmyk] = {c.c.f.cyan, c.c.f.magenta, c.c.f.yellow, c.c.f.black};
        break;
      case kThreeColor:
        j[key::kRgb] = {c.c.rgb.red, c.c.rgb.green, c.c.rgb.blue};
        break;
      case kCustomColor:
        j[key::kCustom] = IndexOf(doc_.customColors, c.c.c.color);
        j[key::kTint] = c.c.c.tint;
        break;
      case kPattern: {
        const AIRealMatrix& m = c.c.p.transform;
        j[key::kPatternIndex] = IndexOf(doc_.patterns, c.c.p.pattern);
        j[key::kMatrix] = {m.a, m.b, m.c, m.d, m.tx, m.ty};
        break;
      }
      default:
        break;
    }
    return j;
  }

  // Written as it is made: every piece of art of a path has one.
  void Style(const AIPathStyle& s) {
    t_.BeginObject();
    Member(key::kFillPaint, s.fillPaint != 0);
    Member(key::kStrokePaint, s.strokePaint != 0);
    t_.Key(key::kFill);
    t_.BeginObject();
    Member(key::kColor, Color(s.fill.color));
    Member(key::kOverprint, s.fill.overprint != 0);
    t_.EndObject();
    t_.Key(key::kStroke);
    t_.BeginObject();
    Member(key::kColor, Color(s.stroke.color));
    Member(key::kOverprint, s.stroke.overprint != 0);
    Member(key::kWidth, s.stroke.width);
    t_.Key(key::kDash);
    t_.BeginObject();
    Member(key::kOffset, s.stroke.dash.offset);
    t_.Key(key::kArray);
    t_.BeginArray();
    for (int i = 0; i < s.stroke.dash.length && i < kMaxDashComponents; ++i) Item(s.stroke.dash.array[i]);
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

  json DictionaryValue(const DictValue& v, int depth) {
    if (depth > kMaxDepth) Fail("its values are nested too deep");
    switch (v.type) {
      case kIntegerType:
        return {{key::kInteger, v.integer}};
      case kBooleanType:
        return {{key::kBoolean, v.boolean}};
      case kRealType:
        return {{key::kReal, v.real}};
      case kStringType:
        return {{key::kString, v.text}};
      case kUnicodeStringType:
        return {{key::kUnicode, v.text}};
      case kDictType:
        return {{key::kDictionary, Dictionary(*v.dictionary, depth + 1)}};
      case kArrayType: {
        json items = json::array();
        for (const DictValue& item : v.array->items) items.push_back(DictionaryValue(item, depth + 1));
        return {{key::kArray, items}};
      }
      default:
        return json::object();
    }
  }

  json Dictionary(const _AIDictionary& d, int depth) {
    json j = json::object();
    for (const auto& [key, value] : d.entries) j[key] = DictionaryValue(value, depth);
    return j;
  }

  void Segments(const std::vector<AIPathSegment>& segments) {
    if (segments.size() > static_cast<size_t>(kMaxPathSegments))
      Fail("a path has more than " + std::to_string(kMaxPathSegments) + " segments");
    t_.BeginArray();
    for (const AIPathSegment& s : segments) {
      t_.Item();
      t_.BeginArray();
      for (AIReal v : {s.p.h, s.p.v, s.in.h, s.in.v, s.out.h, s.out.v}) Item(v);
      Item(s.corner != 0);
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
    if (a.box) Member(key::kBox, Rect(*a.box));
    if (!a.text.empty()) Member(key::kText, a.text);
    if (a.type == kRasterArt && !a.raster.empty()) Member(key::kRaster, ToBase64(a.raster));
    if (a.symbol) Member(key::kSymbol, IndexOf(doc_.patterns, a.symbol));
    if (a.styledArt) Member(key::kStyledArt, true);
    if (a.centerVisible) Member(key::kCenterVisible, true);
    if (a.blendMode != kAINormalBlendingMode || a.opacity != 1 || a.knockout != kAIKnockoutOff || a.isolated ||
        a.alphaIsShape)
      Member(key::kBlend, {{key::kMode, a.blendMode},
                       {key::kOpacity, a.opacity},
                       {key::kKnockout, a.knockout},
                       {key::kIsolated, a.isolated},
                       {key::kAlphaIsShape, a.alphaIsShape}});
    if (a.dictionary) Member(key::kDictionary, Dictionary(*a.dictionary, 0));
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
    Member(key::kColor, {l.color.red, l.color.green, l.color.blue});
    if (l.group->attributes) Member(key::kGroupAttributes, static_cast<int32_t>(l.group->attributes));
    if (l.group->dictionary) Member(key::kDictionary, Dictionary(*l.group->dictionary, 0));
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
