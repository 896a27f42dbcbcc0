#include "kerbix/HitTest.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "kerbix/ArtIndex.h"
#include "kerbix/Document.h"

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

// The path's outline, flattened once and kept on the path until its segments change.
const std::vector<AIRealPoint>& Outline(const _AIArt* path) {
  if (!path->outlineKept) {
    Flatten(path, path->outline);
    path->outlineKept = true;
  }
  return path->outline;
}

// Crossings of a ray to the right, counted with their direction: inside by non-zero winding, or
// by an odd count for the even-odd rule.
int Winding(const std::vector<AIRealPoint>& polygon, const AIRealPoint& p, int* crossings) {
  int winding = 0;
  *crossings = 0;
  for (size_t i = 0; i < polygon.size(); ++i) {
    const AIRealPoint& a = polygon[i];
    const AIRealPoint& b = polygon[(i + 1) % polygon.size()];
    if ((a.v <= p.v) == (b.v <= p.v)) continue;
    if (a.h + (p.v - a.v) * (b.h - a.h) / (b.v - a.v) <= p.h) continue;
    ++*crossings;
    winding += b.v > a.v ? 1 : -1;
  }
  return winding;
}

// Whether the outline passes within reach of the point; squared lengths spare a root per chord.
bool NearOutline(const std::vector<AIRealPoint>& points, bool closed, const AIRealPoint& p, double reach) {
  const double reach2 = reach * reach;
  const size_t n = points.size();
  for (size_t i = 0; i < n; ++i) {
    if (i + 1 == n && !closed) break;
    const AIRealPoint& a = points[i];
    const AIRealPoint& b = points[(i + 1) % n];
    const double dx = b.h - a.h, dy = b.v - a.v, length2 = dx * dx + dy * dy;
    const double ph = p.h - a.h, pv = p.v - a.v;
    double t = length2 > 0 ? (ph * dx + pv * dy) / length2 : 0;
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    const double eh = ph - t * dx, ev = pv - t * dy;
    if (eh * eh + ev * ev <= reach2) return true;
  }
  return false;
}

bool HitsOutline(const _AIArt* path, const AIPathStyle& style, const AIRealPoint& p) {
  const std::vector<AIRealPoint>& points = Outline(path);
  if (points.empty()) return false;
  if (style.fillPaint && points.size() > 2) {
    int crossings = 0;
    const int winding = Winding(points, p, &crossings);
    if (style.evenodd ? crossings % 2 == 1 : winding != 0) return true;
  }
  if (style.strokePaint)
    return NearOutline(points, path->closed, p, style.stroke.width / 2 + kHitTolerance);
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
