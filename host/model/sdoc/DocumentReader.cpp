// The reader of the native document format ".sdoc" (DocumentReader.h). Every value is checked
// before it is stored: its kind, its range, the records it refers to; the first fault refuses the
// document with the reason.
#include "DocumentReader.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "DocumentFileFormat.h"
#include "DocumentJson.h"
#include "kerbix/ArtTree.h"
#include "kerbix/Dictionaries.h"
#include "kerbix/Document.h"
#include "kerbix/DocumentColors.h"
#include "kerbix/DocumentRecords.h"
#include "kerbix/Host.h"

namespace kerbix_host {
namespace {

using json = sdoc::Value;
using namespace sdoc;

// False for anything but whole groups of four base64 digits with their padding at the end.
bool FromBase64(const std::string& text, std::string& bytes) {
  // An empty text passes this test and gives no bytes, so a caller that needs content must check
  // for it, as Pixels does with the signature.
  if (text.size() % 4 != 0) return false;
  bytes.clear();
  bytes.reserve(text.size() / 4 * 3);
  for (size_t i = 0; i < text.size(); i += 4) {
    // The four digits gather six bits each into n, which then holds three bytes, the first in bits
    // 16 to 23. For "TQ==" the digits are 19 and 16, the two paddings shift in zeros, n becomes
    // 0x4D0000, and the single byte 77 ("M") comes out.
    uint32_t n = 0;
    int padding = 0;
    for (size_t k = 0; k < 4; ++k) {
      char c = text[i + k];
      // strchr also finds the terminating zero of its string, so a zero character in the text has
      // to be ruled out first; it would otherwise pass as a digit of value 64.
      const char* digit = c ? std::strchr(kBase64Digits, c) : nullptr;
      // Padding counts in the last group alone and there in the third or fourth place. Elsewhere
      // "=" falls through to the refusal below, as does a digit after padding, as in "TQ=A".
      if (c == '=' && i + 4 == text.size() && k >= 2) {
        ++padding;
        n <<= 6;
        continue;
      }
      if (!digit || padding) return false;
      n = (n << 6) | static_cast<uint32_t>(digit - kBase64Digits);
    }
    bytes += static_cast<char>((n >> 16) & 255);
    // One padding character leaves two bytes of the group, two leave one.
    if (padding < 2) bytes += static_cast<char>((n >> 8) & 255);
    if (padding < 1) bytes += static_cast<char>(n & 255);
  }
  return true;
}


}  // namespace

// Does the reading behind DocumentReader. Records go into the caller's document while it is read
// and refer to each other by index into the lists already filled, which is why the order of the
// steps matters. A fault is thrown as std::runtime_error from wherever it is found and nothing is
// rolled back here, so after a refusal the document is partly filled.
class DocumentReader::Reader {
 public:
  explicit Reader(_AIDocument* doc) : doc_(doc) {}

  // The order is fixed: the layers' art looks up custom colours and patterns by index and is
  // measured against the canvas at the document's scale, all set by Prelude, and the current layer
  // is an index into the finished layers.
  void Document(const json& j) {
    Prelude(j);
    Layers(j.at(key::kLayers));
    CurrentLayer(j);
  }

  // All the document holds but its layers and which of them is current.
  void Prelude(const json& j) {
    if (!j.is_object() || j.TextOr(key::kFormat, std::string()) != kFormatName) Fail("no \"format\": \"kerbix-sdoc\"");
    // Checked before the other members are read, so a document of another version is refused for
    // its version and not for some member that differs.
    if (Integer<int>(j.at(key::kVersion)) != kVersion) Fail("version " + j.at(key::kVersion).dump() + " is not 1");
    doc_->colorModel = Integer<int32_t>(j.at(key::kColorModel));
    doc_->scale = Real(j.at(key::kScale));
    // The scale comes before the page, the artboards and the art, since each of their canvas
    // checks depends on it.
    if (!ScaleInRange(doc_->scale)) Fail(kScaleRange);
    doc_->rulerUnits = Integer<int16_t>(j.at(key::kRulerUnits));
    doc_->width = Real(j.at(key::kPage).at(key::kWidth));
    doc_->height = Real(j.at(key::kPage).at(key::kHeight));
    if (!PageFitsCanvas(doc_->width, doc_->height, doc_->scale))
      Fail("the page is larger than " + CanvasText(doc_->scale));
    doc_->rulerOrigin = Point(j.at(key::kRulerOrigin));
    doc_->xmp = j.at(key::kXmp).Text();
    // Read ahead of the registration colour, the pattern art and the swatches, which name custom
    // colours by their place in this list.
    for (const json& c : j.at(key::kCustomColors)) doc_->customColors.push_back(CustomColor(c));
    // A negative index stands for no registration colour; from 0 up it must exist in the list.
    int reg = Integer<int>(j.at(key::kRegistration));
    doc_->registration = reg < 0 ? nullptr : At(doc_->customColors, reg, "registration colour");
    // Pattern records first: pattern art may use other patterns.
    const json& patterns = j.at(key::kPatterns);
    for (const json& p : patterns) {
      auto* pattern = H().Make<_AIPattern>();
      pattern->document = doc_;
      pattern->name = p.at(key::kName).Text();
      // Set in this first pass because Color and SymbolShown test the flag while art is read,
      // possibly for a pattern whose own art has not been read yet.
      pattern->symbol = p.at(key::kSymbol).Bool();
      doc_->patterns.push_back(pattern);
    }
    // One empty list for each pattern, so that SymbolShown can index it by reading_ and
    // CheckSymbolsAcyclic can take its size as the number of patterns.
    uses_.assign(patterns.size(), {});
    for (size_t i = 0; i < patterns.size(); ++i) {
      // Tells SymbolShown, however deep in the art it is called, which pattern the instance
      // belongs to.
      reading_ = static_cast<int>(i);
      doc_->patterns[i]->art = Art(patterns[i].at(key::kArt), 0);
      doc_->patterns[i]->art->definitionOf = doc_->patterns[i];
    }
    // From here on symbol instances are no longer noted: art in layers may show a symbol but is
    // not part of one, so it cannot close a cycle.
    reading_ = -1;
    CheckSymbolsAcyclic();
    // Groups come before swatches, because a swatch names its group by index; a negative index
    // there means no group.
    for (const json& g : j.at(key::kSwatchGroups)) {
      auto* group = H().Make<_AISwatchGroup>();
      group->list = doc_->swatches;
      group->name = g.at(key::kName).Text();
      group->kind = Integer<int32_t>(g.at(key::kKind));
      doc_->swatches->groups.push_back(group);
    }
    for (const json& s : j.at(key::kSwatches)) {
      auto* swatch = H().Make<_AISwatch>();
      swatch->list = doc_->swatches;
      doc_->swatches->swatches.push_back(swatch);
      swatch->name = s.at(key::kName).Text();
      swatch->color = Color(s.at(key::kColor));
      int group = Integer<int>(s.at(key::kGroup));
      swatch->group = group < 0 ? nullptr : At(doc_->swatches->groups, group, "swatch group");
    }
    for (const json& a : j.at(key::kArtboards)) {
      Artboard board;
      board.name = a.at(key::kName).Text();
      board.rect = Rect(a.at(key::kRect));
      board.rulerOrigin = Point(a.at(key::kRulerOrigin));
      // Needs the scale set above, and stops an artboard before it joins the list.
      if (!InCanvas(doc_, board.rect))
        Fail("the artboard \"" + board.name + "\" reaches beyond " + CanvasText(doc_->scale));
      doc_->artboards.push_back(board);
    }
    doc_->activeArtboard = Integer<int32_t>(j.at(key::kActiveArtboard));
    // With no artboards the index is stored as it stands, there being nothing to compare it with.
    // With three, 0 to 2 are accepted.
    if (!doc_->artboards.empty() &&
        (doc_->activeArtboard < 0 || doc_->activeArtboard >= static_cast<int32_t>(doc_->artboards.size())))
      Fail("the active artboard is not one of the artboards");
    doc_->view->center = Point(j.at(key::kView).at(key::kCenter));
    doc_->view->zoom = Real(j.at(key::kView).at(key::kZoom));
    if (!(doc_->view->zoom > 0)) Fail("the view's zoom must be above 0");
    // Both dictionaries belong to the document already and are filled in place, unlike those of
    // art and layers, which are made when the member is present.
    Dictionary(j.at(key::kDictionary), doc_->dictionary, 0);
    Dictionary(j.at(key::kNonRecordedDictionary), doc_->nonRecordedDictionary, 0);
    doc_->nextLayerNumber = Integer<int32_t>(j.at(key::kNextLayerNumber));
  }

  void Layers(const json& layers) {
    if (!layers.is_array() || layers.empty()) NoLayers();
    // A layer joins the document's list after it has been read in full, so a refusal halfway
    // through leaves it out of the list.
    for (const json& l : layers) TopLayer(Layer(l, 0));
  }
  [[noreturn]] static void NoLayers() { Fail("a document has at least one layer"); }
  void TopLayer(_AILayer* layer) { doc_->layers.push_back(layer); }

  void CurrentLayer(const json& j) {
    int current = Integer<int>(j.at(key::kCurrentLayer));
    // The index counts in this list and not in doc_->layers, so the call has to wait until the
    // last layer is in place. A negative index means no current layer.
    std::vector<_AILayer*> preorder = LayersInPreorder(doc_);
    doc_->currentLayer = current < 0 ? nullptr : At(preorder, current, "current layer");
  }

 private:
  // Being noreturn, it may end a function that returns a value, as in Integer, and the code after
  // a failed check can rely on what was checked.
  [[noreturn]] static void Fail(const std::string& what) { throw std::runtime_error(what); }

  static double Real(const json& j) {
    if (!j.is_number()) Fail(std::string("a number is expected, not ") + j.type_name());
    double v = j.AsReal();
    if (!std::isfinite(v)) Fail("a number is not finite");
    return v;
  }

  // A whole number that fits T, checked before it is converted.
  template <class T>
  static T Integer(const json& j) {
    using limits = std::numeric_limits<T>;
    // The three stored forms of a number are tested apart so that each comparison stays within one
    // type. A value outside the range leaves its branch and reaches the last Fail. For int16_t,
    // 32767 passes, 40000 is refused, 3.0 becomes 3 and 3.5 is refused.
    if (j.is_number_unsigned()) {
      if (j.AsUnsigned() <= static_cast<uint64_t>(limits::max())) return static_cast<T>(j.AsUnsigned());
    } else if (j.is_number_integer()) {
      int64_t v = j.AsInteger();
      if (v >= static_cast<int64_t>(limits::min()) && v <= static_cast<int64_t>(limits::max())) return static_cast<T>(v);
    } else if (j.is_number_float()) {
      // For int64_t the largest value rounds to 2^63 as a double and adding 1 leaves it there, so
      // the strict comparison still keeps 2^63 itself from being converted.
      double v = j.AsReal();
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
    // Negative indices are refused here too, so callers for whom they mean "none" test for that
    // first. The message names the kind of record and the index, such as "no pattern 7".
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
    // The exact count is what lets callers index the result without checks of their own.
    if (!j.is_array() || j.size() != count) Fail(std::string(what) + " takes " + std::to_string(count) + " numbers");
    std::vector<double> out;
    for (const json& v : j) out.push_back(Real(v));
    return out;
  }

  _AICustomColor* CustomColor(const json& j) {
    auto* c = H().Make<_AICustomColor>();
    c->document = doc_;
    c->name = j.at(key::kName).Text();
    // The kind is read first since it decides how many values are expected and which member of the
    // definition receives them.
    c->definition.kind = Integer<AICustomColorTag>(j.at(key::kKind));
    c->definition.flag = Integer<AICustomColorFlags>(j.at(key::kFlags));
    auto& u = c->definition.c;
    if (c->definition.kind == kCustomFourColor) {
      auto v = Numbers(j.at(key::kValues), 4, "a CMYK custom colour");
      u.f = {v[0], v[1], v[2], v[3]};
    } else if (c->definition.kind == kCustomThreeColor) {
      auto v = Numbers(j.at(key::kValues), 3, "an RGB custom colour");
      u.rgb = {v[0], v[1], v[2]};
    } else if (c->definition.kind == kCustomLabColor) {
      auto v = Numbers(j.at(key::kValues), 3, "a Lab custom colour");
      u.lab = {v[0], v[1], v[2]};
    } else {
      Fail("custom colour kind " + j.at(key::kKind).dump());
    }
    return c;
  }

  AIColor Color(const json& j) {
    // Starts zeroed, so a colour of kind kNoneColor carries nothing but its kind.
    AIColor c{};
    c.kind = Integer<AIColorTag>(j.at(key::kKind));
    switch (c.kind) {
      case kGrayColor:
        c.c.g.gray = Real(j.at(key::kGray));
        break;
      case kFourColor: {
        auto v = Numbers(j.at(key::kCmyk), 4, "a CMYK colour");
        c.c.f = {v[0], v[1], v[2], v[3]};
        break;
      }
      case kThreeColor: {
        auto v = Numbers(j.at(key::kRgb), 3, "an RGB colour");
        c.c.rgb = {v[0], v[1], v[2]};
        break;
      }
      case kCustomColor:
        // Resolved to a pointer at once, so the custom colours must be complete before a colour
        // that uses them is read.
        c.c.c.color = At(doc_->customColors, Integer<int>(j.at(key::kCustom)), "custom colour");
        c.c.c.tint = Real(j.at(key::kTint));
        break;
      case kPattern: {
        _AIPattern* pattern = At(doc_->patterns, Integer<int>(j.at(key::kPatternIndex)), "pattern");
        // Patterns and symbols share one list and one numbering, so a valid index may still be of
        // the wrong sort. SymbolShown makes the opposite test.
        if (pattern->symbol) Fail("a symbol is no pattern colour");
        auto v = Numbers(j.at(key::kMatrix), 6, "a pattern's matrix");
        c.c.p.pattern = pattern;
        c.c.p.transform = {v[0], v[1], v[2], v[3], v[4], v[5]};
        break;
      }
      case kNoneColor:
        break;
      default:
        Fail("colour kind " + j.at(key::kKind).dump());
    }
    return c;
  }

  AIPathStyle Style(const json& j) {
    // Begins with the defaults, so whatever is not set below, such as dash entries past the given
    // length, keeps its default value.
    AIPathStyle s = DefaultPathStyle();
    s.fillPaint = j.at(key::kFillPaint).Bool();
    s.strokePaint = j.at(key::kStrokePaint).Bool();
    s.fill.color = Color(j.at(key::kFill).at(key::kColor));
    s.fill.overprint = j.at(key::kFill).at(key::kOverprint).Bool();
    const json& k = j.at(key::kStroke);
    s.stroke.color = Color(k.at(key::kColor));
    s.stroke.overprint = k.at(key::kOverprint).Bool();
    s.stroke.width = Real(k.at(key::kWidth));
    s.stroke.dash.offset = Real(k.at(key::kDash).at(key::kOffset));
    const json& dash = k.at(key::kDash).at(key::kArray);
    // Must come before the loop that writes into the dash array by index, and before the size is
    // narrowed to 16 bits.
    if (!dash.is_array() || dash.size() > kMaxDashComponents) Fail("a dash has at most 6 lengths");
    s.stroke.dash.length = static_cast<int16_t>(dash.size());
    for (size_t i = 0; i < dash.size(); ++i) s.stroke.dash.array[i] = Real(dash[i]);
    s.stroke.cap = Integer<int16_t>(k.at(key::kCap));
    s.stroke.join = Integer<int16_t>(k.at(key::kJoin));
    s.stroke.miterLimit = Real(k.at(key::kMiterLimit));
    s.clip = j.at(key::kClip).Bool();
    s.lockClip = j.at(key::kLockClip).Bool();
    s.evenodd = j.at(key::kEvenodd).Bool();
    s.resolution = Real(j.at(key::kResolution));
    return s;
  }

  // The name of the single member gives the kind and its value the content. Lists and dictionaries
  // call back into this method with the depth raised by one, so a mixture of both counts towards
  // the same limit and the recursion stays bounded.
  DictValue Value(const json& j, int depth) {
    if (depth > kMaxDepth) Fail("values nested too deep");
    if (!j.is_object() || j.size() != 1) Fail("a dictionary value is an object of one member");
    DictValue v;
    const std::string& kind = j.begin().key();
    const json& value = j.begin().value();
    if (kind == key::kInteger) {
      v.type = kIntegerType;
      v.integer = Integer<int64_t>(value);
    } else if (kind == key::kBoolean) {
      v.type = kBooleanType;
      v.boolean = value.Bool();
    } else if (kind == key::kReal) {
      v.type = kRealType;
      v.real = Real(value);
    } else if (kind == key::kString) {
      v.type = kStringType;
      v.text = value.Text();
    } else if (kind == key::kUnicode) {
      v.type = kUnicodeStringType;
      v.text = value.Text();
    } else if (kind == key::kDictionary) {
      v.type = kDictType;
      v.dictionary = NewDictionary(doc_, true);
      Dictionary(value, v.dictionary, depth + 1);
    } else if (kind == key::kArray) {
      v.type = kArrayType;
      v.array = NewArray(doc_, true);
      // Checked before the loop, so that a value of another kind is refused instead of being
      // walked as if it were a list.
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
      // Done before the value is stored, with the document and the recorded flag of the dictionary
      // that receives it, since Value builds its result without knowing where it will go.
      Adopt(v, dict->document, dict->recorded);
      dict->entries[it.key()] = v;
    }
  }

  // A piece of art: what every piece has, then each part that art of some kinds holds, in the
  // order the writer writes them.
  _AIArt* Art(const json& j, int depth) {
    if (depth > kMaxDepth) Fail("art nested too deep");
    // A sublayer stands among art as an item with a layer member; it is read by Layer and
    // represented in the tree by its group. Each sublayer uses two levels of depth: an item at
    // depth 1 gives a layer at 2, whose art is at 3.
    if (j.contains(key::kLayer)) return Layer(j.at(key::kLayer), depth + 1)->group;
    // The record comes first because the steps below consult its type to decide what the art may
    // hold.
    _AIArt* art = ArtRecord(j);
    if (art->type == kPathArt) PathParts(j, art);
    if (HasOwnStyle(art)) art->style = Style(j.at(key::kStyle));
    art->clipped = j.BoolOr(key::kClipped, false);
    if (j.contains(key::kBox)) {
      art->box = Rect(j.at(key::kBox));
      if (!InCanvas(doc_, *art->box)) Fail("art reaches beyond " + CanvasText(doc_->scale));
    }
    art->text = j.TextOr(key::kText, std::string());
    if (j.contains(key::kRaster)) Pixels(j.at(key::kRaster), art);
    if (j.contains(key::kSymbol)) SymbolShown(j.at(key::kSymbol), art);
    art->styledArt = j.BoolOr(key::kStyledArt, false);
    art->centerVisible = j.BoolOr(key::kCenterVisible, false);
    // Without this member the art keeps the blend settings MakeArt gave it.
    if (j.contains(key::kBlend)) Blend(j.at(key::kBlend), art);
    if (j.contains(key::kDictionary)) {
      art->dictionary = NewDictionary(doc_, true);
      Dictionary(j.at(key::kDictionary), art->dictionary, 0);
    }
    if (j.contains(key::kAttached)) Attached(j.at(key::kAttached), art, depth);
    if (j.contains(key::kChildren)) Children(j.at(key::kChildren), art, depth);
    return art;
  }

  // The record of the art's type, with its name and attributes.
  _AIArt* ArtRecord(const json& j) {
    AIArtType type = Integer<AIArtType>(j.at(key::kType));
    if (type < kUnknownArt || type > kConcentricRepeatArt) Fail("art type " + std::to_string(type));
    _AIArt* art = MakeArt(doc_, type);
    art->name = j.TextOr(key::kName, std::string());
    // Missing attributes count as 0. The two bits masked out are dropped whatever the document
    // says, so they never come from the file.
    art->attributes = (j.contains(key::kAttributes) ? Integer<int32_t>(j.at(key::kAttributes)) : 0) &
                      ~(kArtHasSimpleStyle | kArtPartOfCompound);
    return art;
  }

  // A path's segments, whether it is closed and whether it is a guide.
  void PathParts(const json& j, _AIArt* art) {
    const json& segments = j.at(key::kSegments);
    // Tested before the reserve, so that an oversized list is refused before room is taken for it.
    if (segments.is_array() && segments.size() > static_cast<size_t>(kMaxPathSegments))
      Fail("a path has at most " + std::to_string(kMaxPathSegments) + " segments");
    if (segments.is_array()) art->segments.reserve(segments.size());
    for (const json& s : segments) {
      if (!s.is_array() || s.size() != 7) Fail("a segment is six numbers and a corner flag");
      AIPathSegment seg{};
      // The seven items are the point, the in handle and the out handle as x, y pairs, then the
      // corner flag: [0, 0, 0, 0, 10, 0, true] is a corner at (0, 0) whose out handle is at (10,
      // 0).
      seg.p = {Real(s[0]), Real(s[1])};
      seg.in = {Real(s[2]), Real(s[3])};
      seg.out = {Real(s[4]), Real(s[5])};
      seg.corner = s[6].Bool();
      if (!InCanvas(doc_, seg)) Fail("a path reaches beyond " + CanvasText(doc_->scale));
      art->segments.push_back(seg);
    }
    art->closed = j.at(key::kClosed).Bool();
    art->guide = j.BoolOr(key::kGuide, false);
  }

  void Pixels(const json& j, _AIArt* art) {
    if (art->type != kRasterArt) Fail("only raster art holds pixels");
    // The eight bytes that open a PNG file. No more than these are compared and the image is not
    // decoded here; data shorter than the signature, empty data included, compares unequal and is
    // refused.
    static const std::string kPNGSignature("\x89PNG\r\n\x1a\n", 8);
    if (!FromBase64(j.Text(), art->raster) ||
        art->raster.compare(0, kPNGSignature.size(), kPNGSignature) != 0)
      Fail("the pixels of raster art are not a PNG image in base64");
  }

  void SymbolShown(const json& j, _AIArt* art) {
    int symbol = Integer<int>(j);
    art->symbol = At(doc_->patterns, symbol, "symbol");
    if (!art->symbol->symbol) Fail("a symbol instance shows a pattern");
    // Noted once for each instance, so a symbol shown twice appears twice. CheckSymbolsAcyclic
    // counts up and down over the same entries, so repeats cancel out.
    if (reading_ >= 0) uses_[static_cast<size_t>(reading_)].push_back(symbol);
  }

  void Blend(const json& b, _AIArt* art) {
    art->blendMode = Integer<AIBlendingMode>(b.at(key::kMode));
    art->opacity = Real(b.at(key::kOpacity));
    art->knockout = Integer<AIKnockout>(b.at(key::kKnockout));
    art->isolated = b.at(key::kIsolated).Bool();
    art->alphaIsShape = b.at(key::kAlphaIsShape).Bool();
  }

  void Attached(const json& attached, _AIArt* art, int depth) {
    static const std::set<std::string> roles = {kAttachedStyled, kAttachedContent, kAttachedEdit,
                                                kAttachedResult, kAttachedEnvelope, kAttachedMask};
    for (auto it = attached.begin(); it != attached.end(); ++it) {
      // The role is checked before its art is read, so an unknown role is the fault reported even
      // if the art under it is faulty too.
      if (!roles.count(it.key())) Fail("no art is attached as \"" + it.key() + "\"");
      AttachArt(art, it.key(), Art(it.value(), depth + 1));
    }
  }

  void Children(const json& children, _AIArt* art, int depth) {
    if (!IsContainerType(art->type)) Fail("art of type " + std::to_string(art->type) + " holds no children");
    for (const json& c : children) {
      _AIArt* child = Art(c, depth + 1);
      if (art->type == kCompoundPathArt && child->type != kPathArt) Fail("a compound path holds paths only");
      // LayerWithoutArt sets layer on the group of a layer, so a child that has it is a sublayer.
      // One directly inside art that is no layer's group is refused here; sublayers in a layer
      // arrive through LayerChild.
      if (child->layer && !art->layer) Fail("a sublayer lies in a layer");
      child->parent = art;
      art->children.push_back(child);
    }
  }

  // A layer is read whole, or its art member by member after the rest (LayerWithoutArt, LayerChild).
 public:
  // Gives back the layer without placing it: a top layer still has to go through TopLayer, while a
  // sublayer is placed by way of its group.
  _AILayer* Layer(const json& j, int depth) {
    _AILayer* layer = LayerWithoutArt(j, depth);
    LayerArt(layer, j.at(key::kArt), depth);
    return layer;
  }

  // A layer's record and all it holds but its art.
  _AILayer* LayerWithoutArt(const json& j, int depth) {
    if (depth > kMaxDepth) Fail("layers nested too deep");
    auto* layer = H().Make<_AILayer>();
    layer->document = doc_;
    layer->title = j.at(key::kTitle).Text();
    layer->visible = j.at(key::kVisible).Bool();
    layer->preview = j.at(key::kPreview).Bool();
    layer->editable = j.at(key::kEditable).Bool();
    layer->printed = j.at(key::kPrinted).Bool();
    layer->selected = j.at(key::kSelected).Bool();
    layer->isTemplate = j.at(key::kTemplate).Bool();
    layer->dimPlacedImages = j.at(key::kDimPlacedImages).Bool();
    layer->dimmedPercent = Integer<int32_t>(j.at(key::kDimmedPercent));
    auto color = Numbers(j.at(key::kColor), 3, "a layer colour");
    layer->color = {ClampChannel(color[0]), ClampChannel(color[1]), ClampChannel(color[2])};
    // The group is the root of the layer's art, and each points to the other. It has to exist
    // before LayerChild is called, which appends to it.
    _AIArt* group = MakeArt(doc_, kGroupArt);
    group->layer = layer;
    layer->group = group;
    group->attributes = (j.contains(key::kGroupAttributes) ? Integer<int32_t>(j.at(key::kGroupAttributes)) : 0);
    if (j.contains(key::kDictionary)) {
      group->dictionary = NewDictionary(doc_, true);
      Dictionary(j.at(key::kDictionary), group->dictionary, 0);
    }
    return layer;
  }

  void LayerArt(_AILayer* layer, const json& art, int depth) {
    // Passes the layer's own depth; LayerChild adds the level for the art.
    for (const json& c : art) LayerChild(layer, c, depth);
  }

  // Appends, so calls must come in the order of the document. Callers that hand over art one item
  // at a time pass the depth they gave for the layer, which makes the nesting limit fall at the
  // same place as when the layer is read whole.
  void LayerChild(_AILayer* layer, const json& c, int depth) {
    _AIArt* child = Art(c, depth + 1);
    child->parent = layer->group;
    layer->group->children.push_back(child);
  }

 private:
  // A symbol shown inside its own art, directly or through others, would have no end when drawn
  // or measured. Symbols no other one uses are taken away one by one; any left form a cycle.
  void CheckSymbolsAcyclic() const {
    // usedBy counts the instances of each symbol in pattern art. If 0 shows 1 twice, the counts
    // are 0 and 2: 0 is free, taking it brings 1 down to 0, and both are taken. If 1 also shows 0,
    // the counts are 1 and 2, nothing is free, and the document is refused.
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

  // Made and kept by the caller; it must outlive the reader.
  _AIDocument* doc_;
  // While a pattern's art is read, its index; the symbols each pattern's art shows.
  int reading_ = -1;
  // Indexed like doc_->patterns, each entry holding indices into that same list. Prelude sizes it
  // before pattern art is read.
  std::vector<std::vector<int>> uses_;
};


DocumentReader::DocumentReader(_AIDocument* document) : reader_(std::make_unique<Reader>(document)) {}
// Defined here, where Reader is a complete type, because unique_ptr needs that to delete it; the
// header has no more than its declaration.
DocumentReader::~DocumentReader() = default;

void DocumentReader::Document(const json& j) { reader_->Document(j); }
// To read in pieces, call this first, then for each top layer LayerWithoutArt, LayerChild for each
// item of its art and TopLayer, and CurrentLayer at the end. It is the same sequence Document runs
// through.
void DocumentReader::Prelude(const json& j) { reader_->Prelude(j); }
void DocumentReader::Layers(const json& layers) { reader_->Layers(layers); }
void DocumentReader::NoLayers() { Reader::NoLayers(); }
void DocumentReader::TopLayer(_AILayer* layer) { reader_->TopLayer(layer); }
void DocumentReader::CurrentLayer(const json& j) { reader_->CurrentLayer(j); }
_AILayer* DocumentReader::Layer(const json& j, int depth) { return reader_->Layer(j, depth); }
_AILayer* DocumentReader::LayerWithoutArt(const json& j, int depth) { return reader_->LayerWithoutArt(j, depth); }
void DocumentReader::LayerArt(_AILayer* layer, const json& art, int depth) { reader_->LayerArt(layer, art, depth); }
void DocumentReader::LayerChild(_AILayer* layer, const json& child, int depth) {
  reader_->LayerChild(layer, child, depth);
}

}  // namespace kerbix_host
