/*
 * Builds button icons from picture ids, with the selected picture added to the same QIcon as its
 * on state, so that Qt swaps the two as a button is checked.
 */
#include "VOADM_ButtonPictures.h"

#include <QPixmap>

#include "IADMDrawer.h"

namespace qVOADM {
namespace internal {

QIcon ButtonPicture(int32_t id) {
  if (id > 0) return IADMDrawer::LoadIconFromResources(id);
  QIcon icon;
  if (id < 0) {
    QPixmap clear(16, 16);
    clear.fill(Qt::transparent);
    icon.addPixmap(clear);
  }
  return icon;
}

bool AddSelectedPicture(QIcon& icon, int32_t id) {
  return id > 0 &&
         IADMDrawer::LoadIconVariantFromResources(icon, id, IADMDrawer::kFollowScheme, QIcon::Normal, QIcon::On);
}

QIcon LightButtonPicture(int32_t id, int32_t selectedId) {
  QIcon icon;
  if (id > 0) IADMDrawer::LoadIconVariantFromResources(icon, id, IADMDrawer::kAlwaysLight, QIcon::Normal, QIcon::Off);
  if (selectedId > 0)
    IADMDrawer::LoadIconVariantFromResources(icon, selectedId, IADMDrawer::kAlwaysLight, QIcon::Normal, QIcon::On);
  return icon;
}

QSize ButtonPictureSize(const QIcon& icon) {
  // An icon without pictures, such as that of id 0, has an empty size list, and first() must not
  // be called on it.
  QList<QSize> sizes = icon.availableSizes();
  return sizes.isEmpty() ? QSize(16, 16) : sizes.first();
}

}  // namespace internal
}  // namespace qVOADM
