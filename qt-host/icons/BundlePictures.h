// The plug-in bundle's own pictures (palette and tool icons, cursors, the message dialogs'
// icons, the small buttons of the dialogs), each drawn by the drawing of its file's name.
#pragma once
#include <QImage>
#include <string>

namespace bundle_pictures {

// The picture of a file name of the bundle's picture index ("line_types_dark.png": the drawing
// "line_types" in the dark theme's ink) at scale 1 or 2; a null image when no drawing has that name.
QImage Draw(const std::string& fileName, int scale);

}  // namespace bundle_pictures
