// The hit rules of the host. A point hits a path when it lies inside the path's filled outline (by
// its fill rule, open paths closed for the fill) or within half the stroke width plus kHitTolerance
// of a stroked outline; curves are followed as short chords. The parts of a compound path paint
// with its style and a hit on one is a hit on the compound path. Only art that is not hidden, on
// visible layers, counts; the frontmost hit is the answer.
#pragma once
#include "AIDocumentTypes.h"
#include "AIPathStyle.h"

struct _AIArt;
struct _AIDocument;

namespace kerbix_host {

// One point: a hairline cut line (width 1) is then never missed between the placement's samples.
constexpr double kHitTolerance = 1;  // points

// The path's outline is kept with lists of where its chords lie, so a test reads only the chords
// near the point (and those a ray from it can cross); the walk reads every chord, for a check.
bool HitsPath(const _AIArt* path, const AIPathStyle& style, const AIRealPoint& point);
bool HitsPathByWalk(const _AIArt* path, const AIPathStyle& style, const AIRealPoint& point);

// How far from its control points a point can hit the path, by its own style or its compound path's.
double HitReach(const _AIArt* path);

// The art under the point inside art (all art of the document's visible layers for null): through
// the document's spatial index, and by a plain walk of the art; both give the same answer.
_AIArt* HitByIndex(_AIDocument* document, _AIArt* art, const AIRealPoint& point);
_AIArt* HitByWalk(_AIDocument* document, _AIArt* art, const AIRealPoint& point);

}  // namespace kerbix_host
