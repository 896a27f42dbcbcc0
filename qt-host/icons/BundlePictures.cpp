/*
 * Pictures are built from shapes, functions that tell whether a point lies inside, each paired
 * with a colour in a list that runs from bottom to top. Draw takes the extension and the theme
 * suffix off the file name, looks the rest up in one table, calls the drawing found there with the
 * theme's ink and hands the resulting list to Render, which samples the shapes pixel by pixel.
 * Coordinates stay in scale 1 units in all the drawings and only Render applies the scale, so one
 * drawing serves both resolutions. The table is built on first use and only read afterwards.
 */
#include "BundlePictures.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <utility>
#include <vector>

namespace bundle_pictures {
namespace {

// Each pixel is the coverage of SUPERSAMPLE x SUPERSAMPLE sample points, so edges are smooth
// without any painter's rules about where a stroke lands.
constexpr int kSupersample = 4;

// Channels run from 0 to 255. Opacity is not part of a colour; it comes from the coverage Render
// counts.
struct Colour {
  int r, g, b;
};

// Ink by theme: dark strokes on the light interface, light strokes on the dark one, and a middle
// grey for pictures both themes share.
constexpr Colour kLightInk{70, 70, 70};
constexpr Colour kDarkInk{214, 214, 214};
constexpr Colour kSharedInk{110, 110, 110};
constexpr Colour kRed{215, 38, 61};
constexpr Colour kBlue{45, 111, 183};
constexpr Colour kWhite{255, 255, 255};
constexpr Colour kBlack{20, 20, 20};

// ---- shapes: each is a test "does the point (x, y) lie inside", in 1x pixel units

using Shape = std::function<bool(double, double)>;
using Point = std::pair<double, double>;

// Projects the point on the segment and measures to the nearest place on it. From (0, 0) to (10,
// 0), the point (13, 4) gives t = 1.3, clamped to 1, so the distance is taken to the end point and
// is 5.
double SegmentDistance(double px, double py, double ax, double ay, double bx, double by) {
  double dx = bx - ax, dy = by - ay;
  // A segment of zero length takes t = 0, which avoids a division by zero and makes it a single
  // point.
  double t = dx == 0 && dy == 0 ? 0.0 : std::max(0.0, std::min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)));
  return std::hypot(px - (ax + t * dx), py - (ay + t * dy));
}

// Being a distance test, it gives round ends that reach w / 2 past the coordinates: from x = 3 to
// 21 with w = 2.4 the ink runs from 1.8 to 22.2.
Shape Line(double ax, double ay, double bx, double by, double w = 1.5) {
  return [=](double x, double y) { return SegmentDistance(x, y, ax, ay, bx, by) <= w / 2; };
}

// The union of its segments, so joints are round and an overlap is not painted twice. Fewer than
// two points give a shape with nothing inside.
Shape Polyline(std::vector<Point> points, double w = 1.5) {
  return [points = std::move(points), w](double x, double y) {
    // Written as i + 1 < size because size() - 1 would wrap around for an empty list.
    for (size_t i = 0; i + 1 < points.size(); ++i)
      if (SegmentDistance(x, y, points[i].first, points[i].second, points[i + 1].first, points[i + 1].second) <= w / 2)
        return true;
    return false;
  };
}

Shape Disc(double cx, double cy, double r) {
  return [=](double x, double y) { return std::hypot(x - cx, y - cy) <= r; };
}

// r is the middle of the stroke: radius 6.5 with width 1.6 covers the distances 5.7 to 7.3 from
// the centre.
Shape Ring(double cx, double cy, double r, double w) {
  return [=](double x, double y) { return std::abs(std::hypot(x - cx, y - cy) - r) <= w / 2; };
}

Shape Box(double l, double t, double r, double b) {
  return [=](double x, double y) { return l <= x && x <= r && t <= y && y <= b; };
}

// The stroke straddles the given edges, half of it outside. Edges at 3 and 21 with w = 1.2 reach
// out to 2.4 and 21.6 and leave 3.6 to 20.4 open.
Shape Frame(double l, double t, double r, double b, double w) {
  double h = w / 2;
  return [=](double x, double y) {
    return (l - h <= x && x <= r + h && t - h <= y && y <= b + h) &&
           !(l + h < x && x < r - h && t + h < y && y < b - h);
  };
}

// Even-odd filled polygon.
Shape Polygon(std::vector<Point> points) {
  // Counts the edges a ray from the point towards larger x crosses; an odd count means inside.
  return [points = std::move(points)](double x, double y) {
    bool hit = false;
    for (size_t i = 0; i < points.size(); ++i) {
      auto [x1, y1] = points[i];
      // The modulo joins the last point to the first, so callers don't repeat the starting point.
      auto [x2, y2] = points[(i + 1) % points.size()];
      // The first test passes only when the ends lie on different sides of y, so a horizontal edge
      // is skipped and y2 - y1 is never zero in the division.
      if ((y1 > y) != (y2 > y) && x < x1 + (y - y1) * (x2 - x1) / (y2 - y1)) hit = !hit;
    }
    return hit;
  };
}

// A sine drawn as 24 straight pieces, starting at phase 0 at x0. Few pieces per period flatten the
// peaks: 16 units with period 4 make 4 periods of 6 pieces, so the points fall at multiples of 60
// degrees and the peak is 0.87 of the amplitude.
Shape Wave(double x0, double x1, double y, double amplitude, double period, double w = 1.2) {
  constexpr int n = 24;
  std::vector<Point> points;
  for (int i = 0; i <= n; ++i)
    points.emplace_back(x0 + (x1 - x0) * i / n, y + amplitude * std::sin(2 * M_PI * (x1 - x0) * i / n / period));
  return Polyline(std::move(points), w);
}

// The shape mirrored over the diagonal: a horizontal drawing made vertical.
Shape Transposed(Shape shape) {
  return [shape = std::move(shape)](double x, double y) { return shape(y, x); };
}

// ---- drawings: the shapes in the order they are painted, each with its colour

using Shapes = std::vector<std::pair<Colour, Shape>>;
using Drawing = std::function<Shapes(Colour ink)>;

// Appends, so the added shapes are painted over those already in the list.
void Add(Shapes& shapes, Colour colour, const std::vector<Shape>& more) {
  for (const Shape& shape : more) shapes.emplace_back(colour, shape);
}

// Centred on (c, c). The round line ends reach w / 2 into the gap: with gap 2 and w = 1.2 the open
// middle is 2.8 wide, not 4. A gap of 0 makes the four arms meet.
std::vector<Shape> Crosshair(double c, double arm, double gap, double w) {
  return {Line(c - arm, c, c - gap, c, w), Line(c + gap, c, c + arm, c, w), Line(c, c - arm, c, c - gap, w),
          Line(c, c + gap, c, c + arm, w)};
}

Shapes RoundTool(Colour ink) {
  Shapes shapes{{ink, Ring(12, 12, 6.5, 1.6)}};
  Add(shapes, ink, Crosshair(12, 10, 0, 1.2));
  return shapes;
}

Shapes CrossTool(Colour ink) {
  return {{ink, Line(3, 12, 21, 12, 2.4)}, {ink, Line(12, 3, 12, 21, 2.4)}, {ink, Disc(12, 12, 2.2)}};
}

// The precise cursor's cross in a white halo, and the tool's mark beside it.
Drawing Cursor(Shapes mark) {
  // Ignores the theme's ink. The halo must go in before the black cross: 3.2 under 1.2 leaves 1
  // unit of white on either side.
  return [mark](Colour) {
    Shapes shapes;
    Add(shapes, kWhite, Crosshair(9, 8, 2, 3.2));
    Add(shapes, kBlack, Crosshair(9, 8, 2, 1.2));
    shapes.insert(shapes.end(), mark.begin(), mark.end());
    return shapes;
  };
}

Shapes Page(Colour ink) { return {{ink, Frame(3, 3, 21, 21, 1.2)}}; }

// The inner box lies 2 units inside the frame's middle line, so s must be more than 4; the default
// 6 leaves a box of 2 x 2.
void QRSquare(Shapes& shapes, Colour ink, double l, double t, double s = 6) {
  shapes.emplace_back(ink, Frame(l, t, l + s, t + s, 1.1));
  shapes.emplace_back(ink, Box(l + 2, t + 2, l + s - 2, t + s - 2));
}

// An L of five dots, 3.2 apart, with dx and dy as 1 or -1. The first loop already draws the corner
// dot, so the second starts at 1.
void USCDots(Shapes& shapes, Colour ink, int cx, int cy, int dx, int dy) {
  for (int i = 0; i < 3; ++i) shapes.emplace_back(ink, Disc(cx + dx * i * 3.2, cy, 1.1));
  for (int i = 1; i < 3; ++i) shapes.emplace_back(ink, Disc(cx, cy + dy * i * 3.2, 1.1));
}

// Corners of the page picture: where the mark starts and which way it runs into the page.
struct Corner {
  // Becomes the end of the drawing's name in Drawings, as in "qr_tl".
  const char* name;
  int x, y, dx, dy;
};
constexpr Corner kCorners[] = {{"tl", 5, 5, 1, 1}, {"tr", 19, 5, -1, 1}, {"bl", 5, 19, 1, -1}, {"br", 19, 19, -1, -1}};

// The page with a QR code, a USC mark or both in one corner.
Drawing CornerMark(const std::string& kind, Corner corner) {
  return [kind, corner](Colour ink) {
    Shapes shapes = Page(ink);
    if (kind == "qr" || kind == "both") {
      // QRSquare wants the left and top edges, so on the right or bottom side the square's length
      // of 6 is subtracted first.
      int l = corner.dx > 0 ? corner.x : corner.x - 6;
      int t = corner.dy > 0 ? corner.y : corner.y - 6;
      // Moves the square into the page to make room for the dots. At "br" the left edge goes from
      // 19 - 6 = 13 to 11, so the square spans 11 to 17 and the dots start at 19.
      if (kind == "both") {
        l += 2 * corner.dx;
        t += 2 * corner.dy;
      }
      QRSquare(shapes, ink, l, t);
    }
    if (kind == "usc" || kind == "both") USCDots(shapes, ink, corner.x, corner.y, corner.dx, corner.dy);
    return shapes;
  };
}

Shapes LineTypes(Colour ink) {
  Shapes shapes{{ink, Line(3, 5, 17, 5, 1.6)}};
  for (int i = 0; i < 4; ++i) shapes.emplace_back(ink, Line(3 + 4 * i, 10, 5.5 + 4 * i, 10, 1.6));
  for (int i = 0; i < 6; ++i) shapes.emplace_back(ink, Disc(3.5 + 2.6 * i, 15, 0.9));
  return shapes;
}

Shapes Material(Colour ink) {
  return {{ink, Frame(6, 3, 17, 12, 1.2)}, {ink, Frame(3, 7, 14, 17, 1.2)}, {ink, Wave(4.5, 12.5, 12, 1.3, 4, 1.0)}};
}

Shapes QRPalette(Colour ink) {
  Shapes shapes{{ink, Frame(2, 2, 18, 18, 1.0)}};
  // These squares have a side of 4, too small for QRSquare's inset of 2; an inset of 1.5 leaves a
  // 1 x 1 box.
  for (auto [l, t] : {Point{4, 4}, Point{12, 4}, Point{4, 12}}) {
    shapes.emplace_back(ink, Frame(l, t, l + 4, t + 4, 1.0));
    shapes.emplace_back(ink, Box(l + 1.5, t + 1.5, l + 2.5, t + 2.5));
  }
  shapes.emplace_back(ink, Box(13, 13, 14.5, 14.5));
  shapes.emplace_back(ink, Box(15.5, 15.5, 17, 17));
  return shapes;
}

Shapes Export(Colour ink) {
  return {{ink, Polyline({{11, 4}, {4, 4}, {4, 17}, {14, 17}, {14, 13}}, 1.2)},
          {ink, Line(8, 9, 17, 9, 1.4)},
          {ink, Polyline({{14, 6}, {17.5, 9}, {14, 12}}, 1.4)}};
}

Shapes PluginIcon(Colour) {
  Shapes shapes{{kBlue, Box(2, 2, 30, 30)}};
  Add(shapes, kWhite, Crosshair(16, 11, 0, 1.6));
  shapes.emplace_back(kWhite, Ring(16, 16, 6.5, 1.8));
  return shapes;
}

Shapes CriticalIcon(Colour) {
  return {{kRed, Disc(16, 16, 14)}, {kWhite, Box(14.5, 7, 17.5, 19.5)}, {kWhite, Disc(16, 24, 1.9)}};
}

Shapes NoColour(Colour ink) {
  return {{kWhite, Box(2, 2, 14, 14)}, {ink, Frame(2, 2, 14, 14, 1.0)}, {kRed, Line(3, 13, 13, 3, 1.5)}};
}

Shapes Folder(Colour ink) { return {{ink, Polygon({{1.5, 4}, {6, 4}, {7.5, 5.5}, {14.5, 5.5}, {14.5, 13}, {1.5, 13}})}}; }

Drawing Offset(bool horizontal) {
  return [horizontal](Colour ink) {
    std::vector<Shape> lines{Line(2, 3, 2, 13, 1.2), Line(4, 8, 14, 8, 1.2), Polyline({{11, 5}, {14, 8}, {11, 11}}, 1.2),
                             Polyline({{7, 5}, {4, 8}, {7, 11}}, 1.2)};
    Shapes shapes;
    // Swapping x and y keeps the drawing on the canvas only because the canvas is square.
    for (Shape& shape : lines) shapes.emplace_back(ink, horizontal ? shape : Transposed(shape));
    return shapes;
  };
}

Drawing Link(bool joined) {
  return [joined](Colour ink) -> Shapes {
    // Joined, the two frames overlap between x = 7 and 9; apart, they leave a gap from 6.5 to 9.5
    // with a short stroke above and below it.
    if (joined) return {{ink, Frame(1.5, 5.5, 9, 10.5, 1.3)}, {ink, Frame(7, 5.5, 14.5, 10.5, 1.3)}};
    return {{ink, Frame(1, 5.5, 6.5, 10.5, 1.3)}, {ink, Frame(9.5, 5.5, 15, 10.5, 1.3)},
            {ink, Line(7.5, 3, 8.5, 1.5, 1.0)}, {ink, Line(7.5, 13, 8.5, 14.5, 1.0)}};
  };
}

// The material's flute running across ('x'), down ('y') or not shown (0).
Drawing Flute(char direction) {
  return [direction](Colour ink) {
    Shapes shapes{{ink, Frame(3, 5, 21, 19, 1.2)}};
    if (direction == 'x')
      for (int y : {9, 12, 15}) shapes.emplace_back(ink, Wave(4, 20, y, 1.2, 4));
    if (direction == 'y')
      for (int x : {8, 12, 16}) shapes.emplace_back(ink, Transposed(Wave(6, 18, x, 1.2, 4)));
    return shapes;
  };
}

struct Sized {
  int size;  // at scale 1, square
  Drawing draw;
};

const std::map<std::string, Sized>& Drawings() {
  // Initialised once, on the first call; the returned reference and the entries found through it
  // stay valid until the program ends.
  static const std::map<std::string, Sized> drawings = [] {
    std::map<std::string, Sized> d{
        {"round_tool", {24, RoundTool}},
        {"cross_tool", {24, CrossTool}},
        {"round_cursor", {24, Cursor({{kBlack, Ring(18, 18, 3.5, 1.2)}})}},
        {"cross_cursor", {24, Cursor({{kBlack, Line(14, 18, 22, 18, 1.4)}, {kBlack, Line(18, 14, 18, 22, 1.4)}})}},
        {"precise_cursor", {24, Cursor({})}},
        {"line_types", {20, LineTypes}},
        {"material", {20, Material}},
        {"qr_usc", {20, QRPalette}},
        {"export", {20, Export}},
        {"plugin", {32, PluginIcon}},
        {"critical", {32, CriticalIcon}},
        {"no_colour", {16, NoColour}},
        {"folder", {16, Folder}},
        {"offset_horizontal", {16, Offset(true)}},
        {"offset_vertical", {16, Offset(false)}},
        {"link_off", {16, Link(false)}},
        {"link_on", {16, Link(true)}},
        {"flute_none", {24, Flute(0)}},
        {"flute_x", {24, Flute('x')}},
        {"flute_y", {24, Flute('y')}},
    };
    // Adds 3 x 4 = 12 drawings, "qr_tl" to "both_br". The lambdas keep copies of the kind and the
    // corner.
    for (const char* kind : {"qr", "usc", "both"})
      for (const Corner& corner : kCorners) d[std::string(kind) + "_" + corner.name] = {24, CornerMark(kind, corner)};
    return d;
  }();
  return drawings;
}

// Each shape covers the pixel by the share of its sample points inside it and is laid over what
// is below ("over" compositing); the colour is stored unpremultiplied.
QImage Render(int size, const Shapes& shapes, int scale) {
  const int n = size * scale;
  QImage image(n, n, QImage::Format_ARGB32);
  for (int py = 0; py < n; ++py)
    for (int px = 0; px < n; ++px) {
      // The colour sums are weighted by coverage while shapes are laid over each other; a is the
      // opacity reached so far, from 0 to 1.
      double r = 0, g = 0, b = 0, a = 0;
      for (const auto& [colour, inside] : shapes) {
        int hits = 0;
        for (int sy = 0; sy < kSupersample; ++sy)
          for (int sx = 0; sx < kSupersample; ++sx) {
            // Samples sit in the middle of the 4 x 4 cells, at 0.125, 0.375, 0.625 and 0.875 of
            // the pixel. Dividing by the scale goes back to the drawing's units: at scale 2, pixel
            // 3 starts sampling at 3.125 / 2 = 1.5625.
            double x = (px + (sx + 0.5) / kSupersample) / scale;
            double y = (py + (sy + 0.5) / kSupersample) / scale;
            hits += inside(x, y);
          }
        double cover = static_cast<double>(hits) / (kSupersample * kSupersample);
        if (cover != 0) {
          // Black (20) at half cover on opaque white gives 10 + 127.5 = 137.5, which is stored as
          // 138.
          r = colour.r * cover + r * (1 - cover);
          g = colour.g * cover + g * (1 - cover);
          b = colour.b * cover + b * (1 - cover);
          a = cover + a * (1 - cover);
        }
      }
      // Halves round to even.
      auto channel = [](double value) { return static_cast<int>(std::nearbyint(value)); };
      // Dividing by a takes the weighting out again: ink 70 at half cover over nothing has r = 35
      // and a = 0.5, stored as 70 with alpha 128. An untouched pixel has a = 0 and must skip the
      // division.
      image.setPixel(px, py, a != 0 ? qRgba(channel(r / a), channel(g / a), channel(b / a), channel(a * 255)) : 0);
    }
  return image;
}

}  // namespace

QImage Draw(const std::string& fileName, int scale) {
  const std::string png = ".png";
  // The extension is matched with its case, and something must stand before it; any other name
  // gives the null image.
  if (fileName.size() <= png.size() || fileName.compare(fileName.size() - png.size(), png.size(), png) != 0) return {};
  std::string stem = fileName.substr(0, fileName.size() - png.size());
  Colour ink = kSharedInk;
  // A name without a theme suffix keeps the shared grey. "line_types_dark" becomes "line_types"
  // with ink 214. Drawings with fixed colours ignore the ink chosen here.
  for (auto [suffix, themeInk] : {std::pair<std::string, Colour>{"_light", kLightInk}, {"_dark", kDarkInk}})
    if (stem.size() > suffix.size() && stem.compare(stem.size() - suffix.size(), suffix.size(), suffix) == 0) {
      stem.resize(stem.size() - suffix.size());
      ink = themeInk;
    }
  auto found = Drawings().find(stem);
  if (found == Drawings().end()) return {};
  return Render(found->second.size, found->second.draw(ink), scale);
}

}  // namespace bundle_pictures
