// Command-key editing in Qt text fields inside the host: Command-A, C, V, X, Z and Shift-Z act on
// the focused text field, and the host never sees those keys.
#pragma once

class QWidget;

namespace VOADMQtManager {

// Watches the key presses of the Qt application (the system's application-wide key monitor has
// its stand-in in an event filter on the application). Later calls on the same application do
// nothing; a new application is watched once it is made.
void installMacEditMonitor();

// The text field an editing key acts on: from the widget up through its parents, the first line
// edit, text edit or plain text edit; an editable combo box or a spin box gives its line edit.
QWidget* EditTargetFor(QWidget* focus);

}  // namespace VOADMQtManager
