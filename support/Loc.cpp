// Until the localisation library stands, the front end keeps the folder and translates nothing,
// and the library's language is the one VOLANG names.
#include "Loc.h"

#include <cstdlib>
#include <cstring>

namespace {
char gFolder[512];
const char* gLocalisationPath = nullptr;
}  // namespace

int InitLocalisation(const char* folder) {
  if (!folder) return -1;
  std::strncpy(gFolder, folder, sizeof gFolder - 1);
  gFolder[sizeof gFolder - 1] = '\0';
  gLocalisationPath = gFolder;
  return 0;
}

int AddLocalisationDatabase(const char*) { return 0; }

const char* LocTranslate(const char* text) { return LocTranslate("", text, false); }

const char* LocTranslate(const char*, const char* text, bool) { return text; }

const char* GetLocalisationPath() { return gLocalisationPath; }

void LOC_Cleanup() {}

const char* LOC_Language(void) { return std::getenv("VOLANG"); }
