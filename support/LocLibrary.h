// The localisation library: the translations of one language, looked up by key.
//
// Translations come from named databases: the built-in "vo", always loaded first, then those the
// program adds, each read from the text-form files "<name>.asc" (RDBExt.h) in the folder that
// LOCALE_PATH names and among the localized resources of the bundle holding that folder. Later
// databases override earlier ones key by key. A key is a dotted name (RDB.h); a text is stored
// under its quoted form (RDB_QuoteName), so that the whole text is one component. A key without a
// translation is tried again behind "Defaults.", and may be recorded for translators in the file
// that LOCALE_MISSING names.
//
// Settings, from the process environment: LOCALE_PATH (the localisation folder), VOLANG (the
// language, read at first use; "C" without it; "Bundle" lets the bundle choose the localization)
// and LOCALE_MISSING (the file of missing keys).
//
// All state is process-wide and unguarded; use it from one thread. Entries marked (init) first
// initialise the library when needed and answer 0 or null when that fails. Texts returned in the
// library's buffers are valid until the next call that fills the same buffer.
#pragma once
#include <stdarg.h>

#ifdef __cplusplus
extern "C" {
#endif

// The function table through which translation and formatting go; a program may override the
// translate entry (LOC_OverruleTranslateFunction) until the next change of language.
typedef struct LOC_Funcs {
  char name[16];   // "VO_LOCALE"
  void* reserved;
  const char* (*translate)(const char* format, va_list args);
  const char* (*backTranslate)(const char* text);
  const char* (*shortDate)(int day, int month, int year);
  const char* (*longDate)(int day, int month, int year);
  const char* (*shortTime)(int hour, int minute, int second);
  const char* (*longTime)(int hour, int minute, int second);
  int (*parseDate)(const char* text, int* day, int* month, int* year);
  int (*parseTime)(const char* text, int* hour, int* minute, int* second);
} LOC_Funcs;

extern const LOC_Funcs LOC_gDefaultFuncs;
extern LOC_Funcs LOC_gFuncs;

typedef const char* (*LOC_TranslateFunction)(const char* format, va_list args);

// (init) Switches to a language: every database is read again for it, LOC_gFuncs reset. A null
// language, or the current one, changes nothing.
void LOC_SetLanguage(const char* language);
// (init) Adds a database by name and loads it; a name already added (in any case) changes nothing.
// Returns 0.
int LOC_AddDatabase(const char* name);
// (init) The translation of a key, in the result buffer; null when there is none.
const char* LOC_Lookup(const char* key);
// (init) The translation under the quoted text followed by suffix (or the suffix alone for a null
// text): a newly allocated text that the caller frees, or null.
char* LOC_ExtLookup(const char* text, const char* suffix);

// (init) Through the table's translate entry; by default the format is translated as a text and
// formatted with the arguments into the result buffer (cut at 8191 bytes). A translation is used
// as the format only when its conversions are those of the original.
const char* LOC_Translate(const char* format, ...);
// Whether two printf formats take the same arguments (the same conversions in the same order), so
// that one may be expanded with the arguments meant for the other. Null takes none.
bool LOC_SameConversions(const char* format, const char* other);
const char* LOC_VaTranslate(const char* format, va_list args);
// (init) The text that a translation translates (through the reverse database), or null.
const char* LOC_BackTranslate(const char* text);
// (init) Dates and times in the formats "Date.Formats.Short", "Date.Formats.Long",
// "Time.Formats.Short" and "Time.Formats.Long"; null when the format has no translation.
const char* LOC_ShortDate(int day, int month, int year);
const char* LOC_LongDate(int day, int month, int year);
const char* LOC_ShortTime(int hour, int minute, int second);
const char* LOC_LongTime(int hour, int minute, int second);
void LOC_OverruleTranslateFunction(LOC_TranslateFunction function);

// Stores one translation (and its reverse entry when the reverse database exists). Returns 0.
int LOC_AddEntry(const char* key, const char* value);
// Removes the translation of a key and drops the reverse database. Returns 0.
int LOC_RemEntry(const char* key);

// The current language, or null before initialisation.
const char* LOC_Language(void);
// The added database names, ended by a null entry (an array reused at every call); null when it
// cannot grow.
const char** LOC_Databases(void);
// The path of a resource file that the bundle lookup finds for the current language (newly
// allocated), or null.
char* LOC_FileName(const char* name);
// The path of the localisation resource name ("asc", "ASC" or no type; as given, upper-cased or
// lower-cased) in the bundle whose "Contents" folder holds folder: of the localization first when
// one is given, else the bundle's own choice. Newly allocated; null when there is none; the empty
// text when the path is longer than the name and folder lengths plus 31 bytes.
char* LOC_FindMacOSBundleResource(const char* folder, const char* name, const char* localization);

// Destroys the main, reverse and missing-key databases.
void LOC_FreeAllDatabases(void);
// Frees everything: the databases, the added names and the language; the next (init) call
// initialises again.
void LOC_Cleanup(void);

// The default entries of the function table.
const char* LOC_DefaultTranslate(const char* format, va_list args);
const char* LOC_DefaultBackTranslate(const char* text);
const char* LOC_DefaultShortDate(int day, int month, int year);
const char* LOC_DefaultLongDate(int day, int month, int year);
const char* LOC_DefaultShortTime(int hour, int minute, int second);
const char* LOC_DefaultLongTime(int hour, int minute, int second);
int LOC_DefaultParseDate(const char* text, int* day, int* month, int* year);
int LOC_DefaultParseTime(const char* text, int* hour, int* minute, int* second);

// Formats a date and time by format (see LocDateTime.cpp) into the date and time buffer.
const char* LOC_FormatDateTime(const char* format, int day, int month, int year, int hour, int minute, int second);

#ifdef __cplusplus
}
#endif
