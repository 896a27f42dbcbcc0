// The resource database: a tree of named entries in memory, each node able to carry one typed
// block of bytes. An entry is addressed by a dotted name such as Menu.File; a backslash escapes
// the character after it. Two wildcards stand in names: "*" for exactly one component and "."
// for any number of them ("." as a component of its own, written as a run of dots: a...b, ..b,
// a..; but a..b is a and ".b"); a lookup honours those stored in the database.
//
// Every function is C-callable. All state is process-wide and unguarded: the type-name table, the
// error number RDB_ErrNo and the traversal's name buffer; use it from one thread.
//
// Errors are reported through RDB_ErrNo, which is sticky: no RDB_ function clears it, and while it
// is non-zero the tree walks of copying, merging, replacing, selecting and traversal stop before
// each step (RDB_Replace still hands over the root's data). Whoever needs a fresh start clears it.
#pragma once
#include <stddef.h>
#include <stdio.h>

#ifdef __cplusplus
extern "C" {
#endif

// ---- error numbers (RDB_ErrNo)
#define RDB_ERR_NONE 0
#define RDB_ERR_MEMORY 1        /* out of memory */
#define RDB_ERR_NOT_DATABASE 2  /* a handle that is no database; RDB_Select: a pattern that cannot be parsed */
#define RDB_ERR_NAME_MEMORY 3   /* out of memory for the text of an empty name component */
#define RDB_ERR_FILE 4          /* file input or output */
#define RDB_ERR_BAD_FILE 5      /* a file that is no database file */
#define RDB_ERR_VERSION 6       /* an unsupported file version */
#define RDB_ERR_TYPE_INDEX 7    /* a type index out of range in a file */

extern int RDB_ErrNo;

// ---- data model
#define RDB_BUCKET_COUNT 258
#define RDB_STAR_BUCKET 256  /* the "*" child */
#define RDB_DOTS_BUCKET 257  /* the "." child */

// A data block, shared by every node that holds it.
typedef struct RDB_Data {
  unsigned refCount;      // the number of nodes holding the block
  unsigned type;          // index into the type-name table
  unsigned size;          // bytes; never 0 for a block a node holds
  unsigned char* bytes;   // zero-initialised copy of the data
} RDB_Data;

typedef struct RDB_Node {
  char* name;                  // the component, without escapes
  unsigned bucket;             // 0-255 the hash of the name, 256 a "*" node, 257 a "." node
  struct RDB_Node* parent;     // null for the root
  struct RDB_Node* next;       // in the parent's chain of this bucket
  struct RDB_Node* previous;   // null for the chain's head
  unsigned childCount;
  struct RDB_Node** buckets;   // null until the first child, then RDB_BUCKET_COUNT chain heads
  RDB_Data* data;              // or null
} RDB_Node;

typedef struct RDB_Database {
  char tag[8];     // "-VORDB-"
  RDB_Node root;   // named "VORDB"
} RDB_Database;

// A parsed name: components up to an entry whose text is null.
typedef struct RDB_NameComponent {
  unsigned bucket;
  char* text;
} RDB_NameComponent;

// ---- databases

// Makes the type-name table ("" at index 0, untyped) on the first call. 1, or 0 (error 1).
int RDB_Initialize(void);
// A new, empty database; null when memory runs out (error 1).
RDB_Database* RDB_Create(void);
// Frees the tree, releasing every data block, and the handle. Error 2 and nothing freed for a
// handle that is no database. Returns 0.
int RDB_Destroy(RDB_Database* db);
// True when p is not null and begins with the tag.
int RDB_IsDatabase(const void* p);

// Finds or creates the node of name (no wildcard matching) and gives it a new block of size
// bytes copied from bytes with the type index; null bytes or size 0 leave the node without data.
// 1 when data was stored; 0 otherwise (error 2 for no database, 1 when the block cannot be
// made; a name that cannot be parsed changes nothing). bytes may point into the node's own block.
int RDB_Set(RDB_Database* db, const char* name, unsigned type, unsigned size, const void* bytes);
// The data of the best match of name (wildcard lookup): *bytes a newly allocated copy that the
// caller frees, *size and *type (both may be null). With a null bytes output nothing happens;
// otherwise the outputs are first set to null and 0. 1 when data was found; 0 otherwise (error 2
// for no database with the outputs untouched, 1 when the copy cannot be made; no match is no
// error).
int RDB_Get(RDB_Database* db, const char* name, unsigned* type, unsigned* size, void** bytes);

// The index of a type name, appending a copy when it is missing; 0 (error 1) when that fails.
unsigned RDB_GetTypeIndex(const char* typeName);
// The number of type names, and the name at an index (null out of range).
unsigned RDB_TypeCount(void);
const char* RDB_TypeName(unsigned index);

// A new database with a copy of the tree (data blocks shared); null (error 2) for no database
// and null when memory runs out.
RDB_Database* RDB_Copy(RDB_Database* db);
// Adds to target every node of source that it lacks, with its subtree; nodes in both keep the
// target's data. Error 2 when either is no database. target and source may be one database.
void RDB_Merge(RDB_Database* target, RDB_Database* source);
// Like RDB_Merge, but wherever the source node holds data (the roots included) the target node
// takes the source's block.
void RDB_Replace(RDB_Database* target, RDB_Database* source);
// A new database with every node matching the pattern, each with the path leading to it and its
// data shared. Null with error 2 for no database or a pattern that cannot be parsed.
RDB_Database* RDB_Select(RDB_Database* db, const char* pattern);

// Called for every node holding data with its full name in escaped form, its own name, the type,
// size and bytes, and the user data; a result of 0 stops the walk. The callback must not start
// another traversal, nor delete nodes.
typedef int (*RDB_ForAllCallback)(const char* fullName, const char* name, unsigned type, unsigned size,
                                  const void* bytes, void* userData);
// -1 for no database (no error set) or when the name buffer cannot grow (error 1); 0 when a
// callback stopped the walk; 1 when every node was visited.
int RDB_ForAll(RDB_Database* db, void* userData, RDB_ForAllCallback callback);

// Prints the tree to the standard error stream, for debugging. Error 2 for no database.
void RDB_Dump(RDB_Database* db);

// ---- the file form (RDBFile.cpp)
// "VORDB", version 1.0, the type-name table, then the nodes depth first from the root; every
// integer unsigned 32-bit big-endian.

// The deepest node a file may hold below its root; a deeper one makes the file bad (error 5).
#define RDB_MAX_FILE_DEPTH 256

// Writes the database to path (truncating it). The outcome is in RDB_ErrNo: 2 for no database
// (nothing written), 4 when the file cannot be opened or a write fails, 1 when memory runs out.
// An error pending before the call stops the writing after the header.
void RDB_Write(RDB_Database* db, const char* path);
// A new database read from path, or null. Errors: 4 the file cannot be opened or is short; 5 the
// letters are wrong, the type-name table cannot be read, a length exceeds what is left of the
// file or the nodes nest too deep; 6 a version other than 1.0; 7 a type index out of range; 1
// out of memory. A failure inside the tree gives the part read before it, with the error
// pending; an error pending before the call gives null (error 5).
RDB_Database* RDB_Read(const char* path);
// The recursive steps: one node's record and its subtree. typeMap maps the file's typeCount type
// indexes to the process's. RDB_ReadNode answers 1 when the node's own record was read (it then
// holds a name), 0 when it failed (its name and data are released, so that its maker frees it).
void RDB_WriteNode(const RDB_Node* node, FILE* file);
int RDB_ReadNode(RDB_Node* node, FILE* file, const unsigned* typeMap, unsigned typeCount);
// A new child of parent read from the file, linked into it; null (the child freed) when its own
// record could not be read.
RDB_Node* RDB_CreateAndReadSubNode(RDB_Node* parent, FILE* file, const unsigned* typeMap, unsigned typeCount);

// ---- names

// A new copy with a backslash before every backslash, ".", "*", double quote, line feed and
// carriage return, so that the text is one name component. Null (error 1) when memory runs out.
char* RDB_QuoteName(const char* text);
// A new copy with every escaping backslash removed. Null (error 1) when memory runs out.
char* RDB_UnquoteName(const char* text);
// The parsed components of a name; null for a null name and on failure (errors 1, 3).
RDB_NameComponent* RDB_NameToNodes(const char* name);
// Frees a parsed name; nothing for null.
void RDB_FreeNodes(RDB_NameComponent* components);
// The bucket of an ordinary component: h = (h * 91 + byte) mod 256 over its unescaped bytes.
unsigned RDB_HashName(const char* text);

// ---- nodes

// The node reached by exact names only, creating nothing; null when a step is missing.
RDB_Node* RDB_ExactFind(RDB_Node* node, const RDB_NameComponent* components);
// The same, creating the missing steps (wildcard components make wildcard nodes). Null (error 1)
// when memory runs out; the steps made before stay.
RDB_Node* RDB_ExactFindAndCreate(RDB_Node* node, const RDB_NameComponent* components);
// The first node below node matching the components by the wildcard rules, holding data; or null.
RDB_Node* RDB_FindMatch(RDB_Node* node, const RDB_NameComponent* components);

// A new node under parent (its bucket array made when missing), with its parent set but not yet
// linked into a chain; null (error 1) when memory runs out.
RDB_Node* RDB_NewSubNode(RDB_Node* parent);
// Links a node at the head of its bucket's chain in its parent, counting one more child there.
void RDB_LinkNode(RDB_Node* node);
// Frees a node that is linked nowhere, with its subtree and data.
void RDB_FreeNode(RDB_Node* node);

// Frees every child of node with its subtree, whatever RDB_ErrNo holds.
void RDB_DeleteSubNodes(RDB_Node* node);
// Unlinks node from its parent and frees it with its subtree; nothing for the root.
void RDB_DeleteNode(RDB_Node* node);
// Purges the children first (while no error is pending), then unlinks and frees the node when it
// has no children left; the root stays.
void RDB_PurgeNode(RDB_Node* node);

// Makes target (the root, or a new node not yet linked) a copy of source: its name, bucket and
// shared data, linked into target's parent, then copies of source's children while no error is
// pending. 0 when memory ran out on the way.
int RDB_CopyNode(RDB_Node* target, const RDB_Node* source);
// A new child of parent made a copy of source; null when memory runs out for the child itself.
RDB_Node* RDB_CreateAndCopySubNode(RDB_Node* parent, const RDB_Node* source);
// Merges the children of source into target, recursively (see RDB_Merge).
void RDB_MergeNode(RDB_Node* target, const RDB_Node* source);
// Adds to the database of targetRoot the path to every node below node matching components.
void RDB_SelectNode(RDB_Node* node, const RDB_NameComponent* components, RDB_Node* targetRoot);
// Prints node at depth with its subtree (see RDB_Dump).
void RDB_DumpNode(const RDB_Node* node, int depth);
// The traversal of RDB_ForAll from node, whose full name takes the first length bytes of the name
// buffer. Results as RDB_ForAll.
int RDB_TraverseAndCall(RDB_Node* node, size_t length, void* userData, RDB_ForAllCallback callback);

// A block with count 1, type 0 and a zeroed copy of size bytes, copied from bytes when given;
// null (error 1) when memory runs out.
RDB_Data* RDB_CreateData(unsigned size, const void* bytes);
// Raises the block's count; nothing for null.
void RDB_Lock(RDB_Data* data);
// Lowers it, freeing the block at 0; nothing for null.
void RDB_Unlock(RDB_Data* data);

#ifdef __cplusplus
}
#endif
