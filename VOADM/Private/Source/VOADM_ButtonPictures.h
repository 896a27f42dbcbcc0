// The pictures of buttons by id, through the drawer's loaders: the host's interface pictures for
// the ids it has, the plug-in bundle's pictures otherwise, in the variant for the light or dark look.
#pragma once
#include <cstdint>

#include <QIcon>
#include <QSize>

namespace qVOADM {
namespace internal {

// id > 0: the picture; id < 0: a fully transparent 16 x 16 picture; 0: no icon.
QIcon ButtonPicture(int32_t id);
// Adds the id's picture to the icon as its on state; false when it does not load.
bool AddSelectedPicture(QIcon& icon, int32_t id);
// The picture in its light variant whatever the look (off state), with the selected one as the
// on state; both ids below 1 are left out.
QIcon LightButtonPicture(int32_t id, int32_t selectedId);
// The icon's first size, 16 x 16 when it has none.
QSize ButtonPictureSize(const QIcon& icon);

}  // namespace internal
}  // namespace qVOADM
