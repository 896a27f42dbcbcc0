// The line types palette's raster preview ("Generate") of n rectangles, against Qt's painter
// drawing the same rectangles into an image of the same size and writing it as PNG.
#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include "Bench.h"
#include "kerbix/DocumentRecords.h"
#include "kerbix/Documents.h"

namespace kerbix_bench {
namespace {

using namespace kerbix_host;

// Whether the document has raster art on a layer of its own (the preview's).
bool HasRaster(const _AIDocument* doc) {
  for (const _AILayer* layer : doc->layers)
    for (const _AIArt* art : layer->group->children)
      if (art->type == kRasterArt) return true;
  return false;
}

// The floor: the rectangles of Rectangles(n) stroked as the host strokes them, into a white image
// of the preview's size (1,024 pixels over the 800-point page), written as PNG into memory.
void PaintRectangles(int n) {
  const int pixels = 1024;
  QImage image(pixels, pixels, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.scale(pixels / 800.0, pixels / 800.0);
    painter.translate(0, 800);
    painter.scale(1, -1);
    const QPen pen(QColor(0, 0, 0), 1);
    for (int i = 0; i < n; ++i) {
      const Square r = RectangleAt(n, i);
      QPainterPath shape;
      shape.moveTo(r.x, r.y + r.size);
      shape.lineTo(r.x + r.size, r.y + r.size);
      shape.lineTo(r.x + r.size, r.y);
      shape.lineTo(r.x, r.y);
      shape.closeSubpath();
      painter.strokePath(shape, pen);
    }
  }
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, "PNG")) Fail("the floor's PNG could not be written");
}

void Preview(const Context& context, Results& results) {
  const std::vector<int>& sizes = context.documents;
  Samples times(sizes.size()), floors(sizes.size());
  // As many runs as the light operations have: the ratio to the floor is close to its target. The
  // floor is timed before the host and after it, its figure the mean of the two, so that a load
  // that grows or wanes over the run weighs on both alike.
  for (int run = 0; run < kRuns; ++run)
    for (size_t k = 0; k < sizes.size(); ++k) {
      const double before = CpuSeconds([&] { PaintRectangles(sizes[k]); });
      Host host;
      Start(host);
      Run(host, Rectangles(sizes[k]));
      Run(host, "menu \"Create Line Type Layers\"\n");
      times.Add(k, CpuSeconds([&] { Run(host, "ui-press \"Create Line Type Layers\" Generate\n"); }));
      if (!HasRaster(host.Docs().Current())) Fail("Generate made no raster preview");
      host.Shutdown();
      floors.Add(k, (before + CpuSeconds([&] { PaintRectangles(sizes[k]); })) / 2);
    }
  const Row preview = results.Add(
      {"raster preview (Generate)", sizes, "rectangle", "Qt's painter and PNG writer, the same rectangles, no host"},
      times, &floors);
  results.LargestGrowth(context, preview, 12);
  results.Target("raster preview against its floor, largest", preview.AgainstFloor(sizes.size() - 1), 2);
}

}  // namespace

KERBIX_BENCH_CASE("preview", Preview);

}  // namespace kerbix_bench
