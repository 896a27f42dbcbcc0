// `theme` and `interaction`: the user changes the host's appearance and the interaction it allows.
#include "AINotifier.h"
#include "AIUserInterfaceTheme.h"
#include "ASUserInteraction.h"
#include "kerbix/AppState.h"
#include "kerbix/CommandRows.h"
#include "kerbix/Host.h"
#include "kerbix/JobScript.h"
#include "kerbix/NotifierRegistry.h"
#include "kerbix/Preferences.h"

namespace kerbix_host {

// `theme BRIGHTNESS`: the user changes the host's appearance; its theme colours follow the
// brightness preference, and the host tells its plug-ins as it does then.
static bool ThemeCommand(Host& host, const std::vector<std::string>& args, std::ostream&, std::string&) {
  double brightness = -1;
  if (!ParseScriptReal(args[0], brightness) || brightness < 0 || brightness > 1) return false;
  host.Prefs().Set("", "uiBrightness", brightness);
  host.Notifications().Notify(kAIUIBrightnessChangedNotifier);
  return true;
}

static bool InteractionCommand(Host& host, const std::vector<std::string>& args, std::ostream&, std::string&) {
  static const std::pair<const char*, int32_t> kLevels[] = {{"none", kASInteractWithNone},
                                                            {"self", kASInteractWithSelf},
                                                            {"local", kASInteractWithLocal},
                                                            {"all", kASInteractWithAll}};
  for (const auto& [word, level] : kLevels)
    if (args[0] == word) {
      host.App().SetInteractionLevel(level);
      return true;
    }
  return false;
}

std::vector<ScriptCommandRow> UserInterfaceCommandRows() {
  return {
      {"interaction", 1, 1, "interaction takes none, self, local or all", false, InteractionCommand,
       "none|self|local|all", "the interaction the host allows; with `none` the plug-in shows no dialogs"},
      {"theme", 1, 1, "theme takes a brightness from 0 to 1", false, ThemeCommand, "BRIGHTNESS",
       "the user sets the host's interface brightness (0 darkest to 1 lightest): its theme colours follow and the "
       "host sends its UI brightness notification"},
  };
}

}  // namespace kerbix_host
