// The localisation front end: the one interface through which the program translates its texts.
#pragma once

// Names the localisation folder and the language once at start-up.
int InitLocalisation(const char* folder);
// Adds a named database (the product adds its own).
int AddLocalisationDatabase(const char* name);
// The translation of text, or the caller's own pointer when there is none.
const char* LocTranslate(const char* text);
const char* LocTranslate(const char* context, const char* text, bool toLocalEncoding);
// The folder given to InitLocalisation, or null before it ran.
const char* GetLocalisationPath();
// Frees everything the localisation library holds.
void LOC_Cleanup();
// The localisation library's current language; null before it is set.
extern "C" const char* LOC_Language(void);
