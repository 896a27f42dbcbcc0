// The file form of the resource database.
#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "RDB.h"
#include "RegularFile.h"

namespace {

constexpr char kLetters[5] = {'V', 'O', 'R', 'D', 'B'};
// Five letters, the version bytes 1 and 0, then the number of type names as four bytes: 5 + 2 + 4.
constexpr size_t kHeaderSize = 11;
// One kind byte and four 32-bit numbers: type at 1, name length at 5, data size at 9, child count
// at 13. The name and then the data follow directly, without a terminator or padding.
constexpr size_t kRecordSize = 17;

// The kind has to be stored because star and dots nodes sit in buckets of their own; the bucket of
// an ordinary node is worked out again from its name on reading.
enum NodeKind : unsigned char { kOrdinaryNode = 0, kStarNode = 1, kDotsNode = 2 };

// Highest byte first whatever the machine's own order: 0x01020304 is stored as 01 02 03 04.
void PutU32(unsigned char* out, uint32_t value) {
  out[0] = static_cast<unsigned char>(value >> 24);
  out[1] = static_cast<unsigned char>(value >> 16);
  out[2] = static_cast<unsigned char>(value >> 8);
  out[3] = static_cast<unsigned char>(value);
}

// The bytes are widened before the shift, so that a first byte of 0x80 or more does not reach the
// sign bit of an int.
uint32_t GetU32(const unsigned char* in) {
  return static_cast<uint32_t>(in[0]) << 24 | static_cast<uint32_t>(in[1]) << 16 | static_cast<uint32_t>(in[2]) << 8 |
         in[3];
}

bool WriteAll(FILE* file, const void* bytes, size_t size) {
  if (std::fwrite(bytes, 1, size, file) == size) return true;
  RDB_ErrNo = RDB_ERR_FILE;
  return false;
}

// Leaves RDB_ErrNo alone, because the callers report a short read differently: RDB_ERR_FILE in the
// header and the nodes, RDB_ERR_BAD_FILE in the type table.
bool ReadAll(FILE* file, void* bytes, size_t size) { return std::fread(bytes, 1, size, file) == size; }

// The bytes left in the file from its position on; a length beyond them cannot be real, and
// believing it would mean allocating whatever a corrupt file claims.
uint64_t Remaining(FILE* file) {
  struct stat info;
  long at = std::ftell(file);
  // With no size to measure against, the answer lets each length pass, and a false one shows up
  // later as a short read.
  if (at < 0 || fstat(fileno(file), &info) != 0 || !S_ISREG(info.st_mode)) return UINT64_MAX;
  return info.st_size > at ? static_cast<uint64_t>(info.st_size - at) : 0;
}

unsigned Depth(const RDB_Node* node) {
  unsigned depth = 0;
  for (const RDB_Node* n = node->parent; n; n = n->parent) ++depth;
  return depth;
}

// A zeroed buffer of length + 1 bytes read from the file, so that it ends as a text; null when
// memory runs out (error 1) or the file is short.
char* ReadText(FILE* file, uint32_t length, bool* shortRead) {
  *shortRead = false;
  // The length is widened before 1 is added, so that with a 64-bit size_t 0xFFFFFFFF does not wrap
  // round to an empty buffer.
  char* text = static_cast<char*>(std::calloc(static_cast<size_t>(length) + 1, 1));
  if (!text) {
    RDB_ErrNo = RDB_ERR_MEMORY;
    return nullptr;
  }
  if (length && !ReadAll(file, text, length)) {
    *shortRead = true;
    std::free(text);
    return nullptr;
  }
  return text;
}

// Fails a node's own record: whatever it got is released so that its maker can free it.
int FailRecord(RDB_Node* node, int error) {
  // An error of 0 keeps the one already set, for instance by ReadText when memory ran out.
  if (error) RDB_ErrNo = error;
  std::free(node->name);
  node->name = nullptr;
  RDB_Unlock(node->data);
  node->data = nullptr;
  return 0;
}

}  // namespace

// Types are written by name ahead of the nodes, because a type's index is only its position in the
// running program's list; RDB_Read turns the names back into its own indexes.
void RDB_Write(RDB_Database* db, const char* path) {
  if (!RDB_Initialize()) return;
  if (!RDB_IsDatabase(db)) {
    RDB_ErrNo = RDB_ERR_NOT_DATABASE;
    return;
  }
  // Opening for writing empties a file already at path, which is why db is checked first.
  FILE* file = path ? std::fopen(path, "w") : nullptr;
  if (!file) {
    RDB_ErrNo = RDB_ERR_FILE;
    return;
  }
  unsigned count = RDB_TypeCount();
  unsigned char header[kHeaderSize];
  std::memcpy(header, kLetters, sizeof kLetters);
  header[5] = 1;
  header[6] = 0;
  PutU32(header + 7, count);
  WriteAll(file, header, sizeof header);
  for (unsigned i = 0; i < count && !RDB_ErrNo; ++i) {
    const char* name = RDB_TypeName(i);
    uint32_t length = static_cast<uint32_t>(std::strlen(name));
    unsigned char bytes[4];
    PutU32(bytes, length);
    if (WriteAll(file, bytes, sizeof bytes) && length) WriteAll(file, name, length);
  }
  if (!RDB_ErrNo) RDB_WriteNode(&db->root, file);
  // Closing writes out what stdio still buffers, so it can fail after every fwrite succeeded. An
  // earlier error is kept.
  if (std::fclose(file) != 0 && !RDB_ErrNo) RDB_ErrNo = RDB_ERR_FILE;
}

// Writes the node first and then each child with its whole subtree, bucket by bucket. No mark ends
// a list of children: the reader relies on childCount, which must equal the number of nodes in the
// buckets.
void RDB_WriteNode(const RDB_Node* node, FILE* file) {
  if (!node || !file) return;
  size_t nameLength = std::strlen(node->name);
  size_t dataSize = node->data ? node->data->size : 0;
  // Record, name and data go out in a single write: a 3-byte name with 8 bytes of data makes 17 +
  // 3 + 8 = 28 bytes.
  auto* record = static_cast<unsigned char*>(std::malloc(kRecordSize + nameLength + dataSize));
  if (!record) {
    RDB_ErrNo = RDB_ERR_MEMORY;
    return;
  }
  record[0] = node->bucket == RDB_STAR_BUCKET ? kStarNode : node->bucket == RDB_DOTS_BUCKET ? kDotsNode : kOrdinaryNode;
  PutU32(record + 1, node->data ? node->data->type : 0);
  PutU32(record + 5, static_cast<uint32_t>(nameLength));
  PutU32(record + 9, static_cast<uint32_t>(dataSize));
  PutU32(record + 13, node->childCount);
  std::memcpy(record + kRecordSize, node->name, nameLength);
  if (dataSize) std::memcpy(record + kRecordSize + nameLength, node->data->bytes, dataSize);
  bool written = WriteAll(file, record, kRecordSize + nameLength + dataSize);
  std::free(record);
  if (!written || !node->buckets) return;
  for (unsigned b = 0; b < RDB_BUCKET_COUNT; ++b) {
    for (const RDB_Node* child = node->buckets[b]; child; child = child->next) {
      if (RDB_ErrNo) return;
      RDB_WriteNode(child, file);
    }
  }
}

// Fills the root of a new database from the file. All outcomes after the header is read meet at
// one exit, which frees the map, closes the file and either returns or destroys the database.
RDB_Database* RDB_Read(const char* path) {
  if (!RDB_Initialize()) return nullptr;
  FILE* file = RegularFile_OpenStream(path, nullptr);
  if (!file) {
    RDB_ErrNo = RDB_ERR_FILE;
    return nullptr;
  }
  RDB_Database* db = RDB_Create();
  if (!db) {
    std::fclose(file);
    return nullptr;
  }
  unsigned char header[kHeaderSize];
  unsigned* map = nullptr;
  uint32_t count = 0;
  bool keep = false;
  if (!ReadAll(file, header, sizeof header)) {
    RDB_ErrNo = RDB_ERR_FILE;
  } else if (std::memcmp(header, kLetters, sizeof kLetters) != 0) {
    RDB_ErrNo = RDB_ERR_BAD_FILE;
  } else if (header[5] != 1 || header[6] != 0) {
    RDB_ErrNo = RDB_ERR_VERSION;
  } else {
    count = GetU32(header + 7);
    // Every entry takes at least its length: a larger count is no table.
    if (count > Remaining(file) / 4) RDB_ErrNo = RDB_ERR_BAD_FILE;
    else if (count) map = static_cast<unsigned*>(std::calloc(count, sizeof(unsigned)));
    // No map and no error yet, although there are entries, means that calloc failed.
    if (count && !map && !RDB_ErrNo) RDB_ErrNo = RDB_ERR_MEMORY;
    for (uint32_t i = 0; map && i < count; ++i) {
      unsigned char bytes[4];
      if (!ReadAll(file, bytes, sizeof bytes)) {
        RDB_ErrNo = RDB_ERR_BAD_FILE;
        continue;
      }
      uint32_t length = GetU32(bytes);
      if (length > Remaining(file)) {
        RDB_ErrNo = RDB_ERR_BAD_FILE;
        continue;
      }
      bool shortRead = false;
      char* name = ReadText(file, length, &shortRead);
      if (shortRead) RDB_ErrNo = RDB_ERR_BAD_FILE;
      if (!name) continue;
      // Translates the file's index into this program's: if entry 2 names a type that has index 5
      // here, map[2] is 5, and a record with type 2 gets data of type 5.
      map[i] = RDB_GetTypeIndex(name);
      std::free(name);
    }
    if (RDB_ErrNo) {
      RDB_ErrNo = RDB_ERR_BAD_FILE;
    } else {
      RDB_ReadNode(&db->root, file, map, count);
      // The root keeps its name only when its own record was read. A failure further down still
      // returns the database with the nodes read so far, and RDB_ErrNo tells that it is
      // incomplete.
      keep = db->root.name != nullptr;
    }
  }
  std::free(map);
  std::fclose(file);
  if (keep) return db;
  // Saved across RDB_Destroy, so that the caller gets the reason the reading failed.
  int error = RDB_ErrNo;
  RDB_Destroy(db);
  RDB_ErrNo = error;
  return nullptr;
}

// Returns 1 once the node's own record is in place, even if a child fails afterwards; 0 means that
// the node holds neither name nor data and its maker may free it.
int RDB_ReadNode(RDB_Node* node, FILE* file, const unsigned* typeMap, unsigned typeCount) {
  if (!node || !file) return 0;
  FailRecord(node, 0);
  // This method and RDB_CreateAndReadSubNode call each other once per level, so the limit bounds
  // the stack a deeply nested file can use.
  if (Depth(node) > RDB_MAX_FILE_DEPTH) return FailRecord(node, RDB_ERR_BAD_FILE);
  unsigned char record[kRecordSize];
  if (!ReadAll(file, record, sizeof record)) return FailRecord(node, RDB_ERR_FILE);
  unsigned kind = record[0];
  uint32_t type = GetU32(record + 1);
  uint32_t nameLength = GetU32(record + 5);
  uint32_t dataSize = GetU32(record + 9);
  uint32_t children = GetU32(record + 13);
  if (nameLength > Remaining(file)) return FailRecord(node, RDB_ERR_BAD_FILE);
  bool shortRead = false;
  node->name = ReadText(file, nameLength, &shortRead);
  if (!node->name) return FailRecord(node, shortRead ? RDB_ERR_FILE : 0);
  // Checked for nodes without data too, which are written with type 0, so a file needs at least
  // one type. It also keeps a null typeMap from being read when the count is 0.
  if (type >= typeCount) return FailRecord(node, RDB_ERR_TYPE_INDEX);
  if (dataSize) {
    if (dataSize > Remaining(file)) return FailRecord(node, RDB_ERR_BAD_FILE);
    node->data = RDB_CreateData(dataSize, nullptr);
    if (!node->data) return FailRecord(node, 0);
    node->data->type = typeMap[type];
    if (!ReadAll(file, node->data->bytes, dataSize)) return FailRecord(node, RDB_ERR_FILE);
  }
  node->bucket = kind == kStarNode ? RDB_STAR_BUCKET : kind == kDotsNode ? RDB_DOTS_BUCKET : RDB_HashName(node->name);
  // The root has no parent to be linked to. Every failure above returns before this call, so a
  // node freed by RDB_CreateAndReadSubNode has not been linked here.
  if (node->parent) RDB_LinkNode(node);
  // The first error ends the loop, so a child count larger than the file stops at the first record
  // that cannot be read.
  for (uint32_t i = 0; i < children && !RDB_ErrNo; ++i) RDB_CreateAndReadSubNode(node, file, typeMap, typeCount);
  return 1;
}

RDB_Node* RDB_CreateAndReadSubNode(RDB_Node* parent, FILE* file, const unsigned* typeMap, unsigned typeCount) {
  RDB_Node* child = RDB_NewSubNode(parent);
  if (!child) return nullptr;
  // Only a child whose own record failed is freed; one that lost part of its subtree stays in the
  // tree.
  if (!RDB_ReadNode(child, file, typeMap, typeCount)) {
    RDB_FreeNode(child);
    return nullptr;
  }
  return child;
}
