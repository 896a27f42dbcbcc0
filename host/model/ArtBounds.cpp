// Bounds of art: of paths (exact, or by their control points), of boxes, of containers, under a
// matrix; and the rectangles they are made of.
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <map>

#include "kerbix/ArtBounds.h"
#include "kerbix/ArtTree.h"
#include "kerbix/DocumentLimits.h"
#include "kerbix/DocumentRecords.h"

namespace kerbix_host {
namespace {

AIRealPoint Apply(const AIRealMatrix* m, AIRealPoint p) {
  if (!m) return p;
  return {m->a * p.h + m->c * p.v + m->tx, m->b * p.h + m->d * p.v + m->ty};
}

void Widen(AIRealRect& r, AIRealPoint p) {
  r.left = std::min(r.left, p.h);
  r.right = std::max(r.right, p.h);
  r.bottom = std::min(r.bottom, p.v);
  r.top = std::max(r.top, p.v);
}

bool Inside(const AIRealRect& r, AIRealPoint p) {
  return p.h >= r.left && p.h <= r.right && p.v >= r.bottom && p.v <= r.top;
}

// Where a curve's coordinates turn: at most two for each of its two coordinates.
struct Turns {
  double t[4];
  int count = 0;
};

// Extremes of one coordinate of a cubic Bezier curve between its ends.
void CubicExtremes(double p0, double p1, double p2, double p3, Turns& ts) {
  double a = -p0 + 3 * p1 - 3 * p2 + p3;
  double b = 2 * (p0 - 2 * p1 + p2);
  double c = p1 - p0;
  auto add = [&](double t) {
    if (t > 0 && t < 1) ts.t[ts.count++] = t;
  };
  if (std::fabs(a) < 1e-12) {
    if (std::fabs(b) > 1e-12) add(-c / b);
    return;
  }
  double disc = b * b - 4 * a * c;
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
  AIRealRect r = EmptyRect();
  const auto& segs = art->segments;
  if (segs.empty()) return r;
  if (flags & kControlBounds) {
    for (const auto& s : segs) {
      Widen(r, Apply(m, s.p));
      Widen(r, Apply(m, s.in));
      Widen(r, Apply(m, s.out));
    }
  } else {
    size_t n = segs.size();
    size_t curves = art->closed ? n : n - 1;
    Widen(r, Apply(m, segs[0].p));
    for (size_t i = 0; i < curves; ++i) {
      const AIPathSegment& from = segs[i];
      const AIPathSegment& to = segs[(i + 1) % n];
      AIRealPoint p0 = Apply(m, from.p), p1 = Apply(m, from.out), p2 = Apply(m, to.in), p3 = Apply(m, to.p);
      Widen(r, p3);
      // The curve lies within its control points' hull: once its handles lie inside the bounds
      // found so far (as a straight segment's do, on its ends), so does all of it.
      if (Inside(r, p1) && Inside(r, p2)) continue;
      Turns ts;
      CubicExtremes(p0.h, p1.h, p2.h, p3.h, ts);
      CubicExtremes(p0.v, p1.v, p2.v, p3.v, ts);
      for (int k = 0; k < ts.count; ++k) Widen(r, CubicAt(p0, p1, p2, p3, ts.t[k]));
    }
  }
  return r;
}

AIRealRect BoxBounds(const AIRealRect& box, const AIRealMatrix* m) {
  AIRealRect r = EmptyRect();
  Widen(r, Apply(m, {box.left, box.top}));
  Widen(r, Apply(m, {box.right, box.top}));
  Widen(r, Apply(m, {box.right, box.bottom}));
  Widen(r, Apply(m, {box.left, box.bottom}));
  return r;
}

}  // namespace

AIRealRect EmptyRect() { return {DBL_MAX, -DBL_MAX, -DBL_MAX, DBL_MAX}; }

bool IsEmptyRect(const AIRealRect& r) { return r.left > r.right || r.bottom > r.top; }

AIRealRect UnionRect(const AIRealRect& a, const AIRealRect& b) {
  if (IsEmptyRect(a)) return b;
  if (IsEmptyRect(b)) return a;
  return {std::min(a.left, b.left), std::max(a.top, b.top), std::max(a.right, b.right), std::min(a.bottom, b.bottom)};
}

bool IntersectRect(const AIRealRect& a, const AIRealRect& b, AIRealRect* result) {
  AIRealRect r{std::max(a.left, b.left), std::min(a.top, b.top), std::min(a.right, b.right),
               std::max(a.bottom, b.bottom)};
  *result = r;
  return !IsEmptyRect(r) && !IsEmptyRect(a) && !IsEmptyRect(b);
}

namespace {

// One measurement: its matrix and flags, and each symbol's art measured once in it, however many
// instances show the symbol, so that symbols showing symbols cost their own size.
struct Walk {
  const AIRealMatrix* m;
  int32_t flags;
  std::map<const _AIPattern*, AIRealRect> symbols;
};

// What a measurement rests on besides the art itself: symbols' art, which changes apart from the
// art showing it (kept on the symbol, not on the art), and art too deep to measure (never kept).
struct Reliance {
  bool symbols = false;
  bool truncated = false;
  void Add(const Reliance& other) {
    symbols = symbols || other.symbols;
    truncated = truncated || other.truncated;
  }
};

AIRealRect Bounds(const _AIArt* art, Walk& walk, Reliance& reliance, int depth);

// The bounds of the symbol's art: kept per flags on the symbol while no art of any pattern or
// symbol of its document has changed, and measured once a walk under a matrix.
AIRealRect SymbolBounds(const _AIPattern* symbol, Walk& walk, Reliance& reliance, int depth) {
  reliance.symbols = true;
  const uint64_t changes = symbol->document ? symbol->document->patternArtChanges : 0;
  if (!walk.m && symbol->boundsKeptAt == changes)
    for (const auto& [kept, rect] : symbol->boundsCache)
      if (kept == walk.flags) return rect;
  auto measured = walk.symbols.find(symbol);
  if (measured != walk.symbols.end()) return measured->second;
  Reliance mine;
  const AIRealRect r = Bounds(symbol->art, walk, mine, depth);
  reliance.Add(mine);
  walk.symbols.emplace(symbol, r);
  if (!walk.m && !mine.truncated) {
    if (symbol->boundsKeptAt != changes) symbol->boundsCache.clear();
    symbol->boundsKeptAt = changes;
    symbol->boundsCache.emplace_back(walk.flags, r);
  }
  return r;
}

AIRealRect Measure(const _AIArt* art, Walk& walk, Reliance& reliance, int depth) {
  const AIRealMatrix* m = walk.m;
  const int32_t flags = walk.flags;
  if (art->type == kPathArt) {
    if ((flags & kNoGuides) && art->guide) return EmptyRect();
    AIRealRect r = PathBounds(art, m, flags);
    const AIPathStyle& style = StyleHolder(const_cast<_AIArt*>(art))->style;
    if ((flags & kStrokeBounds) && style.strokePaint && !IsEmptyRect(r)) {
      double scale = m ? std::sqrt(std::fabs(m->a * m->d - m->b * m->c)) : 1;
      double half = style.stroke.width * scale / 2;
      r = {r.left - half, r.top + half, r.right + half, r.bottom - half};
    }
    return r;
  }
  if (!art->children.empty()) {
    AIRealRect r = EmptyRect();
    for (const _AIArt* child : art->children) r = UnionRect(r, Bounds(child, walk, reliance, depth + 1));
    return r;
  }
  if (art->type == kPluginArt) {
    auto it = art->attached.find(kAttachedResult);
    if (it != art->attached.end()) return Bounds(it->second, walk, reliance, depth + 1);
  }
  if (art->type == kSymbolArt && !art->box && art->symbol && art->symbol->art)
    return SymbolBounds(art->symbol, walk, reliance, depth + 1);
  if (art->box) return BoxBounds(*art->box, m);
  return EmptyRect();
}

// The art's own hidden flag and its layer's visibility are read each time; what lies inside is
// kept per flags until a change of the art or of what it holds drops it (ArtChanged).
AIRealRect Bounds(const _AIArt* art, Walk& walk, Reliance& reliance, int depth) {
  if (depth > kMaxMeasuredDepth) {
    reliance.truncated = true;
    return EmptyRect();
  }
  const int32_t flags = walk.flags;
  if ((flags & kNoHiddenArt) && (art->attributes & kArtHidden)) return EmptyRect();
  if ((flags & kNoHiddenArt) && art->layer && !art->layer->visible) return EmptyRect();
  if (walk.m) return Measure(art, walk, reliance, depth);
  for (const auto& [kept, rect] : art->boundsCache)
    if (kept == flags) return rect;
  Reliance mine;
  AIRealRect r = Measure(art, walk, mine, depth);
  if (!mine.symbols && !mine.truncated) art->boundsCache.emplace_back(flags, r);
  reliance.Add(mine);
  return r;
}

}  // namespace

AIRealRect ArtBounds(const _AIArt* art, const AIRealMatrix* m, int32_t flags) {
  Walk walk{m, flags, {}};
  Reliance reliance;
  return Bounds(art, walk, reliance, 0);
}

}  // namespace kerbix_host
