#include "kerbix/HitTest.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "kerbix/ArtIndex.h"
#include "kerbix/DocumentRecords.h"

namespace kerbix_host {
namespace {

constexpr int kChordsPerCurve = 16;

// A straight segment (both handles on their anchors) is its own chord; a curve is cut into chords.
void Flatten(const _AIArt* path, std::vector<AIRealPoint>& points) {
  points.clear();
  const auto& s = path->segments;
  if (s.empty()) return;
  const size_t count = path->closed ? s.size() : s.size() - 1;
  points.reserve(count + 1);
  points.push_back(s[0].p);
  for (size_t i = 0; i < count; ++i) {
    const AIPathSegment& a = s[i];
    const AIPathSegment& b = s[(i + 1) % s.size()];
    const bool straight = a.out.h == a.p.h && a.out.v == a.p.v && b.in.h == b.p.h && b.in.v == b.p.v;
    if (straight) {
      points.push_back(b.p);
      continue;
    }
    for (int k = 1; k <= kChordsPerCurve; ++k) {
      const double t = static_cast<double>(k) / kChordsPerCurve, u = 1 - t;
      const double h = u * u * u * a.p.h + 3 * u * u * t * a.out.h + 3 * u * t * t * b.in.h + t * t * t * b.p.h;
      const double v = u * u * u * a.p.v + 3 * u * u * t * a.out.v + 3 * u * t * t * b.in.v + t * t * t * b.p.v;
      points.push_back(AIRealPoint{static_cast<AIReal>(h), static_cast<AIReal>(v)});
    }
  }
}

// One chord's part in the count of crossings of a ray to the right: +1 upward, -1 downward, 0 none.
int Crossing(const AIRealPoint& a, const AIRealPoint& b, const AIRealPoint& p) {
  if ((a.v <= p.v) == (b.v <= p.v)) return 0;
  if (a.h + (p.v - a.v) * (b.h - a.h) / (b.v - a.v) <= p.h) return 0;
  return b.v > a.v ? 1 : -1;
}

// Whether the chord passes within reach of the point; squared lengths spare a root per chord.
bool NearChord(const AIRealPoint& a, const AIRealPoint& b, const AIRealPoint& p, double reach2) {
  const double dx = b.h - a.h, dy = b.v - a.v, length2 = dx * dx + dy * dy;
  const double ph = p.h - a.h, pv = p.v - a.v;
  double t = length2 > 0 ? (ph * dx + pv * dy) / length2 : 0;
  t = t < 0 ? 0 : (t > 1 ? 1 : t);
  const double eh = ph - t * dx, ev = pv - t * dy;
  return eh * eh + ev * ev <= reach2;
}

// The box of some chords.
struct Box {
  double left = INFINITY, bottom = INFINITY, right = -INFINITY, top = -INFINITY;
  void Widen(const AIRealPoint& p) {
    left = std::min(left, p.h);
    right = std::max(right, p.h);
    bottom = std::min(bottom, p.v);
    top = std::max(top, p.v);
  }
  void Widen(const Box& b) {
    left = std::min(left, b.left);
    right = std::max(right, b.right);
    bottom = std::min(bottom, b.bottom);
    top = std::max(top, b.top);
  }
};

// Chords, and boxes, to a box of the level above.
constexpr size_t kFanOut = 8;

}  // namespace

// A path's outline flattened to chords, and where its chords lie. Chord i runs from points[i] to
// points[(i + 1) % n]: the last one closes the outline for the fill, and for the stroke of a closed
// path (where it has no length). A long outline keeps boxes of its chords: runs[0][k] holds chords
// kFanOut * k on, runs[1][k] the boxes kFanOut * k on of runs[0], and so on up to one box. An
// outline's chords follow each other, so a run's box is small, and a test opens only the boxes
// near the point (or those a ray from it meets). A short outline is walked whole.
struct FlatOutline {
  std::vector<AIRealPoint> points;
  std::vector<std::vector<Box>> runs;  // none: walked whole
  double magnitude = 0;                // the largest coordinate, for the rounding of a distance
};

namespace {

// Below this many chords a walk of them all costs about what opening the boxes does.
constexpr size_t kBoxedFrom = 32;
// Coordinates up to this far out: the products of their differences stay finite.
constexpr double kBoxedWithin = 1e150;

bool Within(const AIRealPoint& p) { return std::fabs(p.h) <= kBoxedWithin && std::fabs(p.v) <= kBoxedWithin; }

void BoxChords(FlatOutline& o) {
  const std::vector<AIRealPoint>& pts = o.points;
  const size_t n = pts.size();
  if (n < kBoxedFrom) return;
  for (const AIRealPoint& p : pts)
    if (!Within(p)) return;  // walked whole, as it always was
  std::vector<Box> level((n + kFanOut - 1) / kFanOut);
  for (size_t k = 0; k < level.size(); ++k) {
    const size_t end = std::min(n, (k + 1) * kFanOut);
    for (size_t i = k * kFanOut; i <= end; ++i) level[k].Widen(pts[i % n]);  // the ends of its chords
  }
  for (;;) {
    o.runs.push_back(std::move(level));
    const std::vector<Box>& below = o.runs.back();
    if (below.size() == 1) break;
    level.assign((below.size() + kFanOut - 1) / kFanOut, Box{});
    for (size_t k = 0; k < below.size(); ++k) level[k / kFanOut].Widen(below[k]);
  }
  const Box& all = o.runs.back()[0];
  o.magnitude = std::max({-all.left, all.right, -all.bottom, all.top});
}

// The path's outline, flattened once and kept on the path until its segments change.
const FlatOutline& Outline(const _AIArt* path) {
  if (!path->outline) {
    auto made = std::make_shared<FlatOutline>();
    Flatten(path, made->points);
    BoxChords(*made);
    path->outline = std::move(made);
  }
  return *path->outline;
}

// Visits the chords of the boxes that open, from the top box down; stops when visit says so.
template <typename Opens, typename Visit>
bool Search(const FlatOutline& o, size_t level, size_t k, const Opens& opens, const Visit& visit) {
  if (!opens(o.runs[level][k])) return false;
  if (level == 0) {
    for (size_t i = k * kFanOut, end = std::min(o.points.size(), (k + 1) * kFanOut); i < end; ++i)
      if (visit(i)) return true;
    return false;
  }
  for (size_t j = k * kFanOut, end = std::min(o.runs[level - 1].size(), (k + 1) * kFanOut); j < end; ++j)
    if (Search(o, level - 1, j, opens, visit)) return true;
  return false;
}

// The largest rounding the tests of a chord can make, many times over: a chord found within reach
// lies within reach and this, and a crossing found right of the point ends no further left than
// this. The last term stands for squares too small to be told from zero.
double Rounding(const FlatOutline& o, const AIRealPoint& p, double reach) {
  return 1e-9 * (std::max({o.magnitude, std::fabs(p.h), std::fabs(p.v)}) + reach) + 1e-150;
}

// Crossings of a ray to the right, counted with their direction: inside by non-zero winding, or
// by an odd count for the even-odd rule. A chord crosses when one end lies at or below the point
// and the other above, so only boxes across the ray's height, and reaching right to it, hold any.
int Winding(const FlatOutline& o, const AIRealPoint& p, int* crossings, bool walk) {
  const std::vector<AIRealPoint>& polygon = o.points;
  const size_t n = polygon.size();
  int winding = 0;
  *crossings = 0;
  auto count = [&](size_t i) {
    if (const int c = Crossing(polygon[i], polygon[(i + 1) % n], p)) {
      ++*crossings;
      winding += c;
    }
    return false;
  };
  if (walk || o.runs.empty() || !Within(p)) {
    for (size_t i = 0; i < n; ++i) count(i);
    return winding;
  }
  const double from = p.h - Rounding(o, p, 0);
  Search(o, o.runs.size() - 1, 0, [&](const Box& b) { return b.bottom <= p.v && p.v < b.top && b.right >= from; },
         count);
  return winding;
}

// Whether the outline passes within reach of the point: only boxes within reach hold such a chord.
bool NearOutline(const FlatOutline& o, bool closed, const AIRealPoint& p, double reach, bool walk) {
  const std::vector<AIRealPoint>& points = o.points;
  const double reach2 = reach * reach;
  const size_t n = points.size();
  auto near = [&](size_t i) { return !(i + 1 == n && !closed) && NearChord(points[i], points[(i + 1) % n], p, reach2); };
  const double r = std::fabs(reach);
  const double side = r + Rounding(o, p, r);
  if (walk || o.runs.empty() || !std::isfinite(side) || !Within(p)) {
    for (size_t i = 0; i < n; ++i)
      if (near(i)) return true;
    return false;
  }
  return Search(o, o.runs.size() - 1, 0,
                [&](const Box& b) {
                  return p.h + side >= b.left && p.h - side <= b.right && p.v + side >= b.bottom &&
                         p.v - side <= b.top;
                },
                near);
}

// By the boxes of chords, or (walk) by every chord, with the same answer.
bool HitsOutline(const _AIArt* path, const AIPathStyle& style, const AIRealPoint& p, bool walk = false) {
  const FlatOutline& outline = Outline(path);
  if (outline.points.empty()) return false;
  if (style.fillPaint && outline.points.size() > 2) {
    int crossings = 0;
    const int winding = Winding(outline, p, &crossings, walk);
    if (style.evenodd ? crossings % 2 == 1 : winding != 0) return true;
  }
  if (style.strokePaint)
    return NearOutline(outline, path->closed, p, style.stroke.width / 2 + kHitTolerance, walk);
  return false;
}

// The frontmost art under the point inside art; a compound path's parts paint with its style.
_AIArt* Find(_AIArt* art, const AIRealPoint& p, const AIPathStyle* shared) {
  if (art->attributes & kArtHidden) return nullptr;
  if (art->layer && !art->layer->visible) return nullptr;  // a hidden layer or sublayer
  if (art->type == kPathArt) return HitsPath(art, shared ? *shared : art->style, p) ? art : nullptr;
  const AIPathStyle* style = art->type == kCompoundPathArt ? &art->style : shared;
  for (_AIArt* child : art->children)
    if (_AIArt* found = Find(child, p, style)) return art->type == kCompoundPathArt ? art : found;
  return nullptr;
}

// What a path under the point stands for when the test starts at root (the document's visible
// layers for null): the art it hits as, and the style it paints with; false when hidden or outside.
bool Resolve(_AIArt* path, const _AIArt* root, _AIArt** hitAs, const AIPathStyle** style) {
  *hitAs = path;
  *style = &path->style;
  bool nearest = true;
  const _AIArt* top = path;
  for (_AIArt* a = path; a; a = a->parent) {
    if (a->attributes & kArtHidden) return false;
    if (a->layer && !a->layer->visible) return false;
    if (a->type == kCompoundPathArt) {
      *hitAs = a;
      if (nearest) *style = &a->style;
      nearest = false;
    }
    top = a;
    if (a == root) return true;
  }
  return !root && top->layer;
}

// Where art paints: the position of each art from the top-level layer down, front first.
std::vector<size_t> PaintPosition(const _AIArt* art) {
  std::vector<size_t> out;
  for (; art->parent; art = art->parent) out.push_back(art->parent->children.IndexOf(art));
  const auto& layers = art->document->layers;
  out.push_back(static_cast<size_t>(std::find(layers.begin(), layers.end(), art->layer) - layers.begin()));
  std::reverse(out.begin(), out.end());
  return out;
}

}  // namespace

bool HitsPath(const _AIArt* path, const AIPathStyle& style, const AIRealPoint& point) {
  return HitsOutline(path, style, point);
}

bool HitsPathByWalk(const _AIArt* path, const AIPathStyle& style, const AIRealPoint& point) {
  return HitsOutline(path, style, point, true);
}

double HitReach(const _AIArt* path) {
  double width = path->style.stroke.width;
  for (const _AIArt* a = path->parent; a; a = a->parent)
    if (a->type == kCompoundPathArt) {
      width = std::max(width, static_cast<double>(a->style.stroke.width));
      break;
    }
  return (width > 0 ? width / 2 : 0) + kHitTolerance;
}

_AIArt* HitByWalk(_AIDocument* doc, _AIArt* art, const AIRealPoint& point) {
  if (art) return Find(art, point, nullptr);
  for (_AILayer* layer : doc->layers) {
    if (!layer->visible) continue;
    if (_AIArt* found = Find(layer->group, point, nullptr)) return found;
  }
  return nullptr;
}

_AIArt* HitByIndex(_AIDocument* doc, _AIArt* art, const AIRealPoint& point) {
  // Art outside the layers (attached or pattern art) is not indexed.
  if (art && !InLayerTree(art)) return HitByWalk(doc, art, point);
  if (!doc->artIndex) doc->artIndex = std::make_shared<ArtIndex>(doc);
  _AIArt* best = nullptr;
  std::vector<size_t> bestPosition;
  for (_AIArt* path : doc->artIndex->PathsAt(point)) {
    _AIArt* hitAs = nullptr;
    const AIPathStyle* style = nullptr;
    if (!Resolve(path, art, &hitAs, &style) || !HitsOutline(path, *style, point)) continue;
    if (!best) {
      best = hitAs;
      continue;
    }
    if (hitAs == best) continue;
    if (bestPosition.empty()) bestPosition = PaintPosition(best);
    std::vector<size_t> position = PaintPosition(hitAs);
    if (position < bestPosition) {
      best = hitAs;
      bestPosition = std::move(position);
    }
  }
  return best;
}

}  // namespace kerbix_host
