// The bundle's pictures by resource id, as the toolkit's items and images load them: ids 16000 to
// 16999 (and 24000 to 24999) have a light (+1000) and a dark (+2000) picture, any id a
// double-resolution one (+4000); a picture missing in the variant asked for falls back to the
// plain id.
#pragma once
#include <cstddef>
#include <cstdint>

#include <QIcon>
#include <QPixmap>

namespace qVOADM {
namespace internal {

// 0 follows the interface's look, 1 the opposite, 2 always light, 3 always dark.
enum PictureVariant : int { kFollowScheme = 0, kOppositeScheme = 1, kAlwaysLight = 2, kAlwaysDark = 3 };

int32_t ResIdToExtId(int32_t id, double scale, bool dark);
// The bytes of the picture of that (extended) id in a buffer that free() releases.
size_t LoadPNGFromResources(int32_t id, char** data);
// The picture at scale (its device pixel ratio); a null pixmap when none decodes.
QPixmap LoadPixmapFromResources(int32_t id, double scale, int variant);
// Adds the 1x picture (and on a high-resolution screen the one at its scale) to the icon for mode
// and state; true when the 1x picture exists.
bool LoadIconVariantFromResources(QIcon& icon, int32_t id, int variant, QIcon::Mode mode, QIcon::State state);

}  // namespace internal
}  // namespace qVOADM
