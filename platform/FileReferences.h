// The file reference service: opaque references to existing files and folders, their catalog
// information (name, parent, kind, type and creator, dates, permissions), the forks of a file,
// the mounted volumes and the lookup of the system's standard folders.
//
// A reference (FSRef, SystemTypes.h) names the file or folder that was there when it was made;
// it resolves back to that item's path as long as the item stays where it was, and goes stale
// (kFileNotFoundErr) once it is removed or replaced. References are valid within one process.
//
// Names in the catalog follow the original system's convention: a ":" in a file name on disk is
// shown as "/", and a "/" in a name given to ChildFileRef stands for ":" on disk, so no name ever
// reaches another folder. Type and creator codes live in the extended attribute
// "user.kerbix.FinderInfo" (8 bytes, big-endian type then creator), or in memory for the process's
// life where the file system keeps no extended attributes.
#pragma once
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <string>

#include "SystemTypes.h"

namespace platform {

// The one mounted volume: the root folder "/", known by this name.
constexpr const char* kRootVolumeName = "Root";

// Folder lookup: the domain and the folder types known here.
constexpr int16_t kLocalDomain = -32765;
constexpr OSType kSharedUserDataFolderType = 0x73646174;  // 'sdat'

// The result code of the system for an errno value.
OSStatus StatusFromErrno(int error);

// A reference to the existing file or folder at path (absolute, or relative to the working
// folder; symbolic links are followed). kFileNotFoundErr, kDirNotFoundErr, kParamErr...
OSStatus MakeFileRef(const char* path, FSRef* ref);

// The reference's absolute path into buffer, zero-terminated. kParamErr for a null argument or
// when the path and its zero need more than size bytes (the buffer then holds the empty text);
// kBadFSRefErr for a reference this system did not make; kFileNotFoundErr when it went stale.
OSStatus FileRefPath(const FSRef* ref, char* buffer, size_t size);

// Whether two references name the same item.
bool SameFileRef(const FSRef* a, const FSRef* b);

// The item called name (UTF-16, length units) in the folder. kBadNameErr for an empty name, "."
// or "..", or a name holding ":" or a zero unit; kDirNotFoundErr when folder is no folder;
// kFileNotFoundErr when there is no such item.
OSStatus ChildFileRef(const FSRef* folder, const UniChar* name, size_t length, FSRef* child);

// The root folder and name of mounted volume index (1, 2, ...); kVolumeNotFoundErr past the last.
OSStatus VolumeAt(int index, FSRef* root, std::string* name);

// A name of at most 255 UTF-16 units, as the catalog gives it.
struct UnicodeName {
  uint16_t length = 0;
  UniChar unicode[255] = {};
};

bool operator==(const UnicodeName& a, const UnicodeName& b);

struct CatalogInfo {
  bool isFolder = false;
  bool isVolumeRoot = false;    // then parent is unset and name is the volume's name
  FSRef parent{};
  UnicodeName name;             // the catalog name (":" on disk shown as "/")
  OSType type = 0;              // type and creator: 0 when none were set
  OSType creator = 0;
  timespec modified{};
  uint32_t permissions = 0;     // the mode bits 07777
};

OSStatus GetCatalogInfo(const FSRef* ref, CatalogInfo* info);

// Which parts of the catalog information SetCatalogInfo sets.
constexpr uint32_t kCatalogFinderInfo = 1;   // type and creator
constexpr uint32_t kCatalogModified = 2;
constexpr uint32_t kCatalogPermissions = 4;
constexpr uint32_t kCatalogSettable = kCatalogFinderInfo | kCatalogModified | kCatalogPermissions;

// Sets the chosen parts of an item's catalog information.
OSStatus SetCatalogInfo(const FSRef* ref, uint32_t which, const CatalogInfo& info);

// The shared user data folder's path: the setting KERBIX_SHARED_FOLDER (environment; the
// stand-in host sets it), else $XDG_DATA_HOME, else $HOME/.local/share; empty when none of these
// is set. The folder need not exist.
std::string SharedUserDataFolder();

// The folder of a type in a domain; kFileNotFoundErr when the system has none or it is missing
// (then, with create, it is made). Only the shared user data folder (kLocalDomain,
// kSharedUserDataFolderType, at SharedUserDataFolder()) is known here.
OSStatus FindFolder(int16_t domain, OSType type, bool create, FSRef* folder);

// ---- forks
// A file has its data fork, named by the empty name. Files here have no resource fork: opening
// one gives kForkNotFoundErr.
const UnicodeName& DataForkName();
const UnicodeName& ResourceForkName();

typedef int ForkRef;

// Opens a fork of a file for reading, or for writing (without cutting it).
OSStatus OpenFork(const FSRef* ref, const UnicodeName& forkName, bool write, ForkRef* fork);
// Reads up to size bytes; kEOFErr when fewer were there (*read counts them).
OSStatus ReadFork(ForkRef fork, void* buffer, size_t size, size_t* read);
OSStatus WriteFork(ForkRef fork, const void* buffer, size_t size);
OSStatus SetForkSize(ForkRef fork, uint64_t size);
OSStatus CloseFork(ForkRef fork);

}  // namespace platform
