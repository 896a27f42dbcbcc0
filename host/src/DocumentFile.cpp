// The native document format ".sdoc": one JSON object that keeps everything the model holds, so
// that a document saved and opened again is the same document. Colours refer to the document's
// custom colours and patterns by their index; sublayers sit among their parent layer's art as
// {"layer": ...}, so their place in the paint order is kept.
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>

#include "kerbix/Document.h"

namespace kerbix_host {
namespace {

using json = nlohmann::ordered_json;

Host& H() { return *Host::Current(); }

constexpr const char* kFormat = "kerbix-sdoc";
constexpr int kVersion = 1;
// Deeper trees than this are refused rather than read by unbounded recursion.
constexpr int kMaxDepth = 200;

// ---- writing

class Writer {
 public:
  explicit Writer(const _AIDocument& doc) : doc_(doc) {}

  json Document() {
    json j;
    j["format"] = kFormat;
    j["version"] = kVersion;
    j["colorModel"] = doc_.colorModel;
    j["scale"] = doc_.scale;
    j["rulerUnits"] = doc_.rulerUnits;
    j["page"] = {{"width", doc_.width}, {"height", doc_.height}};
    j["rulerOrigin"] = Point(doc_.rulerOrigin);
    j["xmp"] = doc_.xmp;
    j["customColors"] = json::array();
    for (const _AICustomColor* c : doc_.customColors) j["customColors"].push_back(CustomColor(*c));
    j["registration"] = IndexOf(doc_.customColors, doc_.registration);
    j["patterns"] = json::array();
    for (const _AIPattern* p : doc_.patterns)
      j["patterns"].push_back({{"name", p->name}, {"symbol", p->symbol}, {"art", Art(*p->art)}});
    j["swatchGroups"] = json::array();
    for (const _AISwatchGroup* g : doc_.swatches->groups)
      j["swatchGroups"].push_back({{"name", g->name}, {"kind", g->kind}});
    j["swatches"] = json::array();
    for (const _AISwatch* s : doc_.swatches->swatches)
      j["swatches"].push_back(
          {{"name", s->name}, {"color", Color(s->color)}, {"group", IndexOf(doc_.swatches->groups, s->group)}});
    j["artboards"] = json::array();
    for (const Artboard& a : doc_.artboards)
      j["artboards"].push_back({{"name", a.name}, {"rect", Rect(a.rect)}, {"rulerOrigin", Point(a.rulerOrigin)}});
    j["activeArtboard"] = doc_.activeArtboard;
    j["view"] = {{"center", Point(doc_.view->center)}, {"zoom", doc_.view->zoom}};
    j["dictionary"] = Dictionary(*doc_.dictionary);
    j["nonRecordedDictionary"] = Dictionary(*doc_.nonRecordedDictionary);
    j["nextLayerNumber"] = doc_.nextLayerNumber;
    std::vector<_AILayer*> preorder = LayersInPreorder(&doc_);
    j["currentLayer"] = IndexOf(preorder, doc_.currentLayer);
    j["layers"] = json::array();
    for (const _AILayer* layer : doc_.layers) j["layers"].push_back(Layer(*layer));
    return j;
  }

 private:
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

  json Style(const AIPathStyle& s) {
    json dash = json::array();
    for (int i = 0; i < s.stroke.dash.length && i < kMaxDashComponents; ++i) dash.push_back(s.stroke.dash.array[i]);
    return {{"fillPaint", s.fillPaint != 0},
            {"strokePaint", s.strokePaint != 0},
            {"fill", {{"color", Color(s.fill.color)}, {"overprint", s.fill.overprint != 0}}},
            {"stroke",
             {{"color", Color(s.stroke.color)},
              {"overprint", s.stroke.overprint != 0},
              {"width", s.stroke.width},
              {"dash", {{"offset", s.stroke.dash.offset}, {"array", dash}}},
              {"cap", s.stroke.cap},
              {"join", s.stroke.join},
              {"miterLimit", s.stroke.miterLimit}}},
            {"clip", s.clip != 0},
            {"lockClip", s.lockClip != 0},
            {"evenodd", s.evenodd != 0},
            {"resolution", s.resolution}};
  }

  json Value(const DictValue& v) {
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
        return {{"dictionary", Dictionary(*v.dictionary)}};
      case kArrayType: {
        json items = json::array();
        for (const DictValue& item : v.array->items) items.push_back(Value(item));
        return {{"array", items}};
      }
      default:
        return json::object();
    }
  }

  json Dictionary(const _AIDictionary& d) {
    json j = json::object();
    for (const auto& [key, value] : d.entries) j[key] = Value(value);
    return j;
  }

  json Art(const _AIArt& a) {
    if (a.layer) return {{"layer", Layer(*a.layer)}};
    json j;
    j["type"] = a.type;
    if (!a.name.empty()) j["name"] = a.name;
    if (a.attributes) j["attributes"] = a.attributes;
    if (a.type == kPathArt) {
      json segs = json::array();
      for (const AIPathSegment& s : a.segments)
        segs.push_back({s.p.h, s.p.v, s.in.h, s.in.v, s.out.h, s.out.v, s.corner != 0});
      j["segments"] = segs;
      j["closed"] = a.closed;
      if (a.guide) j["guide"] = true;
    }
    if (HasOwnStyle(&a)) j["style"] = Style(a.style);
    if (a.clipped) j["clipped"] = true;
    if (a.box) j["box"] = Rect(*a.box);
    if (!a.text.empty()) j["text"] = a.text;
    if (a.symbol) j["symbol"] = IndexOf(doc_.patterns, a.symbol);
    if (a.styledArt) j["styledArt"] = true;
    if (a.centerVisible) j["centerVisible"] = true;
    if (a.blendMode != kAINormalBlendingMode || a.opacity != 1 || a.knockout != kAIKnockoutOff || a.isolated ||
        a.alphaIsShape)
      j["blend"] = {{"mode", a.blendMode},
                    {"opacity", a.opacity},
                    {"knockout", a.knockout},
                    {"isolated", a.isolated},
                    {"alphaIsShape", a.alphaIsShape}};
    if (a.dictionary) j["dictionary"] = Dictionary(*a.dictionary);
    if (!a.attached.empty()) {
      json attached = json::object();
      for (const auto& [role, art] : a.attached) attached[role] = Art(*art);
      j["attached"] = attached;
    }
    if (IsContainerType(a.type) || !a.children.empty()) j["children"] = Children(a);
    return j;
  }

  json Children(const _AIArt& a) {
    json children = json::array();
    for (const _AIArt* child : a.children) children.push_back(Art(*child));
    return children;
  }

  json Layer(const _AILayer& l) {
    json j = {{"title", l.title},
              {"visible", l.visible},
              {"preview", l.preview},
              {"editable", l.editable},
              {"printed", l.printed},
              {"selected", l.selected},
              {"template", l.isTemplate},
              {"dimPlacedImages", l.dimPlacedImages},
              {"dimmedPercent", l.dimmedPercent},
              {"color", {l.color.red, l.color.green, l.color.blue}}};
    if (l.group->attributes) j["groupAttributes"] = l.group->attributes;
    if (l.group->dictionary) j["dictionary"] = Dictionary(*l.group->dictionary);
    j["art"] = Children(*l.group);
    return j;
  }

  const _AIDocument& doc_;
};

// ---- reading

class Reader {
 public:
  explicit Reader(_AIDocument* doc) : doc_(doc) {}

  void Document(const json& j) {
    if (!j.is_object() || j.value("format", std::string()) != kFormat) Fail("no \"format\": \"kerbix-sdoc\"");
    if (j.at("version").get<int>() != kVersion) Fail("version " + j.at("version").dump() + " is not 1");
    doc_->colorModel = j.at("colorModel").get<int32_t>();
    doc_->scale = j.at("scale").get<double>();
    if (!(doc_->scale > 0)) Fail("the scale must be above 0");
    doc_->rulerUnits = j.at("rulerUnits").get<int16_t>();
    doc_->width = j.at("page").at("width").get<double>();
    doc_->height = j.at("page").at("height").get<double>();
    doc_->rulerOrigin = Point(j.at("rulerOrigin"));
    doc_->xmp = j.at("xmp").get<std::string>();
    for (const json& c : j.at("customColors")) doc_->customColors.push_back(CustomColor(c));
    int reg = j.at("registration").get<int>();
    doc_->registration = reg < 0 ? nullptr : At(doc_->customColors, reg, "registration colour");
    // Pattern records first: pattern art may use other patterns.
    const json& patterns = j.at("patterns");
    for (const json& p : patterns) {
      auto* pattern = H().Make<_AIPattern>();
      pattern->document = doc_;
      pattern->name = p.at("name").get<std::string>();
      pattern->symbol = p.at("symbol").get<bool>();
      doc_->patterns.push_back(pattern);
    }
    for (size_t i = 0; i < patterns.size(); ++i) {
      doc_->patterns[i]->art = Art(patterns[i].at("art"), 0);
      doc_->patterns[i]->art->definitionOf = doc_->patterns[i];
    }
    for (const json& g : j.at("swatchGroups")) {
      auto* group = H().Make<_AISwatchGroup>();
      group->list = doc_->swatches;
      group->name = g.at("name").get<std::string>();
      group->kind = g.at("kind").get<int32_t>();
      doc_->swatches->groups.push_back(group);
    }
    for (const json& s : j.at("swatches")) {
      auto* swatch = H().Make<_AISwatch>();
      swatch->list = doc_->swatches;
      doc_->swatches->swatches.push_back(swatch);
      swatch->name = s.at("name").get<std::string>();
      swatch->color = Color(s.at("color"));
      int group = s.at("group").get<int>();
      swatch->group = group < 0 ? nullptr : At(doc_->swatches->groups, group, "swatch group");
    }
    for (const json& a : j.at("artboards")) {
      Artboard board;
      board.name = a.at("name").get<std::string>();
      board.rect = Rect(a.at("rect"));
      board.rulerOrigin = Point(a.at("rulerOrigin"));
      doc_->artboards.push_back(board);
    }
    doc_->activeArtboard = j.at("activeArtboard").get<int32_t>();
    if (!doc_->artboards.empty() &&
        (doc_->activeArtboard < 0 || doc_->activeArtboard >= static_cast<int32_t>(doc_->artboards.size())))
      Fail("the active artboard is not one of the artboards");
    doc_->view->center = Point(j.at("view").at("center"));
    doc_->view->zoom = j.at("view").at("zoom").get<double>();
    if (!(doc_->view->zoom > 0)) Fail("the view's zoom must be above 0");
    Dictionary(j.at("dictionary"), doc_->dictionary, 0);
    Dictionary(j.at("nonRecordedDictionary"), doc_->nonRecordedDictionary, 0);
    doc_->nextLayerNumber = j.at("nextLayerNumber").get<int32_t>();
    const json& layers = j.at("layers");
    if (!layers.is_array() || layers.empty()) Fail("a document has at least one layer");
    for (const json& l : layers) {
      _AILayer* layer = Layer(l, 0);
      doc_->layers.push_back(layer);
    }
    int current = j.at("currentLayer").get<int>();
    std::vector<_AILayer*> preorder = LayersInPreorder(doc_);
    doc_->currentLayer = current < 0 ? nullptr : At(preorder, current, "current layer");
  }

 private:
  [[noreturn]] static void Fail(const std::string& what) { throw std::runtime_error(what); }

  template <class T>
  static T* At(const std::vector<T*>& list, int index, const char* what) {
    if (index < 0 || index >= static_cast<int>(list.size())) Fail(std::string("no ") + what + " " + std::to_string(index));
    return list[static_cast<size_t>(index)];
  }

  static AIRealPoint Point(const json& j) {
    if (!j.is_array() || j.size() != 2) Fail("a point is two numbers");
    return {j[0].get<double>(), j[1].get<double>()};
  }

  static AIRealRect Rect(const json& j) {
    if (!j.is_array() || j.size() != 4) Fail("a rectangle is four numbers");
    return {j[0].get<double>(), j[1].get<double>(), j[2].get<double>(), j[3].get<double>()};
  }

  static std::vector<double> Numbers(const json& j, size_t count, const char* what) {
    if (!j.is_array() || j.size() != count) Fail(std::string(what) + " takes " + std::to_string(count) + " numbers");
    std::vector<double> out;
    for (const json& v : j) out.push_back(v.get<double>());
    return out;
  }

  _AICustomColor* CustomColor(const json& j) {
    auto* c = H().Make<_AICustomColor>();
    c->document = doc_;
    c->name = j.at("name").get<std::string>();
    c->definition.kind = j.at("kind").get<AICustomColorTag>();
    c->definition.flag = j.at("flags").get<AICustomColorFlags>();
    auto& u = c->definition.c;
    if (c->definition.kind == kCustomFourColor) {
      auto v = Numbers(j.at("values"), 4, "a CMYK custom colour");
      u.f = {v[0], v[1], v[2], v[3]};
    } else if (c->definition.kind == kCustomThreeColor) {
      auto v = Numbers(j.at("values"), 3, "an RGB custom colour");
      u.rgb = {v[0], v[1], v[2]};
    } else if (c->definition.kind == kCustomLabColor) {
      auto v = Numbers(j.at("values"), 3, "a Lab custom colour");
      u.lab = {v[0], v[1], v[2]};
    } else {
      Fail("custom colour kind " + j.at("kind").dump());
    }
    return c;
  }

  AIColor Color(const json& j) {
    AIColor c{};
    c.kind = j.at("kind").get<AIColorTag>();
    switch (c.kind) {
      case kGrayColor:
        c.c.g.gray = j.at("gray").get<double>();
        break;
      case kFourColor: {
        auto v = Numbers(j.at("cmyk"), 4, "a CMYK colour");
        c.c.f = {v[0], v[1], v[2], v[3]};
        break;
      }
      case kThreeColor: {
        auto v = Numbers(j.at("rgb"), 3, "an RGB colour");
        c.c.rgb = {v[0], v[1], v[2]};
        break;
      }
      case kCustomColor:
        c.c.c.color = At(doc_->customColors, j.at("custom").get<int>(), "custom colour");
        c.c.c.tint = j.at("tint").get<double>();
        break;
      case kPattern: {
        _AIPattern* pattern = At(doc_->patterns, j.at("pattern").get<int>(), "pattern");
        if (pattern->symbol) Fail("a symbol is no pattern colour");
        auto v = Numbers(j.at("matrix"), 6, "a pattern's matrix");
        c.c.p.pattern = pattern;
        c.c.p.transform = {v[0], v[1], v[2], v[3], v[4], v[5]};
        break;
      }
      case kNoneColor:
        break;
      default:
        Fail("colour kind " + j.at("kind").dump());
    }
    return c;
  }

  AIPathStyle Style(const json& j) {
    AIPathStyle s = DefaultPathStyle();
    s.fillPaint = j.at("fillPaint").get<bool>();
    s.strokePaint = j.at("strokePaint").get<bool>();
    s.fill.color = Color(j.at("fill").at("color"));
    s.fill.overprint = j.at("fill").at("overprint").get<bool>();
    const json& k = j.at("stroke");
    s.stroke.color = Color(k.at("color"));
    s.stroke.overprint = k.at("overprint").get<bool>();
    s.stroke.width = k.at("width").get<double>();
    s.stroke.dash.offset = k.at("dash").at("offset").get<double>();
    const json& dash = k.at("dash").at("array");
    if (!dash.is_array() || dash.size() > kMaxDashComponents) Fail("a dash has at most 6 lengths");
    s.stroke.dash.length = static_cast<int16_t>(dash.size());
    for (size_t i = 0; i < dash.size(); ++i) s.stroke.dash.array[i] = dash[i].get<double>();
    s.stroke.cap = k.at("cap").get<int16_t>();
    s.stroke.join = k.at("join").get<int16_t>();
    s.stroke.miterLimit = k.at("miterLimit").get<double>();
    s.clip = j.at("clip").get<bool>();
    s.lockClip = j.at("lockClip").get<bool>();
    s.evenodd = j.at("evenodd").get<bool>();
    s.resolution = j.at("resolution").get<double>();
    return s;
  }

  DictValue Value(const json& j, int depth) {
    if (depth > kMaxDepth) Fail("values nested too deep");
    if (!j.is_object() || j.size() != 1) Fail("a dictionary value is an object of one member");
    DictValue v;
    const std::string& kind = j.begin().key();
    const json& value = j.begin().value();
    if (kind == "integer") {
      v.type = kIntegerType;
      v.integer = value.get<int64_t>();
    } else if (kind == "boolean") {
      v.type = kBooleanType;
      v.boolean = value.get<bool>();
    } else if (kind == "real") {
      v.type = kRealType;
      v.real = value.get<double>();
    } else if (kind == "string") {
      v.type = kStringType;
      v.text = value.get<std::string>();
    } else if (kind == "unicode") {
      v.type = kUnicodeStringType;
      v.text = value.get<std::string>();
    } else if (kind == "dictionary") {
      v.type = kDictType;
      v.dictionary = NewDictionary(doc_, true);
      Dictionary(value, v.dictionary, depth + 1);
    } else if (kind == "array") {
      v.type = kArrayType;
      v.array = NewArray(doc_, true);
      if (!value.is_array()) Fail("an array value is an array");
      for (const json& item : value) v.array->items.push_back(Value(item, depth + 1));
    } else {
      Fail("dictionary value of kind " + kind);
    }
    return v;
  }

  void Dictionary(const json& j, _AIDictionary* dict, int depth) {
    if (!j.is_object()) Fail("a dictionary is an object");
    for (auto it = j.begin(); it != j.end(); ++it) {
      DictValue v = Value(it.value(), depth);
      Adopt(v, dict->document, dict->recorded);
      dict->entries[it.key()] = v;
    }
  }

  _AIArt* Art(const json& j, int depth) {
    if (depth > kMaxDepth) Fail("art nested too deep");
    if (j.contains("layer")) return Layer(j.at("layer"), depth + 1)->group;
    AIArtType type = j.at("type").get<AIArtType>();
    if (type < kUnknownArt || type > kConcentricRepeatArt) Fail("art type " + std::to_string(type));
    _AIArt* art = MakeArt(doc_, type);
    art->name = j.value("name", std::string());
    art->attributes = j.value("attributes", 0) & ~(kArtHasSimpleStyle | kArtPartOfCompound);
    if (type == kPathArt) {
      for (const json& s : j.at("segments")) {
        if (!s.is_array() || s.size() != 7) Fail("a segment is six numbers and a corner flag");
        AIPathSegment seg{};
        seg.p = {s[0].get<double>(), s[1].get<double>()};
        seg.in = {s[2].get<double>(), s[3].get<double>()};
        seg.out = {s[4].get<double>(), s[5].get<double>()};
        seg.corner = s[6].get<bool>();
        art->segments.push_back(seg);
      }
      if (art->segments.size() > 32767) Fail("a path has at most 32767 segments");
      art->closed = j.at("closed").get<bool>();
      art->guide = j.value("guide", false);
    }
    if (HasOwnStyle(art)) art->style = Style(j.at("style"));
    art->clipped = j.value("clipped", false);
    if (j.contains("box")) art->box = Rect(j.at("box"));
    art->text = j.value("text", std::string());
    if (j.contains("symbol")) {
      art->symbol = At(doc_->patterns, j.at("symbol").get<int>(), "symbol");
      if (!art->symbol->symbol) Fail("a symbol instance shows a pattern");
    }
    art->styledArt = j.value("styledArt", false);
    art->centerVisible = j.value("centerVisible", false);
    if (j.contains("blend")) {
      const json& b = j.at("blend");
      art->blendMode = b.at("mode").get<AIBlendingMode>();
      art->opacity = b.at("opacity").get<double>();
      art->knockout = b.at("knockout").get<AIKnockout>();
      art->isolated = b.at("isolated").get<bool>();
      art->alphaIsShape = b.at("alphaIsShape").get<bool>();
    }
    if (j.contains("dictionary")) {
      art->dictionary = NewDictionary(doc_, true);
      Dictionary(j.at("dictionary"), art->dictionary, 0);
    }
    if (j.contains("attached"))
      for (auto it = j.at("attached").begin(); it != j.at("attached").end(); ++it) {
        static const std::set<std::string> roles = {kAttachedStyled, kAttachedContent, kAttachedEdit,
                                                    kAttachedResult, kAttachedEnvelope, kAttachedMask};
        if (!roles.count(it.key())) Fail("no art is attached as \"" + it.key() + "\"");
        AttachArt(art, it.key(), Art(it.value(), depth + 1));
      }
    if (j.contains("children")) {
      if (!IsContainerType(type)) Fail("art of type " + std::to_string(type) + " holds no children");
      for (const json& c : j.at("children")) {
        _AIArt* child = Art(c, depth + 1);
        if (type == kCompoundPathArt && child->type != kPathArt) Fail("a compound path holds paths only");
        if (child->layer && !art->layer) Fail("a sublayer lies in a layer");
        child->parent = art;
        art->children.push_back(child);
      }
    }
    return art;
  }

  _AILayer* Layer(const json& j, int depth) {
    if (depth > kMaxDepth) Fail("layers nested too deep");
    auto* layer = H().Make<_AILayer>();
    layer->document = doc_;
    layer->title = j.at("title").get<std::string>();
    layer->visible = j.at("visible").get<bool>();
    layer->preview = j.at("preview").get<bool>();
    layer->editable = j.at("editable").get<bool>();
    layer->printed = j.at("printed").get<bool>();
    layer->selected = j.at("selected").get<bool>();
    layer->isTemplate = j.at("template").get<bool>();
    layer->dimPlacedImages = j.at("dimPlacedImages").get<bool>();
    layer->dimmedPercent = j.at("dimmedPercent").get<int32_t>();
    auto color = Numbers(j.at("color"), 3, "a layer colour");
    layer->color = {ClampChannel(color[0]), ClampChannel(color[1]), ClampChannel(color[2])};
    _AIArt* group = MakeArt(doc_, kGroupArt);
    group->layer = layer;
    layer->group = group;
    group->attributes = j.value("groupAttributes", 0);
    if (j.contains("dictionary")) {
      group->dictionary = NewDictionary(doc_, true);
      Dictionary(j.at("dictionary"), group->dictionary, 0);
    }
    for (const json& c : j.at("art")) {
      _AIArt* child = Art(c, depth + 1);
      child->parent = group;
      group->children.push_back(child);
    }
    return layer;
  }

  _AIDocument* doc_;
};

}  // namespace

nlohmann::ordered_json DocumentToJson(const _AIDocument& document) { return Writer(document).Document(); }

std::string DocumentText(const _AIDocument& document) { return DocumentToJson(document).dump(1) + "\n"; }

bool DocumentFromJson(const nlohmann::ordered_json& j, _AIDocument* document, std::string* error) {
  try {
    Reader(document).Document(j);
    return true;
  } catch (const std::exception& e) {
    if (error) *error = e.what();
    return false;
  }
}

}  // namespace kerbix_host
