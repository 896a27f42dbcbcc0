// The native document format ".sdoc": one JSON object that keeps everything the model holds, so
// that a document saved and opened again is the same document. Colours refer to the document's
// custom colours and patterns by their index; sublayers sit among their parent layer's art as
// {"layer": ...}, so their place in the paint order is kept.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>
#include <vector>

#include "DocumentFileFormat.h"
#include "kerbix/BoundedJson.h"
#include "kerbix/Document.h"
#include "kerbix/DocumentLimits.h"

namespace kerbix_host {
namespace {

using json = nlohmann::ordered_json;

// Every record the Reader makes comes from the current host's Make, so a host must be current for
// as long as a read runs: the pointer is dereferenced as it is.
Host& H() { return *Host::Current(); }

using namespace sdoc;
constexpr const char* kFormat = kFormatName;

// ---- reading

class Reader {
 public:
  // The Reader fills doc in place and gives up by throwing, so a refused read leaves behind what
  // was already stored. The document must come with its swatch list, view and two dictionaries,
  // since Prelude writes through those pointers and makes none of them.
  explicit Reader(_AIDocument* doc) : doc_(doc) {}

  // The current layer comes last because it is stored as an index over the layers, and there is
  // nothing to count until Layers has built them.
  void Document(const json& j) {
    Prelude(j);
    Layers(j.at("layers"));
    CurrentLayer(j);
  }

  // All the document holds but its layers and which of them is current.
  void Prelude(const json& j) {
    // The order of the steps below matters, for indices are resolved as soon as they are read:
    // custom colours stand before the patterns and swatches that use them, and swatch groups
    // before swatches. A member that is missing or of the wrong JSON type makes at() or get()
    // throw, which the callers catch just like Fail.
    if (!j.is_object() || j.value("format", std::string()) != kFormat) Fail("no \"format\": \"kerbix-sdoc\"");
    if (Integer<int>(j.at("version")) != kVersion) Fail("version " + j.at("version").dump() + " is not 1");
    doc_->colorModel = Integer<int32_t>(j.at("colorModel"));
    doc_->scale = Real(j.at("scale"));
    if (!ScaleInRange(doc_->scale)) Fail(kScaleRange);
    doc_->rulerUnits = Integer<int16_t>(j.at("rulerUnits"));
    doc_->width = Real(j.at("page").at("width"));
    doc_->height = Real(j.at("page").at("height"));
    doc_->rulerOrigin = Point(j.at("rulerOrigin"));
    doc_->xmp = j.at("xmp").get<std::string>();
    for (const json& c : j.at("customColors")) doc_->customColors.push_back(CustomColor(c));
    int reg = Integer<int>(j.at("registration"));
    // A negative index means no registration colour; any other must name a custom colour read just
    // above.
    doc_->registration = reg < 0 ? nullptr : At(doc_->customColors, reg, "registration colour");
    // Pattern records first: pattern art may use other patterns.
    const json& patterns = j.at("patterns");
    for (const json& p : patterns) {
      auto* pattern = H().Make<_AIPattern>();
      pattern->document = doc_;
      pattern->name = p.at("name").get<std::string>();
      // Needed before any art is read: Color refuses a pattern that has this flag, and Art refuses
      // a symbol instance whose target lacks it.
      pattern->symbol = p.at("symbol").get<bool>();
      doc_->patterns.push_back(pattern);
    }
    // One list for each pattern. While pattern i is being read, reading_ is i and Art adds to
    // uses_[i] the index of each symbol instance it meets, at whatever depth.
    uses_.assign(patterns.size(), {});
    for (size_t i = 0; i < patterns.size(); ++i) {
      reading_ = static_cast<int>(i);
      doc_->patterns[i]->art = Art(patterns[i].at("art"), 0);
      doc_->patterns[i]->art->definitionOf = doc_->patterns[i];
    }
    // Art read from here on belongs to layers. No symbol can contain it, so its instances must not
    // be recorded among the uses.
    reading_ = -1;
    // This has to wait until all pattern art is read, since a symbol may show one that stands
    // later in the list.
    CheckSymbolsAcyclic();
    for (const json& g : j.at("swatchGroups")) {
      auto* group = H().Make<_AISwatchGroup>();
      group->list = doc_->swatches;
      group->name = g.at("name").get<std::string>();
      group->kind = Integer<int32_t>(g.at("kind"));
      doc_->swatches->groups.push_back(group);
    }
    for (const json& s : j.at("swatches")) {
      auto* swatch = H().Make<_AISwatch>();
      swatch->list = doc_->swatches;
      doc_->swatches->swatches.push_back(swatch);
      swatch->name = s.at("name").get<std::string>();
      swatch->color = Color(s.at("color"));
      int group = Integer<int>(s.at("group"));
      swatch->group = group < 0 ? nullptr : At(doc_->swatches->groups, group, "swatch group");
    }
    for (const json& a : j.at("artboards")) {
      Artboard board;
      board.name = a.at("name").get<std::string>();
      board.rect = Rect(a.at("rect"));
      board.rulerOrigin = Point(a.at("rulerOrigin"));
      doc_->artboards.push_back(board);
    }
    doc_->activeArtboard = Integer<int32_t>(j.at("activeArtboard"));
    // With two artboards 0 and 1 pass and 2 is refused. With none there is nothing to point at,
    // and the number is kept as it is.
    if (!doc_->artboards.empty() &&
        (doc_->activeArtboard < 0 || doc_->activeArtboard >= static_cast<int32_t>(doc_->artboards.size())))
      Fail("the active artboard is not one of the artboards");
    doc_->view->center = Point(j.at("view").at("center"));
    doc_->view->zoom = Real(j.at("view").at("zoom"));
    // Real has already refused what is not finite, so this leaves zero and negative zooms to turn
    // away.
    if (!(doc_->view->zoom > 0)) Fail("the view's zoom must be above 0");
    Dictionary(j.at("dictionary"), doc_->dictionary, 0);
    Dictionary(j.at("nonRecordedDictionary"), doc_->nonRecordedDictionary, 0);
    doc_->nextLayerNumber = Integer<int32_t>(j.at("nextLayerNumber"));
  }

  void Layers(const json& layers) {
    // A "layers" member that is no array gets the same refusal as an empty one.
    if (!layers.is_array() || layers.empty()) NoLayers();
    for (const json& l : layers) TopLayer(Layer(l, 0));
  }
  // Public and shared so that DocumentStream, which counts layers as they pass and has no array
  // left to look at, refuses in the same words.
  [[noreturn]] static void NoLayers() { Fail("a document has at least one layer"); }
  void TopLayer(_AILayer* layer) { doc_->layers.push_back(layer); }

  void CurrentLayer(const json& j) {
    int current = Integer<int>(j.at("currentLayer"));
    // The index counts in the order LayersInPreorder gives, not along doc_->layers. A negative one
    // means that no layer is current.
    std::vector<_AILayer*> preorder = LayersInPreorder(doc_);
    doc_->currentLayer = current < 0 ? nullptr : At(preorder, current, "current layer");
  }

 private:
  [[noreturn]] static void Fail(const std::string& what) { throw std::runtime_error(what); }

  // JSON text has no spelling for infinity or NaN, but a tree built in memory can hold them, and
  // DocumentFromJson takes such a tree.
  static double Real(const json& j) {
    if (!j.is_number()) Fail(std::string("a number is expected, not ") + j.type_name());
    double v = j.get<double>();
    if (!std::isfinite(v)) Fail("a number is not finite");
    return v;
  }

  // A whole number that fits T, checked before it is converted.
  template <class T>
  static T Integer(const json& j) {
    using limits = std::numeric_limits<T>;
    // The unsigned case must come first, because is_number_integer is true for unsigned values
    // too, and the largest uint64_t read as int64_t would turn into -1. Comparing in 64 bits
    // before the cast keeps a narrow T honest: for int16_t, 40000 is above 32767 and falls through
    // to the refusal at the end.
    if (j.is_number_unsigned()) {
      if (j.get<uint64_t>() <= static_cast<uint64_t>(limits::max())) return static_cast<T>(j.get<uint64_t>());
    } else if (j.is_number_integer()) {
      int64_t v = j.get<int64_t>();
      if (v >= static_cast<int64_t>(limits::min()) && v <= static_cast<int64_t>(limits::max())) return static_cast<T>(v);
    } else if (j.is_number_float()) {
      // A whole value written as a fraction is accepted: 3.0 gives 3, while 3.5 fails the trunc
      // test. For int32_t the upper bound is 2147483648, so 2147483647.0 passes and 2147483648.0
      // does not. NaN fails the first comparison.
      double v = j.get<double>();
      // max() + 1 is a power of two, exact as a double where max() itself may not be.
      if (v >= static_cast<double>(limits::min()) && v < static_cast<double>(limits::max()) + 1.0 && v == std::trunc(v))
        return static_cast<T>(v);
    } else {
      Fail(std::string("a whole number is expected, not ") + j.type_name());
    }
    Fail("the number " + j.dump() + " is out of range");
  }

  template <class T>
  static T* At(const std::vector<T*>& list, int index, const char* what) {
    // Negative indices are refused here, so a caller for which they mean "none" has to test for
    // that first. With three custom colours, index 3 gives "no custom colour 3".
    if (index < 0 || index >= static_cast<int>(list.size())) Fail(std::string("no ") + what + " " + std::to_string(index));
    return list[static_cast<size_t>(index)];
  }

  static AIRealPoint Point(const json& j) {
    if (!j.is_array() || j.size() != 2) Fail("a point is two numbers");
    return {Real(j[0]), Real(j[1])};
  }

  static AIRealRect Rect(const json& j) {
    if (!j.is_array() || j.size() != 4) Fail("a rectangle is four numbers");
    return {Real(j[0]), Real(j[1]), Real(j[2]), Real(j[3])};
  }

  static std::vector<double> Numbers(const json& j, size_t count, const char* what) {
    // The count must match exactly; callers then index the result up to count - 1 without a test
    // of their own.
    if (!j.is_array() || j.size() != count) Fail(std::string(what) + " takes " + std::to_string(count) + " numbers");
    std::vector<double> out;
    for (const json& v : j) out.push_back(Real(v));
    return out;
  }

  _AICustomColor* CustomColor(const json& j) {
    auto* c = H().Make<_AICustomColor>();
    c->document = doc_;
    c->name = j.at("name").get<std::string>();
    // The kind decides which member of definition.c is filled and how many values are expected, so
    // it is read before them. A kind outside the three below is refused, since its values could
    // not be placed.
    c->definition.kind = Integer<AICustomColorTag>(j.at("kind"));
    c->definition.flag = Integer<AICustomColorFlags>(j.at("flags"));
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
    // Zeroed first, so that a kind with no values, such as kNoneColor, leaves nothing undefined in
    // the result.
    AIColor c{};
    c.kind = Integer<AIColorTag>(j.at("kind"));
    switch (c.kind) {
      case kGrayColor:
        c.c.g.gray = Real(j.at("gray"));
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
        c.c.c.color = At(doc_->customColors, Integer<int>(j.at("custom")), "custom colour");
        c.c.c.tint = Real(j.at("tint"));
        break;
      case kPattern: {
        // While patterns are still being read, the one found here may have no art yet. That does
        // no harm, as only its address and its symbol flag are used. The list holds symbols and
        // patterns alike, hence the test that follows.
        _AIPattern* pattern = At(doc_->patterns, Integer<int>(j.at("pattern")), "pattern");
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
    // Starting from the default style gives a value to whatever is not set below, such as the dash
    // entries past the stored length.
    AIPathStyle s = DefaultPathStyle();
    s.fillPaint = j.at("fillPaint").get<bool>();
    s.strokePaint = j.at("strokePaint").get<bool>();
    s.fill.color = Color(j.at("fill").at("color"));
    s.fill.overprint = j.at("fill").at("overprint").get<bool>();
    const json& k = j.at("stroke");
    s.stroke.color = Color(k.at("color"));
    s.stroke.overprint = k.at("overprint").get<bool>();
    s.stroke.width = Real(k.at("width"));
    s.stroke.dash.offset = Real(k.at("dash").at("offset"));
    const json& dash = k.at("dash").at("array");
    // The size is tested before it is narrowed to int16_t and before the loop writes into the dash
    // array. A dash of [4, 2] gives length 2 with 4 and 2 in the first two entries.
    if (!dash.is_array() || dash.size() > kMaxDashComponents) Fail("a dash has at most 6 lengths");
    s.stroke.dash.length = static_cast<int16_t>(dash.size());
    for (size_t i = 0; i < dash.size(); ++i) s.stroke.dash.array[i] = Real(dash[i]);
    s.stroke.cap = Integer<int16_t>(k.at("cap"));
    s.stroke.join = Integer<int16_t>(k.at("join"));
    s.stroke.miterLimit = Real(k.at("miterLimit"));
    s.clip = j.at("clip").get<bool>();
    s.lockClip = j.at("lockClip").get<bool>();
    s.evenodd = j.at("evenodd").get<bool>();
    s.resolution = Real(j.at("resolution"));
    return s;
  }

  DictValue Value(const json& j, int depth) {
    // Value and Dictionary call each other, and this limit bounds their recursion. The count
    // starts at 0 for each dictionary hung on the document, a layer or a piece of art, apart from
    // how deep that art itself lies.
    if (depth > kMaxDepth) Fail("values nested too deep");
    // The single key names the type, as in {"integer": 5} or {"array": [{"real": 1.5}]}. Exactly
    // one member is required, which also makes begin() below valid.
    if (!j.is_object() || j.size() != 1) Fail("a dictionary value is an object of one member");
    DictValue v;
    const std::string& kind = j.begin().key();
    const json& value = j.begin().value();
    if (kind == "integer") {
      v.type = kIntegerType;
      v.integer = Integer<int64_t>(value);
    } else if (kind == "boolean") {
      v.type = kBooleanType;
      v.boolean = value.get<bool>();
    } else if (kind == "real") {
      v.type = kRealType;
      v.real = Real(value);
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
      // Nested dictionaries and arrays are created in Value without knowing what will hold them.
      // Adopt is therefore given the document and the recorded flag of the dictionary that takes
      // the value, before the value is stored.
      Adopt(v, dict->document, dict->recorded);
      dict->entries[it.key()] = v;
    }
  }

  _AIArt* Art(const json& j, int depth) {
    // Art and layers share one depth count, and a sublayer costs two steps of it. A top layer is
    // at 0 and its art at 1; a sublayer among that art is read as a layer at 2, and its own art at
    // 3.
    if (depth > kMaxDepth) Fail("art nested too deep");
    // A sublayer is represented among its siblings by its group art, whose layer pointer leads
    // back to the layer record.
    if (j.contains("layer")) return Layer(j.at("layer"), depth + 1)->group;
    AIArtType type = Integer<AIArtType>(j.at("type"));
    if (type < kUnknownArt || type > kConcentricRepeatArt) Fail("art type " + std::to_string(type));
    _AIArt* art = MakeArt(doc_, type);
    art->name = j.value("name", std::string());
    // Missing attributes count as 0, and the two bits named here are cleared whatever the file
    // says.
    art->attributes = (j.contains("attributes") ? Integer<int32_t>(j.at("attributes")) : 0) & ~(kArtHasSimpleStyle | kArtPartOfCompound);
    if (type == kPathArt) {
      const json& segments = j.at("segments");
      // Tested before reserve, so that an oversized list is refused before memory is set aside for
      // it.
      if (segments.is_array() && segments.size() > static_cast<size_t>(kMaxPathSegments))
        Fail("a path has at most " + std::to_string(kMaxPathSegments) + " segments");
      if (segments.is_array()) art->segments.reserve(segments.size());
      for (const json& s : segments) {
        // The order is anchor, in handle, out handle, corner: [0, 0, 0, 0, 10, 0, true] is a
        // corner point at (0, 0) whose out handle is at (10, 0).
        if (!s.is_array() || s.size() != 7) Fail("a segment is six numbers and a corner flag");
        AIPathSegment seg{};
        seg.p = {Real(s[0]), Real(s[1])};
        seg.in = {Real(s[2]), Real(s[3])};
        seg.out = {Real(s[4]), Real(s[5])};
        seg.corner = s[6].get<bool>();
        art->segments.push_back(seg);
      }
      art->closed = j.at("closed").get<bool>();
      art->guide = j.value("guide", false);
    }
    // Art with a style of its own must bring one, or at() throws. For other art a "style" member
    // is not looked at.
    if (HasOwnStyle(art)) art->style = Style(j.at("style"));
    art->clipped = j.value("clipped", false);
    if (j.contains("box")) art->box = Rect(j.at("box"));
    art->text = j.value("text", std::string());
    if (j.contains("raster")) {
      if (type != kRasterArt) Fail("only raster art holds pixels");
      static const std::string kPNGSignature("\x89PNG\r\n\x1a\n", 8);
      // The base64 text is decoded into art->raster first, and its leading 8 bytes are then
      // compared with the PNG signature. Data shorter than that compares as different, so an empty
      // image is refused too.
      if (!FromBase64(j.at("raster").get<std::string>(), art->raster) ||
          art->raster.compare(0, kPNGSignature.size(), kPNGSignature) != 0)
        Fail("the pixels of raster art are not a PNG image in base64");
    }
    if (j.contains("symbol")) {
      int symbol = Integer<int>(j.at("symbol"));
      art->symbol = At(doc_->patterns, symbol, "symbol");
      if (!art->symbol->symbol) Fail("a symbol instance shows a pattern");
      // Recorded for CheckSymbolsAcyclic, and only while a pattern's art is read; an instance in a
      // layer leaves no trace here.
      if (reading_ >= 0) uses_[static_cast<size_t>(reading_)].push_back(symbol);
    }
    art->styledArt = j.value("styledArt", false);
    art->centerVisible = j.value("centerVisible", false);
    // Without this member the art keeps the blend values MakeArt gave it. When it is present, all
    // five of its parts are required.
    if (j.contains("blend")) {
      const json& b = j.at("blend");
      art->blendMode = Integer<AIBlendingMode>(b.at("mode"));
      art->opacity = Real(b.at("opacity"));
      art->knockout = Integer<AIKnockout>(b.at("knockout"));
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
        // An unknown role stops the read instead of being dropped, since the art under it would
        // otherwise be missing after the next save.
        if (!roles.count(it.key())) Fail("no art is attached as \"" + it.key() + "\"");
        AttachArt(art, it.key(), Art(it.value(), depth + 1));
      }
    if (j.contains("children")) {
      if (!IsContainerType(type)) Fail("art of type " + std::to_string(type) + " holds no children");
      for (const json& c : j.at("children")) {
        _AIArt* child = Art(c, depth + 1);
        if (type == kCompoundPathArt && child->type != kPathArt) Fail("a compound path holds paths only");
        // Only art that is a layer's group has its layer pointer set, so a {"layer": ...} item
        // among the children of an ordinary group is refused. Sublayers are taken in through
        // LayerChild instead.
        if (child->layer && !art->layer) Fail("a sublayer lies in a layer");
        child->parent = art;
        art->children.push_back(child);
      }
    }
    return art;
  }

  // A layer is read whole, or its art member by member after the rest (LayerWithoutArt, LayerChild).
 public:
  _AILayer* Layer(const json& j, int depth) {
    _AILayer* layer = LayerWithoutArt(j, depth);
    LayerArt(layer, j.at("art"), depth);
    return layer;
  }

  // A layer's record and all it holds but its art.
  _AILayer* LayerWithoutArt(const json& j, int depth) {
    // Tested here because both ways of reading a layer, whole or in parts, come through this
    // method.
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
    layer->dimmedPercent = Integer<int32_t>(j.at("dimmedPercent"));
    auto color = Numbers(j.at("color"), 3, "a layer colour");
    layer->color = {ClampChannel(color[0]), ClampChannel(color[1]), ClampChannel(color[2])};
    // The layer and its group point at each other from the start. LayerChild needs the group to
    // hang art on, and Art and its callers recognise a sublayer by group->layer.
    _AIArt* group = MakeArt(doc_, kGroupArt);
    group->layer = layer;
    layer->group = group;
    group->attributes = (j.contains("groupAttributes") ? Integer<int32_t>(j.at("groupAttributes")) : 0);
    if (j.contains("dictionary")) {
      group->dictionary = NewDictionary(doc_, true);
      Dictionary(j.at("dictionary"), group->dictionary, 0);
    }
    return layer;
  }

  // Layer uses this for a whole "art" member, and DocumentStream for one that is no array, so that
  // both treat it alike.
  void LayerArt(_AILayer* layer, const json& art, int depth) {
    for (const json& c : art) LayerChild(layer, c, depth);
  }

  void LayerChild(_AILayer* layer, const json& c, int depth) {
    _AIArt* child = Art(c, depth + 1);
    // Parent and child list are two halves of one link and are set together. Children are
    // appended, so the order of the calls becomes the order of the art.
    child->parent = layer->group;
    layer->group->children.push_back(child);
  }

 private:
  // A symbol shown inside its own art, directly or through others, would have no end when drawn
  // or measured. Symbols no other one uses are taken away one by one; any left form a cycle.
  void CheckSymbolsAcyclic() const {
    // Counts instances, not distinct users. If symbol 0 shows symbol 1 twice, usedBy is {0, 2}:
    // taking 0 lowers the count of 1 twice, and 1 is freed once, when it reaches 0. Both are taken
    // and the check passes. If 0 and 1 show each other, usedBy is {1, 1}, nothing is free, and 0
    // taken out of 2 is refused.
    std::vector<int> usedBy(uses_.size(), 0);
    for (const auto& used : uses_)
      for (int u : used) ++usedBy[static_cast<size_t>(u)];
    std::vector<size_t> free;
    for (size_t i = 0; i < usedBy.size(); ++i)
      if (usedBy[i] == 0) free.push_back(i);
    size_t taken = 0;
    while (!free.empty()) {
      size_t i = free.back();
      free.pop_back();
      ++taken;
      for (int u : uses_[i])
        if (--usedBy[static_cast<size_t>(u)] == 0) free.push_back(static_cast<size_t>(u));
    }
    if (taken < uses_.size()) Fail("a symbol's art holds an instance of the symbol itself");
  }

  _AIDocument* doc_;
  // While a pattern's art is read, its index; the symbols each pattern's art shows.
  int reading_ = -1;
  std::vector<std::vector<int>> uses_;
};

}  // namespace

namespace {

// Reads a document while it is parsed: each piece of art of a top layer is made as soon as its
// text is complete and its JSON dropped, so a large document never stands whole as a JSON tree
// beside the document it becomes. It does so only where the first pass over the text shows the
// order the writer gives: every other member of the document before "layers", every other member
// of a layer before its "art", and no key twice. The reader then reads what it would read from the
// whole tree, in the same order, and refuses with the same reason. Any other text is read whole.
class DocumentStream : public JsonTreeBuilder {
 public:
  // The outline is kept by reference because it is still empty at this point and is filled by the
  // parse that later drives this object. Reader and outline must both outlive the stream.
  DocumentStream(json& root, Reader& reader, const JsonOutline& outline)
      : JsonTreeBuilder(root), reader_(reader), outline_(outline) {}

  // After a parse without fault: the reader's refusal, if any.
  void Finish() {
    if (!problem_.empty()) throw std::runtime_error(problem_);
    const json& j = Root();
    // If the prelude was never read, nothing was taken out of the tree, and it is read whole. If
    // it was read but "layers" turned out to be no array, that member is still in the tree, and
    // Layers refuses it. Otherwise the layers are already in the document, and only their count is
    // left to check.
    if (!preludeRead_) return reader_.Document(j);
    if (!layersTaken_) reader_.Layers(j.at("layers"));
    else if (layers_ == 0) Reader::NoLayers();
    reader_.CurrentLayer(j);
  }

 protected:
  void Keyed(size_t depth, const std::string& key) override {
    if (depth == 1) {
      atLayers_ = key == "layers" && InWritersOrder(outline_.rootKeys, "layers");
      if (atLayers_) {
        // "layers" is known to be the last key, so the members gathered so far are all that
        // Prelude needs. It must run now, because the layers' art refers to colours and patterns
        // by index.
        Try([&] { reader_.Prelude(MembersSoFar(1)); });
        preludeRead_ = true;
      }
    } else if (depth == 3 && inLayers_ && key == "art" && layerNumber_ < outline_.itemKeys.size() &&
               InWritersOrder(outline_.itemKeys[layerNumber_], "art")) {
      atArt_ = true;
      // Likewise "art" is this layer's last key, so its record can be made before the art arrives,
      // which gives each piece of art a group to go into.
      Try([&] { layer_ = reader_.LayerWithoutArt(MembersSoFar(3), 0); });
    }
  }

  void Started(size_t depth, bool object) override {
    // Depth counts the containers open, the new one included: the document is 1, the "layers"
    // array 2, a layer 3, its "art" array 4. Complete counts those around the finished value, so a
    // piece of art completes at 4 and its layer at 2. Deeper values are left to the builder and
    // arrive as part of their piece of art.
    if (depth == 2 && atLayers_ && !object) inLayers_ = true;
    if (depth == 3 && inLayers_) {
      atArt_ = false;
      layer_ = nullptr;
      // Only objects are numbered, to match outline_.itemKeys: in [5, {...}] the layer object has
      // number 0.
      if (object) layerNumber_ = objects_++;
    }
    if (depth == 4 && atArt_ && !object) inArt_ = true;
  }

  bool Complete(size_t depth, json& value) override {
    // Returning true tells the builder that the value has been taken and need not stay in the
    // tree. This happens after a refusal too, so the rest of a refused document does not pile up.
    if (depth == 4 && inArt_) {
      Try([&] { reader_.LayerChild(layer_, value, 0); });
      return true;
    }
    if (depth == 3 && inArt_) {
      inArt_ = false;
      return true;  // the art array, its members all taken
    }
    if (depth == 2 && inLayers_) {
      Try([&] {
        // A layer whose keys are not in the writer's order was never split and is still whole in
        // value.
        if (!atArt_) return reader_.TopLayer(reader_.Layer(value, 0));
        if (value.contains("art")) reader_.LayerArt(layer_, value.at("art"), 0);  // art that is no array
        reader_.TopLayer(layer_);
      });
      ++layers_;
      // Without this, a bare number following a split layer in the array would still seem to be at
      // its art, since Started is not called for it, and the previous layer would be added a
      // second time.
      atArt_ = false;
      return true;
    }
    if (depth == 1 && inLayers_) {
      inLayers_ = atLayers_ = false;
      layersTaken_ = true;
      return true;
    }
    // A "layers" member that is no array ends here and stays in the tree for Finish to refuse.
    if (depth == 1) atLayers_ = false;
    return false;
  }

 private:
  // Whether key is the last of keys and no key comes twice, none of them spelled with escapes.
  bool InWritersOrder(const std::vector<std::string>& keys, const char* key) const {
    // The key list is sorted in a copy, so that equal keys become neighbours. {"title", "art",
    // "art"} ends with the right key but is still rejected for the repeat.
    if (!outline_.plain || keys.empty() || keys.back() != key) return false;
    std::vector<std::string> sorted(keys);
    std::sort(sorted.begin(), sorted.end());
    return std::adjacent_find(sorted.begin(), sorted.end()) == sorted.end();
  }

  // The first refusal is kept and the rest of the text parsed, for a fault in the text to be told
  // before it, as when the text is read whole.
  template <class Step>
  void Try(Step step) {
    // Once a step is refused no later one runs, so steps may rely on the earlier ones. LayerChild,
    // for example, is not reached with the null layer_ that a failed LayerWithoutArt leaves.
    if (!problem_.empty()) return;
    try {
      step();
    } catch (const std::exception& e) {
      problem_ = e.what();
      // An empty problem_ stands for "no refusal", so an exception without a message has to be
      // given one.
      if (problem_.empty()) problem_ = "the document cannot be read";
    }
  }

  Reader& reader_;
  const JsonOutline& outline_;
  std::string problem_;
  bool preludeRead_ = false, layersTaken_ = false;
  // Where the parse is: at the document's "layers" member, in its array, at a layer's "art" member,
  // in its array.
  bool atLayers_ = false, inLayers_ = false, atArt_ = false, inArt_ = false;
  // Objects met in the "layers" array, the number of the one being parsed, and items of any type
  // completed. Finish uses the last to tell an empty array.
  size_t objects_ = 0, layerNumber_ = 0, layers_ = 0;
  _AILayer* layer_ = nullptr;
};

}  // namespace

bool DocumentFromFile(RegularFileStream& file, _AIDocument* document, std::string* error) {
  json j;
  std::string problem;
  Reader reader(document);
  JsonOutline outline;
  // Names the array whose items have their keys listed in the outline; it must be set before the
  // parse starts.
  outline.listKey = "layers";
  DocumentStream stream(j, reader, outline);
  // A fault in the text is reported ahead of any refusal the stream has kept, since Finish runs
  // only after a parse that succeeded.
  if (!ParseBoundedJson(file, kMaxDocumentJsonDepth, "it is nested too deep", stream, &outline, problem)) {
    if (error) *error = problem;
    return false;
  }
  try {
    stream.Finish();
    return true;
  } catch (const std::exception& e) {
    if (error) *error = e.what();
    return false;
  }
}

// Reads a tree that already stands in memory, without the stream. Errors thrown by the JSON
// library and by Fail both end as false with a message, and error may be null if the caller does
// not want it.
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
