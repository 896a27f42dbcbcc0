// The host's drawing of art into pixels with Qt's painter: what its rasterize suite makes raster
// art from.
#pragma once
#include <QImage>
#include <functional>
#include <vector>

struct _AIArt;

namespace kerbix_host {

// The largest raster the host makes, in pixels; larger requests are refused, not allocated.
inline constexpr int64_t kMaxRasterPixels = int64_t(1) << 26;

// The pixel size of bounds (document points) at resolution pixels per inch, at least 1 x 1; false
// when the resolution is not a number above 0 or the raster would exceed kMaxRasterPixels.
bool RasterSize(const AIRealRect& bounds, double resolution, int* width, int* height);

// Draws the art, back to front (the last of the list first), into an opaque white image of that
// size covering bounds. progress(current, total) is called before each art and once at the end;
// when it answers false the drawing stops, keeping what was drawn.
QImage DrawArt(const std::vector<_AIArt*>& art, const AIRealRect& bounds, int width, int height, bool antialias,
               const std::function<bool(int, int)>& progress);

}  // namespace kerbix_host
