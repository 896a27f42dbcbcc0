// The file form of the resource database, written and read byte for byte. The type-name table is
// the process's and only grows: it starts with "" and, once the text extension is initialised,
// "string"; the names a test adds stay for the tests after it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "RDBExt.h"
#include "SupportTestFiles.h"

namespace {

using support_test::ReadAll;
using support_test::ScratchFolder;
using support_test::Strings;

using Bytes = std::string;

// Numbers in the file are big-endian whatever the machine: U32(6) is 00 00 00 06. The braces build
// the string from single characters, so zero bytes are kept and do not end it.
Bytes U32(uint32_t v) {
  return Bytes{static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v)};
}

// The version is two raw bytes, not digits, so a header is 5 + 1 + 1 + 4 = 11 bytes.
Bytes Header(uint32_t typeCount, char major = 1, char minor = 0) { return Bytes("VORDB") + major + minor + U32(typeCount); }

// The length leaves out any terminating zero, as none is stored: "" takes 4 bytes and "string" 10.
Bytes TypeName(const std::string& name) { return U32(static_cast<uint32_t>(name.size())) + name; }

// A record has 17 fixed bytes (the kind and four numbers), then the name and data without
// separators. The children's records follow their parent's directly, so the child count is the
// only sign of where a subtree ends. Kind 0 is a plain name, 1 the star wildcard and 2 the dots
// wildcard.
Bytes Node(char kind, uint32_t type, const std::string& name, const Bytes& data, uint32_t children) {
  return Bytes(1, kind) + U32(type) + U32(static_cast<uint32_t>(name.size())) + U32(static_cast<uint32_t>(data.size())) +
         U32(children) + name + data;
}

// The database holding a.b = "x" (a string), as the form lays it out.
Bytes SampleFile() {
  // Type 1 is an index into this file's own name list, not the process's table. The explicit
  // length 2 keeps the string's zero as part of the data. In all the sample has 11 + 4 + 10 bytes
  // before the records and 22 + 18 + 20 in them, 85 together.
  return Header(2) + TypeName("") + TypeName("string") + Node(0, 0, "VORDB", "", 1) + Node(0, 0, "a", "", 1) +
         Node(0, 1, "b", Bytes("x\0", 2), 0);
}

// The header and type names a file written now starts with: the process's whole table, in order
// (in a process of its own, those of SampleFile()).
Bytes TypeTable() {
  Bytes table = Header(RDB_TypeCount());
  for (unsigned i = 0; i < RDB_TypeCount(); ++i) table += TypeName(RDB_TypeName(i));
  return table;
}

std::string Get(RDB_Database* db, const char* name) {
  char* text = RDBExt_GetString(db, name);
  std::string out = text ? text : "<none>";
  std::free(text);
  return out;
}

// Every node with data as "full name=type:bytes", sorted.
std::vector<std::string> Blocks(RDB_Database* db) {
  std::vector<std::string> out;
  // The callback captures nothing, so that it can be passed as a plain function pointer; the
  // vector reaches it through the user argument. Bytes are taken by size because blocks may hold
  // zeros.
  RDB_ForAll(db, &out, [](const char* full, const char*, unsigned type, unsigned size, const void* bytes, void* user) {
    static_cast<std::vector<std::string>*>(user)->push_back(std::string(full) + "=" + std::to_string(type) + ":" +
                                                            std::string(static_cast<const char*>(bytes), size));
    // A nonzero result carries the walk on; 0 would stop it after this node.
    return 1;
  });
  std::sort(out.begin(), out.end());
  return out;
}

// The error number is sticky and the process's: each test starts with none.
class RDBFile : public ::testing::Test {
 protected:
  void SetUp() override { RDB_ErrNo = RDB_ERR_NONE; }
};

TEST_F(RDBFile, WritesTheSampleByteForByte) {
  ScratchFolder folder;
  RDBExt_Initialize();
  RDB_Database* db = RDB_Create();
  RDBExt_SetString(db, "a.b", "x");
  std::string path = folder.File("sample.vordb");
  RDB_Write(db, path.c_str());
  EXPECT_EQ(RDB_ErrNo, 0);
  // The type table and the index of "string" are asked of the process, since other tests may have
  // added names. Only the three node records, 60 bytes with their names and data, are fixed.
  EXPECT_EQ(ReadAll(path), TypeTable() + Node(0, 0, "VORDB", "", 1) + Node(0, 0, "a", "", 1) +
                               Node(0, RDB_GetTypeIndex("string"), "b", Bytes("x\0", 2), 0));
  RDB_Destroy(db);
}

TEST_F(RDBFile, ReadsAHandMadeFile) {
  ScratchFolder folder;
  // The input is built by hand and not by RDB_Write, so a mistake shared by writer and reader
  // would still show.
  std::string path = folder.Write("sample.vordb", SampleFile());
  RDBExt_Initialize();
  RDB_Database* db = RDB_Read(path.c_str());
  ASSERT_NE(db, nullptr);
  EXPECT_EQ(RDB_ErrNo, 0);
  EXPECT_EQ(Get(db, "a.b"), "x");
  EXPECT_STREQ(db->root.name, "VORDB");
  RDB_Destroy(db);
}

TEST_F(RDBFile, RoundTripKeepsNamesTypesWildcardsAndSharedBlocks) {
  ScratchFolder folder;
  RDBExt_Initialize();
  unsigned blob = RDB_GetTypeIndex("blob");
  RDB_Database* db = RDB_Create();
  RDBExt_SetString(db, "Menu.File", "Datei");
  // Three children of "a" that are easily confused: the star wildcard, a plain name that is a
  // star, and the dots wildcard. The file has to keep them apart by kind, as the first two have
  // the same text.
  RDBExt_SetString(db, "a.*", "star");
  RDBExt_SetString(db, "a.\\*", "literal star");
  RDBExt_SetString(db, "a..", "dots");
  RDBExt_SetString(db, "", "root");
  // A block with a zero in front shows that data goes by its size and not as a string, and the
  // escaped dot belongs to the name.
  RDB_Set(db, "bin.\\.x", blob, 4, "\0\1\2\3");
  RDB_Set(db, "path.only", 0, 0, nullptr);
  RDB_Database* copy = RDB_Copy(db);  // shares every block
  std::string path = folder.File("round.vordb");
  RDB_Write(copy, path.c_str());
  ASSERT_EQ(RDB_ErrNo, 0);
  RDB_Database* back = RDB_Read(path.c_str());
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(RDB_ErrNo, 0);
  // Type numbers can be compared directly because both databases live in the same process and so
  // share its type table.
  EXPECT_EQ(Blocks(back), Blocks(db));
  // Both wildcards under "a" would match one component, and the star wins. With two components, as
  // in "a.x.y", only the dots can match.
  EXPECT_EQ(Get(back, "a.anything"), "star");
  EXPECT_EQ(Get(back, "a.x.y"), "dots");
  RDB_NameComponent* name = RDB_NameToNodes("path.only");
  EXPECT_NE(RDB_ExactFind(&back->root, name), nullptr);  // a node without data keeps its place
  RDB_FreeNodes(name);
  RDB_Destroy(back);
  RDB_Destroy(copy);
  RDB_Destroy(db);
}

TEST_F(RDBFile, UnknownTypeNamesJoinTheTableOnce) {
  ScratchFolder folder;
  RDBExt_Initialize();
  Bytes file = Header(3) + TypeName("") + TypeName("string") + TypeName("colour") + Node(0, 0, "VORDB", "", 1) +
               Node(0, 2, "c", "red", 0);
  std::string path = folder.Write("types.vordb", file);
  // The file's type 2 is the table's next index, whatever names earlier tests added.
  const unsigned before = RDB_TypeCount();
  const std::string block = "c=" + std::to_string(before) + ":red";
  // The first read adds "colour" to the table and the second must find it there. Were it added
  // again, the second block would carry before + 1 and the count would grow by two.
  for (int read = 0; read < 2; ++read) {
    RDB_Database* db = RDB_Read(path.c_str());
    ASSERT_NE(db, nullptr);
    EXPECT_EQ(Blocks(db), std::vector<std::string>{block});
    RDB_Destroy(db);
  }
  EXPECT_EQ(RDB_TypeCount(), before + 1);
  EXPECT_STREQ(RDB_TypeName(before), "colour");
}

TEST_F(RDBFile, WildcardKindsReadIntoTheirBuckets) {
  ScratchFolder folder;
  // The kind byte alone decides the bucket: "zz" with kind 1 lands in the star bucket and keeps
  // its name, though that name is not a star.
  Bytes file = Header(1) + TypeName("") + Node(0, 0, "VORDB", "", 2) + Node(1, 0, "zz", "1", 0) +
               Node(2, 0, "whatever", "2", 0);
  std::string path = folder.Write("kinds.vordb", file);
  RDB_Database* db = RDB_Read(path.c_str());
  ASSERT_NE(db, nullptr);
  EXPECT_NE(db->root.buckets[RDB_STAR_BUCKET], nullptr);
  EXPECT_NE(db->root.buckets[RDB_DOTS_BUCKET], nullptr);
  EXPECT_STREQ(db->root.buckets[RDB_STAR_BUCKET]->name, "zz");
  RDB_Destroy(db);
}

// One damaged file with the error number and the result that reading it must give.
struct BadFile {
  const char* what;
  Bytes bytes;
  int error;
  bool partial;  // a database comes back with what was read before the failure
};

std::vector<BadFile> BadFiles() {
  // The parts shared by the cases: the two names that Header(2) announces, and a root that
  // promises one child. No database comes back where the failure is in the header, type table or
  // root; once the root has been read, the database so far is returned.
  const Bytes types = TypeName("") + TypeName("string");
  const Bytes root = Node(0, 0, "VORDB", "", 1);
  // In these cases a record or header that simply ends gives RDB_ERR_FILE, while a stated length
  // or count larger than the file gives RDB_ERR_BAD_FILE. The huge values, such as 0xFFFFFFFF,
  // must be refused before they are used as a size.
  return {
      {"wrong letters", Bytes("VORDX") + Bytes(1, 1) + Bytes(1, 0) + U32(1) + TypeName("") + root, RDB_ERR_BAD_FILE,
       false},
      {"version 1.1", Header(2, 1, 1) + types + root, RDB_ERR_VERSION, false},
      {"short header", Bytes("VORD"), RDB_ERR_FILE, false},
      {"empty file", Bytes(), RDB_ERR_FILE, false},
      {"no type names: the root's type 0 is out of range", Header(0) + Node(0, 0, "VORDB", "", 0), RDB_ERR_TYPE_INDEX,
       false},
      {"more type names than the file holds", Header(0xFFFFFFFFu) + types + root, RDB_ERR_BAD_FILE, false},
      {"type name longer than the file", Header(2) + U32(0) + U32(0xFFFFFFF0u) + "string" + root, RDB_ERR_BAD_FILE,
       false},
      {"type table cut short", Header(2) + TypeName("") + U32(6) + "str", RDB_ERR_BAD_FILE, false},
      {"root name longer than the file", Header(2) + types + Bytes(1, 0) + U32(0) + U32(0xFFFFFFFFu) + U32(0) + U32(0),
       RDB_ERR_BAD_FILE, false},
      {"root record cut short", Header(2) + types + root.substr(0, 10), RDB_ERR_FILE, false},
      {"child data larger than the file", Header(2) + types + root + Bytes(1, 0) + U32(1) + U32(1) +
                                               U32(0x7FFFFFFFu) + U32(0) + "b" + "x",
       RDB_ERR_BAD_FILE, true},
      {"child type index out of range", Header(2) + types + root + Node(0, 2, "b", "x", 0), RDB_ERR_TYPE_INDEX, true},
      {"child count beyond the records", Header(2) + types + Node(0, 0, "VORDB", "", 5) + Node(0, 1, "b", "x", 0),
       RDB_ERR_FILE, true},
  };
}

TEST_F(RDBFile, CorruptFilesFailWithTheirErrorNumber) {
  ScratchFolder folder;
  RDBExt_Initialize();
  for (const BadFile& bad : BadFiles()) {
    std::string path = folder.Write("bad.vordb", bad.bytes);
    // This clears the last case's error. A pending one would stop the next read with
    // RDB_ERR_BAD_FILE, whatever the file holds.
    RDBExt_Initialize();
    RDB_Database* db = RDB_Read(path.c_str());
    EXPECT_EQ(RDB_ErrNo, bad.error) << bad.what;
    EXPECT_EQ(db != nullptr, bad.partial) << bad.what;
    // A partly read database is still the caller's to destroy.
    if (db) RDB_Destroy(db);
  }
  RDBExt_Initialize();
  EXPECT_EQ(RDB_Read(folder.File("missing.vordb").c_str()), nullptr);
  EXPECT_EQ(RDB_ErrNo, RDB_ERR_FILE);
}

TEST_F(RDBFile, EveryTruncationFailsCleanly) {
  ScratchFolder folder;
  RDBExt_Initialize();
  const Bytes whole = SampleFile();
  // Lengths run from 0 to 84 and leave out the whole file. The root's record ends at byte 47, so a
  // cut from there on may return a partial database, and a shorter one cannot hold a root.
  for (size_t length = 0; length < whole.size(); ++length) {
    std::string path = folder.Write("cut.vordb", whole.substr(0, length));
    RDBExt_Initialize();
    RDB_Database* db = RDB_Read(path.c_str());
    EXPECT_NE(RDB_ErrNo, 0) << length;
    if (db) {
      EXPECT_EQ(Get(db, "a.b"), "<none>") << length;  // the cut is always inside b's record
      RDB_Destroy(db);
    }
  }
}

// Nodes nested one in the other, depth below the root.
Bytes Nested(unsigned depth) {
  Bytes file = Header(1) + TypeName("") + Node(0, 0, "VORDB", "", 1);
  // Each node but the last announces one child: a depth of 3 gives the child counts 1, 1 and 0.
  for (unsigned d = 1; d <= depth; ++d) file += Node(0, 0, "n", "", d < depth ? 1 : 0);
  return file;
}

TEST_F(RDBFile, NestingIsLimited) {
  ScratchFolder folder;
  // Exactly the limit still reads without error. One level more returns the levels read so far
  // together with RDB_ERR_BAD_FILE.
  std::string path = folder.Write("deep.vordb", Nested(RDB_MAX_FILE_DEPTH));
  RDB_Database* db = RDB_Read(path.c_str());
  ASSERT_NE(db, nullptr);
  EXPECT_EQ(RDB_ErrNo, 0);
  RDB_Destroy(db);

  path = folder.Write("deeper.vordb", Nested(RDB_MAX_FILE_DEPTH + 1));
  db = RDB_Read(path.c_str());
  ASSERT_NE(db, nullptr);
  EXPECT_EQ(RDB_ErrNo, RDB_ERR_BAD_FILE);
  RDB_Destroy(db);

  // Far deeper than any stack would carry, were the depth believed.
  path = folder.Write("abyss.vordb", Nested(200000));
  // Without this the error left by the previous read would satisfy the check below by itself.
  RDBExt_Initialize();
  db = RDB_Read(path.c_str());
  EXPECT_EQ(RDB_ErrNo, RDB_ERR_BAD_FILE);
  if (db) RDB_Destroy(db);
}

TEST_F(RDBFile, PendingErrorStopsReadingAndWriting) {
  ScratchFolder folder;
  std::string path = folder.Write("sample.vordb", SampleFile());
  RDBExt_Initialize();
  // Set after RDBExt_Initialize, which would clear it. The read refuses to go on and puts its own
  // number in place of the pending one.
  RDB_ErrNo = RDB_ERR_MEMORY;
  EXPECT_EQ(RDB_Read(path.c_str()), nullptr);
  EXPECT_EQ(RDB_ErrNo, RDB_ERR_BAD_FILE);

  RDB_Database* db = RDB_Create();
  RDBExt_SetString(db, "a.b", "x");
  // Raised only once the database is filled, so that writing alone meets it. The file is already
  // opened and its header written before the error is looked at.
  RDB_ErrNo = RDB_ERR_MEMORY;
  std::string out = folder.File("stopped.vordb");
  RDB_Write(db, out.c_str());
  EXPECT_EQ(ReadAll(out), Header(RDB_TypeCount()));  // the header, and nothing after it
  RDB_Destroy(db);

  RDBExt_Initialize();
  // The buffer does not begin with the "VORDB" mark, which is how a handle is told from other
  // memory.
  char bogus[16] = "no database";
  RDB_Write(reinterpret_cast<RDB_Database*>(bogus), folder.File("none.vordb").c_str());
  EXPECT_EQ(RDB_ErrNo, RDB_ERR_NOT_DATABASE);
  RDBExt_Initialize();
  db = RDB_Create();
  // The folder was never made, so the file cannot be opened.
  RDB_Write(db, (folder.File("no-such-folder") + "/x.vordb").c_str());
  EXPECT_EQ(RDB_ErrNo, RDB_ERR_FILE);
  RDB_Destroy(db);
}

}  // namespace
