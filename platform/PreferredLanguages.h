// The user's preferred languages, most preferred first, as language identifiers ("pt-BR", "de",
// "zh-Hans"): the stand-in for the system's list of preferred languages.
//
// The list comes from the environment: LANGUAGE (a ":"-separated list) when it is set and not
// empty, else the first of LC_ALL, LC_MESSAGES and LANG that is. Each entry loses its codeset and
// modifier ("pt_BR.UTF-8@euro" gives "pt-BR"), "_" becomes "-", and "C" and "POSIX" stand for no
// language; so the list may be empty.
#pragma once
#include <string>
#include <vector>

namespace platform {

std::vector<std::string> PreferredLanguages();

}  // namespace platform
