/*
 * Finds the PNG bytes for a resource id and turns them into pixmaps and icon variants that suit
 * the interface's look and the screen's scale. Ids with built-in pictures ask the shared resources
 * first; the rest, and those not found there, go through an extended id and then plainer ones. The
 * buffer found is freed after decoding.
 */
#include "VOADM_ResourcePictures.h"

#include <cstdlib>

#include <QGuiApplication>

#include "SharedResources.h"
#include "VOADMQtManager.h"
#include "VOADM_Hooks.h"

namespace qVOADM {
namespace internal {

namespace {

bool HasThemeVariants(int32_t id) { return (id >= 16000 && id <= 16999) || (id >= 24000 && id <= 24999); }

bool IsBuiltin(int32_t id) { return (id >= 16000 && id <= 16099) || (id >= 16800 && id <= 16899); }

// kFollowScheme and unknown variants take the default branch and follow the current scheme.
bool IsDark(int variant) {
  bool schemeDark = VOADMQtManager::QtManager::IsInDarkMode(nullptr);
  switch (variant) {
    case kOppositeScheme:
      return !schemeDark;
    case kAlwaysLight:
      return false;
    case kAlwaysDark:
      return true;
    default:
      return schemeDark;
  }
}

// Takes the buffer; a null pixmap when the bytes are not a PNG picture.
QPixmap Decoded(void* buffer, size_t size) {
  QPixmap pixmap = VOADMQtManager::SharedResources::PngPixmap(buffer, size);
  std::free(buffer);
  return pixmap;
}

// The picture; *found tells whether any bytes were found for it, even bytes that do not decode.
QPixmap LoadPixmap(int32_t id, double scale, int variant, bool* found) {
  *found = false;
  // Qt pixmaps need an application object; without one nothing counts as found.
  if (!qApp) return QPixmap();
  bool dark = IsDark(variant);
  bool doubled = scale > 1.0;
  if (IsBuiltin(id)) {
    int flags = (dark ? VOADMQtManager::SharedResources::kDarkVariant : 0) |
                (doubled ? VOADMQtManager::SharedResources::kDoubleResolution : 0);
    void* buffer = nullptr;
    size_t size = VOADMQtManager::SharedResources::GetBuiltinResource(static_cast<uint32_t>(id), flags, &buffer);
    // Size 0 goes on to the lookup below. Bytes that fail to decode do not: they return a null
    // pixmap with *found set.
    if (size) {
      *found = true;
      QPixmap pixmap = Decoded(buffer, size);
      if (!pixmap.isNull())
        pixmap.setDevicePixelRatio((flags & VOADMQtManager::SharedResources::kDoubleResolution) ? scale : 1.0);
      return pixmap;
    }
  }
  int32_t extended = ResIdToExtId(id, scale, dark);
  double pictureScale = doubled ? scale : 1.0;
  char* data = nullptr;
  size_t size = LoadPNGFromResources(extended, &data);
  // Id 16005, dark, at scale 2 is tried as 22005, then 20005, then 16005. The last is a
  // single-resolution picture, so its ratio goes back to 1.
  if (!size && extended != id) {
    if (doubled) size = LoadPNGFromResources(id + 4000, &data);
    if (!size) {
      size = LoadPNGFromResources(id, &data);
      pictureScale = 1.0;
    }
  }
  if (!size) return QPixmap();
  *found = true;
  QPixmap pixmap = Decoded(data, size);
  if (!pixmap.isNull()) pixmap.setDevicePixelRatio(pictureScale);
  return pixmap;
}

}  // namespace

int32_t ResIdToExtId(int32_t id, double scale, bool dark) {
  int32_t extended = id;
  // Id 16005 becomes 17005 when light and 18005 when dark; a scale above 1 makes that 21005 or
  // 22005. Id 500 at scale 1 stays 500.
  if (HasThemeVariants(id)) extended += dark ? 2000 : 1000;
  if (scale > 1.0) extended += 4000;
  return extended;
}

size_t LoadPNGFromResources(int32_t id, char** data) { return LoadPicture(id, data); }

QPixmap LoadPixmapFromResources(int32_t id, double scale, int variant) {
  bool found = false;
  return LoadPixmap(id, scale, variant, &found);
}

bool LoadIconVariantFromResources(QIcon& icon, int32_t id, int variant, QIcon::Mode mode, QIcon::State state) {
  bool found = false;
  QPixmap single = LoadPixmap(id, 1.0, variant, &found);
  if (!single.isNull()) icon.addPixmap(single, mode, state);
  double ratio = qApp ? qApp->devicePixelRatio() : 1.0;
  // This tests found, not the pixmap, so 1x bytes that do not decode still let the high-resolution
  // picture be added. A true result therefore does not promise that the icon gained a pixmap.
  if (found && ratio > 1.0) {
    QPixmap doubled = LoadPixmapFromResources(id, ratio, variant);
    if (!doubled.isNull()) icon.addPixmap(doubled, mode, state);
  }
  return found;
}

}  // namespace internal
}  // namespace qVOADM
