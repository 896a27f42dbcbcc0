#include "VOADM_ButtonPictures.h"

#include <cstdlib>

#include <QPixmap>

#include "SharedResources.h"

namespace qVOADM {
namespace internal {
namespace {

QPixmap LightPixmap(int32_t id) {
  int flags = 0;
  void* buffer = nullptr;
  size_t size = VOADMQtManager::SharedResources::GetBuiltinResource(static_cast<uint32_t>(id), flags, &buffer);
  QPixmap pixmap;
  if (size) pixmap.loadFromData(static_cast<const uchar*>(buffer), static_cast<uint>(size), "PNG");
  std::free(buffer);
  return pixmap;
}

}  // namespace

QIcon ButtonPicture(int32_t id, QWidget* widget) {
  QIcon icon;
  if (id > 0) {
    VOADMQtManager::SharedResources::AddBuiltinIcon(icon, static_cast<uint32_t>(id), widget);
  } else if (id < 0) {
    QPixmap clear(16, 16);
    clear.fill(Qt::transparent);
    icon.addPixmap(clear);
  }
  return icon;
}

bool AddSelectedPicture(QIcon& icon, int32_t id, QWidget* widget) {
  return id > 0 && VOADMQtManager::SharedResources::AddBuiltinIcon(icon, static_cast<uint32_t>(id), widget,
                                                                    QIcon::Normal, QIcon::On);
}

QIcon LightButtonPicture(int32_t id, int32_t selectedId) {
  QIcon icon;
  if (id > 0) {
    QPixmap normal = LightPixmap(id);
    if (!normal.isNull()) icon.addPixmap(normal, QIcon::Normal, QIcon::Off);
  }
  if (selectedId > 0) {
    QPixmap selected = LightPixmap(selectedId);
    if (!selected.isNull()) icon.addPixmap(selected, QIcon::Normal, QIcon::On);
  }
  return icon;
}

QSize ButtonPictureSize(const QIcon& icon) {
  QList<QSize> sizes = icon.availableSizes();
  return sizes.isEmpty() ? QSize(16, 16) : sizes.first();
}

}  // namespace internal
}  // namespace qVOADM
