// "AI Rasterize Suite": art of the current document drawn into new raster art of it.
#include <QBuffer>
#include <string>

#include "AIRasterize.h"
#include "DocumentSuiteHelpers.h"
#include "kerbix/ArtBounds.h"
#include "kerbix/ArtTree.h"
#include "kerbix/DocumentRecords.h"
#include "kerbix/Rasterizer.h"
#include "kerbix/SuiteFamilies.h"

namespace kerbix_host {
namespace {

// Null settings are recorded as a violation; a type other than RGB is only refused. Both callers
// turn false into kSPBadParameterError.
bool CheckSettings(const AIRasterizeSettings* settings, const char* function) {
  if (!Required(settings, function)) return false;
  return settings->type == kRasterizeRGB;
}

// Draws art within bounds into new raster art placed by order and prep.
AIErr Make(_AIDocument* doc, const std::vector<_AIArt*>& art, const AIRealRect& bounds,
           const AIRasterizeSettings& settings, AIPaintOrder order, AIArtHandle prep, AIArtHandle* raster,
           AIRasterizeProgressProc progress, const char* function) {
  _AIArt* target = nullptr;
  // prep may be null, and target then stays null; a handle that is given must resolve.
  if (prep) {
    target = InCurrent<_AIArt>(prep, function);
    if (!target) return kSPBadHandleError;
  }
  // The comparisons are negated so that a NaN edge is refused along with zero or inverted extents.
  // Top must be greater than bottom, as y grows upwards.
  if (IsEmptyRect(bounds) || !(bounds.right > bounds.left) || !(bounds.top > bounds.bottom)) return kSPBadParameterError;
  int width = 0, height = 0;
  // The pixel size is settled before NewArt, so bounds or a resolution that give no usable size
  // leave the document without a new object.
  if (!RasterSize(bounds, settings.resolution, &width, &height)) return kSPBadParameterError;
  _AIArt* made = nullptr;
  AIErr err = NewArt(doc, kRasterArt, order, target, &made);
  if (err != kSPNoError) return err;
  // Without a progress callback the lambda answers true at each step.
  QImage image = DrawArt(art, bounds, width, height, settings.antialiasing > 0, [&](int current, int total) {
    return !progress || progress(current, total);
  });
  // The image is encoded as PNG in memory. The byte array is declared before the buffer that
  // writes into it, so it outlives that buffer.
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  // The length is passed explicitly because PNG data contains zero bytes, which would end a plain
  // C string copy.
  made->raster.assign(png.constData(), static_cast<size_t>(png.size()));
  // The pixels and the box are both set before ArtChanged and Touch, so neither is told of a
  // half-filled object.
  made->box = bounds;
  ArtChanged(made);
  Touch(made);
  H().Log("rasterize " + std::to_string(width) + "x" + std::to_string(height) + " of " + std::to_string(art.size()) +
          " art");
  *raster = made;
  return kSPNoError;
}

AIErr Rasterize(AIArtSet artSet, const AIRasterizeSettings* settings, const AIRealRect* bounds, AIPaintOrder order,
                AIArtHandle prep, AIArtHandle* raster, AIRasterizeProgressProc progress) {
  // The output is checked and cleared before anything else, so the later failures leave the caller
  // with null rather than a stale handle.
  if (!Required(raster, "Rasterize")) return kSPBadParameterError;
  *raster = nullptr;
  AIErr err = kSPNoError;
  _AIDocument* doc = CurrentDocument(&err);
  if (!doc) return err;
  auto* set = H().Lookup<_AIArtSet>(artSet, "Rasterize");
  if (!set) return kSPBadHandleError;
  if (!CheckSettings(settings, "Rasterize")) return kSPBadParameterError;
  std::vector<_AIArt*> art;
  // Deleted art and art of another document are skipped silently; the call fails only when nothing
  // is left.
  for (_AIArt* a : set->art)
    if (a->alive && a->document == doc) art.push_back(a);
  if (art.empty()) return kSPBadParameterError;
  // Starts empty so that the union is made of the art's bounds alone. Bounds given by the caller
  // replace that union entirely.
  AIRealRect area = EmptyRect();
  if (bounds) {
    area = *bounds;
  } else {
    for (_AIArt* a : art) area = UnionRect(area, ArtBounds(a, nullptr, 0));
  }
  return Make(doc, art, area, *settings, order, prep, raster, progress, "Rasterize");
}

AIErr RasterizeDocument(const AIRasterizeSettings* settings, AIPaintOrder order, AIArtHandle prep,
                        AIArtHandle* raster, AIRasterizeProgressProc progress) {
  if (!Required(raster, "RasterizeDocument")) return kSPBadParameterError;
  *raster = nullptr;
  AIErr err = kSPNoError;
  _AIDocument* doc = CurrentDocument(&err);
  if (!doc) return err;
  if (!CheckSettings(settings, "RasterizeDocument")) return kSPBadParameterError;
  std::vector<_AIArt*> art;
  // The group of each layer is passed on in list order, with no filtering here.
  for (_AILayer* layer : doc->layers) art.push_back(layer->group);
  // The page has its origin at the bottom left: a 612 by 792 document gives left 0, top 792, right
  // 612 and bottom 0.
  AIRealRect page{0, doc->height, doc->width, 0};
  return Make(doc, art, page, *settings, order, prep, raster, progress, "RasterizeDocument");
}

const AIRasterizeSuite kRasterize = {Rasterize, RasterizeDocument};

}  // namespace

std::vector<SuiteRow> RasterizeSuiteRows() { return {{kAIRasterizeSuite, &kRasterize}}; }

}  // namespace kerbix_host
