// The text extension of the resource database: a string type, the quoted text form of databases
// of strings, and the reverse database that maps texts back to the names they came from.
//
// The text form is a sequence of entries: a key token, ":" or "=", a value token. A token is
// quoted ("...") or bare, or pieces of both glued together; "+" outside quotes joins the next
// piece across white space, line ends and comments. Comments run from "#" or ";" to the line's
// end, or from "/*" to "*/". A backslash escapes the next character ("\t", "\r", "\n", or an
// octal code such as "\101"); in a key it is kept, so that the name escapes of RDB.h reach the
// name parser. The writer's canonical line is "key" : "value".
//
// Every RDBExt_ operation but RDBExt_ForAll, RDBExt_ReadStringNodes, RDBExt_ReadStringToken and
// RDBExt_StringReverseNode starts by clearing RDB_ErrNo (RDBExt_Initialize).
#pragma once
#include <stdio.h>

#include "RDB.h"

#ifdef __cplusplus
extern "C" {
#endif

// The type index of "string", registered right after the untyped "".
#define RDBEXT_STRING_TYPE 1

// Clears RDB_ErrNo; on the first call makes the type-name table and registers "string". 1, or 0
// when the table cannot be made.
int RDBExt_Initialize(void);

// Stores the text with its terminating zero under name (no wildcard matching); a null text
// removes the node's data.
void RDBExt_SetString(RDB_Database* db, const char* name, const char* text);
// A newly allocated copy of the string the wildcard lookup finds (the caller frees it); null when
// nothing matches, the data is no string, an error is pending after the lookup, or (error 2) the
// database is not valid.
char* RDBExt_GetString(RDB_Database* db, const char* name);

// Reads a text-form file into the database; later entries with equal keys replace earlier ones,
// and what was stored before a failure stays. A syntax error is reported on the standard error
// stream as "<what> detected in file <path> at line <n>." unless it is at the very end of the
// file. Error 2 for no database, error 4 when the file cannot be opened (both without a message).
// Returns 0.
int RDBExt_ReadStrings(RDB_Database* db, const char* path);
// Reads one entry and stores it: 1 when one was stored, 0 when reading ends. *errorText receives a
// constant text when a failure is reported ("Out of Memory Error", "Premature END-OF-FILE",
// "No ':' separator"); *line counts the line feeds read by the token reader. Both may be null.
int RDBExt_ReadStringNodes(RDB_Database* db, FILE* file, const char** errorText, unsigned long* line);
// Reads one token (isKey 1 for a key, 0 for a value): a newly allocated text, or null when there
// is none. A ":" or "=" that ends the token is left in the stream.
char* RDBExt_ReadStringToken(FILE* file, int isKey, const char** errorText, unsigned long* line);

// Writes every non-empty string of the database to path (truncating it) in the canonical form.
// Error 2 for no database, error 4 when the file cannot be opened or written.
void RDBExt_WriteStrings(RDB_Database* db, const char* path);
// The recursive step: the node's line under key (its full key in the text form), then its
// children's.
void RDBExt_WriteStringNodes(const RDB_Node* node, FILE* file, const char* key);

// A new database whose names are built from the given one's values and whose values are the
// names: Menu.File = Datei gives Menu followed by the one component Datei, holding File. Null
// with error 2 for no database, null when it cannot be created.
RDB_Database* RDBExt_StringReverse(RDB_Database* db);
// The recursive step: the reverse entries of node's subtree, into the database of targetRoot.
void RDBExt_StringReverseNode(const RDB_Node* node, RDB_Node* targetRoot);

// Called for every string node with its full name in escaped form, its own name, the string and
// the user data; a result of 0 stops the walk.
typedef int (*RDBExt_StringCallback)(const char* fullName, const char* name, const char* text, void* userData);
// RDB_ForAll over the string nodes only (others are passed over). Results as RDB_ForAll.
int RDBExt_ForAll(RDB_Database* db, void* userData, RDBExt_StringCallback callback);
// The filter RDB_ForAll calls; userData points to an RDBExt_ForAllContext.
typedef struct RDBExt_ForAllContext {
  RDBExt_StringCallback callback;
  void* userData;
} RDBExt_ForAllContext;
int RDBExt_ForAllCallback(const char* fullName, const char* name, unsigned type, unsigned size, const void* bytes,
                          void* context);

// A name in the form the writer gives keys: every ordinary component with a backslash before
// every backslash, ".", "*" and double quote, a line feed as "\n" and a carriage return as "\r";
// the wildcards as "*" and ".."; joined by ".". Read back as a key it gives the same components.
// A newly allocated text; null (error 1) when memory runs out.
char* RDBExt_NameFromNodes(const RDB_NameComponent* components);

// The value escapes of the text form: a backslash before every backslash and double quote, a line
// feed as "\n" and a carriage return as "\r". A newly allocated text; null (error 1) when memory
// runs out.
char* RDBExt_EscapeValue(const char* text);

#ifdef __cplusplus
}
#endif
