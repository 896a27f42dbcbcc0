#include "PdfPageContent.h"

#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <stdexcept>

#include "PdfNumbers.h"
#include "TextOutline.h"
#include "kerbix/ArtBounds.h"
#include "kerbix/ArtTree.h"
#include "kerbix/DocumentLimits.h"
#include "kerbix/DocumentRecords.h"

namespace kerbix_host::pdf {
namespace {

const char* BlendName(AIBlendingMode mode) {
  switch (mode) {
    case kAIMultiplyBlendingMode:
      return "/Multiply";
    case kAIScreenBlendingMode:
      return "/Screen";
    default:
      return "/Normal";
  }
}

double OpacityOf(const _AIArt* art) { return std::isfinite(art->opacity) ? Unit(art->opacity) : 1; }

bool Transparent(const _AIArt* art) {
  return OpacityOf(art) < 1 || std::string(BlendName(art->blendMode)) != "/Normal";
}

// Art that is painted in one go; a container's transparency applies to its contents as one group.
bool Leaf(const _AIArt* art) {
  return art->type == kPathArt || art->type == kCompoundPathArt || art->type == kRasterArt ||
         art->type == kTextFrameArt;
}

// Art nested deeper than kMaxDocumentDepth levels, counting layers, groups and symbol instances,
// fails the file: the document holds no deeper tree, and symbols showing symbols may not go past
// it either.
std::runtime_error TooDeep(const std::string& what) {
  return std::runtime_error(what + " lies more than " + std::to_string(kMaxDocumentDepth) +
                            " levels deep in layers, groups and symbol instances, deeper than the host writes");
}

// One page's (or one transparency group's, or one symbol's) content stream and the resources it
// names: the art of the visible, printable layers whose bounds meet the page's box.
class PageContent {
 public:
  PageContent(FileObjects& file, const AIRealRect& box) : file_(file), box_(box) {}

  void Layers() {
    // Bottom to top: the top layer is painted last.
    for (auto it = file_.document.layers.rbegin(); it != file_.document.layers.rend(); ++it) Layer(*it, 0);
  }

  const std::string& Stream() const { return out_; }

  QPDFObjectHandle Resources() {
    QPDFObjectHandle resources = QPDFObjectHandle::newDictionary();
    auto add = [&](const char* key, const std::map<std::string, QPDFObjectHandle>& named) {
      if (named.empty()) return;
      QPDFObjectHandle dict = QPDFObjectHandle::newDictionary();
      for (const auto& [name, object] : named) dict.replaceKey(name, object);
      resources.replaceKey(key, dict);
    };
    add("/ColorSpace", spaceKeys_);
    add("/Properties", groupKeys_);
    std::map<std::string, QPDFObjectHandle> xobjects = imageKeys_;
    xobjects.insert(formKeys_.begin(), formKeys_.end());
    add("/XObject", xobjects);
    add("/ExtGState", stateKeys_);
    return resources;
  }

 private:
  // The stream is written in one pass; what turns out to mark nothing is taken back, from where
  // it began (Since) to its end.
  size_t Mark() const { return out_.size(); }
  bool Since(size_t mark) const { return out_.size() > mark; }
  void Back(size_t mark) { out_.resize(mark); }

  void Num(double value) { AppendNum(out_, value); }
  // Numbers, a blank after each.
  void Nums(std::initializer_list<double> values) {
    for (double value : values) {
      AppendNum(out_, value);
      out_ += ' ';
    }
  }

  void Layer(const _AILayer* layer, int depth) {
    if (!layer->visible || !layer->printed || !layer->group) return;
    // A layer that has nothing on this page is not marked on it; its sublayers are named first.
    const size_t start = Mark();
    Contents(layer->group, depth + 1);
    if (!Since(start)) return;
    out_.insert(start, "/OC /" + KeyOf(groupKeys_, "OC", file_.groups.at(layer)) + " BDC\n");
    out_ += "EMC\n";
  }

  // The resource names of a page's objects (indirect ones), each object named once.
  std::string KeyOf(std::map<std::string, QPDFObjectHandle>& keys, const std::string& prefix,
                    QPDFObjectHandle object) {
    auto named = names_.find(object.getObjGen());
    if (named != names_.end()) return named->second;
    std::string key = prefix + std::to_string(keys.size());
    keys["/" + key] = object;
    names_.emplace(object.getObjGen(), key);
    return key;
  }

  void Children(const _AIArt* container, int depth) {
    // Children run front to back: paint from the back.
    for (auto it = container->children.rbegin(); it != container->children.rend(); ++it) Art(*it, depth);
  }

  // A group's children, as one transparency group when the group blends or is not opaque.
  void Contents(const _AIArt* group, int depth) {
    if (Transparent(group)) Blended(group, depth);
    else Children(group, depth);
  }

  bool Meets(const _AIArt* art) const {
    if (!culled_) return true;
    AIRealRect bounds, common;
    bounds = ArtBounds(art, nullptr, kStrokeBounds | kNoHiddenArt | kNoGuides);
    return IntersectRect(bounds, box_, &common);
  }

  void Art(const _AIArt* art, int depth) {
    if (art->attributes & kArtHidden) return;
    if (depth > kMaxDocumentDepth) throw TooDeep("the art \"" + ArtName(art) + "\"");
    deepest_ = std::max(deepest_, depth);
    if (art->layer) {
      Layer(art->layer, depth);
      return;
    }
    if (!Meets(art)) return;
    if (Transparent(art)) Blended(art, depth);
    else Draw(art, depth);
  }

  // Art of an opacity below 1 or another blend mode: painted under a graphics state saying so;
  // a container as a transparency group, so its parts blend with one another as they are first.
  void Blended(const _AIArt* art, int depth) {
    const std::string state = AlphaState(OpacityOf(art), BlendName(art->blendMode));
    if (Leaf(art)) {
      const size_t start = Mark();
      out_ += "q\n/" + state + " gs\n";
      const size_t inner = Mark();
      Draw(art, depth);
      if (Since(inner)) out_ += "Q\n";
      else Back(start);
      return;
    }
    PageContent group(file_, box_);
    group.expanding_ = expanding_;
    group.culled_ = culled_;
    group.Draw(art, depth);
    deepest_ = std::max(deepest_, group.deepest_);
    const std::string& stream = group.Stream();
    if (stream.empty()) return;
    QPDFObjectHandle form = QPDFObjectHandle::newStream(&file_.pdf, stream);
    QPDFObjectHandle dict = form.getDict();
    dict.replaceKey("/Type", QPDFObjectHandle::newName("/XObject"));
    dict.replaceKey("/Subtype", QPDFObjectHandle::newName("/Form"));
    dict.replaceKey("/BBox", BoxArray(file_.pdf, box_));
    QPDFObjectHandle transparency = QPDFObjectHandle::newDictionary();
    transparency.replaceKey("/S", QPDFObjectHandle::newName("/Transparency"));
    transparency.replaceKey("/I", QPDFObjectHandle::newBool(art->isolated));
    transparency.replaceKey("/K", QPDFObjectHandle::newBool(art->knockout == kAIKnockoutOn));
    dict.replaceKey("/Group", transparency);
    dict.replaceKey("/Resources", group.Resources());
    out_ += "q\n/" + state + " gs\n/" + KeyOf(formKeys_, "Fm", file_.pdf.makeIndirectObject(form)) + " Do\nQ\n";
  }

  // A number the file cannot hold fails it, naming the art it belongs to.
  void Draw(const _AIArt* art, int depth) {
    try {
      DrawArt(art, depth);
    } catch (const NumberBeyondPdf& e) {
      throw std::runtime_error("the art \"" + ArtName(art) + "\" holds " + e.what());
    }
  }

  void DrawArt(const _AIArt* art, int depth) {
    auto styled = art->attached.find(kAttachedStyled);
    if (styled != art->attached.end() && styled->second) {
      Art(styled->second, depth + 1);
      return;
    }
    switch (art->type) {
      case kGroupArt:
        if (art->clipped) ClipGroup(art, depth);
        else Children(art, depth + 1);
        break;
      case kPathArt:
        if (!art->guide && !art->style.clip) Paint(art->style, Paths(&art, 1));
        break;
      case kCompoundPathArt: {
        std::vector<const _AIArt*> parts;
        for (const _AIArt* child : art->children)
          if (child->type == kPathArt) parts.push_back(child);
        if (!art->style.clip) Paint(art->style, Paths(parts.data(), parts.size()));
        break;
      }
      case kPluginArt: {
        auto result = art->attached.find(kAttachedResult);
        if (result != art->attached.end() && result->second) Art(result->second, depth + 1);
        break;
      }
      case kRasterArt:
        Raster(art);
        break;
      case kTextFrameArt: {
        QPainterPath glyphs;
        std::string problem;
        if (!TextFrameOutline(*art, &glyphs, &problem)) throw std::runtime_error(problem);
        if (!glyphs.isEmpty()) Paint(art->style, Glyphs(glyphs));
        break;
      }
      case kSymbolArt:
        Symbol(art, depth);
        break;
      default:
        break;  // placed art and foreign art: the host draws none of their content
    }
  }

  // An instance shows its symbol's art where that art stands. The file holds that art once, as a
  // form every instance draws, so a symbol showing symbols costs its own size; a symbol shown
  // inside itself is drawn once.
  void Symbol(const _AIArt* art, int depth) {
    const _AIPattern* symbol = art->symbol;
    if (!symbol || !symbol->alive || !symbol->art || expanding_.count(symbol)) return;
    auto made = file_.symbols.find(symbol);
    if (made == file_.symbols.end()) {
      // Not cut to this page's box: other pages draw the same form.
      PageContent content(file_, file_.everyPage);
      content.culled_ = false;
      content.expanding_ = expanding_;
      content.expanding_.insert(symbol);
      content.deepest_ = depth + 1;
      content.Art(symbol->art, depth + 1);
      SymbolForm form;
      form.depth = content.deepest_ - depth;
      if (!content.Stream().empty()) {
        QPDFObjectHandle stream = QPDFObjectHandle::newStream(&file_.pdf, content.Stream());
        QPDFObjectHandle dict = stream.getDict();
        dict.replaceKey("/Type", QPDFObjectHandle::newName("/XObject"));
        dict.replaceKey("/Subtype", QPDFObjectHandle::newName("/Form"));
        dict.replaceKey("/BBox", BoxArray(file_.pdf, file_.everyPage));
        dict.replaceKey("/Resources", content.Resources());
        form.form = file_.pdf.makeIndirectObject(stream);
      }
      made = file_.symbols.emplace(symbol, form).first;
    } else if (depth + made->second.depth > kMaxDocumentDepth) {
      throw TooDeep("the art of symbol \"" + symbol->name + "\"");
    }
    deepest_ = std::max(deepest_, depth + made->second.depth);
    if (made->second.form.isInitialized())
      out_ += "/" + KeyOf(formKeys_, "Fm", made->second.form) + " Do\n";
  }

  // The image fills the raster's box: its top row along the box's top edge.
  void Raster(const _AIArt* art) {
    if (art->raster.empty() || !art->box) return;
    const AIRealRect& b = *art->box;
    auto made = file_.images.find(art);
    if (made == file_.images.end())
      made = file_.images.emplace(art, file_.pdf.makeIndirectObject(RasterImage(file_.pdf, *art))).first;
    out_ += "q\n";
    Num(b.right - b.left);
    out_ += " 0 0 ";
    Nums({b.top - b.bottom, b.left});
    Num(b.bottom);
    out_ += " cm\n/" + KeyOf(imageKeys_, "Im", made->second) + " Do\nQ\n";
  }

  void ClipGroup(const _AIArt* group, int depth) {
    const size_t start = Mark();
    bool clipped = false;
    for (const _AIArt* child : group->children)
      if ((child->type == kPathArt || child->type == kCompoundPathArt) && child->style.clip) {
        std::vector<const _AIArt*> parts;
        if (child->type == kPathArt) parts.push_back(child);
        else
          for (const _AIArt* part : child->children) parts.push_back(part);
        out_ += "q\n";
        Paths(parts.data(), parts.size()).write(*this);
        out_ += child->style.evenodd ? "W* n\n" : "W n\n";
        clipped = true;
        break;
      }
    if (!clipped) return;
    const size_t inner = Mark();
    Children(group, depth + 1);
    if (Since(inner)) out_ += "Q\n";
    else Back(start);
  }

  // An outline to paint: whether it has anything to draw, and what writes it.
  struct Outline {
    bool empty;
    std::function<void(PageContent&)> write;
  };

  // The outline of paths, each a subpath.
  static Outline Paths(const _AIArt* const* paths, size_t count) {
    bool empty = true;
    for (size_t k = 0; k < count; ++k) empty = empty && paths[k]->segments.empty();
    return {empty, [paths, count](PageContent& page) {
              for (size_t k = 0; k < count; ++k) page.Path(*paths[k]);
            }};
  }

  void Path(const _AIArt& path) {
    const auto& s = path.segments;
    if (s.empty()) return;
    Nums({s[0].p.h, s[0].p.v});
    out_ += "m\n";
    size_t n = s.size();
    size_t curves = path.closed ? n : n - 1;
    for (size_t i = 0; i < curves; ++i) {
      const AIPathSegment& a = s[i];
      const AIPathSegment& b = s[(i + 1) % n];
      bool straight = a.out.h == a.p.h && a.out.v == a.p.v && b.in.h == b.p.h && b.in.v == b.p.v;
      if (straight) {
        Nums({b.p.h, b.p.v});
        out_ += "l\n";
      } else {
        Nums({a.out.h, a.out.v, b.in.h, b.in.v, b.p.h, b.p.v});
        out_ += "c\n";
      }
    }
    if (path.closed) out_ += "h\n";
  }

  // Glyph outlines: every contour closed.
  static Outline Glyphs(const QPainterPath& shape) {
    return {shape.elementCount() == 0, [&shape](PageContent& page) {
              std::string& out = page.out_;
              for (int i = 0; i < shape.elementCount(); ++i) {
                const QPainterPath::Element e = shape.elementAt(i);
                if (e.isMoveTo()) {
                  if (i > 0) out += "h\n";
                  page.Nums({e.x, e.y});
                  out += "m\n";
                } else if (e.isLineTo()) {
                  page.Nums({e.x, e.y});
                  out += "l\n";
                } else if (e.isCurveTo() && i + 2 < shape.elementCount()) {
                  const QPainterPath::Element c2 = shape.elementAt(i + 1), end = shape.elementAt(i + 2);
                  page.Nums({e.x, e.y, c2.x, c2.y, end.x, end.y});
                  out += "c\n";
                  i += 2;
                }
              }
              if (shape.elementCount() > 0) out += "h\n";
            }};
  }

  // Sets the fill (stroking false) or stroke colour; false for a colour that paints nothing.
  bool Color(const AIColor& color, bool stroking) {
    switch (color.kind) {
      case kGrayColor:
        out_ += "0 0 0 ";
        Num(Unit(color.c.g.gray));
        out_ += stroking ? " K\n" : " k\n";
        return true;
      case kFourColor:
        Nums({Unit(color.c.f.cyan), Unit(color.c.f.magenta), Unit(color.c.f.yellow)});
        Num(Unit(color.c.f.black));
        out_ += stroking ? " K\n" : " k\n";
        return true;
      case kThreeColor:
        Nums({Unit(color.c.rgb.red), Unit(color.c.rgb.green)});
        Num(Unit(color.c.rgb.blue));
        out_ += stroking ? " RG\n" : " rg\n";
        return true;
      case kCustomColor: {
        const _AICustomColor* custom = color.c.c.color;
        if (!custom || !custom->alive || custom->document != &file_.document) return false;
        // The document's tint is the share of white; a separation's is the share of ink.
        out_ += "/" + KeyOf(spaceKeys_, "CS", file_.SeparationOf(custom)) + (stroking ? " CS " : " cs ");
        Num(1 - Unit(color.c.c.tint));
        out_ += stroking ? " SCN\n" : " scn\n";
        return true;
      }
      default:
        return false;  // none, and patterns, which the host does not write
    }
  }

  // The named graphics state of these entries on this page, made once.
  std::string State(const std::string& key, const std::map<std::string, QPDFObjectHandle>& entries) {
    if (!stateKeys_.count("/" + key)) {
      QPDFObjectHandle state = QPDFObjectHandle::newDictionary();
      state.replaceKey("/Type", QPDFObjectHandle::newName("/ExtGState"));
      for (const auto& [name, value] : entries) state.replaceKey(name, value);
      stateKeys_["/" + key] = state;
    }
    return key;
  }

  void Overprint(bool on) {
    if (!on && !overprintUsed_) return;
    overprintUsed_ = true;
    for (bool each : {false, true})
      State(each ? "GSop1" : "GSop0", {{"/OP", QPDFObjectHandle::newBool(each)},
                                       {"/op", QPDFObjectHandle::newBool(each)},
                                       {"/OPM", QPDFObjectHandle::newInteger(1)}});
    out_ += on ? "/GSop1 gs\n" : "/GSop0 gs\n";
  }

  std::string AlphaState(double opacity, const char* blend) {
    const std::string wanted = pdf::Num(opacity) + blend;
    auto known = alphaKeys_.find(wanted);
    if (known != alphaKeys_.end()) return known->second;
    const std::string key = "GSa" + std::to_string(alphaKeys_.size());
    alphaKeys_[wanted] = key;
    return State(key, {{"/ca", QPDFObjectHandle::newReal(opacity, 4, true)},
                       {"/CA", QPDFObjectHandle::newReal(opacity, 4, true)},
                       {"/BM", QPDFObjectHandle::newName(blend)}});
  }

  void Paint(const AIPathStyle& style, const Outline& outline) {
    if (outline.empty) return;
    const size_t start = Mark();
    out_ += "q\n";
    const bool fill = style.fillPaint && Color(style.fill.color, false);
    const bool stroke = style.strokePaint && Color(style.stroke.color, true);
    if (!fill && !stroke) {
      Back(start);
      return;
    }
    Overprint((fill && style.fill.overprint) || (stroke && style.stroke.overprint));
    if (stroke) {
      const AIStrokeStyle& s = style.stroke;
      Num(std::max<double>(s.width, 0));
      out_ += " w ";
      out_ += static_cast<char>('0' + std::clamp<int>(s.cap, 0, 2));
      out_ += " J ";
      out_ += static_cast<char>('0' + std::clamp<int>(s.join, 0, 2));
      out_ += " j ";
      Num(std::max<double>(s.miterLimit, 1));
      out_ += " M\n[";
      // A dash of nothing but gaps of length 0 is no dash a PDF may hold: the line is solid.
      int length = std::clamp<int>(s.dash.length, 0, kMaxDashComponents);
      bool dashed = false;
      for (int i = 0; i < length; ++i) dashed = dashed || s.dash.array[i] > 0;
      for (int i = 0; dashed && i < length; ++i) {
        if (i) out_ += ' ';
        Num(std::max<double>(s.dash.array[i], 0));
      }
      out_ += "] ";
      Num(dashed ? s.dash.offset : 0);
      out_ += " d\n";
    }
    outline.write(*this);
    if (fill && stroke) out_ += style.evenodd ? "B*\n" : "B\n";
    else if (fill) out_ += style.evenodd ? "f*\n" : "f\n";
    else out_ += "S\n";
    out_ += "Q\n";
  }

  FileObjects& file_;
  AIRealRect box_;
  std::string out_;
  std::map<std::string, QPDFObjectHandle> spaceKeys_, groupKeys_, imageKeys_, formKeys_, stateKeys_;
  std::map<std::string, std::string> alphaKeys_;  // opacity and blend mode: the state's name
  std::map<QPDFObjGen, std::string> names_;  // the resource name of each object named
  std::set<const _AIPattern*> expanding_;
  bool culled_ = true;  // art outside box_ is left out
  int deepest_ = 0;     // the deepest level of art drawn
  bool overprintUsed_ = false;
};

}  // namespace

PageContentStream DrawPage(FileObjects& file, const AIRealRect& box) {
  PageContent content(file, box);
  content.Layers();
  return {content.Stream(), content.Resources()};
}

}  // namespace kerbix_host::pdf
