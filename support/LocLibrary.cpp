/*
 * Loads the databases of one language into a single main database and answers lookups,
 * translations and back translations from it. Entry points that need a language go through
 * EnsureInitialised, which reads VOLANG once and lets SetLanguageNow load the built-in database
 * and then the added names in order. LoadDatabase merges each one over what is already there.
 * Lookups meet in LookupKey, which reports misses to the missing-key database before it tries the
 * defaults. The reverse database exists only after a back translation has asked for it, and later
 * loads and added entries then keep it up to date.
 */
#include "LocLibrary.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <strings.h>
#include <vector>

#include "BundleResources.h"
#include "RDB.h"
#include "RDBExt.h"
#include "StringUtils.h"

const LOC_Funcs LOC_gDefaultFuncs = {
    {'V', 'O', '_', 'L', 'O', 'C', 'A', 'L', 'E', '\0', '\1', '\0', '\0', '\0', '\0', '\0'},
    nullptr,
    LOC_DefaultTranslate,
    LOC_DefaultBackTranslate,
    LOC_DefaultShortDate,
    LOC_DefaultLongDate,
    LOC_DefaultShortTime,
    LOC_DefaultLongTime,
    LOC_DefaultParseDate,
    LOC_DefaultParseTime,
};

// The table in use. SetLanguageNow copies the defaults over it, at the first initialisation as
// well as at each change of language.
LOC_Funcs LOC_gFuncs = LOC_gDefaultFuncs;

namespace {

constexpr size_t kResultSize = 8192;
constexpr const char* kBundleLanguage = "Bundle";
constexpr const char* kBuiltInDatabase = "vo";

char* gLanguage = nullptr;
RDB_Database* gMain = nullptr;
RDB_Database* gReverse = nullptr;
RDB_Database* gMissing = nullptr;
// Owned copies of the added names, in loading order. They outlive a change of language, which
// loads them all again, and are freed in LOC_Cleanup.
std::vector<char*> gNames;
bool gInitialised = false;
// Filled by both LOC_Lookup and LOC_DefaultTranslate, so a result of one must not be passed as a
// text argument to the other.
char gResult[kResultSize];
char* gBackResult = nullptr;
const char** gDatabaseList = nullptr;

const char* Setting(const char* name) {
  const char* value = std::getenv(name);
  return value && *value ? value : nullptr;
}

char* CopyText(const std::string& text) {
  char* copy = static_cast<char*>(std::malloc(text.size() + 1));
  if (copy) std::memcpy(copy, text.c_str(), text.size() + 1);
  return copy;
}

// Takes the pointer by reference and clears it, because the rest of the code tests these globals
// for null to see whether a database exists.
void Destroy(RDB_Database*& db) {
  if (db) RDB_Destroy(db);
  db = nullptr;
}

// The localization the bundle lookup is asked for: none when the bundle chooses.
const char* Localization() {
  return gLanguage && std::strcmp(gLanguage, kBundleLanguage) != 0 ? gLanguage : nullptr;
}

// folder/name.extension, with a "/" and a "." only where they are missing.
std::string FolderFile(const char* folder, const char* name, const char* extension) {
  std::string path(folder);
  if (path.empty() || path.back() != '/') path += '/';
  path += name;
  if (extension[0] != '.') path += '.';
  return path + extension;
}

// Replaces source into target and destroys it. An error pending from reading source would stop
// the replacement below the roots; what was read before a failure still counts.
void ReplaceAndDestroy(RDB_Database* target, RDB_Database* source) {
  RDBExt_Initialize();
  RDB_Replace(target, source);
  RDB_Destroy(source);
}

// Reads the folder's file and the bundle's resource into one new database, then merges that into
// the main one. Finding neither is no error: the result is 0 in every case.
int LoadDatabase(const char* name) {
  RDB_Database* db = RDB_Create();
  if (!db) return 0;
  const char* folder = Setting("LOCALE_PATH");
  if (folder) RDBExt_ReadStrings(db, FolderFile(folder, name, "asc").c_str());
  char* found = LOC_FindMacOSBundleResource(folder, name, Localization());
  if (found) {
    RDBExt_ReadStrings(db, found);
  } else if ((found = LOC_FindMacOSBundleResource(folder, name, Localization()))) {
    // Only a file that appeared since the lookup above is read here, in the file form.
    if (RDB_Database* file = RDB_Read(found)) ReplaceAndDestroy(db, file);
  }
  std::free(found);
  // The reverse entries must be taken before the merge below, which destroys db or hands it over
  // as the main database.
  if (gReverse) {
    if (RDB_Database* reverse = RDBExt_StringReverse(db)) ReplaceAndDestroy(gReverse, reverse);
  }
  if (gMain) ReplaceAndDestroy(gMain, db);
  else gMain = db;
  return 0;
}

bool HoldsMissing(const RDB_NameComponent* components) {
  if (!gMissing) return false;
  RDB_Node* node = RDB_ExactFind(&gMissing->root, components);
  return node && node->data;
}

// Records a key without translation once: in the missing-key database, and appended to the
// file that LOCALE_MISSING names, written so that the file reads back as these keys and values.
void ReportMissing(const std::string& key) {
  if (key.empty()) return;
  RDB_NameComponent* components = RDB_NameToNodes(key.c_str());
  if (!components || !components[0].text || HoldsMissing(components)) {
    RDB_FreeNodes(components);
    return;
  }
  // The last component stands in as the value: a missing key Menu.Open is recorded with the value
  // Open.
  const char* value = components[0].text;
  for (const RDB_NameComponent* c = components; c->text; ++c) value = c->text;
  bool known = false;
  if (const char* file = Setting("LOCALE_MISSING")) {
    // Reached when LOCALE_MISSING was set after the databases were loaded. The file is read only
    // now, so the key has to be checked against it again before it is appended.
    if (!gMissing && (gMissing = RDB_Create())) {
      RDBExt_ReadStrings(gMissing, file);
      known = HoldsMissing(components);
    }
    char* name = known ? nullptr : RDBExt_NameFromNodes(components);
    char* escaped = name ? RDBExt_EscapeValue(value) : nullptr;
    FILE* out = escaped ? std::fopen(file, "a") : nullptr;
    if (out) {
      // The line end comes first, so that the entry starts on its own line even when the file does
      // not end with one.
      std::fprintf(out, "\n\"%s\" : \"%s\"", name, escaped);
      std::fclose(out);
    }
    std::free(name);
    std::free(escaped);
  }
  // Done even when the file could not be written, so the same key is not tried again at its next
  // miss.
  if (gMissing && !known) RDBExt_SetString(gMissing, key.c_str(), value);
  // value points into the components, so they are freed last.
  RDB_FreeNodes(components);
}

// The lookup of a key: the quoted text followed by the suffix, or the suffix alone; in the main
// database (reporting a miss) unless another is given; then behind "Defaults.". A newly allocated
// text, or null.
char* LookupKey(RDB_Database* db, const char* text, const char* suffix) {
  std::string key;
  if (text) {
    char* quoted = RDB_QuoteName(text);
    if (!quoted) return nullptr;
    key = quoted;
    std::free(quoted);
    // No dot is added between the two: text Save with suffix .Title gives the key Save.Title.
    if (suffix) key += suffix;
  } else if (suffix) {
    key = suffix;
  } else {
    return nullptr;
  }
  RDB_Database* target = db ? db : gMain;
  if (target) {
    if (char* found = RDBExt_GetString(target, key.c_str())) return found;
  }
  // Comes before the defaults are tried, so a key found only there is still recorded as missing. A
  // miss in a database given by the caller is not recorded.
  if (!db) ReportMissing(key);
  return target ? RDBExt_GetString(target, ("Defaults." + key).c_str()) : nullptr;
}

void SetLanguageNow(const char* language) {
  // The copy is made first: if it fails, the old language and its databases stay in use and only
  // the function table is reset.
  if (char* copy = CopyText(language)) {
    std::free(gLanguage);
    gLanguage = copy;
    // LoadDatabase merges into whatever main database exists, so the old language's entries have
    // to go first. Entries stored with LOC_AddEntry go with them.
    LOC_FreeAllDatabases();
    if (const char* file = Setting("LOCALE_MISSING")) {
      // Keys recorded in earlier runs are not recorded again.
      if ((gMissing = RDB_Create())) RDBExt_ReadStrings(gMissing, file);
    }
    LoadDatabase(kBuiltInDatabase);
    for (const char* name : gNames) LoadDatabase(name);
  }
  LOC_gFuncs = LOC_gDefaultFuncs;
}

bool EnsureInitialised() {
  if (!gInitialised) {
    // Set before the attempt, so a failed one is not repeated at each call; gLanguage then stays
    // null until LOC_SetLanguage succeeds.
    gInitialised = true;
    const char* language = std::getenv("VOLANG");
    SetLanguageNow(language ? language : "C");
  }
  return gLanguage != nullptr;
}

// The arguments a printf format takes, one entry per conversion, so that two formats can be told
// to take the same arguments.
std::vector<std::string> Conversions(const char* format) {
  std::vector<std::string> out;
  auto digits = [](const char*& p) {
    while (*p >= '0' && *p <= '9') ++p;
  };
  for (const char* p = format; *p; ++p) {
    if (*p != '%') continue;
    if (*++p == '%') continue;
    std::string kind;
    const char* start = p;
    digits(p);
    if (*p == '$') kind.assign(start, ++p);
    else p = start;
    while (*p && std::strchr("-+ #0'", *p)) ++p;
    // The first pass reads the width, the second the precision after a dot. A star in either takes
    // an argument of its own and is therefore recorded.
    for (int part = 0; part < 2; ++part) {
      if (part == 1) {
        if (*p != '.') break;
        ++p;
      }
      if (*p == '*') {
        kind += '*';
        start = ++p;
        digits(p);
        if (*p == '$') kind.append(start, ++p);
      } else {
        digits(p);
      }
    }
    std::string length;
    while (*p && std::strchr("hlLqjzt", *p)) length += *p++;
    // The format ends inside a conversion. Leaving the loop here keeps its increment from stepping
    // past the terminating zero.
    if (!*p) {
      out.push_back(kind + "?");
      break;
    }
    char c = *p;
    // These conversions differ only in how the value is shown, so "%d" matches "%x", while "%ld"
    // does not match "%d". For floating point an l changes nothing, so "%lf" matches "%f".
    if (std::strchr("diouxXc", c)) kind += length + "int";
    else if (std::strchr("eEfFgGaA", c)) kind += (length == "l" ? "" : length) + "double";
    else if (c == 's') kind += length + "text";
    else kind += length + c;
    out.push_back(kind);
  }
  return out;
}

}  // namespace

void LOC_SetLanguage(const char* language) {
  if (!language || (gLanguage && std::strcmp(gLanguage, language) == 0)) return;
  EnsureInitialised();
  // Initialising may just have loaded this very language from VOLANG; the second test saves
  // loading everything twice.
  if (gLanguage && std::strcmp(gLanguage, language) == 0) return;
  SetLanguageNow(language);
}

int LOC_AddDatabase(const char* name) {
  // Initialising comes before the name is stored; otherwise SetLanguageNow would load the new
  // database and the call below would load it again.
  if (!EnsureInitialised() || !name) return 0;
  for (const char* added : gNames)
    if (strcasecmp(added, name) == 0) return 0;
  char* copy = CopyText(name);
  if (!copy) return 0;
  gNames.push_back(copy);
  return LoadDatabase(copy);
}

const char* LOC_Lookup(const char* key) {
  if (!EnsureInitialised()) return nullptr;
  char* found = LookupKey(nullptr, nullptr, key);
  if (!found) return nullptr;
  std::strncpy(gResult, found, kResultSize - 1);
  gResult[kResultSize - 1] = '\0';
  std::free(found);
  return gResult;
}

char* LOC_ExtLookup(const char* text, const char* suffix) {
  if (!EnsureInitialised()) return nullptr;
  return LookupKey(nullptr, text, suffix);
}

const char* LOC_Translate(const char* format, ...) {
  va_list args;
  va_start(args, format);
  const char* result = LOC_VaTranslate(format, args);
  va_end(args);
  return result;
}

const char* LOC_VaTranslate(const char* format, va_list args) {
  if (!EnsureInitialised() || !LOC_gFuncs.translate) return nullptr;
  return LOC_gFuncs.translate(format, args);
}

const char* LOC_BackTranslate(const char* text) {
  if (!EnsureInitialised() || !LOC_gFuncs.backTranslate) return nullptr;
  return LOC_gFuncs.backTranslate(text);
}

const char* LOC_ShortDate(int day, int month, int year) {
  return EnsureInitialised() && LOC_gFuncs.shortDate ? LOC_gFuncs.shortDate(day, month, year) : nullptr;
}

const char* LOC_LongDate(int day, int month, int year) {
  return EnsureInitialised() && LOC_gFuncs.longDate ? LOC_gFuncs.longDate(day, month, year) : nullptr;
}

const char* LOC_ShortTime(int hour, int minute, int second) {
  return EnsureInitialised() && LOC_gFuncs.shortTime ? LOC_gFuncs.shortTime(hour, minute, second) : nullptr;
}

const char* LOC_LongTime(int hour, int minute, int second) {
  return EnsureInitialised() && LOC_gFuncs.longTime ? LOC_gFuncs.longTime(hour, minute, second) : nullptr;
}

// Takes effect only when set after initialisation, which puts the default table back. With a null
// function LOC_Translate answers null.
void LOC_OverruleTranslateFunction(LOC_TranslateFunction function) { LOC_gFuncs.translate = function; }

// Does not initialise the library, so an entry stored before the first initialisation is lost when
// that loads the databases.
int LOC_AddEntry(const char* key, const char* value) {
  if (!gMain) gMain = RDB_Create();
  if (!gMain) return 0;
  RDBExt_SetString(gMain, key, value);
  if (gReverse && value) {
    // A database holding just this entry is reversed and merged, which spares reversing the whole
    // main database again.
    if (RDB_Database* entry = RDB_Create()) {
      RDBExt_SetString(entry, key, value);
      if (RDB_Database* reverse = RDBExt_StringReverse(entry)) ReplaceAndDestroy(gReverse, reverse);
      RDB_Destroy(entry);
    }
  }
  return 0;
}

int LOC_RemEntry(const char* key) {
  if (!gMain) gMain = RDB_Create();
  if (gMain) RDBExt_SetString(gMain, key, nullptr);
  // The next back translation builds it again from the main database, without the removed entry.
  Destroy(gReverse);
  return 0;
}

const char* LOC_Language(void) { return gLanguage; }

const char** LOC_Databases(void) {
  auto* grown = static_cast<const char**>(std::realloc(gDatabaseList, (gNames.size() + 1) * sizeof(const char*)));
  if (!grown) return nullptr;
  gDatabaseList = grown;
  // The entries are the library's own strings, valid until LOC_Cleanup. The built-in database is
  // not listed unless it was also added by name.
  for (size_t i = 0; i < gNames.size(); ++i) gDatabaseList[i] = gNames[i];
  gDatabaseList[gNames.size()] = nullptr;
  return gDatabaseList;
}

// Does not initialise the library: before a language is set, the bundle chooses the localization.
char* LOC_FileName(const char* name) { return LOC_FindMacOSBundleResource(Setting("LOCALE_PATH"), name, Localization()); }

char* LOC_FindMacOSBundleResource(const char* folder, const char* name, const char* localization) {
  if (!folder || !name) return nullptr;
  // The bundle is the folder above the nearest "Contents".
  std::string path(folder);
  std::optional<std::string> bundleFolder;
  // Drops one component at a time from the end: /A.app/Contents/Loc becomes /A.app/Contents, whose
  // last component matches, so the bundle folder is /A.app. A trailing slash only costs an extra
  // round.
  while (path.size() >= 2) {
    size_t slash = path.rfind('/');
    std::string component = slash == std::string::npos ? path : path.substr(slash + 1);
    std::string before = slash == std::string::npos ? "" : path.substr(0, slash);
    if (component == "Contents") {
      bundleFolder = before;
      break;
    }
    if (slash == std::string::npos) break;
    path = before;
  }
  if (!bundleFolder) return nullptr;
  std::optional<platform::Bundle> bundle = platform::Bundle::FromFolder(*bundleFolder);
  if (!bundle) return nullptr;

  std::vector<char> upper(name, name + std::strlen(name) + 1);
  std::vector<char> lower = upper;
  const char* forms[] = {name, _strupr(upper.data()), _strlwr(lower.data())};
  // Tries each spelling with all three types before the next spelling: for vo that is vo.asc,
  // vo.ASC, vo, then VO.asc and so on. The first hit wins.
  auto lookup = [&](const char* wanted) -> std::string {
    for (const char* form : forms) {
      for (const char* type : {"asc", "ASC", ""}) {
        std::string found =
            wanted ? bundle->LocalizedResourcePath(form, type, wanted) : bundle->ResourcePath(form, type);
        if (!found.empty()) return found;
      }
    }
    return "";
  };
  std::string found = localization ? lookup(localization) : "";
  if (found.empty()) found = lookup(nullptr);
  if (found.empty()) return nullptr;
  // For the name vo and the 19-byte folder /A.app/Contents/Loc the capacity is 53, so a path of up
  // to 52 bytes is returned.
  size_t capacity = std::strlen(name) + std::strlen(folder) + 32;
  return CopyText(found.size() < capacity ? found : "");
}

// The language, the added names and gInitialised stay as they are, so nothing is reloaded by the
// next lookup. Setting the current language again does not reload either.
void LOC_FreeAllDatabases(void) {
  Destroy(gMain);
  Destroy(gReverse);
  Destroy(gMissing);
}

void LOC_Cleanup(void) {
  LOC_FreeAllDatabases();
  for (char* name : gNames) std::free(name);
  gNames.clear();
  gNames.shrink_to_fit();
  std::free(gLanguage);
  gLanguage = nullptr;
  // The next call that initialises reads VOLANG again. The added names are gone by then, so their
  // databases have to be added anew.
  gInitialised = false;
}

bool LOC_SameConversions(const char* format, const char* other) {
  return Conversions(format ? format : "") == Conversions(other ? other : "");
}

const char* LOC_DefaultTranslate(const char* format, va_list args) {
  if (!format) return nullptr;
  char* translation = LOC_ExtLookup(format, nullptr);
  // A translation that takes other arguments than the original would read what was never passed.
  std::string chosen = translation && LOC_SameConversions(translation, format) ? translation : format;
  std::free(translation);
  std::vsnprintf(gResult, kResultSize, chosen.c_str(), args);
  return gResult;
}

const char* LOC_DefaultBackTranslate(const char* text) {
  // The previous result lasts only until this call and so cannot serve as its text.
  std::free(gBackResult);
  gBackResult = nullptr;
  if (!text || !EnsureInitialised()) return nullptr;
  if (!gReverse && gMain) gReverse = RDBExt_StringReverse(gMain);
  // Naming the reverse database keeps a text without an original from being recorded as a missing
  // key.
  if (gReverse) gBackResult = LookupKey(gReverse, text, nullptr);
  return gBackResult;
}
