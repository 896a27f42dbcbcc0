// The Qt dynamic properties through which the toolkit's dialogs, items and styles tell each other
// about a widget, all in one place: every name is "_voadm_" followed by a word.
#pragma once
#include "WindowAutomation.h"

namespace qVOADM {
namespace property {

// The widget is drawn in the host's Spectrum style (cached, inherited by children).
constexpr const char* kSpectrumStyle = "_voadm_dvagui_style";
// The widget lies on a palette (cached, inherited by children).
constexpr const char* kOnNonModalDialog = "_voadm_onnonmodaldlg";
// Bool on the Qt application: the host's interface is dark.
constexpr const char* kDarkMode = "_voadm_dvagui_darkmode";
// Bools on a push button: the dialog's default button (a 2 px outline) and a pill-shaped button
// of a modal dialog.
constexpr const char* kIsDefault = "_voadm_isdefault";
constexpr const char* kIsModalButton = "_voadm_ismodalbutton";
// The widget takes undo and redo key presses although it is no text field.
constexpr const char* kBypassUndoRedoWidget = "_voadm_bypassundoredowidget";
// The widget's text may be copied although it is read-only.
constexpr const char* kCopyableWidget = "_voadm_copyablewidget";
// Bool: the widget's frame is drawn as a separator, in the frame colours instead of the
// control-frame colours.
constexpr const char* kHasFrameAsSeparator = "_voadm_hasframeasseparator";

// The kind of item the widget shows, by the names the host's window automation knows
// (kerbix_sdk::kButtonKind and its siblings).
constexpr const char* kItemKind = kerbix_sdk::kItemKindProperty;
// Int on a picture (tool) button, its look: 1 segmented button, 2 mini button, other values a
// plain tool button.
constexpr const char* kButtonStyleHint = "_voadm_buttonstylehint";
// Int on a segmented button of a button group, the sides touching a neighbour: 1 left, 2 right,
// 4 top, 8 bottom.
constexpr const char* kMultiButtonStyleHint = "_voadm_multibuttonstylehint";
// Icons on a picture button inside a line edit, shown while the field has or lacks focus.
constexpr const char* kActiveInputIcon = "_voadm_activeinputicon";
constexpr const char* kInactiveInputIcon = "_voadm_inactiveinputicon";
// Bool on a menu that drops down from a list: its ticked entry shows in the focus colour.
constexpr const char* kIsDropDownMenu = "_voadm_isdropdownmenu";
// A list of ints on a drop-down list and its popup: tab stops in the widget's x coordinates.
constexpr const char* kTextTabulation = "_voadm_texttabulation";
// Bool on a drop-down list: its current entry's icon is recoloured in the focus colour.
constexpr const char* kHiliteActiveIcon = "_voadm_hiliteactiveicon";

// The marks of a drop-down list's popup rows, in Qt::AccessibleDescriptionRole: a separator
// (Qt's own mark) and a section title.
constexpr const char* kSeparatorRow = "separator";
constexpr const char* kSectionTitleRow = "_voadm_comboboxrole_section_title";
// A popup row holding any valid value in this item data role is never shown as the current one.
constexpr int kNoCheckMarkRole = 266;

}  // namespace property
}  // namespace qVOADM
