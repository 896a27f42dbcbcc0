/*
 * Turns file references into path texts and back, leaving the file system work to the platform
 * layer. HFS-style paths are resolved by matching the volume name and then stepping down one child
 * at a time; they are built the other way, by climbing from the item to its volume root. The
 * length-prefixed variants convert their text and go through the zero-terminated ones.
 */
#include "FSUtils.h"

#include <unistd.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "FileReferences.h"
#include "MacUnicodeSupport.h"
#include "TextConverter.h"
#include "UTF8FS.h"
#include "UniString.h"

namespace {

// The name comes with a length, so a terminator is added before converting; the length must be at
// most 255 to leave room for it. A name that cannot be converted gives an empty text.
std::string NameToUTF8(const platform::UnicodeName& name) {
  UniChar units[256];
  std::memcpy(units, name.unicode, name.length * sizeof(UniChar));
  units[name.length] = 0;
  char text[256 * 4 + 1];
  if (MacUnicodeSupport_UnicodeToUTF8(units, text, sizeof text) != kNoErr) return std::string();
  return text;
}

// Sets ref only when every step succeeds. An empty path still yields one empty part, so parts[0]
// exists.
OSStatus ResolveHFSPath(const std::string& path, FSRef* ref) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    size_t colon = path.find(':', start);
    parts.push_back(path.substr(start, colon == std::string::npos ? std::string::npos : colon - start));
    if (colon == std::string::npos) break;
    start = colon + 1;
  }
  if (parts.size() > 1 && parts.back().empty()) parts.pop_back();  // "Volume:Folder:" names the folder

  FSRef current;
  // The first volume whose name matches wins; the loop otherwise ends with the error VolumeAt
  // gives.
  for (int index = 1;; ++index) {
    std::string volume;
    OSStatus err = platform::VolumeAt(index, &current, &volume);
    if (err != kNoErr) return err;
    if (platform::EqualNamesIgnoringCase(volume, parts[0])) break;
  }
  for (size_t i = 1; i < parts.size(); ++i) {
    // An empty component would stand for the parent folder in this path form; no name climbs.
    if (parts[i].empty()) return kBadNameErr;
    // UTF-8 never decodes to more UTF-16 units than it has bytes, so one extra unit for the
    // terminator is enough.
    std::vector<UniChar> units(parts[i].size() + 1);
    if (MacUnicodeSupport_UTF8ToUnicode(parts[i].c_str(), units.data(), units.size()) != kNoErr) return kBadNameErr;
    FSRef next;
    OSStatus err = platform::ChildFileRef(&current, units.data(), unilen(units.data()), &next);
    if (err != kNoErr) return err;
    current = next;
  }
  *ref = current;
  return kNoErr;
}

}  // namespace

OSStatus FSUtils_FSRefFromPosixSpec(const char* path, FSRef* ref) {
  if (!path || !ref) return kFileNotFoundErr;
  return platform::MakeFileRef(path, ref);
}

bool FSUtils_FullPosixSpecFromFSRef(const FSRef* ref, char* buffer, size_t size) {
  if (!buffer || size == 0) return false;
  buffer[0] = '\0';
  return platform::FileRefPath(ref, buffer, size) == kNoErr;
}

OSStatus FSUtils_FSRefFromFullCSpec(const char* path, FSRef* ref) {
  if (!path || !ref) return kParamErr;
  OSStatus err = ResolveHFSPath(path, ref);
  if (err == kNoErr) return kNoErr;
  char cwd[PATH_MAX];
  FSRef here;
  if (!getcwd(cwd, sizeof cwd)) return err;
  OSStatus hereErr = platform::MakeFileRef(cwd, &here);
  if (hereErr != kNoErr) return hereErr;
  char prefix[1024];
  if (!FSUtils_FullCSpecFromFSRef(&here, prefix, sizeof prefix, true)) return err;
  // A leading colon already separates the two: behind "V:Work", both "a:b" and ":a:b" become
  // "V:Work:a:b". A second colon would make an empty component, which is refused.
  std::string joined = std::string(prefix) + (path[0] == ':' ? "" : ":") + path;
  if (joined.size() > 1023) joined.resize(1023);
  return ResolveHFSPath(joined, ref);
}

OSStatus FSUtils_FSRefFromFullSpec(const unsigned char* path, FSRef* ref) {
  if (!path || !ref) return kParamErr;
  // The text is not zero-terminated, so its length comes from the first byte; a zero byte inside
  // it ends the path in the call below.
  std::string text(reinterpret_cast<const char*>(path + 1), path[0]);
  return FSUtils_FSRefFromFullCSpec(text.c_str(), ref);
}

int FSUtils_FullCSpecFromFSRef(const FSRef* ref, char* buffer, size_t size, bool includeItem) {
  if (!buffer || size == 0) return 0;
  buffer[0] = '\0';
  if (!ref) return 0;
  std::string path;
  FSRef current = *ref;
  // Climbs to the volume root, putting each name in front: item c in folder b on volume a gives
  // "c", "b:c", then "a:b:c". Without includeItem the first name is skipped, giving "a:b".
  for (bool first = true;; first = false) {
    platform::CatalogInfo info;
    if (platform::GetCatalogInfo(&current, &info) != kNoErr) return 0;
    if (!first || includeItem) path = path.empty() ? NameToUTF8(info.name) : NameToUTF8(info.name) + ":" + path;
    if (info.isVolumeRoot) break;
    current = info.parent;
  }
  size_t n = path.size() < size - 1 ? path.size() : size - 1;
  std::memcpy(buffer, path.data(), n);
  buffer[n] = '\0';
  MakeValidUTF8String(buffer);  // a cut never leaves half a character
  return 1;
}

int FSUtils_FullSpecFromFSRef(const FSRef* ref, unsigned char* buffer, bool includeItem) {
  if (!buffer) return 0;
  buffer[0] = 0;
  // Leaves at most 255 bytes of text, which the length byte can hold; the caller's buffer needs
  // 256 bytes for the longest result.
  char text[256];
  if (!FSUtils_FullCSpecFromFSRef(ref, text, sizeof text, includeItem)) return 0;
  size_t n = std::strlen(text);
  buffer[0] = static_cast<unsigned char>(n);
  std::memcpy(buffer + 1, text, n);
  return 1;
}

int FSUtils_GetFSRefForDirectory(const FSRef* ref, FSRef* folder) {
  if (!folder) return 0;
  platform::CatalogInfo info;
  if (platform::GetCatalogInfo(ref, &info) != kNoErr) return 0;
  *folder = info.isFolder ? *ref : info.parent;
  return 1;
}
