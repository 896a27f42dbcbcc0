// The bounds of art, and the rectangles they are measured in.
#pragma once
#include <cstdint>

#include "AIDocumentTypes.h"

struct _AIArt;

namespace kerbix_host {

// Bounds under the flags of AIDocumentTypes.h, through matrix when it is not null.
AIRealRect ArtBounds(const _AIArt* art, const AIRealMatrix* matrix, int32_t flags);
AIRealRect EmptyRect();
bool IsEmptyRect(const AIRealRect& rect);
AIRealRect UnionRect(const AIRealRect& a, const AIRealRect& b);
bool IntersectRect(const AIRealRect& a, const AIRealRect& b, AIRealRect* result);

}  // namespace kerbix_host
