// The toolkit's picture registry: the host's own interface pictures by id, in the light or dark
// variant and at single or double resolution, with compiled-in pictures to fall back on; the icon
// ids of palettes' host panels; and the pictures to reload when the host turns light or dark.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include <QIcon>
#include <QImage>
#include <QPixmap>

class QWidget;

namespace VOADMQtManager {

class SharedResources {
 public:
  // Variant flags; kLessSpecificVariant is set on return when a less specific variant was used.
  static constexpr int kDarkVariant = 0x1;
  static constexpr int kDoubleResolution = 0x2;
  static constexpr int kLessSpecificVariant = 0x10000000;

  using DynamicIconCallback = void (*)(void* key);
  using PanelRef = const void*;

  // The picture file of the id in the variant of flags, in a buffer from malloc that the caller
  // frees; returns its size, 0 when the id is unknown or no variant was found.
  static size_t GetBuiltinResource(uint32_t id, int& flags, void** buffer);
  // Adds the id's picture in the widget's light or dark variant to the icon (and the double
  // resolution picture on a high-resolution screen); true when the picture was loaded.
  static bool AddBuiltinIcon(QIcon& icon, uint32_t id, QWidget* widget, QIcon::Mode mode = QIcon::Normal,
                             QIcon::State state = QIcon::Off);
  static QIcon GetBuiltinIcon(uint32_t id, QWidget* widget);
  static QPixmap GetBuiltinPixmap(uint32_t id, QWidget* widget);
  // The picture of a PNG file's bytes; null when they are not one. Read by Qt's own PNG reader
  // alone: naming the format without this still loads every image format plug-in to ask it.
  static QImage DecodePng(const void* data, size_t size);
  static QPixmap PngPixmap(const void* data, size_t size);

  static void RegisterDynamicIcon(void* key, DynamicIconCallback callback);
  static bool UnregisterDynamicIcon(void* key);

  static void RegisterPanelIcon(PanelRef panel, uint32_t lightId, uint32_t darkId);
  static void UnregisterPanelIcon(PanelRef panel);
  // The panel's two id lists; false when the panel is not registered.
  static bool GetPanelIcons(PanelRef panel, std::vector<uint32_t>* lightIds, std::vector<uint32_t>* darkIds);

  // Calls every dynamic-icon callback, then sends the colour-scheme event to every widget.
  static void ReloadDynamicIcons();
};

}  // namespace VOADMQtManager
