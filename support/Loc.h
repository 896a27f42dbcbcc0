// The localisation front end: the one interface through which the program translates its texts.
// It names the localisation folder and the language at start-up (through the environment
// variables LOCALE_PATH and VOLANG of the localisation library, LocLibrary.h), adds databases,
// and turns a text, optionally in a context, into its translation.
//
// A text is looked up under its quoted form (RDB_QuoteName: dots, stars, quotes, backslashes and
// line ends become part of one name component), behind the context when one is given; the
// context is not quoted, so its dots separate components and its wildcards are wildcards.
//
// Results are not the caller's: a translation lives in the library's result buffer until the next
// lookup, a converted one in the front end's buffer until the next call; a text without
// translation comes back as the caller's own pointer.
#pragma once
#include <string>

#include "LocLibrary.h"

// The localisation folder given to InitLocalisation; null before it ran.
extern const char* VOADM_LocalisationPath;

// Names the localisation folder (LOCALE_PATH; at most 511 bytes are kept) and sets VOLANG to
// GetMacLanguage(). The folder must not be null. Returns the result of setting VOLANG (0).
int InitLocalisation(const char* foldername);
// "pt_BR" when the user's first preferred language is exactly "pt" or "pt-BR", else "Bundle",
// which leaves the choice of localization to the bundle's resources.
const char* GetMacLanguage();
// The folder given to InitLocalisation, or null before it ran.
const char* GetLocalisationPath();
// Adds a named database (after InitLocalisation). Returns LOC_AddDatabase's result (0); the form
// with a second text ignores it and returns 0.
int AddLocalisationDatabase(const char* name);
int AddLocalisationDatabase(const char* name, const char* ignored);

// The translation of text, or the caller's own pointer when there is none (null for null).
const char* LocTranslate(const char* text);
// The same in a context (null or empty for none; 256 bytes or more: no translation), converted
// from UTF-8 to the system's local encoding when asked. With a context, a text whose quoted form
// takes 767 bytes or more is not translated.
const char* LocTranslate(const char* context, const char* text, bool toLocalEncoding);
// LocTranslate without context, converted to the local encoding.
const char* LocTranslateLoc(const char* text);
// Whether the text has a translation (a text without one is reported missing, as any lookup).
bool LocHasTranslation(const char* text);
// The path of a resource of the bundle found for the current language (backslashes in the name
// taken as "/"), or the empty string. After InitLocalisation.
std::string LocFindFile(const std::string& name);
