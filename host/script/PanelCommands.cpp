// `ui-flyout` and `panel`: the user at the host's panels.
#include "kerbix/CommandRows.h"
#include "kerbix/Host.h"
#include "kerbix/PanelDock.h"

namespace kerbix_host {

// Both lambdas index args without looking at its size: ScriptCommands::Run has already held the
// count to the row's limits, here 2 and 2. Lowering the first of them would let args[1] read past
// the end.
std::vector<ScriptCommandRow> PanelCommandRows() {
  auto flyout = [](Host& host, const std::vector<std::string>& args, std::ostream&, std::string& error) {
    return host.Dock().PickFlyout(args[0], args[1], &error);
  };
  auto panel = [](Host& host, const std::vector<std::string>& args, std::ostream&, std::string& error) {
    // Any other word returns with no message, so Run answers with the row's usage; below this
    // line, a word that is not "show" can only be "hide".
    if (args[1] != "show" && args[1] != "hide") return false;
    return host.Dock().ShowByUser(args[0], args[1] == "show", &error);
  };
  return {
      {"ui-flyout", 2, 2, "ui-flyout takes WINDOW ENTRY", false, flyout, "WINDOW ENTRY",
       "the user opens the flyout menu of the panel titled WINDOW (the palette updates its entries first) and "
       "picks an entry (`>` joins sub-menu texts, `A > B`); a disabled entry or a hidden panel cannot be picked"},
      {"panel", 2, 2, "panel takes TITLE show|hide", false, panel, "TITLE show|hide",
       "the user shows or hides a panel from the host's panel menu: the palette's window appears or goes and the "
       "palette hears of it; a panel's first showing also lays it out at its size"},
  };
}

}  // namespace kerbix_host
