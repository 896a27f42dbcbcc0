// The document model: documents, layers, the art tree, bounds, colours, swatches, dictionaries
// and artboards. The suites and the job-script commands work through these functions only.
#include "kerbix/Document.h"
#include "kerbix/HostFiles.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>

#include "AIDocument.h"

namespace kerbix_host {
namespace {

// A host must be current whenever code here runs, because the pointer is used without a test.
Host& H() { return *Host::Current(); }

// The packet a new document starts with.
const char kDefaultPacket[] =
    "<?xpacket begin=\"\xEF\xBB\xBF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>\n"
    "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\n"
    " <rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n"
    "  <rdf:Description rdf:about=\"\"\n"
    "    xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\">\n"
    "   <xmp:CreatorTool>Kerbix stand-in host</xmp:CreatorTool>\n"
    "  </rdf:Description>\n"
    " </rdf:RDF>\n"
    "</x:xmpmeta>\n"
    "<?xpacket end=\"w\"?>";

// Selection colours of new layers, in turn.
const AIRGBColor kLayerColors[] = {{0x4F4F, 0x8080, 0xFFFF}, {0xFFFF, 0x4F4F, 0x4F4F}, {0x4F4F, 0xFFFF, 0x4F4F},
                                   {0x4F4F, 0x4F4F, 0xFFFF}, {0xFFFF, 0xFFFF, 0x4F4F}, {0xFFFF, 0x4F4F, 0xFFFF}};

// MakeArt counts this up before use, so the first identity is 1. All documents of the process draw
// from the same counter, which keeps art made in two documents apart.
uint64_t gNextUUID = 0;

void DisposeTree(_AIArt* art);

// The document is read before the record goes, and a current layer that was this one becomes null.
// DeleteLayer then picks another through FixCurrentLayer.
void DisposeLayerRecord(_AILayer* layer) {
  _AIDocument* doc = layer->document;
  H().Dispose(layer);
  if (doc && doc->currentLayer == layer) doc->currentLayer = nullptr;
}

// Disposes of an art with everything below it and attached to it; null and art already gone are
// accepted. It does not take the art out of the list that holds it, so the caller must Detach it
// first or drop that list itself, as DisposeDocument does with the layers.
void DisposeTree(_AIArt* art) {
  if (!art || !art->alive) return;
  for (_AIArt* child : art->children) DisposeTree(child);
  for (auto& [role, attached] : art->attached) DisposeTree(attached);
  art->children.clear();
  art->attached.clear();
  // The dictionary is released rather than disposed of, since it is counted and others may still
  // hold a reference to it.
  if (art->dictionary) ReleaseDictionary(art->dictionary);
  art->dictionary = nullptr;
  // A layer and its group go together: disposing of the group is enough to dispose of the layer
  // record, which is how the failure paths of InsertLayer and InsertLayerAtArt clean up.
  if (art->layer) DisposeLayerRecord(art->layer);
  if (art->document && art->document->insertionPoint == art) art->document->insertionPoint = nullptr;
  H().Dispose(art);
}

// Takes the art out of its container (or the top-level layers, or its owner).
void Detach(_AIArt* art) {
  // The parent is tested first because the group of a sublayer has both a parent and a layer: it
  // sits in its parent's children, not in the document's top-level list. Only a layer without a
  // parent is looked for there.
  if (art->parent) {
    auto& list = art->parent->children;
    list.erase(std::remove(list.begin(), list.end(), art), list.end());
    art->parent = nullptr;
  } else if (art->layer) {
    auto& layers = art->document->layers;
    layers.erase(std::remove(layers.begin(), layers.end(), art->layer), layers.end());
  } else if (art->owner) {
    // The attachments are keyed by role, which the art itself does not know, so the entry is found
    // by its value.
    for (auto it = art->owner->attached.begin(); it != art->owner->attached.end(); ++it)
      if (it->second == art) {
        art->owner->attached.erase(it);
        break;
      }
    art->owner = nullptr;
  }
}

// Having no parent is not proof enough: the group of a layer that was just made, or was detached,
// has none either. The layer must really be in the document's list.
bool IsTopLevel(const _AIArt* art) {
  if (!art->layer || art->parent) return false;
  const auto& layers = art->document->layers;
  return std::find(layers.begin(), layers.end(), art->layer) != layers.end();
}

// Keeps a current layer that is still alive. Otherwise the topmost top-level layer takes its
// place, or null when the document has no layers.
void FixCurrentLayer(_AIDocument* doc) {
  if (doc->currentLayer && doc->currentLayer->alive) return;
  doc->currentLayer = doc->layers.empty() ? nullptr : doc->layers.front();
}

// Where art goes for a paint order. With topLevel set it goes among the top-level layers.
struct Slot {
  _AIArt* container = nullptr;
  bool topLevel = false;
  // The lists run from top to bottom, so index 0 is the topmost place and an index equal to the
  // list's size is the bottom.
  size_t index = 0;
};

// Turns a paint order and its reference art into a place, and refuses places that would break the
// tree. Nothing is moved or inserted here, so callers can still give up without undoing anything.
// The index holds only as long as the target list stays unchanged.
AIErr FindSlot(_AIDocument* doc, const _AIArt* art, AIPaintOrder order, _AIArt* prep, Slot* slot) {
  const bool layerGroup = art->layer != nullptr;
  *slot = Slot();
  if (prep && prep->document != doc) return kAIOtherDocumentError;
  switch (order) {
    case kPlaceAboveAll:
    case kPlaceBelowAll:
      // For a layer, "all" means the whole document, so it goes to the top level. Other art goes
      // to the top or bottom of the current layer, which is repaired first in case it was disposed
      // of.
      if (layerGroup) {
        slot->topLevel = true;
        slot->index = order == kPlaceAboveAll ? 0 : doc->layers.size();
        return kSPNoError;
      }
      FixCurrentLayer(doc);
      if (!doc->currentLayer) return kSPBadParameterError;
      slot->container = doc->currentLayer->group;
      slot->index = order == kPlaceAboveAll ? 0 : slot->container->children.size();
      break;
    case kPlaceAbove:
    case kPlaceBelow:
      if (!prep) return kSPBadParameterError;
      // Art without a parent is either a top-level layer's group or the root of attached or
      // pattern art. Only the former has neighbours, and only another layer may stand beside it;
      // ordinary art has to live inside a layer.
      if (!prep->parent) {
        if (!layerGroup || !IsTopLevel(prep)) return kSPBadParameterError;
        auto& layers = doc->layers;
        size_t at = std::find(layers.begin(), layers.end(), prep->layer) - layers.begin();
        slot->topLevel = true;
        // With layers A, B and C, placing above B gives index 1, B's own place, and pushes B down;
        // placing below B gives index 2, just before C.
        slot->index = order == kPlaceAbove ? at : at + 1;
        return kSPNoError;
      } else {
        auto& list = prep->parent->children;
        size_t at = std::find(list.begin(), list.end(), prep) - list.begin();
        slot->container = prep->parent;
        slot->index = order == kPlaceAbove ? at : at + 1;
      }
      break;
    case kPlaceInsideOnTop:
    case kPlaceInsideOnBottom:
      if (!prep) return kSPBadParameterError;
      if (!prep->layer && !IsContainerType(prep->type)) return kAIWrongArtTypeError;
      slot->container = prep;
      slot->index = order == kPlaceInsideOnTop ? 0 : prep->children.size();
      break;
    default:
      return kSPBadParameterError;
  }
  _AIArt* container = slot->container;
  // These rules hold for every order that ends in a container: a compound path takes only paths,
  // and a layer goes only directly into another layer. ParentLayer relies on the second rule when
  // it looks just one step up.
  if (container->type == kCompoundPathArt && art->type != kPathArt) return kAIWrongArtTypeError;
  if (layerGroup && !container->layer) return kSPBadParameterError;
  // Walks from the container to the root, crossing from attached art to its owner, and refuses
  // when the art itself is met. Without this a group could be moved into its own descendant, and
  // the recursive walks over the tree would not end.
  for (const _AIArt* c = container; c; c = c->parent ? c->parent : c->owner)
    if (c == art) return kSPBadParameterError;
  return kSPNoError;
}

// Links the art into its new place only; the caller must have detached it from any old one. The
// index is clamped, so one past the end appends.
void Insert(_AIDocument* doc, _AIArt* art, const Slot& slot) {
  if (slot.topLevel) {
    doc->layers.insert(doc->layers.begin() + static_cast<std::ptrdiff_t>(std::min(slot.index, doc->layers.size())),
                       art->layer);
    art->parent = nullptr;
  } else {
    auto& list = slot.container->children;
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(std::min(slot.index, list.size())), art);
    art->parent = slot.container;
  }
}

// Art inside layers obeys their locks (and, for new art, their visibility); layers themselves do not.
AIErr CheckTarget(const Slot& slot, const _AIArt* art, bool creating) {
  if (art->layer || slot.topLevel) return kSPNoError;
  const _AILayer* target = LayerOf(slot.container);
  // Pattern art and what hangs from it has no layer above it, so no lock applies there.
  if (!target) return kSPNoError;
  if (!LayerEditable(target)) return kAINotEditableError;
  if (creating && !LayerVisible(target)) return kAINotEditableError;
  return kSPNoError;
}

// Makes a layer and its group, linked both ways but not yet in the document. The link from the
// group must exist before FindSlot is called, because that is how FindSlot knows it is placing a
// layer. A number is used up even when the placing then fails.
_AILayer* MakeLayer(_AIDocument* doc) {
  auto* layer = H().Make<_AILayer>();
  layer->document = doc;
  int32_t number = doc->nextLayerNumber++;
  layer->title = "Layer " + std::to_string(number);
  // The six colours repeat: layer 6 takes index 5, the last, and layer 7 takes 6 % 6 = 0, the
  // first again.
  layer->color = kLayerColors[(number - 1) % (sizeof kLayerColors / sizeof kLayerColors[0])];
  layer->group = MakeArt(doc, kGroupArt);
  layer->group->layer = layer;
  return layer;
}

// Makes a deep copy that is not yet placed anywhere. Making a fresh record first gives the copy an
// identity that is already indexed; the assignment then overwrites every field, so whatever must
// not be shared with the source is put back or replaced afterwards.
_AIArt* Clone(const _AIArt* art, _AIDocument* doc) {
  _AIArt* copy = MakeArt(doc, art->type);
  AIUUID uuid = copy->uuid;
  uint32_t stamp = copy->stamp;
  *static_cast<_AIArt*>(copy) = *art;  // fields; the handle's own identity is restored below
  copy->alive = true;
  // Without its own UUID back, the copy would carry the source's, and a lookup by either identity
  // would no longer agree with the art it returns.
  copy->uuid = uuid;
  copy->stamp = stamp;
  copy->parent = nullptr;
  copy->owner = nullptr;
  // The copy is ordinary art even when the source defines a pattern; a value left here would make
  // DisposeArt refuse it.
  copy->definitionOf = nullptr;
  // The assignment copied pointers to the source's children and attachments. They are dropped here
  // and cloned one by one below, or disposing of the copy would dispose of the source's art too.
  copy->children.clear();
  copy->attached.clear();
  // The copied pointer was not counted as a reference, so it is replaced by a dictionary of the
  // copy's own, or by null.
  copy->dictionary = art->dictionary ? CopyDictionary(art->dictionary, doc, true) : nullptr;
  if (art->layer) {
    auto* layer = H().Make<_AILayer>();
    *layer = *art->layer;
    layer->alive = true;
    // Title, colour and flags come from the source layer, but the new record must point to the
    // copied group, or both layers would share one tree.
    layer->group = copy;
    copy->layer = layer;
  }
  for (const _AIArt* child : art->children) {
    _AIArt* c = Clone(child, doc);
    c->parent = copy;
    copy->children.push_back(c);
  }
  for (const auto& [role, attached] : art->attached) AttachArt(copy, role, Clone(attached, doc));
  return copy;
}

// The tint is ignored: a 20% tint of a custom colour still uses that colour.
bool UsesColor(const AIColor& color, const _AICustomColor* custom) {
  return color.kind == kCustomColor && color.c.c.color == custom;
}

// Every art record of the document, in the tree, attached, or pattern art.
void EachArt(const _AIDocument* doc, const std::function<void(_AIArt*)>& visit) {
  std::function<void(_AIArt*)> walk = [&](_AIArt* art) {
    visit(art);
    for (_AIArt* child : art->children) walk(child);
    for (auto& [role, attached] : art->attached) walk(attached);
  };
  for (_AILayer* layer : doc->layers) walk(layer->group);
  // Pattern art hangs from its pattern and not from a layer, so the walk above misses it. A colour
  // used only inside a pattern still counts for CustomColorInUse and is replaced by
  // DeleteCustomColor.
  for (_AIPattern* pattern : doc->patterns)
    if (pattern->art) walk(pattern->art);
}

// ---- geometry

AIRealPoint Apply(const AIRealMatrix* m, AIRealPoint p) {
  // No matrix means the identity, so callers can pass null through without a special case.
  if (!m) return p;
  return {m->a * p.h + m->c * p.v + m->tx, m->b * p.h + m->d * p.v + m->ty};
}

void Widen(AIRealRect& r, AIRealPoint p) {
  r.left = std::min(r.left, p.h);
  r.right = std::max(r.right, p.h);
  r.bottom = std::min(r.bottom, p.v);
  r.top = std::max(r.top, p.v);
}

// Extremes of one coordinate of a cubic Bezier curve between its ends.
void CubicExtremes(double p0, double p1, double p2, double p3, std::vector<double>& ts) {
  // These are the coefficients of the curve's derivative divided by 3, a·t² + b·t + c, whose roots
  // are the places where the coordinate turns round.
  double a = -p0 + 3 * p1 - 3 * p2 + p3;
  double b = 2 * (p0 - 2 * p1 + p2);
  double c = p1 - p0;
  auto add = [&](double t) {
    if (t > 0 && t < 1) ts.push_back(t);
  };
  // Without a square term the derivative is a straight line with one root at most. For the values
  // 0, 10, 10, 0: a = 0, b = -20 and c = 10, so t = 0.5, where the curve reaches 7.5. Dividing by
  // a in the general formula would fail here.
  if (std::fabs(a) < 1e-12) {
    if (std::fabs(b) > 1e-12) add(-c / b);
    return;
  }
  double disc = b * b - 4 * a * c;
  // Without real roots the coordinate runs one way from end to end, and the end points already
  // bound it.
  if (disc < 0) return;
  double root = std::sqrt(disc);
  add((-b + root) / (2 * a));
  add((-b - root) / (2 * a));
}

AIRealPoint CubicAt(AIRealPoint p0, AIRealPoint p1, AIRealPoint p2, AIRealPoint p3, double t) {
  double u = 1 - t;
  double w0 = u * u * u, w1 = 3 * u * u * t, w2 = 3 * u * t * t, w3 = t * t * t;
  return {w0 * p0.h + w1 * p1.h + w2 * p2.h + w3 * p3.h, w0 * p0.v + w1 * p1.v + w2 * p2.v + w3 * p3.v};
}

AIRealRect PathBounds(const _AIArt* art, const AIRealMatrix* m, int32_t flags) {
  // Starts from the inverted rectangle, whose sides are so extreme that the first point widened
  // into it sets all four. A path without segments returns it unchanged, and callers see it as
  // empty.
  AIRealRect r = EmptyRect();
  const auto& segs = art->segments;
  if (segs.empty()) return r;
  // The control bounds take in the handles as well as the anchor points. They are cheaper to find
  // and can be larger than the curve, which often does not reach its handles.
  if (flags & kControlBounds) {
    for (const auto& s : segs) {
      Widen(r, Apply(m, s.p));
      Widen(r, Apply(m, s.in));
      Widen(r, Apply(m, s.out));
    }
  } else {
    size_t n = segs.size();
    // A closed path of 4 segments has 4 curves, the last leading back to the first through the %
    // below; an open one has 3. An open path of one segment has none, so its single point is added
    // before the loop.
    size_t curves = art->closed ? n : n - 1;
    Widen(r, Apply(m, segs[0].p));
    for (size_t i = 0; i < curves; ++i) {
      const AIPathSegment& from = segs[i];
      const AIPathSegment& to = segs[(i + 1) % n];
      // The points are transformed before the extremes are sought, because a rotation changes
      // which parts of a curve stick out furthest. An affine map of a Bezier curve is the curve of
      // its mapped points, so this loses nothing.
      AIRealPoint p0 = Apply(m, from.p), p1 = Apply(m, from.out), p2 = Apply(m, to.in), p3 = Apply(m, to.p);
      Widen(r, p3);
      std::vector<double> ts;
      // Both coordinates add to one list. A point that is extreme in only one of them still lies
      // on the curve, so widening by it in both does no harm.
      CubicExtremes(p0.h, p1.h, p2.h, p3.h, ts);
      CubicExtremes(p0.v, p1.v, p2.v, p3.v, ts);
      for (double t : ts) Widen(r, CubicAt(p0, p1, p2, p3, t));
    }
  }
  return r;
}

AIRealRect BoxBounds(const AIRealRect& box, const AIRealMatrix* m) {
  AIRealRect r = EmptyRect();
  // All four corners are needed: under a rotation or shear any of them may become the outermost
  // one.
  Widen(r, Apply(m, {box.left, box.top}));
  Widen(r, Apply(m, {box.right, box.top}));
  Widen(r, Apply(m, {box.right, box.bottom}));
  Widen(r, Apply(m, {box.left, box.bottom}));
  return r;
}

// Lab (D65) to sRGB, each channel 0 to 1.
AIThreeColorStyle LabToRGB(const AILabColorStyle& lab) {
  // Undoes the Lab curve: a cube above 6/29 and a straight line below it, which meet there, since
  // the cube gets too flat near black.
  auto finv = [](double t) { return t > 6.0 / 29.0 ? t * t * t : 3 * (6.0 / 29.0) * (6.0 / 29.0) * (t - 4.0 / 29.0); };
  double fy = (lab.l + 16) / 116, fx = fy + lab.a / 500, fz = fy - lab.b / 200;
  double x = 0.95047 * finv(fx), y = finv(fy), z = 1.08883 * finv(fz);
  // From XYZ to linear sRGB. The result can lie outside 0 to 1 because Lab covers colours that
  // sRGB cannot show.
  double lin[3] = {3.2406 * x - 1.5372 * y - 0.4986 * z, -0.9689 * x + 1.8758 * y + 0.0415 * z,
                   0.0557 * x - 0.2040 * y + 1.0570 * z};
  double out[3];
  for (int i = 0; i < 3; ++i) {
    // The sRGB transfer curve, with its straight part near black; it also keeps negative values
    // away from pow, which would give NaN. The clamp then brings colours outside the gamut to its
    // edge.
    double v = lin[i] <= 0.0031308 ? 12.92 * lin[i] : 1.055 * std::pow(lin[i], 1 / 2.4) - 0.055;
    out[i] = std::clamp(v, 0.0, 1.0);
  }
  return {out[0], out[1], out[2]};
}

}  // namespace

// Accepts the empty string and strict UTF-8 only: cut-off sequences, overlong forms, surrogates
// and values above U+10FFFF are refused.
bool IsValidUTF8(const std::string& text) {
  for (size_t i = 0; i < text.size();) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    // The lead byte alone tells the length; 0 marks a stray continuation byte or a lead byte that
    // UTF-8 does not have. C0 and C1 are refused on the next line, as they could only start
    // overlong forms of ASCII.
    size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (n == 0 || i + n > text.size() || (n == 2 && c < 0xC2)) return false;
    // The shift leaves just the payload bits of the lead byte: 5, 4 or 3 for lengths 2, 3 and 4.
    // For E2 82 AC this gives 2, then 0x82, then 0x20AC.
    uint32_t cp = n == 1 ? c : c & (0x7F >> n);
    for (size_t k = 1; k < n; ++k) {
      unsigned char d = static_cast<unsigned char>(text[i + k]);
      if ((d & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (d & 0x3F);
    }
    if ((n == 3 && cp < 0x800) || (n == 4 && (cp < 0x10000 || cp > 0x10FFFF)) || (cp >= 0xD800 && cp < 0xE000))
      return false;
    i += n;
  }
  return true;
}

uint16_t ClampChannel(double value) {
  // Written as a negation so that NaN, for which every comparison is false, also becomes 0 rather
  // than reaching the cast. Fractions are cut off: 99.9 gives 99.
  if (!(value > 0)) return 0;
  if (value >= 65535) return 65535;
  return static_cast<uint16_t>(value);
}

// ---------------------------------------------------------------- change tracking

void Changed(_AIDocument* document) {
  if (!document || !document->alive) return;
  document->modified = true;
  ++document->stamp;
  H().QueueNotification(kAIDocumentChangedNotifier);
}

// For changes such as selection that are not edits: the document is neither marked modified nor
// given a new stamp.
void PropertiesChanged(_AIDocument* document) {
  if (!document || !document->alive) return;
  H().QueueNotification(kAIArtPropertiesChangedNotifier);
}

// The art takes the stamp that Changed has just raised, so the order matters: the other way round
// it would carry the stamp from before the edit. The art must have a document.
void Touch(_AIArt* art) {
  Changed(art->document);
  art->stamp = art->document->stamp;
}

// ---------------------------------------------------------------- documents

namespace {

// The records that every document needs, whether new or read from a file. Open calls this before
// the text is read, so that swatches and dictionary entries have somewhere to go.
void SetUpDocument(_AIDocument* doc) {
  doc->swatches = H().Make<_AISwatchList>();
  doc->swatches->document = doc;
  doc->dictionary = NewDictionary(doc, true);
  doc->nonRecordedDictionary = NewDictionary(doc, false);
  doc->view = H().Make<_AIDocumentView>();
  doc->view->document = doc;
}

void StandardContents(_AIDocument* doc) {
  AICustomColor reg{};
  reg.kind = kCustomFourColor;
  reg.c.f = {1, 1, 1, 1};
  reg.flag = kCustomRegistrationColor;
  // The registration colour must exist before its swatch, which points to it. It is remembered on
  // the document because DeleteCustomColor refuses to remove it.
  doc->registration = NewCustomColor(doc, reg, "[Registration]");
  auto swatch = [&](const char* name, AIColor color) {
    // The current count as index appends, so the swatches stand in the order of the calls below.
    _AISwatch* s = NewSwatch(doc->swatches, doc->swatches->swatches.size());
    s->name = name;
    s->color = color;
  };
  AIColor none{};
  none.kind = kNoneColor;
  swatch("[None]", none);
  AIColor regColor{};
  regColor.kind = kCustomColor;
  // The second value is the tint; NonGlobal shows that 0 stands for the full colour.
  regColor.c.c = {doc->registration, 0};
  swatch("[Registration]", regColor);
  AIColor white{};
  white.kind = kFourColor;
  white.c.f = {0, 0, 0, 0};
  swatch("White", white);
  AIColor black{};
  black.kind = kFourColor;
  black.c.f = {0, 0, 0, 1};
  swatch("Black", black);
  _AILayer* layer = nullptr;
  InsertLayer(doc, nullptr, kPlaceAboveAll, &layer);
  doc->currentLayer = layer;
  // A rectangle is given as left, top, right, bottom with the vertical axis pointing up, so the
  // page's height is the top and 0 the bottom.
  AddArtboard(doc, {0, doc->height, doc->width, 0}, "Artboard 1");
  doc->view->center = {doc->width / 2, doc->height / 2};
}

// Disposes of a complete document by following its own lists, with the document record last
// because the disposal of art and layers still reads it. DisposeUnfinished is for documents whose
// lists cannot be relied on.
void DisposeDocument(_AIDocument* doc) {
  for (_AILayer* layer : doc->layers) DisposeTree(layer->group);
  doc->layers.clear();
  for (_AIPattern* pattern : doc->patterns) {
    DisposeTree(pattern->art);
    H().Dispose(pattern);
  }
  for (_AICustomColor* color : doc->customColors) H().Dispose(color);
  if (doc->swatches) {
    for (_AISwatch* s : doc->swatches->swatches) H().Dispose(s);
    for (_AISwatchGroup* g : doc->swatches->groups) H().Dispose(g);
    H().Dispose(doc->swatches);
  }
  // Plug-in references to the dictionaries keep them alive until released.
  if (doc->dictionary) ReleaseDictionary(doc->dictionary);
  if (doc->nonRecordedDictionary) ReleaseDictionary(doc->nonRecordedDictionary);
  if (doc->view) H().Dispose(doc->view);
  H().Dispose(doc);
}

// A document whose file could not be read: its records may not all be linked to it yet.
void DisposeUnfinished(_AIDocument* doc) {
  // Searches the host's live records for those naming this document instead of walking its tree.
  // Swatches and their groups have no document of their own and are matched through their list,
  // which therefore goes after them.
  auto mine = [&](auto* record) {
    if (record->document == doc) H().Dispose(record);
  };
  for (auto* art : H().LiveObjects<_AIArt>()) mine(art);
  for (auto* layer : H().LiveObjects<_AILayer>()) mine(layer);
  for (auto* color : H().LiveObjects<_AICustomColor>()) mine(color);
  for (auto* pattern : H().LiveObjects<_AIPattern>()) mine(pattern);
  for (auto* dict : H().LiveObjects<_AIDictionary>()) mine(dict);
  for (auto* array : H().LiveObjects<_AIArray>()) mine(array);
  for (auto* swatch : H().LiveObjects<_AISwatch>())
    if (swatch->list == doc->swatches) H().Dispose(swatch);
  for (auto* group : H().LiveObjects<_AISwatchGroup>())
    if (group->list == doc->swatches) H().Dispose(group);
  H().Dispose(doc->swatches);
  H().Dispose(doc->view);
  H().Dispose(doc);
}

// Makes paths comparable, so that "a/../b" and "b" count as the same file. It works on the text
// and does not resolve symbolic links. If the working directory cannot be found, the path is still
// tidied but stays as it was given.
std::string Normalised(const std::string& path) {
  std::error_code ec;
  std::filesystem::path absolute = std::filesystem::absolute(path, ec);
  return (ec ? std::filesystem::path(path) : absolute).lexically_normal().string();
}

std::string DisplayName(const _AIDocument* doc) {
  if (doc->path.empty()) return doc->untitledName;
  return std::filesystem::path(doc->path).filename().string();
}

}  // namespace

_AIDocument* Documents::New(const std::string& title, double width, double height, AIColorModel model) {
  auto* doc = host_.Make<_AIDocument>();
  doc->untitledName = title.empty() ? "Untitled-" + std::to_string(++untitled_) : title;
  doc->colorModel = model;
  doc->width = width;
  doc->height = height;
  doc->xmp = kDefaultPacket;
  SetUpDocument(doc);
  StandardContents(doc);
  // Building the standard contents went through Changed several times, which set the flag; a
  // document nobody has touched yet must not count as modified.
  doc->modified = false;
  documents_.push_back(doc);
  current_ = doc;
  host_.Log("newDocument " + doc->untitledName);
  host_.QueueNotification(kAIDocumentChangedNotifier);
  return doc;
}

_AIDocument* Documents::Open(const std::string& path, std::string* error) {
  std::string full = Normalised(path);
  for (_AIDocument* doc : documents_)
    if (doc->path == full) {
      // A file that is already open is only brought to the front: it is not read again, so unsaved
      // changes stay as they are.
      Activate(doc);
      return doc;
    }
  std::string text, problem;
  if (!ReadRegularFile(path, text, error)) return nullptr;
  auto* doc = host_.Make<_AIDocument>();
  SetUpDocument(doc);
  if (!DocumentFromText(text, doc, &problem)) {
    // The document is not yet in the list nor current, so disposing of its records is all the
    // undoing a failed read needs.
    DisposeUnfinished(doc);
    if (error) *error = path + " is not a document file: " + problem;
    return nullptr;
  }
  doc->path = full;
  doc->modified = false;
  FixCurrentLayer(doc);
  documents_.push_back(doc);
  current_ = doc;
  host_.Log("openDocument " + full);
  host_.QueueNotification(kAIDocumentChangedNotifier);
  return doc;
}

bool Documents::Save(_AIDocument* doc, std::string* error) {
  if (doc->path.empty()) {
    if (error) *error = "the document has never been saved: save it under a name first";
    return false;
  }
  return SaveAs(doc, doc->path, error);
}

// Builds the whole text before the file is touched, so a document that cannot be written as text
// leaves an existing file as it was. Path and modified flag change only once the file has been
// replaced, so a failed save leaves the document unsaved.
bool Documents::SaveAs(_AIDocument* doc, const std::string& path, std::string* error) {
  std::string full = Normalised(path);
  for (_AIDocument* other : documents_)
    if (other != doc && other->path == full) {
      if (error) *error = "another open document belongs to " + path;
      return false;
    }
  std::string text;
  try {
    text = DocumentText(*doc);
  } catch (const nlohmann::ordered_json::type_error&) {
    if (error) *error = "the document holds text that is not UTF-8 and cannot be saved";
    return false;
  } catch (const std::exception& e) {
    if (error) *error = "the document cannot be saved: " + std::string(e.what());
    return false;
  }
  if (!ReplaceFile(path, text, error)) return false;
  doc->path = full;
  doc->modified = false;
  host_.RecordFileWritten(full);
  host_.Log("saveDocument " + full);
  host_.QueueNotification(kAIDocumentSavedNotifier);
  return true;
}

// A document that is not in the list, such as one already closed, is ignored. The log line comes
// before the disposal because it reads the document's name.
void Documents::Close(_AIDocument* doc) {
  auto it = std::find(documents_.begin(), documents_.end(), doc);
  if (it == documents_.end()) return;
  size_t at = static_cast<size_t>(it - documents_.begin());
  documents_.erase(it);
  host_.Log("closeDocument " + DisplayName(doc));
  DisposeDocument(doc);
  // Only the pointer is compared, as the document is gone by now. Its neighbour before it becomes
  // current: closing the third of three gives the second, and closing the first gives the one that
  // moved up into its place.
  if (current_ == doc)
    current_ = documents_.empty() ? nullptr : documents_[at > 0 ? at - 1 : 0];
  host_.QueueNotification(kAIDocumentChangedNotifier);
}

void Documents::Activate(_AIDocument* doc) {
  // Activating the current document again changes nothing and so sends no notification.
  if (current_ == doc) return;
  current_ = doc;
  host_.QueueNotification(kAIDocumentChangedNotifier);
}

namespace {

// Sublayers and other art share one list of children, and are told apart here by whether the art
// is a layer's group. Visible and locked are the layer's own flags; what it inherits from the
// layers around it is not worked in.
nlohmann::ordered_json LayerReport(const _AILayer* layer) {
  nlohmann::ordered_json out;
  out["title"] = layer->title;
  out["visible"] = layer->visible;
  out["locked"] = !layer->editable;
  out["art"] = nlohmann::ordered_json::array();
  out["sublayers"] = nlohmann::ordered_json::array();
  for (const _AIArt* art : layer->group->children) {
    if (art->layer) out["sublayers"].push_back(LayerReport(art->layer));
    else out["art"].push_back({{"name", ArtName(art)}, {"type", art->type}});
  }
  return out;
}

}  // namespace

nlohmann::ordered_json Documents::Report() const {
  nlohmann::ordered_json out = nlohmann::ordered_json::array();
  for (const _AIDocument* doc : documents_) {
    nlohmann::ordered_json entry;
    entry["path"] = doc->path;
    entry["name"] = DisplayName(doc);
    entry["current"] = doc == current_;
    entry["modified"] = doc->modified;
    entry["artboards"] = nlohmann::ordered_json::array();
    for (const Artboard& board : doc->artboards)
      entry["artboards"].push_back({{"name", board.name},
                                    {"left", board.rect.left},
                                    {"top", board.rect.top},
                                    {"right", board.rect.right},
                                    {"bottom", board.rect.bottom}});
    entry["layers"] = nlohmann::ordered_json::array();
    for (const _AILayer* layer : doc->layers) entry["layers"].push_back(LayerReport(layer));
    out.push_back(entry);
  }
  return out;
}

// ---------------------------------------------------------------- layers

_AILayer* ParentLayer(const _AILayer* layer) {
  // A layer's group sits directly in its parent's group, so one step up is enough; null means a
  // top-level layer.
  return layer->group->parent ? layer->group->parent->layer : nullptr;
}

// Direct sublayers only, from top to bottom. LayersInPreorder goes down all the levels.
std::vector<_AILayer*> Sublayers(const _AILayer* layer) {
  std::vector<_AILayer*> out;
  for (const _AIArt* art : layer->group->children)
    if (art->layer) out.push_back(art->layer);
  return out;
}

// The layer and its siblings, in order from the top. The list is a copy, so changing it does not
// move any layer.
std::vector<_AILayer*> LevelOf(const _AILayer* layer) {
  if (_AILayer* parent = ParentLayer(layer)) return Sublayers(parent);
  return layer->document->layers;
}

std::vector<_AILayer*> LayersInPreorder(const _AIDocument* doc) {
  std::vector<_AILayer*> out;
  std::function<void(_AILayer*)> walk = [&](_AILayer* layer) {
    out.push_back(layer);
    for (_AILayer* sub : Sublayers(layer)) walk(sub);
  };
  for (_AILayer* layer : doc->layers) walk(layer);
  return out;
}

// A layer can be edited only if it and all the layers around it are unlocked: an unlocked sublayer
// in a locked layer counts as locked. LayerVisible follows the same rule.
bool LayerEditable(const _AILayer* layer) {
  for (const _AILayer* l = layer; l; l = ParentLayer(l))
    if (!l->editable) return false;
  return true;
}

bool LayerVisible(const _AILayer* layer) {
  for (const _AILayer* l = layer; l; l = ParentLayer(l))
    if (!l->visible) return false;
  return true;
}

// Without a base layer only the two orders that refer to the whole document make sense. The layer
// is made before its place is known, since FindSlot needs its group; on failure it is disposed of
// and the document's layers are unchanged.
AIErr InsertLayer(_AIDocument* doc, _AILayer* base, AIPaintOrder order, _AILayer** out) {
  *out = nullptr;
  if (base && base->document != doc) return kAIOtherDocumentError;
  if (!base && order != kPlaceAboveAll && order != kPlaceBelowAll) return kSPBadParameterError;
  _AILayer* layer = MakeLayer(doc);
  Slot slot;
  AIErr err = FindSlot(doc, layer->group, order, base ? base->group : nullptr, &slot);
  if (err != kSPNoError) {
    DisposeTree(layer->group);
    return err;
  }
  Insert(doc, layer->group, slot);
  // A document that has a current layer keeps it, even though a new one was added.
  if (!doc->currentLayer) doc->currentLayer = layer;
  Changed(doc);
  *out = layer;
  return kSPNoError;
}

AIErr InsertLayerAtArt(_AIArt* art, AIPaintOrder order, _AILayer** out) {
  *out = nullptr;
  _AIDocument* doc = art->document;
  // Unlike InsertLayer the reference may be any art, but FindSlot still wants the new layer
  // directly inside a layer: beside a path in a layer works, beside a path in a group is refused.
  // The current layer stays as it is.
  if (!LayerOf(art)) return kSPBadParameterError;
  if (order == kPlaceAboveAll || order == kPlaceBelowAll) return kSPBadParameterError;
  _AILayer* layer = MakeLayer(doc);
  Slot slot;
  AIErr err = FindSlot(doc, layer->group, order, art, &slot);
  if (err != kSPNoError) {
    DisposeTree(layer->group);
    return err;
  }
  Insert(doc, layer->group, slot);
  Changed(doc);
  *out = layer;
  return kSPNoError;
}

AIErr DeleteLayer(_AILayer* layer) {
  _AIDocument* doc = layer->document;
  // A document keeps at least one layer.
  if (!ParentLayer(layer) && doc->layers.size() == 1) return kSPBadParameterError;
  // Detach comes first, since DisposeTree leaves the list that holds the group alone. If the
  // current layer was this one or lay inside it, FixCurrentLayer then chooses the topmost that is
  // left.
  Detach(layer->group);
  DisposeTree(layer->group);
  FixCurrentLayer(doc);
  Changed(doc);
  return kSPNoError;
}

// Titles need not be unique. The first match from the top wins, with a layer looked at before its
// sublayers.
_AILayer* FindLayer(const _AIDocument* doc, const std::string& title) {
  for (_AILayer* layer : LayersInPreorder(doc))
    if (layer->title == title) return layer;
  return nullptr;
}

// ---------------------------------------------------------------- art

bool IsContainerType(AIArtType type) {
  return type == kUnknownArt || type == kGroupArt || type == kCompoundPathArt || type == kChartArt ||
         (type >= kRadialRepeatArt && type <= kConcentricRepeatArt);
}

_AILayer* LayerOf(const _AIArt* art) {
  // Starts at the art itself, so a layer's group answers with its own layer. Attached art goes up
  // through its owner; null is left for art such as a pattern's, which lies in no layer.
  for (const _AIArt* a = art; a; a = a->parent ? a->parent : a->owner)
    if (a->layer) return a->layer;
  return nullptr;
}

std::string DefaultArtName(const _AIArt* art) {
  // Indexed by the art type, so the names must stay in the order of the type values.
  static const char* const names[] = {"<Unknown>",      "<Group>",       "<Path>",          "<Compound Path>",
                                      "<Text>",         "<Text Path>",   "<Text Run>",      "<Linked File>",
                                      "<Mystery Path>", "<Image>",       "<Plug-in Art>",   "<Mesh>",
                                      "<Text Frame>",   "<Symbol>",      "<Foreign Object>", "<Legacy Text>",
                                      "<Graph>",        "<Radial Repeat>", "<Grid Repeat>", "<Mirror Repeat>",
                                      "<Concentric Repeat>"};
  if (art->type >= 0 && art->type <= kConcentricRepeatArt) return names[art->type];
  return "<Unknown>";
}

// A layer's group goes by the layer's title and is not reported as having a default name, even
// when that title is empty.
std::string ArtName(const _AIArt* art, bool* isDefault) {
  if (art->layer) {
    if (isDefault) *isDefault = false;
    return art->layer->title;
  }
  if (isDefault) *isDefault = art->name.empty();
  return art->name.empty() ? DefaultArtName(art) : art->name;
}

int32_t ArtAttributes(const _AIArt* art) {
  // These two bits are worked out on each call, and any stored value is dropped first; otherwise a
  // path moved out of a compound path could still claim to be part of one.
  int32_t attr = art->attributes & ~(kArtHasSimpleStyle | kArtPartOfCompound);
  if (HasOwnStyle(art) && !art->attached.count(kAttachedStyled)) attr |= kArtHasSimpleStyle;
  if (art->parent && art->parent->type == kCompoundPathArt) attr |= kArtPartOfCompound;
  return attr;
}

bool HasOwnStyle(const _AIArt* art) {
  return art->type == kPathArt || art->type == kCompoundPathArt || art->type == kTextFrameArt;
}

_AIArt* StyleHolder(_AIArt* art) {
  // The paths of a compound path are painted as one, so the style that counts is the compound
  // path's and not their own.
  if (art->type == kPathArt && art->parent && art->parent->type == kCompoundPathArt) return art->parent;
  return art;
}

// Makes an art that belongs to the document but is placed nowhere yet. The caller has to insert,
// attach or dispose of it, as no list of the document reaches it until then.
_AIArt* MakeArt(_AIDocument* doc, AIArtType type) {
  auto* art = H().Make<_AIArt>();
  art->document = doc;
  art->type = type;
  art->style = DefaultPathStyle();
  art->stamp = doc ? doc->stamp : 0;
  uint64_t id = ++gNextUUID;
  // The counter goes into bytes 8 to 15 with the highest byte first: 258 is 0x0102, so byte 14
  // becomes 1 and byte 15 becomes 2. The index below needs the finished UUID as its key.
  for (int i = 0; i < 8; ++i) art->uuid.bytes[15 - i] = static_cast<uint8_t>(id >> (8 * i));
  art->uuid.bytes[0] = 0x4B;  // 'K'
  H().Docs().IndexArt(art);
  return art;
}

void AttachArt(_AIArt* owner, const std::string& role, _AIArt* art) {
  // A role holds one art, and what was there before is disposed of. The new art must already be
  // free of any container, as only its own links are set here.
  auto it = owner->attached.find(role);
  if (it != owner->attached.end()) DisposeTree(it->second);
  owner->attached[role] = art;
  art->owner = owner;
  art->parent = nullptr;
}

AIErr NewArt(_AIDocument* doc, AIArtType type, AIPaintOrder order, _AIArt* prep, _AIArt** out) {
  *out = nullptr;
  if (type < kUnknownArt || type > kConcentricRepeatArt || type == kTextArtUnsupported ||
      type == kTextPathArtUnsupported || type == kTextRunArtUnsupported)
    return kAIWrongArtTypeError;
  _AIArt* art = MakeArt(doc, type);
  Slot slot;
  AIErr err = FindSlot(doc, art, order, prep, &slot);
  // The place and the layer's locks are tested before anything is linked, so a refusal needs no
  // more than disposing of the new art.
  if (err == kSPNoError) err = CheckTarget(slot, art, true);
  if (err != kSPNoError) {
    DisposeTree(art);
    return err;
  }
  Insert(doc, art, slot);
  Touch(art);
  *out = art;
  return kSPNoError;
}

AIErr ReorderArt(_AIArt* art, AIPaintOrder order, _AIArt* prep) {
  if (art == prep) return kSPBadParameterError;
  _AIDocument* doc = art->document;
  if (!art->parent && !IsTopLevel(art)) return kSPBadParameterError;  // attached or pattern art
  // Moving art out of a locked layer is an edit of that layer too, so the source is tested here
  // and the target by CheckTarget. Layers themselves can be reordered while locked.
  if (!art->layer) {
    const _AILayer* source = LayerOf(art);
    if (source && !LayerEditable(source)) return kAINotEditableError;
  }
  Slot slot;
  AIErr err = FindSlot(doc, art, order, prep, &slot);
  if (err == kSPNoError) err = CheckTarget(slot, art, false);
  if (err != kSPNoError) return err;
  // All tests come before this point, so a refused move leaves the art where it was.
  Detach(art);
  // The place is looked up again because taking the art out may have shifted it. Moving A above C
  // in A, B, C first gives index 2; once A is out, C is at 1, which yields B, A, C. The old index
  // would have put A below C.
  FindSlot(doc, art, order, prep, &slot);
  Insert(doc, art, slot);
  FixCurrentLayer(doc);
  Touch(art);
  return kSPNoError;
}

AIErr DuplicateArt(_AIArt* art, AIPaintOrder order, _AIArt* prep, _AIArt** out) {
  *out = nullptr;
  _AIDocument* doc = art->document;
  if (prep && prep->document != doc) return kAIOtherDocumentError;
  // The copy has no parent yet, so it can be placed beside or even inside its own source without
  // the loop test in FindSlot objecting. A hidden or locked target layer refuses it, as with new
  // art.
  _AIArt* copy = Clone(art, doc);
  Slot slot;
  AIErr err = FindSlot(doc, copy, order, prep, &slot);
  if (err == kSPNoError) err = CheckTarget(slot, copy, true);
  if (err != kSPNoError) {
    DisposeTree(copy);
    return err;
  }
  Insert(doc, copy, slot);
  Touch(copy);
  *out = copy;
  return kSPNoError;
}

AIErr DisposeArt(_AIArt* art) {
  if (art->layer) return kSPBadParameterError;  // layers go through DeleteLayer
  // Art that defines a pattern is held by that pattern and goes only with it.
  if (art->definitionOf) return kSPBadParameterError;
  if (const _AILayer* layer = LayerOf(art); layer && !LayerEditable(layer)) return kAINotEditableError;
  _AIDocument* doc = art->document;
  // Read before the art is gone, since the notification about the selection is sent last.
  bool selected = (art->attributes & kArtSelected) != 0;
  Detach(art);
  DisposeTree(art);
  FixCurrentLayer(doc);
  Changed(doc);
  if (selected) PropertiesChanged(doc);
  return kSPNoError;
}

// Art in the layers' trees from top to bottom, each container before its contents. The layers' own
// groups are included, so callers that want real art skip them; attached and pattern art is left
// out, unlike in EachArt.
std::vector<_AIArt*> AllArt(const _AIDocument* doc) {
  std::vector<_AIArt*> out;
  std::function<void(_AIArt*)> walk = [&](_AIArt* art) {
    out.push_back(art);
    for (_AIArt* child : art->children) walk(child);
  };
  for (_AILayer* layer : doc->layers) walk(layer->group);
  return out;
}

std::vector<_AIArt*> SelectedArt(const _AIDocument* doc) {
  std::vector<_AIArt*> out;
  for (_AIArt* art : AllArt(doc))
    if (!art->layer && (art->attributes & kArtSelected)) out.push_back(art);
  return out;
}

void SetSelected(_AIArt* art, bool selected) {
  bool was = (art->attributes & kArtSelected) != 0;
  if (was == selected) return;
  if (selected) art->attributes |= kArtSelected;
  else art->attributes &= ~(kArtSelected | kArtFullySelected);
  PropertiesChanged(art->document);
}

std::vector<_AIArt*> FindArtByName(const _AIDocument* doc, const std::string& name) {
  std::vector<_AIArt*> out;
  for (_AIArt* art : AllArt(doc))
    if (!art->layer && art->name == name) out.push_back(art);
  return out;
}

// The sides are inverted: left and bottom at the largest value, right and top at the lowest. Any
// point widened into it replaces all four.
AIRealRect EmptyRect() { return {DBL_MAX, -DBL_MAX, -DBL_MAX, DBL_MAX}; }

// Only inverted sides count as empty. A vertical line has equal left and right sides and is not
// empty, so it still adds to a union.
bool IsEmptyRect(const AIRealRect& r) { return r.left > r.right || r.bottom > r.top; }

AIRealRect UnionRect(const AIRealRect& a, const AIRealRect& b) {
  if (IsEmptyRect(a)) return b;
  if (IsEmptyRect(b)) return a;
  return {std::min(a.left, b.left), std::max(a.top, b.top), std::max(a.right, b.right), std::min(a.bottom, b.bottom)};
}

bool IntersectRect(const AIRealRect& a, const AIRealRect& b, AIRealRect* result) {
  // The result is written even when the two do not meet. Rectangles that only share an edge do
  // meet: 0 to 10 and 10 to 20 give a strip from 10 to 10 and true.
  AIRealRect r{std::max(a.left, b.left), std::min(a.top, b.top), std::min(a.right, b.right),
               std::max(a.bottom, b.bottom)};
  *result = r;
  return !IsEmptyRect(r) && !IsEmptyRect(a) && !IsEmptyRect(b);
}

// Works down the tree with the same matrix and flags and returns the empty rectangle for whatever
// the flags leave out, which UnionRect then ignores.
AIRealRect ArtBounds(const _AIArt* art, const AIRealMatrix* m, int32_t flags) {
  if ((flags & kNoHiddenArt) && (art->attributes & kArtHidden)) return EmptyRect();
  if ((flags & kNoHiddenArt) && art->layer && !art->layer->visible) return EmptyRect();
  if (art->type == kPathArt) {
    if ((flags & kNoGuides) && art->guide) return EmptyRect();
    AIRealRect r = PathBounds(art, m, flags);
    const AIPathStyle& style = StyleHolder(const_cast<_AIArt*>(art))->style;
    if ((flags & kStrokeBounds) && style.strokePaint && !IsEmptyRect(r)) {
      // The root of the determinant is the matrix's mean scale. Doubling both axes gives a
      // determinant of 4 and a scale of 2, so a stroke 3 wide adds 3 on each side.
      double scale = m ? std::sqrt(std::fabs(m->a * m->d - m->b * m->c)) : 1;
      double half = style.stroke.width * scale / 2;
      r = {r.left - half, r.top + half, r.right + half, r.bottom - half};
    }
    return r;
  }
  if (!art->children.empty()) {
    AIRealRect r = EmptyRect();
    for (const _AIArt* child : art->children) r = UnionRect(r, ArtBounds(child, m, flags));
    return r;
  }
  // Plug-in art without children of its own shows what is attached as its result, so that is
  // measured. A symbol without a box is likewise measured by its definition's art.
  if (art->type == kPluginArt) {
    auto it = art->attached.find(kAttachedResult);
    if (it != art->attached.end()) return ArtBounds(it->second, m, flags);
  }
  if (art->type == kSymbolArt && !art->box && art->symbol && art->symbol->art)
    return ArtBounds(art->symbol->art, m, flags);
  if (art->box) return BoxBounds(*art->box, m);
  return EmptyRect();
}

// ---------------------------------------------------------------- path styles and colours

AIPathStyle DefaultPathStyle() {
  AIPathStyle style{};
  style.fill.color.kind = kNoneColor;
  style.stroke.color.kind = kNoneColor;
  style.stroke.width = 1;
  style.stroke.miterLimit = 4;
  style.resolution = 800;
  return style;
}

// Tells whether a colour may be used in the document. Plain colours pass at once; custom colours
// and patterns must be live handles belonging to the same document, or disposing of the other
// document would leave a dead pointer in a style. The function name is for the violation messages.
bool CheckColor(const _AIDocument* doc, const AIColor& color, const char* function) {
  switch (color.kind) {
    case kGrayColor:
    case kFourColor:
    case kThreeColor:
    case kNoneColor:
      return true;
    case kCustomColor: {
      auto* custom = H().Lookup<_AICustomColor>(color.c.c.color, function);
      if (!custom) return false;
      if (custom->document != doc) {
        H().Violation(std::string(function) + ": custom colour of another document");
        return false;
      }
      return true;
    }
    case kPattern: {
      auto* pattern = H().Lookup<_AIPattern>(color.c.p.pattern, function);
      if (!pattern) return false;
      // A pattern record that is marked as a symbol shares the handle type but cannot be used as a
      // paint.
      if (pattern->document != doc || pattern->symbol) {
        H().Violation(std::string(function) + ": not a pattern of this document");
        return false;
      }
      return true;
    }
    default:
      return false;
  }
}

AIColor NonGlobal(const _AICustomColor* custom, double tint) {
  AIColor out{};
  const AICustomColor& d = custom->definition;
  // The tint is the share taken away. At 0.25, cyan 0.8 becomes 0.8 × 0.75 = 0.6, while red 0.2
  // becomes 1 - 0.8 × 0.75 = 0.4: ink fades towards 0, light towards 1.
  double keep = 1 - tint;
  switch (d.kind) {
    case kCustomFourColor:
      out.kind = kFourColor;
      out.c.f = {d.c.f.cyan * keep, d.c.f.magenta * keep, d.c.f.yellow * keep, d.c.f.black * keep};
      break;
    case kCustomThreeColor:
      out.kind = kThreeColor;
      out.c.rgb = {1 - (1 - d.c.rgb.red) * keep, 1 - (1 - d.c.rgb.green) * keep, 1 - (1 - d.c.rgb.blue) * keep};
      break;
    default: {
      AIThreeColorStyle rgb = LabToRGB(d.c.lab);
      out.kind = kThreeColor;
      out.c.rgb = {1 - (1 - rgb.red) * keep, 1 - (1 - rgb.green) * keep, 1 - (1 - rgb.blue) * keep};
    }
  }
  return out;
}

_AICustomColor* NewCustomColor(_AIDocument* doc, const AICustomColor& definition, const std::string& name) {
  auto* color = H().Make<_AICustomColor>();
  color->document = doc;
  color->definition = definition;
  color->name = name;
  doc->customColors.push_back(color);
  Changed(doc);
  return color;
}

bool CustomColorInUse(const _AICustomColor* custom) {
  bool used = false;
  // Only art counts, including attached and pattern art. A swatch that shows the colour does not
  // make it used.
  EachArt(custom->document, [&](_AIArt* art) {
    if (UsesColor(art->style.fill.color, custom) || UsesColor(art->style.stroke.color, custom)) used = true;
  });
  return used;
}

AIErr DeleteCustomColor(_AICustomColor* custom) {
  _AIDocument* doc = custom->document;
  if (custom == doc->registration) return kSPBadParameterError;
  // Everything that points to the colour gets a plain colour of the same look, with each use's own
  // tint worked in. This has to happen before the disposal below, as NonGlobal still reads the
  // definition.
  auto replace = [&](AIColor& color) {
    if (UsesColor(color, custom)) color = NonGlobal(custom, color.c.c.tint);
  };
  EachArt(doc, [&](_AIArt* art) {
    replace(art->style.fill.color);
    replace(art->style.stroke.color);
  });
  for (_AISwatch* swatch : doc->swatches->swatches) replace(swatch->color);
  auto& list = doc->customColors;
  list.erase(std::remove(list.begin(), list.end(), custom), list.end());
  H().Dispose(custom);
  Changed(doc);
  return kSPNoError;
}

// ---------------------------------------------------------------- swatches

_AISwatch* NewSwatch(_AISwatchList* list, size_t index) {
  auto* swatch = H().Make<_AISwatch>();
  swatch->list = list;
  swatch->color.kind = kNoneColor;
  auto& swatches = list->swatches;
  swatches.insert(swatches.begin() + static_cast<std::ptrdiff_t>(std::min(index, swatches.size())), swatch);
  Changed(list->document);
  return swatch;
}

std::vector<_AISwatch*> SwatchesOf(const _AISwatchGroup* group) {
  std::vector<_AISwatch*> out;
  // Membership is kept on the swatch, so the members come in the order of the list and need not
  // stand next to each other in it.
  for (_AISwatch* swatch : group->list->swatches)
    if (swatch->group == group) out.push_back(swatch);
  return out;
}

_AISwatchGroup* NewSwatchGroup(_AISwatchList* list, int32_t kind, int32_t position) {
  auto* group = H().Make<_AISwatchGroup>();
  group->list = list;
  group->kind = kind;
  auto& groups = list->groups;
  // A negative position appends and one that is too large is clamped: with 3 groups, -1 and 9 both
  // give 3, while 1 puts the group second.
  size_t at = position < 0 ? groups.size() : std::min(static_cast<size_t>(position), groups.size());
  groups.insert(groups.begin() + static_cast<std::ptrdiff_t>(at), group);
  Changed(list->document);
  return group;
}

// ---------------------------------------------------------------- dictionaries

_AIDictionary* NewDictionary(_AIDocument* doc, bool recorded) {
  // The caller owns the new dictionary and gives it up through ReleaseDictionary. Recorded decides
  // whether later edits of it count as changes of the document.
  auto* dict = H().Make<_AIDictionary>();
  dict->document = doc;
  dict->recorded = recorded;
  return dict;
}

_AIArray* NewArray(_AIDocument* doc, bool recorded) {
  auto* array = H().Make<_AIArray>();
  array->document = doc;
  array->recorded = recorded;
  return array;
}

// Adds a reference to the value's own dictionary or array only; what is nested inside is held by
// that container and not counted again. ReleaseValue is the counterpart.
void Retain(const DictValue& value) {
  if (value.dictionary) ++value.dictionary->refs;
  if (value.array) ++value.array->refs;
}

void ReleaseValue(const DictValue& value) {
  if (value.dictionary) ReleaseDictionary(value.dictionary);
  if (value.array) ReleaseArray(value.array);
}

void ReleaseDictionary(_AIDictionary* dict) {
  if (!dict->alive || --dict->refs > 0) return;
  // The entries are taken out and the dictionary is disposed of before its values are released, so
  // a value that leads back here meets the alive test above instead of a half-emptied map.
  // ReleaseArray works the same way.
  auto entries = std::move(dict->entries);
  dict->entries.clear();
  H().Dispose(dict);
  for (auto& [key, value] : entries) ReleaseValue(value);
}

void ReleaseArray(_AIArray* array) {
  if (!array->alive || --array->refs > 0) return;
  auto items = std::move(array->items);
  array->items.clear();
  H().Dispose(array);
  for (auto& value : items) ReleaseValue(value);
}

// Moves a value to another document with everything nested in it. Each level keeps its own
// document and recorded flag, so changing only the outermost would leave edits further down
// reported to the old document.
void Adopt(const DictValue& value, _AIDocument* doc, bool recorded) {
  if (value.dictionary) {
    value.dictionary->document = doc;
    value.dictionary->recorded = recorded;
    for (auto& [key, v] : value.dictionary->entries) Adopt(v, doc, recorded);
  }
  if (value.array) {
    value.array->document = doc;
    value.array->recorded = recorded;
    for (auto& v : value.array->items) Adopt(v, doc, recorded);
  }
}

namespace {

DictValue CopyValue(const DictValue& value, _AIDocument* doc, bool recorded);

_AIArray* CopyArray(const _AIArray* array, _AIDocument* doc, bool recorded) {
  _AIArray* copy = NewArray(doc, recorded);
  for (const auto& v : array->items) copy->items.push_back(CopyValue(v, doc, recorded));
  return copy;
}

DictValue CopyValue(const DictValue& value, _AIDocument* doc, bool recorded) {
  // Plain values are complete after this line. Nested containers are replaced by copies below, so
  // the original's reference counts stay untouched.
  DictValue copy = value;
  if (value.dictionary) copy.dictionary = CopyDictionary(value.dictionary, doc, recorded);
  if (value.array) copy.array = CopyArray(value.array, doc, recorded);
  return copy;
}

}  // namespace

_AIDictionary* CopyDictionary(const _AIDictionary* dict, _AIDocument* doc, bool recorded) {
  _AIDictionary* copy = NewDictionary(doc, recorded);
  for (const auto& [key, value] : dict->entries) copy->entries[key] = CopyValue(value, doc, recorded);
  return copy;
}

void DictionaryChanged(const _AIDictionary* dict) {
  // Dictionaries without a document and unrecorded ones can be edited without the document
  // becoming modified.
  if (dict->document && dict->recorded) Changed(dict->document);
}

void ArrayChanged(const _AIArray* array) {
  if (array->document && array->recorded) Changed(array->document);
}

// ---------------------------------------------------------------- artboards

void AddArtboard(_AIDocument* doc, const AIRealRect& rect, const std::string& name) {
  Artboard board;
  board.rect = rect;
  // An empty name becomes the next number in line: with two artboards present the new one is
  // "Artboard 3". The number comes from the count, so a name can repeat one already in use.
  board.name = name.empty() ? "Artboard " + std::to_string(doc->artboards.size() + 1) : name;
  doc->artboards.push_back(board);
  Changed(doc);
}

// ---------------------------------------------------------------- the host's side

namespace {

std::string UUIDKey(const AIUUID& uuid) {
  // The length is given explicitly because the bytes may contain zeros, which would otherwise end
  // the string early.
  return std::string(reinterpret_cast<const char*>(std::begin(uuid.bytes)), sizeof uuid.bytes);
}

}  // namespace

void Documents::IndexArt(_AIArt* art) { artByUUID_[UUIDKey(art->uuid)] = art; }

_AIArt* Documents::ArtWithUUID(const AIUUID& uuid) const {
  auto it = artByUUID_.find(UUIDKey(uuid));
  // DisposeTree leaves the index entry in place, so the alive test is what keeps art that was
  // disposed of from being returned.
  return it != artByUUID_.end() && it->second->alive ? it->second : nullptr;
}

}  // namespace kerbix_host
