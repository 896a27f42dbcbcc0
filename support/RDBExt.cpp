/*
 * Stores strings in a resource database and converts them to and from the quoted text form. On
 * reading, characters pass from the stream through Reader to the token reader, and the entry
 * reader pairs a key token with a value token and stores them, until an entry fails or the input
 * ends. Writing and reversing descend the node tree themselves, while RDBExt_ForAll filters the
 * walk of RDB_ForAll. Failures travel through the process-wide RDB_ErrNo, which RDBExt_Initialize
 * clears and which halts the tree walks while it is set. Returned texts are allocated with malloc
 * and belong to the caller.
 */
#include "RDBExt.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "RegularFile.h"

namespace {

constexpr const char* kOutOfMemory = "Out of Memory Error";
constexpr const char* kPrematureEnd = "Premature END-OF-FILE";
constexpr const char* kNoSeparator = "No ':' separator";
constexpr size_t kTokenStep = 1024;

// A zero byte counts as blank, but EOF does not, so a loop that skips blanks stops at the end of
// the file.
bool IsBlank(int c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\0'; }

bool IsOctal(int c) { return c >= '0' && c <= '7'; }

// The characters a bare token does not store.
bool IsListed(int c) { return IsBlank(c) || c == '"' || c == '\\' || c == ':' || c == '+' || c == '='; }

int Escaped(int c) {
  switch (c) {
    case 't': return '\t';
    case 'r': return '\r';
    case 'n': return '\n';
    default: return c;
  }
}

void Report(const char** errorText, const char* text, int error) {
  if (errorText) *errorText = text;
  RDB_ErrNo = error;
}

// The stream as the token reader sees it: one character of look-ahead of its own, and every line
// feed counted once, when it first comes from the file.
struct Reader {
  // Differs from every byte value and from EOF, because EOF itself can be put back as the pending
  // character.
  static constexpr int kNothing = -2;
  FILE* file;
  unsigned long* line;
  int pending = kNothing;

  // A pending character is returned without touching the line counter, so a line feed that was
  // looked at and put back is not counted twice.
  int Get() {
    if (pending != kNothing) {
      int c = pending;
      pending = kNothing;
      return c;
    }
    int c = std::getc(file);
    if (c == '\n' && line) ++*line;
    return c;
  }
  void Unget(int c) { pending = c; }
  // Hands a character back to the stream for whoever reads next.
  void PushBack(int c) {
    if (pending != kNothing && pending != EOF) std::ungetc(pending, file);
    pending = kNothing;
    if (c != EOF) std::ungetc(c, file);
  }
};

// Gathers a token's bytes without a terminating zero. After a failed Grow the old block is still
// held in data, and the token reader frees it.
struct TokenBuffer {
  char* data = nullptr;
  size_t size = 0;
  size_t length = 0;

  // Starts at kTokenStep and doubles: a token of any length costs time in proportion to it
  // (growing by a fixed step would copy the token over and over).
  bool Grow() {
    size_t grownSize = size == 0 ? kTokenStep : size * 2;
    if (grownSize < size) return false;
    char* grown = static_cast<char*>(std::realloc(data, grownSize));
    if (!grown) return false;
    data = grown;
    size = grownSize;
    return true;
  }
  bool Store(int c) {
    // Grows one byte early so that the terminating zero has room: with size 1024, the store at
    // length 1023 first grows the buffer to 2048.
    if (length + 1 >= size && !Grow()) return false;
    data[length++] = static_cast<char>(c);
    return true;
  }
};

// What the token reader carries from one character to the next. With escape set, the current
// character is already the result of an escape and is stored whatever it is; joining lasts from a
// "+" to the first character of the next piece.
struct TokenState {
  bool quoted = false;
  bool escape = false;
  bool joining = false;
  bool lineComment = false;
  bool blockComment = false;
};

// Step 1: skips white space and comments; the token's first character, or EOF.
int SkipToToken(Reader& r) {
  for (;;) {
    int c = r.Get();
    if (c == EOF || !(IsBlank(c) || c == '#' || c == ';' || c == '/')) return c;
    if (c == '#' || c == ';') {
      do c = r.Get();
      while (c != EOF && c != '\n' && c != '\r');
    } else if (c == '/') {
      int d = r.Get();
      // A slash without a star is an ordinary first character of a token, so the character after
      // it goes back to be read next.
      if (d != '*') {
        r.Unget(d);
        return c;
      }
      for (int previous = 0; (c = r.Get()) != EOF && !(previous == '*' && c == '/'); previous = c) {
      }
    }
  }
}

// The next character of a token, with the comments it opens or closes on the way.
int NextTokenChar(Reader& r, TokenState& s) {
  int c = r.Get();
  for (;;) {
    if (s.blockComment) {
      if (c == '*') {
        int d = r.Get();
        if (d == '/') {
          s.blockComment = false;
          c = r.Get();
          // The character after a closed comment goes through the same tests again, since it may
          // open another comment at once.
          continue;
        }
        r.Unget(d);
      }
    } else if (!s.quoted) {
      if (!s.lineComment && c == '/') {
        int d = r.Get();
        if (d == '*') {
          s.blockComment = true;
          c = r.Get();
          continue;
        }
        r.Unget(d);
      }
      if (c == '#' || c == ';' || c == '\0') s.lineComment = true;
    }
    break;
  }
  // Blanks and comments after a "+" keep the join open; the first other character ends it and is
  // handled as part of the token. So "ab"+ "cd" gives abcd.
  if (s.joining && !(IsBlank(c) || s.lineComment || s.blockComment)) s.joining = false;
  return c;
}

// After an escaping backslash: a run of octal digits is one character.
int EscapedChar(Reader& r) {
  int c = r.Get();
  if (!IsOctal(c)) return c;
  // Takes as many octal digits as follow and keeps the low eight bits: 101 gives 1*64 + 0*8 + 1 =
  // 65, the letter A. The first character that is no digit is put back.
  unsigned value = 0;
  while (IsOctal(c)) {
    value = value * 8 + static_cast<unsigned>(c - '0');
    c = r.Get();
  }
  r.Unget(c);
  return static_cast<int>(value & 0xFF);
}

char* CopyBounded(const unsigned char* bytes, size_t size) {
  // Stops at the first zero or at size, whichever comes first, so a block of the two bytes "ab"
  // without a zero still gives a terminated "ab".
  size_t length = strnlen(reinterpret_cast<const char*>(bytes), size);
  char* copy = static_cast<char*>(std::malloc(length + 1));
  if (!copy) {
    RDB_ErrNo = RDB_ERR_MEMORY;
    return nullptr;
  }
  std::memcpy(copy, bytes, length);
  copy[length] = '\0';
  return copy;
}

bool HoldsString(const RDB_Node* node) {
  return node->data && node->data->type == RDBEXT_STRING_TYPE && node->data->size > 0;
}

// Gives the node a new string block in place of its data.
void SetNodeString(RDB_Node* node, const char* text) {
  // The new block is made before the old one is released, so the node keeps its data when memory
  // runs out. The block comes with count 1, which becomes this node's hold, so no RDB_Lock is
  // needed; other nodes sharing the old block keep it.
  RDB_Data* data = RDB_CreateData(static_cast<unsigned>(std::strlen(text) + 1), text);
  if (!data) return;
  data->type = RDBEXT_STRING_TYPE;
  RDB_Unlock(node->data);
  node->data = data;
}

// A component's text as the writer puts it in a key.
void AppendKeyComponent(std::string& out, unsigned bucket, const char* name) {
  if (bucket == RDB_STAR_BUCKET) {
    out += '*';
    return;
  }
  if (bucket == RDB_DOTS_BUCKET) {
    out += "..";
    return;
  }
  for (const char* p = name; *p; ++p) {
    // A line feed in a name is written as a backslash and "n". Reading it as a key keeps the
    // backslash and turns the "n" back into a line feed, so the name parser receives an escaped
    // line feed.
    if (*p == '\n') out += "\\n";
    else if (*p == '\r') out += "\\r";
    else {
      if (*p == '\\' || *p == '.' || *p == '*' || *p == '"') out += '\\';
      out += *p;
    }
  }
}

char* CopyString(const std::string& text) {
  char* copy = static_cast<char*>(std::malloc(text.size() + 1));
  if (!copy) {
    RDB_ErrNo = RDB_ERR_MEMORY;
    return nullptr;
  }
  std::memcpy(copy, text.c_str(), text.size() + 1);
  return copy;
}

}  // namespace

int RDBExt_Initialize(void) {
  static bool registered = false;
  // Runs on every call, before the early return, so an operation does not stop over an error left
  // by an earlier one.
  RDB_ErrNo = RDB_ERR_NONE;
  if (registered) return 1;
  if (!RDB_Initialize()) return 0;
  // Registered first thing, so that its index is the one the string operations use.
  RDB_GetTypeIndex("string");
  // Stays false when registering fails, so the next call tries again. RDBEXT_STRING_TYPE is a
  // fixed 1, so the first call must come before any other type name is registered.
  registered = !RDB_ErrNo;
  return registered ? 1 : 0;
}

void RDBExt_SetString(RDB_Database* db, const char* name, const char* text) {
  RDBExt_Initialize();
  // The size counts the terminating zero, so "abc" is stored as 4 bytes and an empty text as 1.
  // Size 0 is kept for a null text, which leaves the node without data.
  RDB_Set(db, name, RDBEXT_STRING_TYPE, text ? static_cast<unsigned>(std::strlen(text) + 1) : 0, text);
}

char* RDBExt_GetString(RDB_Database* db, const char* name) {
  RDBExt_Initialize();
  if (!RDB_IsDatabase(db)) {
    RDB_ErrNo = RDB_ERR_NOT_DATABASE;
    return nullptr;
  }
  void* bytes = nullptr;
  unsigned type = 0;
  unsigned size = 0;
  RDB_Get(db, name, &type, &size, &bytes);
  if (!bytes) return nullptr;
  if (type != RDBEXT_STRING_TYPE || RDB_ErrNo) {
    std::free(bytes);
    return nullptr;
  }
  // A block read from a file may lack its terminating zero.
  char* text = CopyBounded(static_cast<unsigned char*>(bytes), size);
  std::free(bytes);
  return text;
}

int RDBExt_ReadStrings(RDB_Database* db, const char* path) {
  RDBExt_Initialize();
  if (!RDB_IsDatabase(db)) {
    RDB_ErrNo = RDB_ERR_NOT_DATABASE;
    return 0;
  }
  // A FIFO or a device in the file's place is not waited on or read without end.
  FILE* file = RegularFile_OpenStream(path, nullptr);
  if (!file) {
    RDB_ErrNo = RDB_ERR_FILE;
    return 0;
  }
  const char* errorText = nullptr;
  // Starts at 1 because the token reader adds one per line feed, which makes this the number of
  // the current line.
  unsigned long line = 1;
  while (RDBExt_ReadStringNodes(db, file, &errorText, &line)) {
  }
  if (!std::feof(file) && RDB_ErrNo)
    std::fprintf(stderr, "%s detected in file %s at line %lu.\n", errorText ? errorText : "Syntax error", path, line);
  std::fclose(file);
  return 0;
}

int RDBExt_ReadStringNodes(RDB_Database* db, FILE* file, const char** errorText, unsigned long* line) {
  char* key = RDBExt_ReadStringToken(file, 1, errorText, line);
  if (!key) return 0;
  int c;
  // The token reader either consumed the blank that ended the key or left the separator in the
  // stream, so both "a:b" and "a : b" arrive here correctly.
  do c = std::getc(file);
  while (IsBlank(c));
  if (c != ':' && c != '=') {
    Report(errorText, kNoSeparator, RDB_ERR_FILE);
    std::free(key);
    return 0;
  }
  char* value = RDBExt_ReadStringToken(file, 0, errorText, line);
  if (!value) {
    std::free(key);
    return 0;
  }
  // RDB_Set copies the bytes, so both tokens can be freed right after.
  RDBExt_SetString(db, key, value);
  std::free(key);
  std::free(value);
  return 1;
}

char* RDBExt_ReadStringToken(FILE* file, int isKey, const char** errorText, unsigned long* line) {
  if (!file) return nullptr;
  // The reader lives for one token only, so whatever it has looked at but not used must return to
  // the stream before it goes.
  Reader r{file, line};
  int c = SkipToToken(r);
  if (c == EOF) {
    // A plain end of file gives null with no error set; only a failed stream is reported.
    if (std::ferror(file)) Report(errorText, kPrematureEnd, RDB_ERR_FILE);
    return nullptr;
  }
  TokenBuffer token;
  TokenState s;
  // Allocating before the first character gives an empty token a buffer too, so it is returned as
  // "" and not as null.
  bool stored = token.Grow();
  while (stored && c != EOF) {
    // Inside quotes, after a backslash or during a join, a blank or separator does not end the
    // token. Quotes need not span it all: ab"c d"e is the single token abc de.
    if (!s.quoted && !s.escape && !s.joining && (IsBlank(c) || c == ':' || c == '=')) {
      // The separator is the entry reader's to find.
      if (c == ':' || c == '=') r.PushBack(c);
      break;
    }
    bool escapeStarted = false;
    if (s.lineComment || s.blockComment || s.joining) {
      if (s.lineComment && (c == '\n' || c == '\r')) s.lineComment = false;
    } else if (s.escape) {
      // Tested before the quote, backslash and plus cases, so an escaped one of these is stored as
      // text and does not change the state.
      stored = token.Store(Escaped(c));
      s.escape = false;
    } else if (c == '"') {
      s.quoted = !s.quoted;
    } else if (c == '\\') {
      s.escape = escapeStarted = true;
      // A key keeps its backslash for the name parser, so a\.b reaches it unchanged as one
      // component; in a value the backslash is dropped.
      if (isKey) stored = token.Store(c);
    } else if (c == '+' && !s.quoted) {
      s.joining = true;
    } else if (c != '\0' && (s.quoted || !IsListed(c))) {
      stored = token.Store(c);
    }
    // The character after a backslash bypasses the comment tests, so an escaped "#" or "/" cannot
    // open a comment.
    c = escapeStarted ? EscapedChar(r) : NextTokenChar(r, s);
  }
  r.PushBack(EOF);
  if (!stored) {
    std::free(token.data);
    Report(errorText, kOutOfMemory, RDB_ERR_MEMORY);
    return nullptr;
  }
  token.data[token.length] = '\0';
  return token.data;
}

void RDBExt_WriteStrings(RDB_Database* db, const char* path) {
  RDBExt_Initialize();
  if (!RDB_IsDatabase(db)) {
    RDB_ErrNo = RDB_ERR_NOT_DATABASE;
    return;
  }
  FILE* file = path ? std::fopen(path, "w") : nullptr;
  if (!file) {
    RDB_ErrNo = RDB_ERR_FILE;
    return;
  }
  RDBExt_WriteStringNodes(&db->root, file, "");
  // Read before fclose, which ends the stream's life. The result of fclose counts as well, because
  // buffered output may fail only when flushed there; an error already pending is kept.
  bool failed = std::ferror(file) != 0;
  if ((std::fclose(file) != 0 || failed) && !RDB_ErrNo) RDB_ErrNo = RDB_ERR_FILE;
}

void RDBExt_WriteStringNodes(const RDB_Node* node, FILE* file, const char* key) {
  if (!node || !file || !key || RDB_ErrNo) return;
  // An empty string produces no line, but the node's children are still visited below.
  if (HoldsString(node) && node->data->bytes[0]) {
    char* text = CopyBounded(node->data->bytes, node->data->size);
    char* value = text ? RDBExt_EscapeValue(text) : nullptr;
    std::free(text);
    // The failed allocation has set RDB_ErrNo, which also ends the loops of the callers up the
    // tree.
    if (!value) return;
    // The line of a "." node carries one dot more than the key on which its children's keys are
    // built.
    std::fprintf(file, node->bucket == RDB_DOTS_BUCKET ? "\"%s.\" : \"%s\"\n" : "\"%s\" : \"%s\"\n", key, value);
    std::free(value);
  }
  if (!node->buckets) return;
  for (unsigned b = 0; b < RDB_BUCKET_COUNT; ++b) {
    for (const RDB_Node* child = node->buckets[b]; child && !RDB_ErrNo; child = child->next) {
      // Children of the root get no leading dot: Menu is followed by Menu.File.
      std::string childKey = node->parent ? std::string(key) + "." : std::string();
      AppendKeyComponent(childKey, child->bucket, child->name);
      RDBExt_WriteStringNodes(child, file, childKey.c_str());
    }
  }
}

RDB_Database* RDBExt_StringReverse(RDB_Database* db) {
  RDBExt_Initialize();
  if (!RDB_IsDatabase(db)) {
    RDB_ErrNo = RDB_ERR_NOT_DATABASE;
    return nullptr;
  }
  RDB_Database* reverse = RDB_Create();
  // When the walk fails, the part built so far is still returned, with the error left in
  // RDB_ErrNo.
  if (reverse) RDBExt_StringReverseNode(&db->root, &reverse->root);
  return reverse;
}

void RDBExt_StringReverseNode(const RDB_Node* node, RDB_Node* targetRoot) {
  if (!node || !targetRoot || RDB_ErrNo) return;
  if (HoldsString(node)) {
    if (!node->parent) {
      SetNodeString(targetRoot, node->name);
      return;
    }
    size_t depth = 0;
    // Counts the nodes below the root: 2 for Menu.File. The zeroed extra element ends the path
    // with a null text.
    for (const RDB_Node* n = node; n->parent; n = n->parent) ++depth;
    auto* path = static_cast<RDB_NameComponent*>(std::calloc(depth + 1, sizeof(RDB_NameComponent)));
    char* text = path ? CopyBounded(node->data->bytes, node->data->size) : nullptr;
    if (!text) {
      std::free(path);
      RDB_ErrNo = RDB_ERR_MEMORY;
      return;
    }
    // The ancestors' names are borrowed: the path lives only for this call.
    size_t i = depth - 1;
    for (const RDB_Node* n = node->parent; n->parent; n = n->parent) {
      // Fills the path from the back, leaving the last place for the text. For Menu.File = Datei,
      // i goes from 1 to 0 and Menu lands in path[0]. Copying the bucket keeps a wildcard ancestor
      // a wildcard.
      --i;
      path[i].bucket = n->bucket;
      path[i].text = n->name;
    }
    // The text is hashed as one ordinary component and never parsed, so a value such as "a.b" or
    // "*" makes neither a deeper path nor a wildcard.
    path[depth - 1].bucket = RDB_HashName(text);
    path[depth - 1].text = text;
    RDB_Node* entry = RDB_ExactFindAndCreate(targetRoot, path);
    // Siblings with equal texts share one reverse entry, and the one visited last gives it its
    // name.
    if (entry) SetNodeString(entry, node->name);
    std::free(text);
    std::free(path);
    return;
  }
  if (!node->buckets) return;
  for (unsigned b = 0; b < RDB_BUCKET_COUNT; ++b) {
    for (const RDB_Node* child = node->buckets[b]; child && !RDB_ErrNo; child = child->next)
      RDBExt_StringReverseNode(child, targetRoot);
  }
}

int RDBExt_ForAll(RDB_Database* db, void* userData, RDBExt_StringCallback callback) {
  // The context can live on the stack because the walk is over before this function returns.
  RDBExt_ForAllContext context{callback, userData};
  return RDB_ForAll(db, &context, RDBExt_ForAllCallback);
}

int RDBExt_ForAllCallback(const char* fullName, const char* name, unsigned type, unsigned size, const void* bytes,
                          void* context) {
  auto* c = static_cast<RDBExt_ForAllContext*>(context);
  const char* text = static_cast<const char*>(bytes);
  // Only whole strings are handed on; a block without its zero is passed over like other types.
  if (type != RDBEXT_STRING_TYPE || size == 0 || text[size - 1] != '\0' || !c || !c->callback) return 1;
  return c->callback(fullName, name, text, c->userData);
}

char* RDBExt_NameFromNodes(const RDB_NameComponent* components) {
  if (!components) return nullptr;
  std::string name;
  // A null text ends the list, so a wildcard component needs a text too, although only its bucket
  // decides what is written.
  for (const RDB_NameComponent* c = components; c->text; ++c) {
    if (c != components) name += '.';
    AppendKeyComponent(name, c->bucket, c->text);
  }
  return CopyString(name);
}

char* RDBExt_EscapeValue(const char* text) {
  if (!text) return nullptr;
  // Room for the worst case, in which every character gets a backslash, plus the terminating zero:
  // a"b reserves 7 bytes and uses 5.
  char* out = static_cast<char*>(std::malloc(2 * std::strlen(text) + 1));
  if (!out) {
    RDB_ErrNo = RDB_ERR_MEMORY;
    return nullptr;
  }
  size_t n = 0;
  for (const char* p = text; *p; ++p) {
    if (*p == '\n' || *p == '\r') {
      out[n++] = '\\';
      out[n++] = *p == '\n' ? 'n' : 'r';
      continue;
    }
    if (*p == '\\' || *p == '"') out[n++] = '\\';
    out[n++] = *p;
  }
  out[n] = '\0';
  return out;
}
