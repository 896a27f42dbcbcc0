#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <list>
#include <map>
#include <set>

#include "TextOutline.h"
#include "kerbix/ArtBounds.h"
#include "kerbix/ArtTree.h"
#include "kerbix/DocumentLimits.h"
#include "kerbix/DocumentRecords.h"
#include "kerbix/Rasterizer.h"

namespace kerbix_host {
namespace {

QColor FromUnit(double r, double g, double b) {
  auto channel = [](double v) { return static_cast<int>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
  return QColor(channel(r), channel(g), channel(b));
}

QColor CustomColour(const AICustomColor& c) {
  switch (c.kind) {
    case kCustomFourColor:
      return FromUnit((1 - c.c.f.cyan) * (1 - c.c.f.black), (1 - c.c.f.magenta) * (1 - c.c.f.black),
                      (1 - c.c.f.yellow) * (1 - c.c.f.black));
    case kCustomThreeColor:
      return FromUnit(c.c.rgb.red, c.c.rgb.green, c.c.rgb.blue);
    default: {
      // Lab shown by its lightness: the preview needs the shapes, not a colour match.
      double l = std::clamp(c.c.lab.l / 100, 0.0, 1.0);
      return FromUnit(l, l, l);
    }
  }
}

// Nothing to paint: no colour, or one the stand-in does not draw (patterns, gradients).
bool ToQColor(const AIColor& colour, QColor* out) {
  switch (colour.kind) {
    case kGrayColor:
      *out = FromUnit(1 - colour.c.g.gray, 1 - colour.c.g.gray, 1 - colour.c.g.gray);
      return true;
    case kFourColor:
      *out = CustomColour(AICustomColor{kCustomFourColor, {colour.c.f}, 0});
      return true;
    case kThreeColor:
      *out = FromUnit(colour.c.rgb.red, colour.c.rgb.green, colour.c.rgb.blue);
      return true;
    case kCustomColor: {
      auto* custom = reinterpret_cast<_AICustomColor*>(colour.c.c.color);
      if (!custom || !custom->alive) return false;
      QColor full = CustomColour(custom->definition);
      double tint = std::clamp(colour.c.c.tint, 0.0, 1.0);
      *out = QColor::fromRgbF(full.redF() + (1 - full.redF()) * tint, full.greenF() + (1 - full.greenF()) * tint,
                              full.blueF() + (1 - full.blueF()) * tint);
      return true;
    }
    default:
      return false;
  }
}

void AddSegments(const _AIArt& path, QPainterPath& out) {
  const auto& s = path.segments;
  if (s.empty()) return;
  out.moveTo(s[0].p.h, s[0].p.v);
  for (size_t i = 1; i < s.size(); ++i)
    out.cubicTo(s[i - 1].out.h, s[i - 1].out.v, s[i].in.h, s[i].in.v, s[i].p.h, s[i].p.v);
  if (path.closed) {
    out.cubicTo(s.back().out.h, s.back().out.v, s[0].in.h, s[0].in.v, s[0].p.h, s[0].p.v);
    out.closeSubpath();
  }
}

void Paint(QPainter& painter, const QPainterPath& shape, const AIPathStyle& style) {
  QColor colour;
  if (style.fillPaint && ToQColor(style.fill.color, &colour)) {
    QPainterPath filled(shape);
    filled.setFillRule(style.evenodd ? Qt::OddEvenFill : Qt::WindingFill);
    painter.fillPath(filled, colour);
  }
  if (style.strokePaint && style.stroke.width > 0 && ToQColor(style.stroke.color, &colour)) {
    QPen pen(colour, style.stroke.width);
    pen.setCapStyle(style.stroke.cap == 1 ? Qt::RoundCap : style.stroke.cap == 2 ? Qt::SquareCap : Qt::FlatCap);
    pen.setJoinStyle(style.stroke.join == 1 ? Qt::RoundJoin : style.stroke.join == 2 ? Qt::BevelJoin : Qt::MiterJoin);
    pen.setMiterLimit(style.stroke.miterLimit > 0 ? style.stroke.miterLimit : 4);
    painter.strokePath(shape, pen);
  }
}

bool Shown(const _AIArt& art) {
  if (ArtAttributes(&art, kArtHidden)) return false;
  const _AILayer* layer = LayerOf(&art);
  return !layer || LayerVisible(layer);
}

// How far paint may reach past art's stroke bounds, in document points: a miter join runs out to
// its limit times the pen's width (Qt's measure), a square cap half a width on the diagonal.
double PaintReach(const _AIArt& art) {
  const AIStrokeStyle& s = art.style.stroke;
  if (!art.style.strokePaint || !(s.width > 0)) return 0;
  const double miter = s.miterLimit > 0 ? s.miterLimit : 4;
  return s.width * std::max(miter, 1.0);
}

// Draws art into one image. A symbol's art is drawn once, into a picture of its own where it
// stands in the image, which each of its instances then puts in place: a symbol showing symbols
// costs its own size, however many times they show one another.
class ArtPainter {
 public:
  ArtPainter(const _AIDocument* document, const QTransform& toPixels, const QSize& size, bool antialias)
      : toPixels_(toPixels), pixels_(QPoint(0, 0), size), antialias_(antialias) {
    // The picture of a symbol keeps what any stroke in a symbol may reach.
    if (document)
      for (const _AIPattern* pattern : document->patterns)
        if (pattern->symbol && pattern->art) Reach(*pattern->art, 0);
    // Pictures a few times the image's size; the least recently used goes first.
    budget_ = std::min<int64_t>(8 * static_cast<int64_t>(size.width()) * size.height(), kMaxRasterPixels);
  }

  // origin: where the painter's device stands in the image, in pixels.
  void Draw(QPainter& painter, const _AIArt& art, int depth, QPoint origin) {
    if (depth > kMaxDocumentDepth || !Shown(art)) return;
    switch (art.type) {
      case kPathArt: {
        if (art.guide) return;
        QPainterPath shape;
        AddSegments(art, shape);
        Paint(painter, shape, art.style);
        return;
      }
      case kCompoundPathArt: {
        QPainterPath shape;
        for (const _AIArt* child : art.children)
          if (child->type == kPathArt) AddSegments(*child, shape);
        Paint(painter, shape, art.style);
        return;
      }
      case kRasterArt: {
        if (art.raster.empty() || !art.box) return;
        QImage image;
        if (!image.loadFromData(reinterpret_cast<const uchar*>(art.raster.data()), static_cast<int>(art.raster.size()),
                                "PNG"))
          return;
        // Images run top down; the document's y axis runs up.
        const AIRealRect& b = *art.box;
        painter.save();
        painter.translate(b.left, b.top);
        painter.scale(1, -1);
        painter.drawImage(QRectF(0, 0, b.right - b.left, b.top - b.bottom), image);
        painter.restore();
        return;
      }
      case kTextFrameArt: {
        QPainterPath glyphs;
        std::string problem;
        // The preview shows what the fonts draw; a file fails on what they cannot.
        TextFrameOutline(art, &glyphs, &problem);
        Paint(painter, glyphs, art.style);
        return;
      }
      case kSymbolArt: {
        const _AIPattern* symbol = art.symbol;
        // A symbol shown inside itself is drawn once.
        if (!symbol || !symbol->alive || !symbol->art || expanding_.count(symbol)) return;
        const Picture& picture = PictureOf(symbol, depth + 1);
        if (picture.image.isNull()) return;
        painter.save();
        painter.resetTransform();
        painter.drawImage(picture.at - origin, picture.image);
        painter.restore();
        return;
      }
      default:
        // Containers back to front; placed and other art are not drawn by the stand-in.
        for (auto it = art.children.rbegin(); it != art.children.rend(); ++it) Draw(painter, **it, depth + 1, origin);
    }
  }

 private:
  struct Picture {
    QImage image;  // null: nothing of the symbol shows in the image
    QPoint at;     // its top left in the image
    std::list<const _AIPattern*>::iterator used;
  };

  void Reach(const _AIArt& art, int depth) {
    if (depth > kMaxDocumentDepth) return;
    reach_ = std::max(reach_, PaintReach(art));
    for (const _AIArt* child : art.children) Reach(*child, depth + 1);
  }

  const Picture& PictureOf(const _AIPattern* symbol, int depth) {
    auto kept = pictures_.find(symbol);
    if (kept != pictures_.end()) {
      used_.splice(used_.begin(), used_, kept->second.used);
      return kept->second;
    }
    Picture picture;
    AIRealRect b = ArtBounds(symbol->art, nullptr, kStrokeBounds | kNoHiddenArt | kNoGuides);
    if (!IsEmptyRect(b)) {
      const QRectF area(QPointF(b.left - reach_, b.bottom - reach_), QPointF(b.right + reach_, b.top + reach_));
      // Antialiasing touches the pixel beyond an edge; bounds that are no numbers get the whole image.
      const QRectF mapped = toPixels_.mapRect(area).adjusted(-2, -2, 2, 2);
      const bool finite = std::isfinite(mapped.left()) && std::isfinite(mapped.right()) &&
                          std::isfinite(mapped.top()) && std::isfinite(mapped.bottom());
      const QRect room = finite ? mapped.intersected(QRectF(pixels_)).toAlignedRect() & pixels_ : pixels_;
      if (!room.isEmpty()) {
        picture.at = room.topLeft();
        picture.image = QImage(room.size(), QImage::Format_ARGB32_Premultiplied);
        picture.image.fill(Qt::transparent);
        QPainter painter(&picture.image);
        painter.setRenderHint(QPainter::Antialiasing, antialias_);
        painter.setTransform(toPixels_ * QTransform::fromTranslate(-room.left(), -room.top()));
        expanding_.insert(symbol);
        Draw(painter, *symbol->art, depth, room.topLeft());
        expanding_.erase(symbol);
      }
    }
    // Drawing it may have made pictures of the symbols it shows; room is made for it now.
    const int64_t size = static_cast<int64_t>(picture.image.width()) * picture.image.height();
    while (kept_ + size > budget_ && !used_.empty()) {
      auto oldest = pictures_.find(used_.back());
      kept_ -= static_cast<int64_t>(oldest->second.image.width()) * oldest->second.image.height();
      pictures_.erase(oldest);
      used_.pop_back();
    }
    kept_ += size;
    used_.push_front(symbol);
    picture.used = used_.begin();
    return pictures_.emplace(symbol, std::move(picture)).first->second;
  }

  QTransform toPixels_;
  QRect pixels_;
  bool antialias_;
  double reach_ = 0;
  int64_t budget_ = 0, kept_ = 0;
  std::set<const _AIPattern*> expanding_;
  std::map<const _AIPattern*, Picture> pictures_;
  std::list<const _AIPattern*> used_;  // most recently used first
};

}  // namespace

bool RasterSize(const AIRealRect& bounds, double resolution, int* width, int* height) {
  if (!std::isfinite(resolution) || resolution <= 0) return false;
  double w = std::ceil((bounds.right - bounds.left) / 72 * resolution);
  double h = std::ceil((bounds.top - bounds.bottom) / 72 * resolution);
  if (!std::isfinite(w) || !std::isfinite(h)) return false;
  w = std::max(w, 1.0);
  h = std::max(h, 1.0);
  if (w * h > static_cast<double>(kMaxRasterPixels)) return false;
  *width = static_cast<int>(w);
  *height = static_cast<int>(h);
  return true;
}

QImage DrawArt(const std::vector<_AIArt*>& art, const AIRealRect& bounds, int width, int height, bool antialias,
               const std::function<bool(int, int)>& progress) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing, antialias);
  // Document points, y up, onto pixels, y down.
  QTransform toPixels;
  toPixels.scale(width / (bounds.right - bounds.left), height / (bounds.top - bounds.bottom));
  toPixels.translate(-bounds.left, bounds.top);
  toPixels.scale(1, -1);
  painter.setTransform(toPixels);
  ArtPainter drawing(art.empty() ? nullptr : art.front()->document, toPixels, image.size(), antialias);
  int total = static_cast<int>(art.size());
  for (int i = total - 1, done = 0; i >= 0; --i, ++done) {
    if (!progress(done, total)) return image;
    drawing.Draw(painter, *art[static_cast<size_t>(i)], 0, QPoint(0, 0));
  }
  progress(total, total);
  return image;
}

}  // namespace kerbix_host
