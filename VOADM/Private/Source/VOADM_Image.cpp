/*
 * Manages pictures behind ADMIcon handles, loaded from resources by id or from a PNG file, plus a
 * raw PNG holder and a pixel image. Handles loaded by id are registered for colour scheme changes
 * and then reload themselves in place, so a handle stays valid while its icon changes. The loaders
 * allocate the handles and VOADM_DestroyImage must release them.
 */
#include "VOADM_Image.h"

#include <cmath>

#include <QPointer>
#include <QWidget>

#include "SharedResources.h"
#include "VOADM_Item.h"
#include "VOADM_ResourcePictures.h"

namespace qVOADM {

// Width and height are the size before scaling. The widget pointer becomes null by itself when the
// widget is destroyed, so a late scheme change finds no dangling pointer.
struct ADMIcon {
  QIcon icon;
  int width = 0;
  int height = 0;
  int pictureId = 0;  // 0: not from the bundle's pictures, or resized
  QPointer<QWidget> widget;
};

namespace {

int RoundedHalfAway(double value) { return static_cast<int>(std::lround(value)); }

// A picture on a widget whose selected text and base look alike (both light or both dark) would
// vanish when selected: selected, it shows in the opposite look.
void AdjustColours(ADMIcon* handle) {
  QWidget* widget = handle->widget.data();
  if (!widget || handle->pictureId == 0) return;
  // Makes sure the style has been applied, since that can still change the palette read next.
  widget->ensurePolished();
  const QPalette& palette = widget->palette();
  bool textLight = qGray(palette.color(QPalette::Active, QPalette::HighlightedText).rgb()) >= 128;
  bool baseLight = qGray(palette.color(QPalette::Active, QPalette::Base).rgb()) >= 128;
  // White selected text (255) and a white base (255) are both light, so the opposite variant is
  // added for the selected mode only.
  if (textLight == baseLight)
    internal::LoadIconVariantFromResources(handle->icon, handle->pictureId, internal::kOppositeScheme,
                                           QIcon::Selected, QIcon::Off);
}

void ReloadForColourScheme(void* key) {
  auto* handle = static_cast<ADMIcon*>(key);
  if (!handle || handle->pictureId == 0) return;
  QIcon icon;
  // The old icon stays unless the reload brings a picture. A new icon has lost the selected
  // variant, so AdjustColours runs again.
  if (internal::LoadIconVariantFromResources(icon, handle->pictureId, internal::kFollowScheme, QIcon::Normal,
                                             QIcon::Off) &&
      !icon.availableSizes().isEmpty())
    handle->icon = icon;
  AdjustColours(handle);
}

}  // namespace

ADMIcon* VOADM_LoadImage(int pictureId, const VOADM_Item* item) {
  QIcon icon;
  if (!internal::LoadIconVariantFromResources(icon, pictureId, internal::kFollowScheme, QIcon::Normal, QIcon::Off))
    return nullptr;
  // Bytes that do not decode leave the icon without a picture: no image then.
  QList<QSize> sizes = icon.availableSizes(QIcon::Normal, QIcon::Off);
  if (sizes.isEmpty()) return nullptr;
  auto* handle = new ADMIcon;
  handle->icon = icon;
  handle->width = sizes.front().width();
  handle->height = sizes.front().height();
  handle->pictureId = pictureId;
  if (item) handle->widget = const_cast<VOADM_Item*>(item)->GetWidget();
  AdjustColours(handle);
  // From here on the registry knows the handle's address, so the handle must not be deleted
  // without being unregistered.
  VOADMQtManager::SharedResources::RegisterDynamicIcon(handle, ReloadForColourScheme);
  return handle;
}

ADMIcon* VOADM_LoadImage(const char* path) {
  if (!path) return nullptr;
  QPixmap pixmap;
  if (!pixmap.load(QString::fromUtf8(path), "PNG")) return nullptr;
  // The picture id stays 0 and the handle is not registered, so a picture from a file looks the
  // same in both colour schemes.
  auto* handle = new ADMIcon;
  handle->icon = QIcon(pixmap);
  handle->width = pixmap.width();
  handle->height = pixmap.height();
  return handle;
}

void VOADM_DestroyImage(ADMIcon* icon) {
  if (!icon) return;
  // Comes before the delete, so that a scheme change cannot reach a freed handle.
  VOADMQtManager::SharedResources::UnregisterDynamicIcon(icon);
  delete icon;
}

int VOADM_GetImageWidth(ADMIcon* icon) { return icon ? icon->width : 0; }

int VOADM_GetImageHeight(ADMIcon* icon) { return icon ? icon->height : 0; }

QIcon VOADM_GetImageQIcon(ADMIcon* icon) { return icon ? icon->icon : QIcon(); }

QPixmap VOADM_GetImageQPixmap(ADMIcon* icon, double scale, int32_t style) {
  // No picture at a scale of 0 or below: its device pixel ratio would divide by it.
  if (!icon || !(scale > 0.0) || !std::isfinite(scale)) return QPixmap();
  // Halves round up: a width of 17 at a scale of 1.5 is 25.5 and becomes 26 device pixels.
  QSize size(RoundedHalfAway(icon->width * scale), RoundedHalfAway(icon->height * scale));
  if (size.isEmpty()) return QPixmap();
  QIcon::Mode mode = style == 1 ? QIcon::Selected : style == 3 ? QIcon::Disabled : QIcon::Normal;
  // Asked at the scale, the icon picks its picture of that resolution.
  QPixmap pixmap = icon->icon.pixmap(QSize(icon->width, icon->height), scale, mode, QIcon::Off);
  // An icon holds no picture larger than its largest one; the size asked for is the size given.
  if (!pixmap.isNull() && pixmap.size() != size)
    pixmap = pixmap.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  // With this ratio the pixmap is drawn at its unscaled size, with the extra pixels giving
  // sharpness.
  pixmap.setDevicePixelRatio(scale);
  return pixmap;
}

void VOADM_ResizeImage(ADMIcon* icon, int width, int height, bool keepAspect) {
  if (!icon || width <= 0 || height <= 0) return;
  QSize size(width, height);
  QPixmap pixmap = icon->icon.pixmap(size, 1.0);
  if (pixmap.isNull()) return;
  if (pixmap.size() != size)
    pixmap = pixmap.scaled(size, keepAspect ? Qt::KeepAspectRatio : Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  // The size is taken from the result, not from the arguments: with the aspect kept, 32 by 16
  // fitted into 20 by 20 gives 20 by 10.
  icon->icon = QIcon(pixmap);
  icon->width = pixmap.width();
  icon->height = pixmap.height();
  // An id of 0 makes ReloadForColourScheme pass over the handle; otherwise a scheme change would
  // undo the resizing.
  icon->pictureId = 0;
  icon->widget.clear();
}

bool VOADM_PNGImage::Set(const unsigned char* data, unsigned long length) {
  if (!data || length == 0) return false;
  // Decoded before anything is stored, so bytes that are no picture leave the previous image as it
  // was. The PNG bytes themselves are kept, and decoding only supplies the size.
  QImage decoded = VOADMQtManager::SharedResources::DecodePng(data, length);
  if (decoded.isNull()) return false;
  fData.assign(data, data + length);
  fWidth = decoded.width();
  fHeight = decoded.height();
  return true;
}

bool VOADM_LoadRawImage(int pictureId, VOADM_PNGImage& image) {
  char* data = nullptr;
  size_t size = internal::LoadPNGFromResources(pictureId, &data);
  if (!size) return false;
  image.Set(reinterpret_cast<const unsigned char*>(data), static_cast<unsigned long>(size));
  // Set keeps its own copy, so the buffer can go. It is released with free, so the loader must
  // allocate it with malloc.
  std::free(data);
  return true;
}

int VOADM_GetImageWidth(const VOADM_PNGImage& image) { return image.Width(); }

int VOADM_GetImageHeight(const VOADM_PNGImage& image) { return image.Height(); }

IADMImage::IADMImage(int width, int height) : fImage(width, height, QImage::Format_ARGB32) {}

IADMImage::IADMImage(int pictureId)
    : fImage(internal::LoadPixmapFromResources(pictureId, 1.0, internal::kFollowScheme)
                 .toImage()
                 .convertToFormat(QImage::Format_ARGB32)) {}

void IADMImage::SetPixel(const AIPoint& point, const ADMRGBColor& colour) {
  // A point outside the image is ignored here, and GetPixel reports it as black.
  if (!fImage.valid(point.h, point.v)) return;
  fImage.setPixel(point.h, point.v, qRgba(colour.red >> 8, colour.green >> 8, colour.blue >> 8, 255));
}

void IADMImage::GetPixel(const AIPoint& point, ADMRGBColor& colour) const {
  QRgb pixel = fImage.valid(point.h, point.v) ? fImage.pixel(point.h, point.v) : qRgb(0, 0, 0);
  // Multiplying by 257 spreads 8 bits over 16, so 255 becomes 65535. SetPixel's shift by 8
  // reverses it: 128 becomes 32896 and then 128 again.
  colour.red = static_cast<uint16_t>(qRed(pixel) * 257);
  colour.green = static_cast<uint16_t>(qGreen(pixel) * 257);
  colour.blue = static_cast<uint16_t>(qBlue(pixel) * 257);
}

}  // namespace qVOADM
