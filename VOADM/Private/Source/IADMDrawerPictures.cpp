// The drawer's pictures: loading by resource id in the light, dark and double-resolution variants
// with a pixmap cache that also remembers misses, vector pictures, Qt resources, and drawing
// pictures recoloured for the item's state.
#include <cmath>
#include <cstdlib>
#include <cstring>

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPixmapCache>
#include <QStyle>
#include <QStyleOption>
#include <QSvgRenderer>
#include <QWidget>

#include "IADMDrawer.h"
#include "VOADMQtManager.h"
#include "SharedResources.h"
#include "VOADM_Assert.h"
#include "VOADM_Dialog.h"
#include "VOADM_Image.h"

namespace qVOADM {
namespace {

IADMDrawer::PNGLoader gLoader = nullptr;

// What the caches know of one picture: that it does not exist, or the pixmap cache's key of it.
// Qt invalidates a key when it drops the pixmap, so a miss is told by its own flag, not by an
// invalid key.
struct CachedPicture {
  bool missing = false;
  QPixmapCache::Key key;
};

// Extended id to what is known of the picture.
std::map<int32_t, CachedPicture>& PictureKeys() {
  static std::map<int32_t, CachedPicture> keys;
  return keys;
}
// The exact scale is part of the key because a vector picture is rasterised to a different pixel
// size for each scale.
std::map<std::pair<int32_t, double>, CachedPicture>& VectorKeys() {
  static std::map<std::pair<int32_t, double>, CachedPicture> keys;
  return keys;
}
// Resource id to Qt resource path. LoadPNGFromQtResources looks here first for the id it was asked
// for and then for the base id behind it.
std::map<int32_t, QString>& QtResourceMap() {
  static std::map<int32_t, QString> sQtResourceMap;
  return sQtResourceMap;
}

bool InRange(int32_t id, int32_t from, int32_t to) { return id >= from && id <= to; }

// Resolves a variant to a plain dark flag at the moment of the call. With the application in dark
// mode, kOppositeScheme gives false and kFollowScheme gives true; the two fixed variants ignore
// the mode.
bool DarkFor(IADMDrawer::IconVariant variant) {
  const bool dark = VOADMQtManager::QtManager::IsInDarkMode(nullptr);
  switch (variant) {
    case IADMDrawer::kOppositeScheme:
      return !dark;
    case IADMDrawer::kAlwaysLight:
      return false;
    case IADMDrawer::kAlwaysDark:
      return true;
    case IADMDrawer::kFollowScheme:
      break;
  }
  return dark;
}

// A cached entry: true when the key says what to answer (a remembered miss or a live pixmap).
template <class Key>
bool FromCache(std::map<Key, CachedPicture>& keys, const Key& key, QPixmap& out) {
  auto found = keys.find(key);
  if (found == keys.end()) return false;
  if (found->second.missing) {
    out = QPixmap();
    return true;
  }
  if (QPixmapCache::find(found->second.key, &out)) return true;
  keys.erase(found);  // Qt dropped the pixmap: load it again
  return false;
}

// A miss is remembered; a small pixmap goes into the cache and is remembered, a large one not.
template <class Key>
void Remember(std::map<Key, CachedPicture>& keys, const Key& key, const QPixmap& pixmap) {
  // A null pixmap stands for a miss here. The area is computed in 64 bits so that a huge picture
  // cannot overflow int and pass as small. A picture over the limit leaves no entry and is decoded
  // again on each request.
  if (pixmap.isNull()) keys[key] = CachedPicture{true, QPixmapCache::Key()};
  else if (static_cast<qint64>(pixmap.width()) * pixmap.height() <= IADMDrawer::kMaxCachedPixels)
    keys[key] = CachedPicture{false, QPixmapCache::insert(pixmap)};
}

}  // namespace

// Set the loader before the first picture is asked for: without one a load comes back empty, and
// that miss stays remembered after a loader is installed.
void IADMDrawer::SetPNGLoader(PNGLoader loader) { gLoader = loader; }

// Adds the variant offsets to an id. In the two schemed ranges light adds 1000 and dark 2000;
// double resolution adds 4000 to an id of any range. So 16005 becomes 17005 in light, 18005 in
// dark and 22005 in dark at scale 2.
int32_t IADMDrawer::ResIdToExtId(int32_t id, double scale, bool dark) {
  int32_t ext = id;
  if (InRange(id, 16000, 16999) || InRange(id, 24000, 24999)) ext += dark ? 2000 : 1000;
  if (scale > 1) ext += 4000;
  return ext;
}

// Undoes ResIdToExtId for the 16000 range: 22005 gives base 16005 with scale 2 and dark set. The
// scale comes back as 1 or 2, not as the factor first asked for. Ids outside 16000 to 22999 are
// returned as they are, with scale 1 and dark false.
int32_t IADMDrawer::ExtIdToResId(int32_t extId, double& scale, bool& dark) {
  scale = 1;
  dark = false;
  if (!InRange(extId, 16000, 22999)) return extId;
  const int32_t thousands = extId / 1000 * 1000;
  const int32_t base = extId % 1000 + 16000;
  switch (thousands) {
    case 16000:
    case 17000:
      return base;
    case 18000:
      dark = true;
      return base;
    case 20000:
    case 21000:
      scale = 2;
      return base;
    case 22000:
      scale = 2;
      dark = true;
      return base;
    // The thousands from 19000 match no combination of offsets, so 0 tells the caller there is no
    // such picture.
    default:
      return 0;
  }
}

// The out pointer is cleared before anything can fail, so callers may free it whatever the result.
// They do so with std::free, which means a loader has to hand out memory from malloc.
size_t IADMDrawer::LoadPNGFromResources(int32_t id, char** data) {
  if (data) *data = nullptr;
  if (!gLoader || !data) return 0;
  return gLoader(VOADM_Dialog::sADMPluginRef, id, data);
}

// Finds a bitmap in steps: the cache, the built-in pictures for two id ranges, then the loader.
// Ids from 24000 up are vector pictures and go to LoadPixmapFromSVGResources instead.
QPixmap IADMDrawer::LoadPixmapFromResources(int32_t id, double scale, IconVariant variant) {
  if (id >= 24000) return LoadPixmapFromSVGResources(id, scale, variant);
  const bool dark = DarkFor(variant);
  const int32_t ext = ResIdToExtId(id, scale, dark);
  QPixmap pixmap;
  if (FromCache(PictureKeys(), ext, pixmap)) return pixmap;

  double pictureScale = scale > 1 ? scale : 1;
  if (InRange(id, 16000, 16099) || InRange(id, 16800, 16899)) {
    int flags = (dark ? VOADMQtManager::SharedResources::kDarkVariant : 0) +
                (scale > 1 ? VOADMQtManager::SharedResources::kDoubleResolution : 0);
    void* buffer = nullptr;
    size_t size = VOADMQtManager::SharedResources::GetBuiltinResource(static_cast<uint32_t>(id), flags, &buffer);
    pixmap = VOADMQtManager::SharedResources::PngPixmap(buffer, size);
    // The buffer belongs to this function and is released once the pixmap has been decoded from
    // it.
    std::free(buffer);
    if (!pixmap.isNull() && !(flags & VOADMQtManager::SharedResources::kDoubleResolution)) pictureScale = 1;
  }
  if (pixmap.isNull()) {
    char* data = nullptr;
    size_t size = LoadPNGFromResources(ext, &data);
    // Falls back from the most specific picture to the plainest. For id 16200 in dark at scale 2
    // the order is 22200, then 20200 (double resolution without a scheme), then 16200. When the
    // extended id equals the id, a second attempt would only repeat the first.
    if (!size && ext != id) {
      std::free(data);
      data = nullptr;
      if (scale > 1) size = LoadPNGFromResources(id + 4000, &data);
      if (!size) {
        std::free(data);
        data = nullptr;
        size = LoadPNGFromResources(id, &data);
        // The plain picture has single resolution, so it must not be marked as a dense one or it
        // would be shown too small.
        pictureScale = 1;
      }
    }
    pixmap = VOADMQtManager::SharedResources::PngPixmap(data, size);
    std::free(data);
  }
  // The ratio makes Qt treat a dense picture as having its logical size: 64 pixels at ratio 2 take
  // up 32 units.
  if (!pixmap.isNull()) pixmap.setDevicePixelRatio(pictureScale);
  // Stored under the extended id even when a fallback supplied the picture, so the next request
  // skips the whole search.
  Remember(PictureKeys(), ext, pixmap);
  return pixmap;
}

// Rasterises a vector picture for one scale. The scheme's own artwork is tried first, and a
// schemed id without it falls back to the plain id.
QPixmap IADMDrawer::LoadPixmapFromSVGResources(int32_t id, double scale, IconVariant variant) {
  int32_t dataId = id;
  const bool ranged = InRange(id, 16000, 16999) || InRange(id, 24000, 24999);
  if (ranged) dataId = id + (DarkFor(variant) ? 2000 : 1000);
  const auto key = std::make_pair(dataId, scale);
  QPixmap pixmap;
  if (FromCache(VectorKeys(), key, pixmap)) return pixmap;

  char* data = nullptr;
  size_t size = LoadPNGFromResources(dataId, &data);
  if (!size && ranged) {
    std::free(data);
    data = nullptr;
    size = LoadPNGFromResources(id, &data);
  }
  QSvgRenderer renderer(QByteArray(data ? data : "", static_cast<int>(size)));
  std::free(data);
  if (renderer.isValid()) {
    // 2x artwork is drawn at its nominal size; a picture that asks for a huge canvas is drawn no
    // larger than the cap, keeping its aspect ratio.
    QSizeF wanted = QSizeF(renderer.defaultSize()) * (scale / 2);
    // Artwork of 64 by 64 becomes 64 pixels at scale 2 and 32 pixels at scale 1, which is 32
    // logical units both times. Both sides shrink by the same factor when the longer one exceeds
    // the cap.
    double side = std::max(wanted.width(), wanted.height());
    if (side > kMaxVectorPictureSide) wanted *= kMaxVectorPictureSide / side;
    QSize pixels(static_cast<int>(wanted.width()), static_cast<int>(wanted.height()));
    // Truncation can leave a side of zero, for instance a default size of 1 at scale 1. No image
    // is made then, and the null pixmap is remembered as a miss.
    if (!pixels.isEmpty()) {
      QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
      image.fill(Qt::transparent);
      QPainter painter(&image);
      renderer.render(&painter);
      // Painting has to end before the image is converted to a pixmap.
      painter.end();
      pixmap = QPixmap::fromImage(image);
      pixmap.setDevicePixelRatio(scale);
    }
  }
  Remember(VectorKeys(), key, pixmap);
  return pixmap;
}

// The single-resolution picture is required; without it the icon is left untouched and the result
// is false. The denser picture is an extra whose absence is no failure.
bool IADMDrawer::LoadIconVariantFromResources(QIcon& icon, int32_t id, IconVariant variant, QIcon::Mode mode,
                                              QIcon::State state) {
  QPixmap one = LoadPixmapFromResources(id, 1, variant);
  if (one.isNull()) return false;
  icon.addPixmap(one, mode, state);
  if (IsHiDPIMode()) {
    QPixmap more = LoadPixmapFromResources(id, GetGlobalScaleFactor(), variant);
    if (!more.isNull()) icon.addPixmap(more, mode, state);
  }
  return true;
}

QIcon IADMDrawer::LoadIconFromResources(int32_t id) {
  QIcon icon;
  LoadIconVariantFromResources(icon, id, kFollowScheme, QIcon::Normal, QIcon::Off);
  return icon;
}

// Merges into the existing map: a path for an id already registered replaces the old one, and
// other ids keep theirs.
void IADMDrawer::RegisterQtResources(const std::map<int32_t, QString>& paths) {
  for (const auto& [id, path] : paths) QtResourceMap()[id] = path;
}

// Reads a picture's bytes from the Qt resources into a malloc buffer that the caller frees. An
// exact registration wins; otherwise the path is derived from the base id's path. Every failure
// returns 0 with the pointer null.
size_t IADMDrawer::LoadPNGFromQtResources(int32_t id, char** data) {
  if (data) *data = nullptr;
  if (!data) return 0;
  QString path;
  auto found = QtResourceMap().find(id);
  if (found != QtResourceMap().end()) {
    path = found->second;
  } else {
    double scale = 1;
    bool dark = false;
    int32_t base = ExtIdToResId(id, scale, dark);
    auto registered = QtResourceMap().find(base);
    if (base == 0 || registered == QtResourceMap().end()) return 0;
    path = registered->second;
    if (path.endsWith(QStringLiteral(".png"))) path.chop(4);
    path += QString(dark ? "_d" : "") + QString(scale > 1 ? "@2x" : "") + QStringLiteral(".png");
  }
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return 0;
  QByteArray bytes = file.readAll();
  if (bytes.isEmpty()) return 0;
  *data = static_cast<char*>(std::malloc(static_cast<size_t>(bytes.size())));
  if (!*data) return 0;
  std::memcpy(*data, bytes.constData(), static_cast<size_t>(bytes.size()));
  return static_cast<size_t>(bytes.size());
}

// Sizes used for layout are in logical units, truncated: 33 pixels at ratio 2 give 16.
int32_t IADMDrawer::GetLogicalWidth(const QPixmap& pixmap) {
  return static_cast<int32_t>(pixmap.width() / pixmap.devicePixelRatio());
}
int32_t IADMDrawer::GetLogicalHeight(const QPixmap& pixmap) {
  return static_cast<int32_t>(pixmap.height() / pixmap.devicePixelRatio());
}
int32_t IADMDrawer::GetLogicalWidth(const QImage& image) {
  return static_cast<int32_t>(image.width() / image.devicePixelRatio());
}
int32_t IADMDrawer::GetLogicalHeight(const QImage& image) {
  return static_cast<int32_t>(image.height() / image.devicePixelRatio());
}

// A negative style means the drawer's current one. The colouring is done by the widget's style, so
// without a widget, or for a style other than selected and disabled, the pixmap comes back
// unchanged.
QPixmap IADMDrawer::RecoloredPixmap(const QPixmap& pixmap, int32_t style) {
  if (style < 0) style = fRecolorStyle;
  QStyle* widgetStyle = fWidget ? fWidget->style() : nullptr;
  if (!widgetStyle || pixmap.isNull()) return pixmap;
  QStyleOption option;
  option.initFrom(fWidget);
  if (style == kADMSelectedRecolor) return widgetStyle->generatedIconPixmap(QIcon::Selected, pixmap, &option);
  if (style == kADMDisabledRecolor) return widgetStyle->generatedIconPixmap(QIcon::Disabled, pixmap, &option);
  return pixmap;
}

// Chooses the picture for an item's state. A selected item with fInvertPictures set takes the
// artwork of the opposite scheme as it is; if there is none, the normal picture is recoloured
// instead.
QPixmap IADMDrawer::PictureFor(int32_t id, int32_t style) {
  if (style < 0) style = fRecolorStyle;
  const double scale = GetScaleFactor();
  if (style == kADMSelectedRecolor && fInvertPictures) {
    QPixmap opposite = LoadPixmapFromResources(id, scale, kOppositeScheme);
    if (!opposite.isNull()) return opposite;
  }
  return RecoloredPixmap(LoadPixmapFromResources(id, scale, kFollowScheme), style);
}

void IADMDrawer::DrawPixmapAt(const QPixmap& pixmap, const _t_AIPoint& point) {
  if (!pixmap.isNull()) GetQPainter()->drawPixmap(QPoint(point.h, point.v), pixmap);
}

// Centres by logical size: between left 10 and right 50, a picture 16 wide starts at (60 - 16) / 2
// = 22.
void IADMDrawer::DrawPixmapCentered(const QPixmap& pixmap, const _t_AIRect& rect) {
  const int w = GetLogicalWidth(pixmap), h = GetLogicalHeight(pixmap);
  DrawPixmapAt(pixmap, _t_AIPoint{(rect.left + rect.right - w) / 2, (rect.top + rect.bottom - h) / 2});
}

void IADMDrawer::DrawResPicture(SPPluginRef, int32_t id, const _t_AIPoint& point, int32_t style) {
  DrawPixmapAt(PictureFor(id, style), point);
}

void IADMDrawer::DrawResPictureCentered(int32_t id, const _t_AIRect& rect, int32_t style) {
  DrawPixmapCentered(PictureFor(id, style), rect);
}

// Here the point is the picture's centre, not its top left corner as in DrawResPicture.
void IADMDrawer::DrawResPictureCentered(int32_t id, const _t_AIPoint& point, int32_t style) {
  QPixmap pixmap = PictureFor(id, style);
  DrawPixmapAt(pixmap, _t_AIPoint{point.h - GetLogicalWidth(pixmap) / 2, point.v - GetLogicalHeight(pixmap) / 2});
}

QPixmap IADMDrawer::IconFor(ADMIcon* icon, int32_t style) {
  return VOADM_GetImageQPixmap(icon, GetScaleFactor(), style < 0 ? fRecolorStyle : style);
}

void IADMDrawer::DrawIcon(ADMIcon* icon, const _t_AIPoint& point, int32_t style) {
  DrawPixmapAt(IconFor(icon, style), point);
}

void IADMDrawer::DrawIconCentered(ADMIcon* icon, const _t_AIRect& rect, int32_t style) {
  DrawPixmapCentered(IconFor(icon, style), rect);
}

// Draws the image as it stands, without recolouring it for the item's state.
void IADMDrawer::DrawADMImageCentered(IADMImage& image, const _t_AIRect& rect) {
  const QImage& shown = image.GetImage();
  if (shown.isNull()) return;
  const int w = GetLogicalWidth(shown), h = GetLogicalHeight(shown);
  GetQPainter()->drawImage(QPoint((rect.left + rect.right - w) / 2, (rect.top + rect.bottom - h) / 2), shown);
}

// Bounds are measured on the picture at scale 1, so they do not depend on the screen. A picture
// that cannot be loaded gives an all-zero rectangle.
void IADMDrawer::GetResPictureBounds(SPPluginRef plugin, int32_t id, _t_AIRect& rect) {
  VOADM_ASSERT_AT(plugin == VOADM_Dialog::sADMPluginRef, "inPluginRef == VOADM_Dialog::GetPluginRef()", "Drawer", 412);
  QPixmap pixmap = LoadPixmapFromResources(id, 1, kFollowScheme);
  rect = _t_AIRect{0, 0, GetLogicalWidth(pixmap), GetLogicalHeight(pixmap)};
}

}  // namespace qVOADM
