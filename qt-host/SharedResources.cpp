/*
 * Finds a picture's PNG bytes by id, turns them into Qt pixmaps and icons, and tells the host and
 * the widgets to load their pictures again when the colour scheme changes. A lookup goes from the
 * id table to a file name for the wanted variant, then to a bundle on disk, then to the
 * compiled-in resources, and steps down to a less specific variant when both lack it. Two static
 * maps hold the dynamic icon callbacks and the panels' icon ids; no lock guards them.
 * ReloadDynamicIcons reads both maps and then sends the scheme event.
 */
#include "SharedResources.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include <QApplication>
#include <QBuffer>
#include <QEvent>
#include <QFile>
#include <QImageReader>
#include <QPointer>
#include <QWidget>

#include "AIPanel.h"
#include "Bundles.h"
#include "QStyleSelector.h"
#include "SPBlocks.h"
#include "PictureSources.h"
#include "VOADMQtManager.h"
#include "VOADM_Types.h"

namespace VOADMQtManager {
namespace {

struct BuiltinPicture {
  uint32_t id;
  PictureSource kind;
  // Handed to PictureBundleIdentifier with kind to name the bundle; not read for kCompiledIn.
  const char* part;
  const char* panel;  // the host panel the picture is from; for reference only
  // The base name, without variant suffix or extension.
  const char* file;
};

// The entries must be in ascending order of id, because FindPicture searches by halves; an entry
// out of order can make other ids unfindable.
constexpr BuiltinPicture kPictures[] = {
#define KERBIX_PICTURE(id, kind, part, panel, file) {id, kind, part, panel, file},
#include "SharedResourceTable.def"
#undef KERBIX_PICTURE
};

// A static inside the function exists from the first call on, so registration works even during
// another file's static initialisation.
std::map<void*, SharedResources::DynamicIconCallback>& DynamicIcons() {
  static std::map<void*, SharedResources::DynamicIconCallback> icons;
  return icons;
}

struct PanelIcons {
  std::vector<uint32_t> light, dark;
};

std::map<SharedResources::PanelRef, PanelIcons>& Panels() {
  static std::map<SharedResources::PanelRef, PanelIcons> panels;
  return panels;
}

const BuiltinPicture* FindPicture(uint32_t id) {
  // Gives the first entry whose id is not less than the wanted one, which may be a larger id or
  // the end, so both are ruled out before the entry is returned.
  auto it = std::lower_bound(std::begin(kPictures), std::end(kPictures), id,
                             [](const BuiltinPicture& p, uint32_t wanted) { return p.id < wanted; });
  return it != std::end(kPictures) && it->id == id ? &*it : nullptr;
}

// The dark suffix comes before the resolution suffix, as in the file names: "Arrow" with both
// flags gives "Arrow_D@2x", with kDoubleResolution alone "Arrow@2x".
std::string VariantName(const BuiltinPicture& picture, int flags) {
  std::string name = picture.file;
  if (flags & SharedResources::kDarkVariant) name += "_D";
  if (flags & SharedResources::kDoubleResolution) name += "@2x";
  return name;
}

bool LoadCompiledIn(const std::string& name, std::string* bytes) {
  QFile file(QStringLiteral(":/IllustratorIcons/%1.png").arg(QString::fromStdString(name)));
  if (!file.open(QIODevice::ReadOnly)) return false;
  QByteArray data = file.readAll();
  if (data.isEmpty()) return false;
  bytes->assign(data.constData(), static_cast<size_t>(data.size()));
  return true;
}

bool LoadFromBundle(const std::string& identifier, const std::string& name, std::string* bytes) {
  std::string folder, path;
  if (!platform::FindBundleWithIdentifier(identifier, &folder) ||
      !platform::FindBundleResource(folder, name, "png", &path))
    return false;
  std::ifstream in(path, std::ios::binary);
  std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Reading through the buffer iterators does not set the stream's state, so this catches a file
  // that could not be opened. An empty file counts as missing too, and the compiled-in picture
  // gets its turn.
  if (!in.good() && !in.eof()) return false;
  if (data.empty()) return false;
  *bytes = std::move(data);
  return true;
}

// Both sources are tried for one variant before the caller moves to another, so a compiled-in dark
// picture wins over a light one in the bundle.
bool LoadVariant(const BuiltinPicture& picture, int flags, std::string* bytes) {
  std::string name = VariantName(picture, flags);
  if (picture.kind != kCompiledIn && LoadFromBundle(PictureBundleIdentifier(picture.kind, picture.part), name, bytes)) return true;
  return LoadCompiledIn(name, bytes);
}

// On return flags tells which variant was really loaded. Freeing the buffer after the decode is
// correct because the pixmap has its own pixels; when nothing was found the buffer is null and the
// pixmap too.
QPixmap PixmapOf(uint32_t id, int& flags) {
  void* buffer = nullptr;
  size_t size = SharedResources::GetBuiltinResource(id, flags, &buffer);
  QPixmap pixmap = SharedResources::PngPixmap(buffer, size);
  std::free(buffer);
  return pixmap;
}

}  // namespace

QImage SharedResources::DecodePng(const void* data, size_t size) {
  if (!data || !size) return QImage();
  // The byte array only points at the caller's data, which must therefore stay in place until the
  // read below has finished.
  QByteArray bytes = QByteArray::fromRawData(static_cast<const char*>(data), static_cast<qsizetype>(size));
  QBuffer device(&bytes);
  device.open(QIODevice::ReadOnly);
  QImageReader reader(&device, "png");
  reader.setAutoDetectImageFormat(false);
  return reader.read();
}

QPixmap SharedResources::PngPixmap(const void* data, size_t size) { return QPixmap::fromImage(DecodePng(data, size)); }

size_t SharedResources::GetBuiltinResource(uint32_t id, int& flags, void** buffer) {
  if (buffer) *buffer = nullptr;
  const BuiltinPicture* picture = FindPicture(id);
  if (!picture || !buffer) return 0;
  // Dark at double resolution, then dark, then light: each step less specific than the last.
  std::string bytes;
  bool found = LoadVariant(*picture, flags, &bytes);
  // With flags 0x3 and only a light picture present, "_D@2x" and "_D" fail, the plain name loads,
  // and flags ends as 0x10000000. Light at double resolution is not tried on this path. When
  // everything fails the cleared bits stay cleared.
  if (!found && (flags & kDoubleResolution)) {
    flags &= ~kDoubleResolution;
    found = LoadVariant(*picture, flags, &bytes);
    if (found) flags |= kLessSpecificVariant;
  }
  if (!found && (flags & kDarkVariant)) {
    flags &= ~kDarkVariant;
    found = LoadVariant(*picture, flags, &bytes);
    if (found) flags |= kLessSpecificVariant;
  }
  if (!found) return 0;
  *buffer = std::malloc(bytes.size());
  if (!*buffer) return 0;
  std::memcpy(*buffer, bytes.data(), bytes.size());
  return bytes.size();
}

bool SharedResources::AddBuiltinIcon(QIcon& icon, uint32_t id, QWidget* widget, QIcon::Mode mode,
                                     QIcon::State state) {
  // The single-resolution picture decides the result: without it the icon is left as it was and
  // false is returned.
  int flags = QtManager::IsInDarkMode(widget) ? kDarkVariant : 0;
  QPixmap pixmap = PixmapOf(id, flags);
  if (pixmap.isNull()) return false;
  icon.addPixmap(pixmap, mode, state);
  if (qApp && qApp->devicePixelRatio() > 1) {
    flags |= kDoubleResolution;
    QPixmap sharp = PixmapOf(id, flags);
    if (!sharp.isNull()) {
      sharp.setDevicePixelRatio(2);
      icon.addPixmap(sharp, mode, state);
    }
  }
  return true;
}

// Gives an icon without pictures when the id cannot be loaded.
QIcon SharedResources::GetBuiltinIcon(uint32_t id, QWidget* widget) {
  QIcon icon;
  AddBuiltinIcon(icon, id, widget, QIcon::Normal, QIcon::Off);
  return icon;
}

QPixmap SharedResources::GetBuiltinPixmap(uint32_t id, QWidget* widget) {
  int flags = QtManager::IsInDarkMode(widget) ? kDarkVariant : 0;
  return PixmapOf(id, flags);
}

// Registering a key again replaces its callback. The key is stored as a bare pointer and handed
// back to the callback, so its owner must unregister it before it goes away.
void SharedResources::RegisterDynamicIcon(void* key, DynamicIconCallback callback) { DynamicIcons()[key] = callback; }

bool SharedResources::UnregisterDynamicIcon(void* key) { return DynamicIcons().erase(key) > 0; }

void SharedResources::RegisterPanelIcon(PanelRef panel, uint32_t lightId, uint32_t darkId) {
  Panels()[panel] = PanelIcons{{lightId}, {darkId}};
}

void SharedResources::UnregisterPanelIcon(PanelRef panel) { Panels().erase(panel); }

// Either list may be null when the caller does not want it. Both are left untouched when the
// result is false.
bool SharedResources::GetPanelIcons(PanelRef panel, std::vector<uint32_t>* lightIds, std::vector<uint32_t>* darkIds) {
  auto it = Panels().find(panel);
  if (it == Panels().end()) return false;
  if (lightIds) *lightIds = it->second.light;
  if (darkIds) *darkIds = it->second.dark;
  return true;
}

// A copy of the ids in a host block; the panel suite takes it.
static uint32_t* HostIdList(const std::vector<uint32_t>& ids) {
  void* block = nullptr;
  SPBlocksSuite* blocks = QStyleSelector::sSPBlocks;
  // Null when the block suite is not held or has no memory; the caller then passes a count of
  // zero.
  if (!blocks || blocks->AllocateBlock(ids.size() * sizeof(uint32_t), "panel icons", &block) != kSPNoError || !block)
    return nullptr;
  std::copy(ids.begin(), ids.end(), static_cast<uint32_t*>(block));
  return static_cast<uint32_t*>(block);
}

void SharedResources::ReloadDynamicIcons() {
  // A callback may register or unregister pictures; the ones present at the start are called.
  std::map<void*, DynamicIconCallback> callbacks = DynamicIcons();
  // The second test skips a key that an earlier callback has just unregistered, whose object may
  // be gone.
  for (const auto& [key, callback] : callbacks)
    if (callback && DynamicIcons().count(key)) callback(key);

  // The host reloads a panel's icon when it is given the lists again.
  if (AIPanelSuite* panels = QStyleSelector::sAIPanel) {
    for (const auto& [panel, icons] : Panels()) {
      if (icons.light.empty() || icons.dark.empty()) continue;
      uint32_t* light = HostIdList(icons.light);
      uint32_t* dark = HostIdList(icons.dark);
      // Each list is paired with its own count, so a failed allocation gives a null list of length
      // 0 and not a length without data.
      panels->SetIconsByList(static_cast<AIPanelRef>(const_cast<void*>(panel)), light,
                             light ? static_cast<uint32_t>(icons.light.size()) : 0, dark,
                             dark ? static_cast<uint32_t>(icons.dark.size()) : 0);
    }
  }

  // Every widget, not only windows: picture items reload their pictures from this event. A
  // handler may delete other widgets on the way.
  if (!qApp) return;
  // The guarded pointers turn null when a handler deletes a widget that is still waiting in the
  // list.
  std::vector<QPointer<QWidget>> widgets;
  for (QWidget* widget : QApplication::allWidgets()) widgets.emplace_back(widget);
  for (const QPointer<QWidget>& widget : widgets) {
    if (!widget) continue;
    QEvent changed(static_cast<QEvent::Type>(qVOADM::kVOADMUIColorSchemeChangedEvent));
    QCoreApplication::sendEvent(widget, &changed);
  }
}

}  // namespace VOADMQtManager
