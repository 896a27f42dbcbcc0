// "AI Hit Test Suite". A point hits a path when it lies inside the path's filled outline (by its
// fill rule, open paths closed for the fill) or within half the stroke width plus
// kHitTolerance of a stroked outline; curves are followed as short chords. Only art on visible
// layers that is not hidden counts; the frontmost hit is the answer.
#include <cmath>
#include <vector>

#include "AIHitTest.h"
#include "DocumentSuiteHelpers.h"

struct _AIHitRef : kerbix_host::HostObject {
  _AIArt* art = nullptr;
};

namespace kerbix_host {
namespace {

// One point: a hairline cut line (width 1) is then never missed between the placement's samples.
constexpr double kHitTolerance = 1;  // points
constexpr int kChordsPerCurve = 16;

std::vector<AIRealPoint> Outline(const _AIArt* path) {
  std::vector<AIRealPoint> points;
  const auto& s = path->segments;
  if (s.empty()) return points;
  const size_t count = path->closed ? s.size() : s.size() - 1;
  points.push_back(s[0].p);
  for (size_t i = 0; i < count; ++i) {
    const AIPathSegment& a = s[i];
    const AIPathSegment& b = s[(i + 1) % s.size()];
    for (int k = 1; k <= kChordsPerCurve; ++k) {
      const double t = static_cast<double>(k) / kChordsPerCurve, u = 1 - t;
      const double h = u * u * u * a.p.h + 3 * u * u * t * a.out.h + 3 * u * t * t * b.in.h + t * t * t * b.p.h;
      const double v = u * u * u * a.p.v + 3 * u * u * t * a.out.v + 3 * u * t * t * b.in.v + t * t * t * b.p.v;
      points.push_back(AIRealPoint{static_cast<AIReal>(h), static_cast<AIReal>(v)});
    }
  }
  return points;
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

double DistanceToOutline(const std::vector<AIRealPoint>& points, bool closed, const AIRealPoint& p) {
  double best = INFINITY;
  const size_t n = points.size();
  for (size_t i = 0; i < n; ++i) {
    if (i + 1 == n && !closed) break;
    const AIRealPoint& a = points[i];
    const AIRealPoint& b = points[(i + 1) % n];
    const double dx = b.h - a.h, dy = b.v - a.v, length2 = dx * dx + dy * dy;
    double t = length2 > 0 ? ((p.h - a.h) * dx + (p.v - a.v) * dy) / length2 : 0;
    t = std::fmax(0, std::fmin(1, t));
    best = std::fmin(best, std::hypot(p.h - (a.h + t * dx), p.v - (a.v + t * dy)));
  }
  return best;
}

bool HitsPath(const _AIArt* path, const AIPathStyle& style, const AIRealPoint& p) {
  const std::vector<AIRealPoint> points = Outline(path);
  if (points.empty()) return false;
  if (style.fillPaint && points.size() > 2) {
    int crossings = 0;
    const int winding = Winding(points, p, &crossings);
    if (style.evenodd ? crossings % 2 == 1 : winding != 0) return true;
  }
  if (style.strokePaint)
    return DistanceToOutline(points, path->closed, p) <= style.stroke.width / 2 + kHitTolerance;
  return false;
}

// The frontmost art under the point inside art; a compound path's parts paint with its style.
_AIArt* Find(_AIArt* art, const AIRealPoint& p, const AIPathStyle* shared) {
  if (art->attributes & kArtHidden) return nullptr;
  if (art->type == kPathArt) return HitsPath(art, shared ? *shared : art->style, p) ? art : nullptr;
  const AIPathStyle* style = art->type == kCompoundPathArt ? &art->style : shared;
  for (_AIArt* child : art->children)
    if (_AIArt* found = Find(child, p, style)) return art->type == kCompoundPathArt ? art : found;
  return nullptr;
}

AIErr HitTest(AIArtHandle art, const AIRealPoint* point, int32_t request, AIHitRef* hit) {
  if (!Required(point, "HitTest") || !Required(hit, "HitTest")) return kSPBadParameterError;
  *hit = nullptr;
  if (request != kAllHitRequest) return kSPBadParameterError;
  AIErr err = kSPNoError;
  _AIDocument* doc = CurrentDocument(&err);
  if (!doc) return err;
  _AIArt* found = nullptr;
  if (art) {
    _AIArt* a = InCurrent<_AIArt>(art, "HitTest");
    if (!a) return kSPBadHandleError;
    found = Find(a, *point, nullptr);
  } else {
    for (_AILayer* layer : doc->layers) {
      if (!layer->visible) continue;
      if ((found = Find(layer->group, *point, nullptr))) break;
    }
  }
  auto* record = H().Make<_AIHitRef>();
  record->art = found;
  *hit = record;
  return kSPNoError;
}

AIBoolean IsHit(AIHitRef hit) {
  _AIHitRef* record = H().Lookup<_AIHitRef>(hit, "IsHit");
  return record && record->art;
}

AIArtHandle GetHitArt(AIHitRef hit) {
  _AIHitRef* record = H().Lookup<_AIHitRef>(hit, "GetHitArt");
  return record ? reinterpret_cast<AIArtHandle>(record->art) : nullptr;
}

void Release(AIHitRef hit) {
  if (_AIHitRef* record = H().Lookup<_AIHitRef>(hit, "Release")) H().Dispose(record);
}

const AIHitTestSuite kHitTest = {HitTest, IsHit, GetHitArt, Release};

}  // namespace

void RegisterHitTestSuites() { Host::RegisterSuiteProvider(kAIHitTestSuite, &kHitTest); }

}  // namespace kerbix_host
