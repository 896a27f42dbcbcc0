/*
 * Keeps values in a tree where a name is a path of components, and stored names may themselves
 * hold wildcards: "*" for one component, "." for a run of them. RDB_NameToNodes turns a dotted
 * name into an array of texts and bucket numbers, which the node functions follow down through
 * hash buckets to find, create or select nodes. Nodes own their names and children, while data
 * blocks are reference-counted and shared between nodes and databases. RDB_ErrNo is set on failure
 * and not reset by a later success; while nonzero it cuts short the copy, merge, select and
 * traversal walks.
 */
#include "RDB.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

int RDB_ErrNo = RDB_ERR_NONE;

namespace {

// Seven characters and their terminating zero fill the eight bytes, so the database check compares
// the zero too.
constexpr char kTag[8] = "-VORDB-";
constexpr const char* kRootName = "VORDB";

// The type-name table: never freed or shortened, so that an index stays valid.
char** gTypeNames = nullptr;
// Entry 0 is the empty type name, so the count is at least 1 once RDB_Initialize has succeeded.
unsigned gTypeCount = 0;
unsigned gTypeCapacity = 0;

// The traversal's name buffer, kept for the life of the process.
char* gNameBuffer = nullptr;
size_t gNameBufferSize = 0;

char* CopyText(const char* text) {
  size_t n = std::strlen(text) + 1;
  char* copy = static_cast<char*>(std::malloc(n));
  if (copy) std::memcpy(copy, text, n);
  return copy;
}

// Backslash, dot and star have a meaning in names; unescaped, they could make a quoted name parse
// into different components.
bool NeedsEscape(char c) { return c == '\\' || c == '.' || c == '*' || c == '"' || c == '\n' || c == '\r'; }

// Writes the escaped form of text at out (room for twice its length); returns the bytes written.
size_t QuoteInto(char* out, const char* text) {
  size_t n = 0;
  for (const char* p = text; *p; ++p) {
    if (NeedsEscape(*p)) out[n++] = '\\';
    out[n++] = *p;
  }
  return n;
}

// The bucket is part of a node's identity: a literal star, written "\*", is filed under its hash
// (42) and not under RDB_STAR_BUCKET, so the two are told apart although their texts are equal.
RDB_Node* FindChild(const RDB_Node* node, unsigned bucket, const char* name) {
  if (!node->buckets) return nullptr;
  for (RDB_Node* child = node->buckets[bucket]; child; child = child->next) {
    if (std::strcmp(child->name, name) == 0) return child;
  }
  return nullptr;
}

// Needs a node that is linked under a parent, and does not free it. A node without a previous one
// heads its chain, so the bucket slot itself has to move on.
void Unlink(RDB_Node* node) {
  RDB_Node* parent = node->parent;
  if (node->previous) node->previous->next = node->next;
  else parent->buckets[node->bucket] = node->next;
  if (node->next) node->next->previous = node->previous;
  node->next = node->previous = nullptr;
  --parent->childCount;
}

// Gives target the source's block; the block is taken before the old one goes, since they may be
// one block held once.
void ShareData(RDB_Node* target, RDB_Data* data) {
  // Taking the hold first keeps the count above zero when both are the same block; the other order
  // could free it before it is stored again.
  RDB_Lock(data);
  RDB_Unlock(target->data);
  target->data = data;
}

// ---- name parsing

enum ComponentKind : unsigned { kOrdinary = 0, kStar = RDB_STAR_BUCKET, kDots = RDB_DOTS_BUCKET };

// Scans the component at *p: its kind and raw span; moves *p past it and its separator and tells
// whether another component follows.
ComponentKind ScanComponent(const char** p, const char** begin, const char** end, bool* more) {
  const char* s = *p;
  // A star is a wildcard only as the whole component; "*a" and "\*" are scanned as ordinary text.
  if (s[0] == '*' && (s[1] == '.' || s[1] == '\0')) {
    *begin = s;
    *end = s + 1;
    *more = s[1] == '.';
    *p = *more ? s + 2 : s + 1;
    return kStar;
  }
  // In "a...b" the separator after "a" leaves "..b", which gives the wildcard and then "b". In
  // "a..b" it leaves ".b", which is an ordinary component that keeps its dot.
  if (s[0] == '.' && (s[1] == '.' || s[1] == '\0')) {
    // The whole run of dots is the wildcard; its last dot separates when more follows.
    const char* q = s;
    while (*q == '.') ++q;
    *begin = s;
    *end = s + 1;
    *more = *q != '\0';
    *p = q;
    return kDots;
  }
  // A dot ends the component only after its first character. A trailing dot still announces
  // another component, so "a." yields "a" and an empty name.
  size_t i = 0;
  while (s[i]) {
    if (s[i] == '\\') {
      // The escaped character is jumped over, so "a\.b" stays one component. A backslash at the
      // end of the text advances by one only, or the scan would run past the zero.
      i += s[i + 1] ? 2 : 1;
    } else if (s[i] == '.' && i > 0) {
      break;
    } else {
      ++i;
    }
  }
  *begin = s;
  *end = s + i;
  *more = s[i] == '.';
  *p = *more ? s + i + 1 : s + i;
  return kOrdinary;
}

// The unescaped text of a raw span into out (when given); returns its length.
size_t Unescape(const char* begin, const char* end, char* out) {
  size_t n = 0;
  for (const char* q = begin; q < end; ++q) {
    if (*q == '\\') {
      if (q + 1 == end) break;  // a backslash at the very end is dropped
      ++q;
    }
    if (out) out[n] = *q;
    ++n;
  }
  return n;
}

// The name without the leading dot that step one of the syntax drops.
const char* SkipLeadingDot(const char* name) {
  // ".a" becomes "a" and "...a" becomes "..a", while "..a" is kept because its two dots are the
  // wildcard.
  if (name[0] == '.' && name[1] != '.') return name + 1;
  if (name[0] == '.' && name[1] == '.' && name[2] == '.') return name + 1;
  return name;
}

// ---- walks

void MergeWalk(RDB_Node* target, const RDB_Node* source, bool replace) {
  // With replace set, source data wins where there is some, and a source node without data leaves
  // the target's alone. Without it, matching nodes keep what they have.
  if (replace && source->data) ShareData(target, source->data);
  if (target == source || !source->buckets) return;
  for (unsigned b = 0; b < RDB_BUCKET_COUNT; ++b) {
    for (const RDB_Node* child = source->buckets[b]; child; child = child->next) {
      if (RDB_ErrNo) return;
      // A child without a counterpart is copied with its subtree, so the recursion goes on only
      // below matching nodes.
      RDB_Node* match = FindChild(target, b, child->name);
      if (match) MergeWalk(match, child, replace);
      else RDB_CreateAndCopySubNode(target, child);
    }
  }
}

// Creates in the result the path of names from the root to node and shares node's data there.
void AddSelectedPath(const RDB_Node* node, RDB_Node* targetRoot) {
  // The root has no parent and no place in the path. The array is then filled from the back: for
  // a.b the depth is 2, path[1] gets "b", path[0] gets "a", and the zeroed path[2] ends it.
  size_t depth = 0;
  for (const RDB_Node* n = node; n->parent; n = n->parent) ++depth;
  auto* path = static_cast<RDB_NameComponent*>(std::calloc(depth + 1, sizeof(RDB_NameComponent)));
  if (!path) {
    RDB_ErrNo = RDB_ERR_MEMORY;
    return;
  }
  size_t i = depth;
  for (const RDB_Node* n = node; n->parent; n = n->parent) {
    --i;
    path[i].bucket = n->bucket;
    path[i].text = n->name;  // borrowed: the path lives only for this call
  }
  RDB_Node* created = RDB_ExactFindAndCreate(targetRoot, path);
  std::free(path);
  if (!created) return;
  if (node->data) ShareData(created, node->data);
  else {
    // The result mirrors the selected node, including its lack of data.
    RDB_Unlock(created->data);
    created->data = nullptr;
  }
}

// A stored "." may absorb any number of pattern components, so the child is tried with the pattern
// from each position on, its end included: for a.b these are a.b, then b, then the empty rest,
// which selects the child itself. The caller must have checked that node has buckets.
void SelectDotsChildren(const RDB_Node* node, const RDB_NameComponent* components, RDB_Node* targetRoot) {
  for (RDB_Node* child = node->buckets[RDB_DOTS_BUCKET]; child; child = child->next) {
    for (const RDB_NameComponent* from = components;; ++from) {
      RDB_SelectNode(child, from, targetRoot);
      if (!from->text) break;
    }
  }
}

void PrintIndent(int depth) {
  for (int i = 0; i < depth; ++i) std::fputs(" |   ", stderr);
}

}  // namespace

// ---- databases

int RDB_Initialize(void) {
  // The table pointer doubles as the initialized flag. It is set only after both allocations
  // succeed, so a failed call can be repeated.
  if (gTypeNames) return 1;
  auto* names = static_cast<char**>(std::malloc(8 * sizeof(char*)));
  char* untyped = names ? CopyText("") : nullptr;
  if (!untyped) {
    std::free(names);
    RDB_ErrNo = RDB_ERR_MEMORY;
    return 0;
  }
  names[0] = untyped;
  gTypeNames = names;
  gTypeCount = 1;
  gTypeCapacity = 8;
  return 1;
}

RDB_Database* RDB_Create(void) {
  if (!RDB_Initialize()) return nullptr;
  // The zeroed block gives the root no parent, data or buckets; the missing parent is how the
  // other functions recognize a root.
  auto* db = static_cast<RDB_Database*>(std::calloc(1, sizeof(RDB_Database)));
  char* name = db ? CopyText(kRootName) : nullptr;
  if (!name) {
    std::free(db);
    RDB_ErrNo = RDB_ERR_MEMORY;
    return nullptr;
  }
  std::memcpy(db->tag, kTag, sizeof kTag);
  db->root.name = name;
  return db;
}

int RDB_Destroy(RDB_Database* db) {
  RDB_Initialize();
  if (!RDB_IsDatabase(db)) {
    RDB_ErrNo = RDB_ERR_NOT_DATABASE;
    return 0;
  }
  RDB_DeleteSubNodes(&db->root);
  // The root lies inside the database's own block, so its parts are released one by one;
  // RDB_FreeNode would also free the node itself.
  RDB_Unlock(db->root.data);
  std::free(db->root.name);
  std::memset(db->tag, 0, sizeof db->tag);
  std::free(db);
  return 0;
}

int RDB_IsDatabase(const void* p) {
  // Reads at p, so p must be null or point to readable memory.
  return p && std::strncmp(static_cast<const char*>(p), kTag, sizeof kTag) == 0;
}

// Null bytes or a zero size still create the path, but clear the node's data and return 0.
int RDB_Set(RDB_Database* db, const char* name, unsigned type, unsigned size, const void* bytes) {
  if (!RDB_IsDatabase(db)) {
    RDB_ErrNo = RDB_ERR_NOT_DATABASE;
    return 0;
  }
  RDB_NameComponent* components = RDB_NameToNodes(name);
  if (!components) return 0;
  RDB_Node* node = RDB_ExactFindAndCreate(&db->root, components);
  RDB_FreeNodes(components);
  if (!node) return 0;
  // The new block is made before the old one is released: bytes may lie in the old one.
  RDB_Data* data = bytes && size ? RDB_CreateData(size, bytes) : nullptr;
  if (data) data->type = type;
  // This gives up only the node's own hold. Nodes that share the block after a copy, merge or
  // selection keep the old value.
  RDB_Unlock(node->data);
  node->data = data;
  return data != nullptr;
}

// On success the caller owns the copy in *bytes and releases it with free. The outputs are cleared
// before the lookup, so a name that is not found leaves null and zeros.
int RDB_Get(RDB_Database* db, const char* name, unsigned* type, unsigned* size, void** bytes) {
  if (!bytes) return 0;
  if (!RDB_IsDatabase(db)) {
    RDB_ErrNo = RDB_ERR_NOT_DATABASE;
    return 0;
  }
  *bytes = nullptr;
  if (size) *size = 0;
  if (type) *type = 0;
  RDB_NameComponent* components = RDB_NameToNodes(name);
  if (!components) return 0;
  RDB_Node* node = RDB_FindMatch(&db->root, components);
  RDB_FreeNodes(components);
  if (!node || !node->data) return 0;
  void* copy = std::malloc(node->data->size);
  if (!copy) {
    RDB_ErrNo = RDB_ERR_MEMORY;
    return 0;
  }
  std::memcpy(copy, node->data->bytes, node->data->size);
  *bytes = copy;
  if (size) *size = node->data->size;
  if (type) *type = node->data->type;
  return 1;
}

// Returns the index of an existing equal name, or appends one. Index 0 stands both for the empty
// name and for a failure, which is recorded in RDB_ErrNo.
unsigned RDB_GetTypeIndex(const char* typeName) {
  if (!RDB_Initialize()) return 0;
  if (!typeName) typeName = "";
  for (unsigned i = 0; i < gTypeCount; ++i) {
    if (std::strcmp(gTypeNames[i], typeName) == 0) return i;
  }
  if (gTypeCount == gTypeCapacity) {
    // Growing from 8 to 16 entries may move the array of pointers but not the strings, so a
    // pointer obtained from RDB_TypeName stays valid.
    auto* grown = static_cast<char**>(std::realloc(gTypeNames, 2 * gTypeCapacity * sizeof(char*)));
    if (!grown) {
      RDB_ErrNo = RDB_ERR_MEMORY;
      return 0;
    }
    gTypeNames = grown;
    gTypeCapacity *= 2;
  }
  char* copy = CopyText(typeName);
  if (!copy) {
    RDB_ErrNo = RDB_ERR_MEMORY;
    return 0;
  }
  gTypeNames[gTypeCount] = copy;
  return gTypeCount++;
}

unsigned RDB_TypeCount(void) { return gTypeCount; }

const char* RDB_TypeName(unsigned index) { return index < gTypeCount ? gTypeNames[index] : nullptr; }

RDB_Database* RDB_Copy(RDB_Database* db) {
  if (!RDB_Initialize()) return nullptr;
  if (!RDB_IsDatabase(db)) {
    RDB_ErrNo = RDB_ERR_NOT_DATABASE;
    return nullptr;
  }
  RDB_Database* copy = RDB_Create();
  if (!copy) return nullptr;
  // Remembers an error that was already set, so that only one raised during this copy causes the
  // result to be thrown away.
  int pending = RDB_ErrNo;
  if (!RDB_CopyNode(&copy->root, &db->root) || (!pending && RDB_ErrNo)) {
    RDB_Destroy(copy);
    return nullptr;
  }
  return copy;
}

void RDB_Merge(RDB_Database* target, RDB_Database* source) {
  if (!RDB_Initialize()) return;
  if (!RDB_IsDatabase(target) || !RDB_IsDatabase(source)) {
    RDB_ErrNo = RDB_ERR_NOT_DATABASE;
    return;
  }
  MergeWalk(&target->root, &source->root, false);
}

void RDB_Replace(RDB_Database* target, RDB_Database* source) {
  if (!RDB_Initialize()) return;
  if (!RDB_IsDatabase(target) || !RDB_IsDatabase(source)) {
    RDB_ErrNo = RDB_ERR_NOT_DATABASE;
    return;
  }
  MergeWalk(&target->root, &source->root, true);
}

RDB_Database* RDB_Select(RDB_Database* db, const char* pattern) {
  if (!RDB_Initialize()) return nullptr;
  if (!RDB_IsDatabase(db)) {
    RDB_ErrNo = RDB_ERR_NOT_DATABASE;
    return nullptr;
  }
  RDB_NameComponent* components = RDB_NameToNodes(pattern);
  if (!components) {
    RDB_ErrNo = RDB_ERR_NOT_DATABASE;
    return nullptr;
  }
  RDB_Database* result = RDB_Create();
  if (result) RDB_SelectNode(&db->root, components, &result->root);
  RDB_FreeNodes(components);
  return result;
}

int RDB_ForAll(RDB_Database* db, void* userData, RDB_ForAllCallback callback) {
  if (!RDB_IsDatabase(db)) return -1;
  if (!gNameBuffer) {
    gNameBuffer = static_cast<char*>(std::malloc(256));
    if (!gNameBuffer) {
      RDB_ErrNo = RDB_ERR_MEMORY;
      return -1;
    }
    gNameBufferSize = 256;
  }
  // The root's name is not part of a full name, so data stored at the root is reported under the
  // empty name.
  gNameBuffer[0] = '\0';
  return RDB_TraverseAndCall(&db->root, 0, userData, callback);
}

void RDB_Dump(RDB_Database* db) {
  RDB_Initialize();
  if (!RDB_IsDatabase(db)) {
    RDB_ErrNo = RDB_ERR_NOT_DATABASE;
    return;
  }
  RDB_DumpNode(&db->root, 0);
}

// ---- names

char* RDB_QuoteName(const char* text) {
  if (!text) return nullptr;
  // Room for the worst case of an escape before each character: "a.*" gets 7 bytes, and its quoted
  // form "a\.\*" uses 6 with the zero.
  char* quoted = static_cast<char*>(std::malloc(2 * std::strlen(text) + 1));
  if (!quoted) {
    RDB_ErrNo = RDB_ERR_MEMORY;
    return nullptr;
  }
  quoted[QuoteInto(quoted, text)] = '\0';
  return quoted;
}

char* RDB_UnquoteName(const char* text) {
  if (!text) return nullptr;
  size_t length = std::strlen(text);
  char* plain = static_cast<char*>(std::malloc(length + 1));
  if (!plain) {
    RDB_ErrNo = RDB_ERR_MEMORY;
    return nullptr;
  }
  plain[Unescape(text, text + length, plain)] = '\0';
  return plain;
}

RDB_NameComponent* RDB_NameToNodes(const char* name) {
  if (!name) return nullptr;
  const char* start = SkipLeadingDot(name);
  size_t count = 0;
  // An empty name gives no components. The array then holds just its terminator and stands for the
  // node where a lookup starts, so a value can be set at the root.
  if (*start) {
    const char* p = start;
    bool more = true;
    // The first pass only counts, so that the array can be allocated at once; the second scans the
    // same components again and stores them.
    while (more) {
      const char* begin;
      const char* end;
      ScanComponent(&p, &begin, &end, &more);
      ++count;
    }
  }
  // The extra element with a null text ends the array. As the rest is zeroed too, RDB_FreeNodes
  // can also clean up an array that was only partly filled.
  auto* components = static_cast<RDB_NameComponent*>(std::calloc(count + 1, sizeof(RDB_NameComponent)));
  if (!components) {
    RDB_ErrNo = RDB_ERR_MEMORY;
    return nullptr;
  }
  const char* p = start;
  for (size_t i = 0; i < count; ++i) {
    const char* begin;
    const char* end;
    bool more;
    ComponentKind kind = ScanComponent(&p, &begin, &end, &more);
    size_t length = kind == kOrdinary ? Unescape(begin, end, nullptr) : 1;
    char* text = static_cast<char*>(std::malloc(length + 1));
    if (!text) {
      RDB_FreeNodes(components);
      RDB_ErrNo = length == 0 ? RDB_ERR_NAME_MEMORY : RDB_ERR_MEMORY;
      return nullptr;
    }
    if (kind == kOrdinary) Unescape(begin, end, text);
    else text[0] = kind == kStar ? '*' : '.';
    text[length] = '\0';
    components[i].text = text;
    components[i].bucket = kind == kOrdinary ? RDB_HashName(text) : kind;
  }
  return components;
}

void RDB_FreeNodes(RDB_NameComponent* components) {
  if (!components) return;
  for (RDB_NameComponent* c = components; c->text; ++c) std::free(c->text);
  std::free(components);
}

// Gives a bucket from 0 to 255. For "ab": 97 after the first letter, then (97 * 91 + 98) % 256 =
// 221.
unsigned RDB_HashName(const char* text) {
  unsigned h = 0;
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) h = (h * 91 + *p) % 256;
  return h;
}

// ---- nodes

RDB_Node* RDB_ExactFind(RDB_Node* node, const RDB_NameComponent* components) {
  // Wildcards get no special treatment here: a "*" in the path finds only a stored "*". The node
  // found may have no data, and an empty path returns the starting node.
  if (!node || !components) return nullptr;
  for (const RDB_NameComponent* c = components; c->text && node; ++c) node = FindChild(node, c->bucket, c->text);
  return node;
}

RDB_Node* RDB_ExactFindAndCreate(RDB_Node* node, const RDB_NameComponent* components) {
  if (!node || !components) return nullptr;
  for (const RDB_NameComponent* c = components; c->text; ++c) {
    RDB_Node* child = FindChild(node, c->bucket, c->text);
    if (!child) {
      // The child is linked only once it has its name and bucket, as linking files it by bucket
      // and lookups compare its name. On failure it is still unlinked, so a plain free is enough,
      // but nodes already made for earlier components stay in the tree.
      child = RDB_NewSubNode(node);
      char* name = child ? CopyText(c->text) : nullptr;
      if (!name) {
        std::free(child);
        RDB_ErrNo = RDB_ERR_MEMORY;
        return nullptr;
      }
      child->name = name;
      child->bucket = c->bucket;
      RDB_LinkNode(child);
    }
    node = child;
  }
  return node;
}

RDB_Node* RDB_FindMatch(RDB_Node* node, const RDB_NameComponent* components) {
  if (!node || !components) return nullptr;
  // A node without data is no match, so the search goes back and tries other branches.
  if (!components->text) return node->data ? node : nullptr;
  if (!node->buckets) return nullptr;
  // The closest match wins: exact name first, then "*", then ".". With a.b and *.c stored, a
  // search for a.c enters "a", finds nothing there and succeeds through "*".
  if (RDB_Node* exact = FindChild(node, components->bucket, components->text)) {
    if (RDB_Node* found = RDB_FindMatch(exact, components + 1)) return found;
  }
  for (RDB_Node* star = node->buckets[RDB_STAR_BUCKET]; star; star = star->next) {
    if (RDB_Node* found = RDB_FindMatch(star, components + 1)) return found;
  }
  for (RDB_Node* dots = node->buckets[RDB_DOTS_BUCKET]; dots; dots = dots->next) {
    // The first start lets the wildcard absorb nothing, and each later one absorbs one component
    // more: for x.y, the node is tried with x.y and then with y.
    for (const RDB_NameComponent* from = components; from->text; ++from) {
      if (RDB_Node* found = RDB_FindMatch(dots, from)) return found;
    }
  }
  // The last resort, where the wildcard absorbs the whole rest. At least one component is left
  // here, since an empty rest returned earlier.
  RDB_Node* dots = node->buckets[RDB_DOTS_BUCKET];
  return dots && dots->data ? dots : nullptr;
}

// The new node knows its parent but is not yet among its children: the caller sets name and bucket
// and then calls RDB_LinkNode. The parent's bucket array is made with its first child, so leaves
// need none.
RDB_Node* RDB_NewSubNode(RDB_Node* parent) {
  if (!parent) return nullptr;
  if (!parent->buckets) {
    parent->buckets = static_cast<RDB_Node**>(std::calloc(RDB_BUCKET_COUNT, sizeof(RDB_Node*)));
    if (!parent->buckets) {
      RDB_ErrNo = RDB_ERR_MEMORY;
      return nullptr;
    }
  }
  auto* node = static_cast<RDB_Node*>(std::calloc(1, sizeof(RDB_Node)));
  if (!node) {
    RDB_ErrNo = RDB_ERR_MEMORY;
    return nullptr;
  }
  node->parent = parent;
  return node;
}

// Puts the node at the head of its chain, so newer nodes are met first. Nothing here looks for a
// node of the same name; RDB_ExactFindAndCreate does that before it links.
void RDB_LinkNode(RDB_Node* node) {
  RDB_Node* parent = node->parent;
  RDB_Node*& head = parent->buckets[node->bucket];
  node->previous = nullptr;
  node->next = head;
  if (head) head->previous = node;
  head = node;
  ++parent->childCount;
}

// Does not take the node out of its parent's chain, so a node still in use by a tree has to go
// through RDB_DeleteNode.
void RDB_FreeNode(RDB_Node* node) {
  if (!node) return;
  RDB_DeleteSubNodes(node);
  RDB_Unlock(node->data);
  std::free(node->name);
  std::free(node);
}

void RDB_DeleteSubNodes(RDB_Node* node) {
  if (!node || !node->buckets) return;
  for (unsigned b = 0; b < RDB_BUCKET_COUNT; ++b) {
    for (RDB_Node* child = node->buckets[b]; child;) {
      // The link is read first, because the child is gone after the call.
      RDB_Node* next = child->next;
      RDB_FreeNode(child);
      child = next;
    }
  }
  std::free(node->buckets);
  node->buckets = nullptr;
  // RDB_FreeNode leaves the parent's count alone, so it is reset here for all children together.
  node->childCount = 0;
}

void RDB_DeleteNode(RDB_Node* node) {
  // A root has no parent and is part of its database's block, so it is left untouched.
  if (!node || !node->parent) return;
  Unlink(node);
  RDB_FreeNode(node);
}

void RDB_PurgeNode(RDB_Node* node) {
  if (!node) return;
  if (node->buckets) {
    for (unsigned b = 0; b < RDB_BUCKET_COUNT; ++b) {
      for (RDB_Node* child = node->buckets[b]; child && !RDB_ErrNo;) {
        RDB_Node* next = child->next;
        RDB_PurgeNode(child);
        child = next;
      }
    }
  }
  if (node->childCount == 0) RDB_DeleteNode(node);
}

int RDB_CopyNode(RDB_Node* target, const RDB_Node* source) {
  if (!target || !source || target == source) return 0;
  char* name = CopyText(source->name);
  if (!name) {
    RDB_ErrNo = RDB_ERR_MEMORY;
    return 0;
  }
  // The new name is already in hand, so a failed allocation leaves the target as it was.
  std::free(target->name);
  target->name = name;
  target->bucket = source->bucket;
  // Only the hold on the block is added; the bytes are not duplicated.
  ShareData(target, source->data);
  // Linking has to wait for the bucket set above. A database's root has no parent and is not
  // linked.
  if (target->parent) RDB_LinkNode(target);
  int ok = 1;
  if (!source->buckets) return ok;
  for (unsigned b = 0; b < RDB_BUCKET_COUNT; ++b) {
    for (const RDB_Node* child = source->buckets[b]; child; child = child->next) {
      if (RDB_ErrNo) return ok;
      if (!RDB_CreateAndCopySubNode(target, child)) ok = 0;
    }
  }
  return ok;
}

RDB_Node* RDB_CreateAndCopySubNode(RDB_Node* parent, const RDB_Node* source) {
  RDB_Node* node = RDB_NewSubNode(parent);
  if (!node) return nullptr;
  // A node that got its name is already linked under the parent, so it stays there even when part
  // of its subtree could not be copied.
  if (!RDB_CopyNode(node, source) && !node->name) {
    std::free(node);  // its name could not be had, so it was never linked
    return nullptr;
  }
  return node;
}

void RDB_MergeNode(RDB_Node* target, const RDB_Node* source) {
  if (target && source) MergeWalk(target, source, false);
}

void RDB_SelectNode(RDB_Node* node, const RDB_NameComponent* components, RDB_Node* targetRoot) {
  if (!node || !components || !targetRoot || RDB_ErrNo) return;
  // The pattern is used up, so the node is selected whether or not it has data.
  if (!components->text) {
    AddSelectedPath(node, targetRoot);
    return;
  }
  // Lets the wildcard absorb nothing by trying the rest of the pattern at this same node.
  if (components->bucket == RDB_DOTS_BUCKET) RDB_SelectNode(node, components + 1, targetRoot);
  if (!node->buckets) return;
  if (components->bucket == RDB_DOTS_BUCKET || components->bucket == RDB_STAR_BUCKET) {
    // "." may absorb the child and keep matching; "*" takes exactly this one.
    const RDB_NameComponent* rest = components->bucket == RDB_DOTS_BUCKET ? components : components + 1;
    for (unsigned b = 0; b <= RDB_STAR_BUCKET; ++b) {
      for (RDB_Node* child = node->buckets[b]; child; child = child->next) RDB_SelectNode(child, rest, targetRoot);
    }
  } else {
    for (RDB_Node* child = node->buckets[components->bucket]; child; child = child->next) {
      if (std::strcmp(child->name, components->text) == 0) RDB_SelectNode(child, components + 1, targetRoot);
    }
    // Wildcards in the stored names match too: the pattern a.b also selects a stored *.b, which
    // appears in the result under its own name.
    for (RDB_Node* star = node->buckets[RDB_STAR_BUCKET]; star; star = star->next)
      RDB_SelectNode(star, components + 1, targetRoot);
  }
  SelectDotsChildren(node, components, targetRoot);
}

void RDB_DumpNode(const RDB_Node* node, int depth) {
  if (!node) return;
  if (depth > 0) {
    PrintIndent(depth - 1);
    std::fputs(" |-> ", stderr);
  }
  std::fprintf(stderr, "\"%s\"", node->name);
  if (node->data) {
    std::fputc('=', stderr);
    for (unsigned i = 0; i < node->data->size; ++i) {
      if (i == 0 || (i + 1) % 8 == 0) {
        std::fputc('\n', stderr);
        PrintIndent(depth);
      }
      unsigned char b = node->data->bytes[i];
      // Printable ASCII is shown as itself with its code; other bytes appear as "?" with their
      // signed value, so 200 prints as -56.
      if (b >= ' ' && b <= '~') std::fprintf(stderr, "'%c' (%3d), ", b, b);
      else std::fprintf(stderr, "'?' (%3d), ", static_cast<int>(static_cast<signed char>(b)));
    }
  }
  std::fputc('\n', stderr);
  if (node->buckets) {
    for (unsigned b = 0; b < RDB_BUCKET_COUNT; ++b) {
      for (const RDB_Node* child = node->buckets[b]; child; child = child->next) RDB_DumpNode(child, depth + 1);
    }
  }
  if (!node->buckets || node->childCount > 0) {
    PrintIndent(depth);
    std::fputs(" ^\n", stderr);
    PrintIndent(depth);
    std::fputc('\n', stderr);
  }
}

// The length is passed by value, so after a child returns the prefix is still known and the next
// sibling overwrites the tail. The callback gets the shared buffer itself: the name holds only
// during the call, and the callback must not start another RDB_ForAll or delete the node, whose
// links are read afterwards.
int RDB_TraverseAndCall(RDB_Node* node, size_t length, void* userData, RDB_ForAllCallback callback) {
  if (!node || !gNameBuffer) return -1;
  if (node->parent) {
    size_t nameLength = std::strlen(node->name);
    // Room for a fully escaped name, a separator and the zero, rounded up to a multiple of 1024.
    // With length 200 and a name of 40 characters, 282 bytes are needed; a buffer of 256 grows to
    // 1305 / 1024 * 1024 = 1024.
    if (gNameBufferSize < length + 2 * nameLength + 2) {
      size_t size = (length + 2 * nameLength + 1025) / 1024 * 1024;
      char* grown = static_cast<char*>(std::realloc(gNameBuffer, size));
      if (!grown) {
        RDB_ErrNo = RDB_ERR_MEMORY;
        return -1;
      }
      gNameBuffer = grown;
      gNameBufferSize = size;
    }
    // Wildcards are written bare and ordinary names quoted, so a literal "*" appears as "\*" in
    // the full name.
    if (node->bucket == RDB_STAR_BUCKET || node->bucket == RDB_DOTS_BUCKET) {
      gNameBuffer[length++] = node->bucket == RDB_STAR_BUCKET ? '*' : '.';
    } else {
      length += QuoteInto(gNameBuffer + length, node->name);
    }
    gNameBuffer[length] = '\0';
  }
  if (node->data && callback &&
      !callback(gNameBuffer, node->name, node->data->type, node->data->size, node->data->bytes, userData))
    return 0;
  if (!node->buckets) return 1;
  // The root added no text, so its children's names start without a separator.
  if (node->parent) {
    gNameBuffer[length++] = '.';
    gNameBuffer[length] = '\0';
  }
  for (unsigned b = 0; b < RDB_BUCKET_COUNT; ++b) {
    for (RDB_Node* child = node->buckets[b]; child && !RDB_ErrNo; child = child->next) {
      int result = RDB_TraverseAndCall(child, length, userData, callback);
      // A stop by the callback (0) or a failure (-1) is handed up through all levels at once.
      if (result <= 0) return result;
    }
  }
  return 1;
}

RDB_Data* RDB_CreateData(unsigned size, const void* bytes) {
  auto* data = static_cast<RDB_Data*>(std::calloc(1, sizeof(RDB_Data)));
  // A size of 0 still allocates one byte, so a null pointer can only mean that memory ran out.
  // Without source bytes the block stays zero-filled.
  auto* copy = data ? static_cast<unsigned char*>(std::calloc(size ? size : 1, 1)) : nullptr;
  if (!copy) {
    std::free(data);
    RDB_ErrNo = RDB_ERR_MEMORY;
    return nullptr;
  }
  if (bytes && size) std::memcpy(copy, bytes, size);
  // The first hold belongs to the caller, who stores the block in a node or gives it up with
  // RDB_Unlock.
  data->refCount = 1;
  data->size = size;
  data->bytes = copy;
  return data;
}

void RDB_Lock(RDB_Data* data) {
  if (data) ++data->refCount;
}

void RDB_Unlock(RDB_Data* data) {
  // The block goes with its last hold, so after this call the caller must not use the pointer
  // unless another hold is known to exist.
  if (!data || --data->refCount > 0) return;
  std::free(data->bytes);
  std::free(data);
}
