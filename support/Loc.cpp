/*
 * Builds database keys from texts, asks the localisation library for their translations, and keeps
 * its own copy of the localisation folder. InitLocalisation has to run first: adding a database
 * and finding a file both assert that the folder is set. Those two also write the folder back to
 * LOCALE_PATH before calling the library, which reads that variable again at each load and search.
 * Lookups in a context and converted results share one static buffer.
 */
#include "Loc.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include "PreferredLanguages.h"
#include "RDB.h"
#include "VOADM_LocalEncoding.h"
#include "VOAssert.h"

const char* VOADM_LocalisationPath = nullptr;

namespace {

// The file and line the front end's assertions name.
constexpr const char* kFile = "Loc";
constexpr int kInitLine = 57;
constexpr int kFindFileLine = 182;
constexpr int kAddDatabaseLine = 204;

constexpr size_t kFolderSize = 512;
constexpr size_t kKeySize = 1024;
constexpr size_t kMaxContext = 255;
// Chosen with the context limit to fit the key buffer: 255 bytes of context, a dot, 766 bytes of
// quoted text and the terminating zero make 1023 of 1024.
constexpr size_t kMaxQuotedWithContext = 766;
constexpr size_t kLanguageSize = 16;

char gFolder[kFolderSize];
// Holds the key of a lookup in a context, then a converted translation.
char gKey[kKeySize];

void SetLocalePath() { setenv("LOCALE_PATH", gFolder, 1); }

}  // namespace

int InitLocalisation(const char* foldername) {
  VO_ASSERT(foldername, kFile, kInitLine);
  setenv("LOCALE_PATH", foldername, 1);
  // GetLocalisationPath hands out gFolder, so it can come back as the argument; strncpy must not
  // copy a buffer onto itself.
  if (foldername != gFolder) {
    std::strncpy(gFolder, foldername, kFolderSize - 1);
    gFolder[kFolderSize - 1] = '\0';
  }
  VOADM_LocalisationPath = gFolder;
  // The library reads VOLANG when it initialises, so this has to come before the first lookup or
  // added database.
  return setenv("VOLANG", GetMacLanguage(), 1);
}

const char* GetMacLanguage() {
  std::vector<std::string> languages = platform::PreferredLanguages();
  if (languages.empty() || languages.front().size() + 1 > kLanguageSize) return "Bundle";
  const std::string& first = languages.front();
  return first == "pt" || first == "pt-BR" ? "pt_BR" : "Bundle";
}

const char* GetLocalisationPath() { return VOADM_LocalisationPath; }

int AddLocalisationDatabase(const char* name) {
  VO_ASSERT(VOADM_LocalisationPath, kFile, kAddDatabaseLine);
  SetLocalePath();
  return LOC_AddDatabase(name);
}

int AddLocalisationDatabase(const char* name, const char*) {
  AddLocalisationDatabase(name);
  return 0;
}

const char* LocTranslate(const char* text) { return LocTranslate("", text, false); }

const char* LocTranslate(const char* context, const char* text, bool toLocalEncoding) {
  if (!text || !*text) return text;
  if (context && std::strlen(context) > kMaxContext) return text;
  char* quoted = RDB_QuoteName(text);
  if (!quoted) return text;
  const char* key = quoted;
  if (context && *context) {
    size_t contextLength = std::strlen(context);
    size_t quotedLength = std::strlen(quoted);
    if (quotedLength > kMaxQuotedWithContext) {
      std::free(quoted);
      return text;
    }
    std::memcpy(gKey, context, contextLength);
    gKey[contextLength] = '.';
    std::memcpy(gKey + contextLength + 1, quoted, quotedLength + 1);
    key = gKey;
  }
  const char* translation = LOC_Lookup(key);
  // The key may be the quoted text itself, so this is freed only after the lookup.
  std::free(quoted);
  // An empty translation is one nobody wrote yet: the text shows rather than nothing.
  if (!translation || !*translation) return text;
  if (!toLocalEncoding) return translation;
  // The translation lies in the library's buffer, so gKey no longer serves as the key and can take
  // the converted text. A failed conversion gives an empty text, not the original.
  if (VOADM_UTF8ToLocalEncoding(translation, gKey, kKeySize) != kNoErr) gKey[0] = '\0';
  return gKey;
}

const char* LocTranslateLoc(const char* text) { return LocTranslate("", text, true); }

bool LocHasTranslation(const char* text) {
  char* quoted = RDB_QuoteName(text);
  const char* translation = quoted ? LOC_Lookup(quoted) : nullptr;
  bool found = translation && *translation;
  std::free(quoted);
  return found;
}

std::string LocFindFile(const std::string& name) {
  VO_ASSERT(VOADM_LocalisationPath, kFile, kFindFileLine);
  SetLocalePath();
  std::string path = name;
  for (char& c : path)
    if (c == '\\') c = '/';
  char* found = LOC_FileName(path.c_str());
  std::string result = found ? found : "";
  std::free(found);
  return result;
}
