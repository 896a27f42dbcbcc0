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
#include <cstring>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "DocumentFileFormat.h"
#include "kerbix/Document.h"

namespace kerbix_host {

namespace sdoc {

namespace {
constexpr char kBase64Digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
}  // namespace

// Each three bytes form a 24-bit number that is read out as four 6-bit digits; a short last group
// is filled up with zero bits and marked with '='. The single byte 'M' (77) gives n = 0x4D0000 and
// the digits 19 and 16, so "TQ==".
std::string ToBase64(const std::string& bytes) {
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (size_t i = 0; i < bytes.size(); i += 3) {
    // The cast to uint8_t matters where char is signed: a byte of 128 or more would otherwise
    // widen to a negative number and set the bits above its own.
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

// When this returns false, bytes may be untouched or hold the groups decoded before the bad one,
// so it is of use only after true. Empty text is valid and gives no bytes.
bool FromBase64(const std::string& text, std::string& bytes) {
  if (text.size() % 4 != 0) return false;
  bytes.clear();
  bytes.reserve(text.size() / 4 * 3);
  for (size_t i = 0; i < text.size(); i += 4) {
    uint32_t n = 0;
    int padding = 0;
    for (size_t k = 0; k < 4; ++k) {
      char c = text[i + k];
      // strchr also finds the string's closing null, so a zero character has to be ruled out first
      // or it would pass as digit 64.
      const char* digit = c ? std::strchr(kBase64Digits, c) : nullptr;
      // Padding counts only in the last two places of the last group; '=' is not among the digits,
      // so elsewhere it is refused below. So is a digit after padding, as in "TQ=A". For "TQ=="
      // padding ends at 2 and only the first of the three bytes is kept.
      if (c == '=' && i + 4 == text.size() && k >= 2) {
        ++padding;
        n <<= 6;
        continue;
      }
      if (!digit || padding) return false;
      n = (n << 6) | static_cast<uint32_t>(digit - kBase64Digits);
    }
    bytes += static_cast<char>((n >> 16) & 255);
    if (padding < 2) bytes += static_cast<char>((n >> 8) & 255);
    if (padding < 1) bytes += static_cast<char>(n & 255);
  }
  return true;
}

}  // namespace sdoc

namespace {

using json = nlohmann::ordered_json;
using namespace sdoc;

// JSON text written a piece at a time, as json::dump(1) writes a whole tree: each member or item
// on a line of its own, indented one blank a level, and an empty object or array as "{}" or "[]".
// Values go through the library's own serializer, so numbers and strings read exactly as dump()
// writes them.
class JsonText {
 public:
  // The serializer appends to the same string as out_, so brackets and keys added by hand and
  // values dumped by the library land in call order. Its default error handler is strict: a string
  // that is not valid UTF-8 makes it throw.
  explicit JsonText(std::string& out) : out_(out), serializer_(nlohmann::detail::output_adapter<char>(out), ' ') {}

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
  // The current depth goes in as the starting indent, so the inner lines of a structured value
  // line up with the lines written by hand around it.
  void Value(const json& value) { serializer_.dump(value, true, false, 1, static_cast<unsigned>(empty_.size())); }

 private:
  void Open(char bracket) {
    out_ += bracket;
    empty_.push_back(true);
  }
  void Close(char bracket) {
    // Popping first leaves the size at the parent's depth, which puts the closing bracket under
    // the start of the line that opened it.
    const bool empty = empty_.back();
    empty_.pop_back();
    if (!empty) {
      out_ += '\n';
      out_.append(empty_.size(), ' ');
    }
    out_ += bracket;
  }
  // Needs an open object or array, since it reads the top of empty_. With two open, the first
  // entry gets a line break and two blanks, and later ones a comma before the break.
  void Next() {
    out_ += empty_.back() ? "\n" : ",\n";
    empty_.back() = false;
    out_.append(empty_.size(), ' ');
  }

  std::string& out_;
  nlohmann::detail::serializer<json> serializer_;
  std::vector<bool> empty_;  // per open object or array, whether it has no member yet
};

// What the reader would refuse is never written: a saved document always opens again.
class Writer {
 public:
  Writer(const _AIDocument& doc, std::string& out) : doc_(doc), t_(out) {}

  void Document() {
    t_.BeginObject();
    Member("format", kFormatName);
    Member("version", kVersion);
    Member("colorModel", doc_.colorModel);
    // Only a finite scale is tested here; an infinite or NaN one goes on to Member, where
    // CheckFinite refuses it with the message that fits.
    if (std::isfinite(doc_.scale) && !ScaleInRange(doc_.scale)) Fail(kScaleRange);
    Member("scale", doc_.scale);
    Member("rulerUnits", doc_.rulerUnits);
    Member("page", {{"width", doc_.width}, {"height", doc_.height}});
    Member("rulerOrigin", Point(doc_.rulerOrigin));
    Member("xmp", doc_.xmp);
    t_.Key("customColors");
    t_.BeginArray();
    for (const _AICustomColor* c : doc_.customColors) Item(CustomColor(*c));
    t_.EndArray();
    Member("registration", IndexOf(doc_.customColors, doc_.registration));
    t_.Key("patterns");
    t_.BeginArray();
    for (const _AIPattern* p : doc_.patterns) {
      t_.Item();
      t_.BeginObject();
      Member("name", p->name);
      Member("symbol", p->symbol);
      t_.Key("art");
      Art(*p->art, 0);
      t_.EndObject();
    }
    t_.EndArray();
    t_.Key("swatchGroups");
    t_.BeginArray();
    for (const _AISwatchGroup* g : doc_.swatches->groups) Item({{"name", g->name}, {"kind", g->kind}});
    t_.EndArray();
    t_.Key("swatches");
    t_.BeginArray();
    for (const _AISwatch* s : doc_.swatches->swatches)
      Item({{"name", s->name}, {"color", Color(s->color)}, {"group", IndexOf(doc_.swatches->groups, s->group)}});
    t_.EndArray();
    t_.Key("artboards");
    t_.BeginArray();
    for (const Artboard& a : doc_.artboards)
      Item({{"name", a.name}, {"rect", Rect(a.rect)}, {"rulerOrigin", Point(a.rulerOrigin)}});
    t_.EndArray();
    Member("activeArtboard", doc_.activeArtboard);
    Member("view", {{"center", Point(doc_.view->center)}, {"zoom", doc_.view->zoom}});
    Member("dictionary", Dictionary(*doc_.dictionary, 0));
    Member("nonRecordedDictionary", Dictionary(*doc_.nonRecordedDictionary, 0));
    Member("nextLayerNumber", doc_.nextLayerNumber);
    // The index counts over the preorder of the layers rather than over doc_.layers, so that a
    // sublayer can be the current one too.
    std::vector<_AILayer*> preorder = LayersInPreorder(&doc_);
    Member("currentLayer", IndexOf(preorder, doc_.currentLayer));
    t_.Key("layers");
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

  // Turns a pointer within the model into a position in its list, which still means something once
  // the file is read back. A null pointer, or one the list does not hold, gives -1.
  template <class T>
  static int IndexOf(const std::vector<T*>& list, const T* item) {
    for (size_t i = 0; i < list.size(); ++i)
      if (list[i] == item) return static_cast<int>(i);
    return -1;
  }
  static json Point(const AIRealPoint& p) { return {p.h, p.v}; }
  static json Rect(const AIRealRect& r) { return {r.left, r.top, r.right, r.bottom}; }

  json CustomColor(const _AICustomColor& c) {
    json j = {{"name", c.name}, {"kind", c.definition.kind}, {"flags", c.definition.flag}};
    const AICustomColorUnion& u = c.definition.c;
    if (c.definition.kind == kCustomFourColor) j["values"] = {u.f.cyan, u.f.magenta, u.f.yellow, u.f.black};
    else if (c.definition.kind == kCustomThreeColor) j["values"] = {u.rgb.red, u.rgb.green, u.rgb.blue};
    else j["values"] = {u.lab.l, u.lab.a, u.lab.b};
    return j;
  }

  // Reads only the union member that c.kind selects. A kind without a case of its own is written
  // as its kind alone, and a custom colour or pattern that the document does not list gets index
  // -1.
  json Color(const AIColor& c) {
    json j = {{"kind", c.kind}};
    switch (c.kind) {
      case kGrayColor:
        j["gray"] = c.c.g.gray;
        break;
      case kFourColor:
        j["cmyk"] = {c.c.f.cyan, c.c.f.magenta, c.c.f.yellow, c.c.f.black};
        break;
      case kThreeColor:
        j["rgb"] = {c.c.rgb.red, c.c.rgb.green, c.c.rgb.blue};
        break;
      case kCustomColor:
        j["custom"] = IndexOf(doc_.customColors, c.c.c.color);
        j["tint"] = c.c.c.tint;
        break;
      case kPattern: {
        const AIRealMatrix& m = c.c.p.transform;
        j["pattern"] = IndexOf(doc_.patterns, c.c.p.pattern);
        j["matrix"] = {m.a, m.b, m.c, m.d, m.tx, m.ty};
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
    Member("fillPaint", s.fillPaint != 0);
    Member("strokePaint", s.strokePaint != 0);
    t_.Key("fill");
    t_.BeginObject();
    Member("color", Color(s.fill.color));
    Member("overprint", s.fill.overprint != 0);
    t_.EndObject();
    t_.Key("stroke");
    t_.BeginObject();
    Member("color", Color(s.stroke.color));
    Member("overprint", s.stroke.overprint != 0);
    Member("width", s.stroke.width);
    t_.Key("dash");
    t_.BeginObject();
    Member("offset", s.stroke.dash.offset);
    t_.Key("array");
    t_.BeginArray();
    // Both bounds matter: length says how many entries are in use, and kMaxDashComponents stops
    // the read there if length is larger.
    for (int i = 0; i < s.stroke.dash.length && i < kMaxDashComponents; ++i) Item(s.stroke.dash.array[i]);
    t_.EndArray();
    t_.EndObject();
    Member("cap", s.stroke.cap);
    Member("join", s.stroke.join);
    Member("miterLimit", s.stroke.miterLimit);
    t_.EndObject();
    Member("clip", s.clip != 0);
    Member("lockClip", s.lockClip != 0);
    Member("evenodd", s.evenodd != 0);
    Member("resolution", s.resolution);
    t_.EndObject();
  }

  // Each value is an object whose single member names its type, so that types with the same
  // storage stay apart: the text "a" becomes {"string": "a"} or {"unicode": "a"}. A type without a
  // case gives {}, which still keeps the key.
  json DictionaryValue(const DictValue& v, int depth) {
    // Depth 0 is a value directly in the outermost dictionary, and each nested dictionary or array
    // adds one, so depth kMaxDepth still passes. The limit also ends the recursion if a dictionary
    // holds itself.
    if (depth > kMaxDepth) Fail("its values are nested too deep");
    switch (v.type) {
      case kIntegerType:
        return {{"integer", v.integer}};
      case kBooleanType:
        return {{"boolean", v.boolean}};
      case kRealType:
        return {{"real", v.real}};
      case kStringType:
        return {{"string", v.text}};
      case kUnicodeStringType:
        return {{"unicode", v.text}};
      case kDictType:
        return {{"dictionary", Dictionary(*v.dictionary, depth + 1)}};
      case kArrayType: {
        json items = json::array();
        for (const DictValue& item : v.array->items) items.push_back(DictionaryValue(item, depth + 1));
        return {{"array", items}};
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

  // Each segment is a flat array of seven items: point, in handle, out handle, then the corner
  // flag. A corner at (10, 20) with both handles on it is 10, 20, 10, 20, 10, 20, true.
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

  // One depth counter runs through art, attached art and layers. A layer at depth 0 has its art at
  // depth 1 and a sublayer among that art at depth 2, so each level of sublayers uses up two
  // levels of kMaxDepth.
  void Art(const _AIArt& a, int depth) {
    if (depth > kMaxDepth) Fail("its art is nested too deep");
    t_.BeginObject();
    if (a.layer) {
      t_.Key("layer");
      Layer(*a.layer, depth + 1);
      t_.EndObject();
      return;
    }
    Member("type", a.type);
    if (!a.name.empty()) Member("name", a.name);
    if (a.attributes) Member("attributes", static_cast<int32_t>(a.attributes));
    if (a.type == kPathArt) {
      t_.Key("segments");
      Segments(a.segments);
      Member("closed", a.closed);
      if (a.guide) Member("guide", true);
    }
    if (HasOwnStyle(&a)) {
      t_.Key("style");
      Style(a.style);
    }
    if (a.clipped) Member("clipped", true);
    if (a.box) Member("box", Rect(*a.box));
    if (!a.text.empty()) Member("text", a.text);
    if (a.type == kRasterArt && !a.raster.empty()) Member("raster", ToBase64(a.raster));
    if (a.symbol) Member("symbol", IndexOf(doc_.patterns, a.symbol));
    if (a.styledArt) Member("styledArt", true);
    if (a.centerVisible) Member("centerVisible", true);
    // The five settings go out together as soon as one differs from its default: an opacity of 0.5
    // alone also writes the normal mode and the rest. A NaN opacity differs from 1 too, so it
    // reaches CheckFinite and is refused.
    if (a.blendMode != kAINormalBlendingMode || a.opacity != 1 || a.knockout != kAIKnockoutOff || a.isolated ||
        a.alphaIsShape)
      Member("blend", {{"mode", a.blendMode},
                       {"opacity", a.opacity},
                       {"knockout", a.knockout},
                       {"isolated", a.isolated},
                       {"alphaIsShape", a.alphaIsShape}});
    if (a.dictionary) Member("dictionary", Dictionary(*a.dictionary, 0));
    if (!a.attached.empty()) {
      t_.Key("attached");
      t_.BeginObject();
      for (const auto& [role, art] : a.attached) {
        t_.Key(role);
        Art(*art, depth + 1);
      }
      t_.EndObject();
    }
    // A container keeps its children member even when it has none, written as []; other types get
    // one only when they have children.
    if (IsContainerType(a.type) || !a.children.empty()) {
      t_.Key("children");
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
    Member("title", l.title);
    Member("visible", l.visible);
    Member("preview", l.preview);
    Member("editable", l.editable);
    Member("printed", l.printed);
    Member("selected", l.selected);
    Member("template", l.isTemplate);
    Member("dimPlacedImages", l.dimPlacedImages);
    Member("dimmedPercent", l.dimmedPercent);
    Member("color", {l.color.red, l.color.green, l.color.blue});
    if (l.group->attributes) Member("groupAttributes", static_cast<int32_t>(l.group->attributes));
    if (l.group->dictionary) Member("dictionary", Dictionary(*l.group->dictionary, 0));
    t_.Key("art");
    // The layer's group gets no item of its own: its attributes and dictionary are written above
    // as the layer's, and its children as the layer's art. depth goes in unchanged because
    // Children adds the one level.
    Children(*l.group, depth);
    t_.EndObject();
  }

  const _AIDocument& doc_;
  JsonText t_;
};

}  // namespace

// Replaces what text held, since the writer only appends. If the writer throws, text is left with
// the part made so far, so a caller must not use it after an exception.
void DocumentText(const _AIDocument& document, std::string& text) {
  text.clear();
  Writer(document, text).Document();
  text += '\n';
}

std::string DocumentText(const _AIDocument& document) {
  std::string text;
  DocumentText(document, text);
  return text;
}

// Goes through the text, so the tree holds what a saved file would and the format is spelled out
// in one place. During the parse, text and tree stand in memory together.
nlohmann::ordered_json DocumentToJson(const _AIDocument& document) { return json::parse(DocumentText(document)); }

}  // namespace kerbix_host
