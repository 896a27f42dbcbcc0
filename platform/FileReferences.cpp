/*
 * Turns paths into fixed-size references and back through a registry kept for the life of the
 * process. MakeFileRef canonicalizes a path, registers the item by device and inode, and writes
 * its index and identity into the reference. Calls that need the item behind a reference go
 * through Resolve, which checks it against the registry and then the disk. OpenFork leads on to
 * plain file descriptors, which the fork calls use without the registry. Failed system calls are
 * reported through StatusFromErrno.
 */
#include "FileReferences.h"
#include "HostSettings.h"
#include "SharedFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <map>
#include <utility>
#include <vector>

#include "TextConverter.h"

namespace platform {

namespace {

// Layout of a reference: magic, registry index, device and inode of the item when it was made.
constexpr uint8_t kMagic[4] = {'K', 'x', 'F', 'R'};

// Device and inode are the item's identity and stay fixed once registered; path is its last known
// place and may be updated by MakeFileRef.
struct Item {
  std::string path;
  dev_t device;
  ino_t inode;
};

using ItemKey = std::pair<dev_t, ino_t>;

// References name items through this process-wide registry, so that 80 bytes can stand for a
// path of any length.
std::vector<Item>& Items() {
  static std::vector<Item> items;
  return items;
}

// Maps an identity to its position in Items(), so that one item reached by two names, such as hard
// links, gets one entry. Entries of Items() are not erased or reordered, which keeps these
// positions and the ones inside references valid.
std::map<ItemKey, uint32_t>& ItemIndex() {
  static std::map<ItemKey, uint32_t> index;
  return index;
}

// Type and creator of items on file systems without extended attributes.
std::map<ItemKey, std::pair<OSType, OSType>>& MemoryFinderInfo() {
  static std::map<ItemKey, std::pair<OSType, OSType>> info;
  return info;
}

constexpr const char* kFinderInfoAttribute = "user.kerbix.FinderInfo";

template <typename T>
void Put(FSRef* ref, size_t offset, T value) {
  // Copying bytes avoids any alignment demand on the position inside the reference.
  std::memcpy(ref->hidden + offset, &value, sizeof value);
}

template <typename T>
T Get(const FSRef* ref, size_t offset) {
  T value;
  std::memcpy(&value, ref->hidden + offset, sizeof value);
  return value;
}

void Fill(FSRef* ref, uint32_t index, const Item& item) {
  // Magic takes bytes 0 to 3, the index 4 to 7, the device 8 to 15 and the inode 16 to 23. The
  // rest stays zero. SameFileRef compares exactly these 24 bytes, so a change of layout must
  // change it too.
  std::memset(ref->hidden, 0, sizeof ref->hidden);
  std::memcpy(ref->hidden, kMagic, sizeof kMagic);
  Put<uint32_t>(ref, 4, index);
  Put<uint64_t>(ref, 8, static_cast<uint64_t>(item.device));
  Put<uint64_t>(ref, 16, static_cast<uint64_t>(item.inode));
}

// The registered item of a reference, checked against what is at its path now.
OSStatus Resolve(const FSRef* ref, const Item** found) {
  if (!ref) return kParamErr;
  if (std::memcmp(ref->hidden, kMagic, sizeof kMagic) != 0) return kBadFSRefErr;
  uint32_t index = Get<uint32_t>(ref, 4);
  if (index >= Items().size()) return kBadFSRefErr;
  // The result points into the registry's vector, so a MakeFileRef that adds an item can
  // invalidate it. Callers must finish with it, or copy it, before such a call.
  const Item& item = Items()[index];
  if (Get<uint64_t>(ref, 8) != static_cast<uint64_t>(item.device) ||
      Get<uint64_t>(ref, 16) != static_cast<uint64_t>(item.inode))
    return kBadFSRefErr;
  struct stat st;
  // A missing path and a path now held by another item both count as stale. A path that fails stat
  // for another reason gives the same code.
  if (stat(item.path.c_str(), &st) != 0 || st.st_dev != item.device || st.st_ino != item.inode)
    return kFileNotFoundErr;
  *found = &item;
  return kNoErr;
}

std::string Dirname(const std::string& path) {
  size_t slash = path.rfind('/');
  // An item directly below the root has its only slash at 0, so "/etc" gives "/", while "/usr/lib"
  // gives "/usr".
  if (slash == 0 || slash == std::string::npos) return "/";
  return path.substr(0, slash);
}

UnicodeName ToUnicodeName(const std::string& name) {
  UnicodeName result;
  size_t written = 0;
  if (ConvertText(kUTF8Encoding, kUTF16Encoding, name.data(), name.size(), result.unicode, sizeof result.unicode, 0,
                  &written) == kNoErr) {
    // ConvertText counts bytes and the name counts units: 8 bytes written are a length of 4.
    result.length = static_cast<uint16_t>(written / sizeof(UniChar));
    return result;
  }
  // A name on disk that is no UTF-8 is shown byte by byte.
  size_t n = name.size() < 255 ? name.size() : 255;
  for (size_t i = 0; i < n; ++i) result.unicode[i] = static_cast<unsigned char>(name[i]);
  result.length = static_cast<uint16_t>(n);
  return result;
}

OSStatus ReadFinderInfo(const Item& item, OSType* type, OSType* creator) {
  *type = *creator = 0;
  unsigned char bytes[8];
  ssize_t n = getxattr(item.path.c_str(), kFinderInfoAttribute, bytes, sizeof bytes);
  // Only a value of exactly 8 bytes is decoded. The bytes 73 64 61 74 (hex) give the code
  // 0x73646174. A longer value makes getxattr fail with ERANGE, which ends as kIOErr below.
  if (n == static_cast<ssize_t>(sizeof bytes)) {
    *type = static_cast<OSType>(bytes[0]) << 24 | static_cast<OSType>(bytes[1]) << 16 |
            static_cast<OSType>(bytes[2]) << 8 | bytes[3];
    *creator = static_cast<OSType>(bytes[4]) << 24 | static_cast<OSType>(bytes[5]) << 16 |
               static_cast<OSType>(bytes[6]) << 8 | bytes[7];
    return kNoErr;
  }
  // A short value, no attribute or no attribute support leads to the codes kept in memory. When
  // there are none either, the call succeeds with both codes 0.
  if (n >= 0 || errno == ENODATA || errno == ENOTSUP) {
    auto it = MemoryFinderInfo().find({item.device, item.inode});
    if (it != MemoryFinderInfo().end()) {
      *type = it->second.first;
      *creator = it->second.second;
    }
    return kNoErr;
  }
  return StatusFromErrno(errno);
}

OSStatus WriteFinderInfo(const Item& item, OSType type, OSType creator) {
  unsigned char bytes[8];
  for (int i = 0; i < 4; ++i) {
    // The highest byte goes first: i = 0 shifts by 24 and i = 3 by 0, matching the order
    // ReadFinderInfo puts together.
    bytes[i] = static_cast<unsigned char>(type >> (24 - 8 * i));
    bytes[4 + i] = static_cast<unsigned char>(creator >> (24 - 8 * i));
  }
  if (setxattr(item.path.c_str(), kFinderInfoAttribute, bytes, sizeof bytes, 0) == 0) {
    // Codes kept in memory are now outdated; left there, they would come back if the attribute
    // were removed later.
    MemoryFinderInfo().erase({item.device, item.inode});
    return kNoErr;
  }
  // Only a file system without attributes falls back to memory. Other failures, such as missing
  // permission, are reported and store nothing.
  if (errno != ENOTSUP) return StatusFromErrno(errno);
  MemoryFinderInfo()[{item.device, item.inode}] = {type, creator};
  return kNoErr;
}

}  // namespace

OSStatus StatusFromErrno(int error) {
  switch (error) {
    case 0: return kNoErr;
    case ENOENT:
    case ELOOP: return kFileNotFoundErr;
    case ENOTDIR: return kDirNotFoundErr;
    case EACCES:
    case EPERM: return kPermissionErr;
    case EROFS: return kVolumeLockedErr;
    case ENOSPC:
    case EDQUOT: return kDiskFullErr;
    case EEXIST: return kDuplicateNameErr;
    case ENAMETOOLONG: return kBadNameErr;
    case EISDIR: return kNotAFileErr;
    case EMFILE:
    case ENFILE: return kTooManyFilesErr;
    case EBUSY:
    case ETXTBSY: return kFileBusyErr;
    case ENOMEM: return kMemFullErr;
    case EINVAL:
    case EFAULT: return kParamErr;
    // Errors without a case of their own, such as EIO, end here.
    default: return kIOErr;
  }
}

OSStatus MakeFileRef(const char* path, FSRef* ref) {
  // A null argument is a parameter error, but an empty path counts as a file that is not there.
  if (!path || !ref || !*path) return path && ref ? kFileNotFoundErr : kParamErr;
  // realpath resolves links and relative parts and fails for a missing item, so only existing
  // items get registered. Given a null buffer it allocates the result, which must be freed.
  char* real = realpath(path, nullptr);
  if (!real) return StatusFromErrno(errno);
  std::string canonical(real);
  std::free(real);
  struct stat st;
  if (stat(canonical.c_str(), &st) != 0) return StatusFromErrno(errno);
  ItemKey key{st.st_dev, st.st_ino};
  auto it = ItemIndex().find(key);
  uint32_t index;
  if (it == ItemIndex().end()) {
    index = static_cast<uint32_t>(Items().size());
    Items().push_back({canonical, st.st_dev, st.st_ino});
    ItemIndex()[key] = index;
  } else {
    index = it->second;
    // Older references hold the same index, so they follow too: after a rename from "/a" to "/b",
    // a call for "/b" makes references taken at "/a" resolve again.
    Items()[index].path = canonical;  // the item may have been reached under another name since
  }
  Fill(ref, index, Items()[index]);
  return kNoErr;
}

OSStatus FileRefPath(const FSRef* ref, char* buffer, size_t size) {
  if (!buffer || size == 0) return kParamErr;
  buffer[0] = '\0';
  const Item* item = nullptr;
  OSStatus err = Resolve(ref, &item);
  if (err != kNoErr) return err;
  // The zero needs a byte as well: a path of 4 bytes fits in a buffer of 5, not of 4.
  if (item->path.size() + 1 > size) return kParamErr;
  std::memcpy(buffer, item->path.c_str(), item->path.size() + 1);
  return kNoErr;
}

bool SameFileRef(const FSRef* a, const FSRef* b) {
  // Compares identity only and does not look at the disk, so two stale references can still be
  // equal. The magic check keeps two zeroed references from counting as the same item.
  return a && b && std::memcmp(a->hidden, b->hidden, 24) == 0 &&
         std::memcmp(a->hidden, kMagic, sizeof kMagic) == 0;
}

OSStatus ChildFileRef(const FSRef* folder, const UniChar* name, size_t length, FSRef* child) {
  if (!folder || !child || (!name && length)) return kParamErr;
  // One UTF-16 unit needs at most 3 bytes of UTF-8, and a surrogate pair needs 4 for its two
  // units, so this is enough for any name.
  std::string text(length * 3, '\0');
  size_t written = 0;
  if (length == 0 || ConvertText(kUTF16Encoding, kUTF8Encoding, name, length * sizeof(UniChar), text.data(),
                                 text.size(), 0, &written) != kNoErr)
    return kBadNameErr;
  text.resize(written);
  // These checks must come before the slashes are replaced, since afterwards a given ":" could not
  // be told from a converted "/". A zero inside the text would cut the path short at c_str().
  if (text == "." || text == ".." || text.find(':') != std::string::npos ||
      text.find('\0') != std::string::npos)
    return kBadNameErr;
  for (char& c : text) {
    if (c == '/') c = ':';
  }
  const Item* parent = nullptr;
  OSStatus err = Resolve(folder, &parent);
  if (err != kNoErr) return err;
  struct stat st;
  if (stat(parent->path.c_str(), &st) != 0) return StatusFromErrno(errno);
  if (!S_ISDIR(st.st_mode)) return kDirNotFoundErr;
  // The root's path already ends in a slash, so adding another would give "//name". The path is
  // complete before MakeFileRef can grow the registry, so parent is no longer needed then.
  std::string path = parent->path == "/" ? "/" + text : parent->path + "/" + text;
  return MakeFileRef(path.c_str(), child);
}

OSStatus VolumeAt(int index, FSRef* root, std::string* name) {
  if (!root) return kParamErr;
  // Index 0 and negative values also give kVolumeNotFoundErr.
  if (index != 1) return kVolumeNotFoundErr;
  if (name) *name = kRootVolumeName;
  return MakeFileRef("/", root);
}

OSStatus GetCatalogInfo(const FSRef* ref, CatalogInfo* info) {
  if (!info) return kParamErr;
  const Item* item = nullptr;
  OSStatus err = Resolve(ref, &item);
  if (err != kNoErr) return err;
  struct stat st;
  if (stat(item->path.c_str(), &st) != 0) return StatusFromErrno(errno);
  Item self = *item;  // MakeFileRef below may grow the registry
  *info = CatalogInfo{};
  info->isFolder = S_ISDIR(st.st_mode);
  info->modified = st.st_mtim;
  info->permissions = st.st_mode & 07777;
  // The root has no last component and no parent, so it takes the volume's name and its parent
  // stays zeroed.
  if (self.path == "/") {
    info->isVolumeRoot = true;
    info->name = ToUnicodeName(kRootVolumeName);
  } else {
    // The on-disk name is turned back into the catalog form, the reverse of ChildFileRef: "a:b" is
    // shown as "a/b".
    std::string name = self.path.substr(self.path.rfind('/') + 1);
    for (char& c : name) {
      if (c == ':') c = '/';
    }
    info->name = ToUnicodeName(name);
    // Asking for an item's information also registers its parent folder.
    err = MakeFileRef(Dirname(self.path).c_str(), &info->parent);
    if (err != kNoErr) return err;
  }
  return ReadFinderInfo(self, &info->type, &info->creator);
}

OSStatus SetCatalogInfo(const FSRef* ref, uint32_t which, const CatalogInfo& info) {
  const Item* item = nullptr;
  OSStatus err = Resolve(ref, &item);
  if (err != kNoErr) return err;
  // The parts are applied in turn, and the first failure ends the call with the earlier parts
  // already changed.
  if (which & kCatalogFinderInfo) {
    err = WriteFinderInfo(*item, info.type, info.creator);
    if (err != kNoErr) return err;
  }
  if (which & kCatalogModified) {
    // The first entry is the access time, which UTIME_OMIT leaves as it is; only the modification
    // time is set.
    timespec times[2] = {{0, UTIME_OMIT}, info.modified};
    if (utimensat(AT_FDCWD, item->path.c_str(), times, 0) != 0) return StatusFromErrno(errno);
  }
  if ((which & kCatalogPermissions) && chmod(item->path.c_str(), info.permissions & 07777) != 0)
    return StatusFromErrno(errno);
  return kNoErr;
}

std::string SharedUserDataFolder() { return kerbix_sdk::SharedFolderFromSettings(); }

OSStatus FindFolder(int16_t domain, OSType type, bool create, FSRef* folder) {
  if (!folder) return kParamErr;
  if (domain != kLocalDomain || type != kSharedUserDataFolderType) return kFileNotFoundErr;
  std::string shared = SharedUserDataFolder();
  if (shared.empty()) return kFileNotFoundErr;
  const char* path = shared.c_str();
  struct stat st;
  if (stat(path, &st) != 0) {
    if (errno != ENOENT || !create) return StatusFromErrno(errno);
    // Makes the last folder only, so a missing parent gives kFileNotFoundErr. The process's umask
    // narrows the mode: 022 turns 0777 into 0755.
    if (mkdir(path, 0777) != 0) return StatusFromErrno(errno);
  } else if (!S_ISDIR(st.st_mode)) {
    return kDirNotFoundErr;
  }
  return MakeFileRef(path, folder);
}

bool operator==(const UnicodeName& a, const UnicodeName& b) {
  if (a.length != b.length) return false;
  // Only units within the length count; leftovers behind it do not make names differ.
  for (uint16_t i = 0; i < a.length; ++i) {
    if (a.unicode[i] != b.unicode[i]) return false;
  }
  return true;
}

const UnicodeName& DataForkName() {
  static const UnicodeName name;
  return name;
}

const UnicodeName& ResourceForkName() {
  static const UnicodeName name = ToUnicodeName("RESOURCE_FORK");
  return name;
}

OSStatus OpenFork(const FSRef* ref, const UnicodeName& forkName, bool write, ForkRef* fork) {
  if (!fork) return kParamErr;
  *fork = -1;
  const Item* item = nullptr;
  OSStatus err = Resolve(ref, &item);
  if (err != kNoErr) return err;
  // Any name but the empty one is refused here, before the file is opened.
  if (!(forkName == DataForkName())) return kForkNotFoundErr;
  int fd = open(item->path.c_str(), (write ? O_WRONLY : O_RDONLY) | O_CLOEXEC);
  if (fd < 0) return StatusFromErrno(errno);
  struct stat st;
  // A folder can be opened for reading, so the kind is checked afterwards, on the descriptor
  // itself. On failure it is closed and the caller's fork stays -1.
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    return kNotAFileErr;
  }
  *fork = fd;
  return kNoErr;
}

OSStatus ReadFork(ForkRef fork, void* buffer, size_t size, size_t* read) {
  size_t total = 0;
  if (read) *read = 0;
  if (!buffer && size) return kParamErr;
  // read may deliver less than asked, so it is repeated until the size is reached or the file
  // ends; interrupted calls are retried. Asking for 100 bytes with 60 left gives 60 and kEOFErr. A
  // size of 0 succeeds even at the end.
  while (total < size) {
    ssize_t n = ::read(fork, static_cast<char*>(buffer) + total, size - total);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      if (read) *read = total;
      return StatusFromErrno(errno);
    }
    if (n == 0) break;
    total += static_cast<size_t>(n);
  }
  if (read) *read = total;
  return total < size ? kEOFErr : kNoErr;
}

OSStatus WriteFork(ForkRef fork, const void* buffer, size_t size) {
  size_t total = 0;
  if (!buffer && size) return kParamErr;
  // Partial writes are continued from where they stopped. After an error some of the bytes may
  // already be in the file, and the caller is not told how many.
  while (total < size) {
    ssize_t n = ::write(fork, static_cast<const char*>(buffer) + total, size - total);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return StatusFromErrno(errno);
    total += static_cast<size_t>(n);
  }
  return kNoErr;
}

OSStatus SetForkSize(ForkRef fork, uint64_t size) {
  if (ftruncate(fork, static_cast<off_t>(size)) != 0) return StatusFromErrno(errno);
  // ftruncate does not move the position. Cutting to 40 with the position at 100 moves it to 40,
  // as the next write would otherwise leave a gap of zeros; a position of 10 stays.
  off_t position = lseek(fork, 0, SEEK_CUR);
  if (position > static_cast<off_t>(size) && lseek(fork, static_cast<off_t>(size), SEEK_SET) < 0)
    return StatusFromErrno(errno);
  return kNoErr;
}

OSStatus CloseFork(ForkRef fork) { return close(fork) == 0 ? kNoErr : StatusFromErrno(errno); }

}  // namespace platform
