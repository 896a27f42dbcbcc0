// The dynamic properties the Spectrum style reads from widgets and writes on them. Items set them
// to tell the style how to draw; the shared names come from the toolkit's own list.
#pragma once
#include "VOADM_Properties.h"

namespace VOADMQtManager {
namespace style_property {

// Bool on a push button: the dialog's default button (2 px outline).
constexpr const char* kIsDefault = qVOADM::property::kIsDefault;
// Bool on a push button: a pill-shaped button of a modal dialog.
constexpr const char* kIsModalButton = qVOADM::property::kIsModalButton;
// Bool: the frame is drawn in the frame colours instead of the control-frame colours.
constexpr const char* kHasFrameAsSeparator = qVOADM::property::kHasFrameAsSeparator;
// Bool on the Qt application: the scheme is dark.
constexpr const char* kDarkMode = qVOADM::property::kDarkMode;
// Int on a tool button: 1 segmented button, 2 mini button, other values plain tool button.
constexpr const char* kButtonStyleHint = "_voadm_buttonstylehint";
// Int on a segmented button: the sides touching a neighbour (1 left, 2 right, 4 top, 8 bottom).
constexpr const char* kMultiButtonStyleHint = "_voadm_multibuttonstylehint";
// Bool on a menu: its ticked item shows in the focus colour.
constexpr const char* kIsDropDownMenu = "_voadm_isdropdownmenu";
// List of ints: tab stops in the widget's x coordinates.
constexpr const char* kTextTabulation = "_voadm_texttabulation";
// Bool on a combo box: the current row's icon is recoloured in the focus colour.
constexpr const char* kHiliteActiveIcon = "_voadm_hiliteactiveicon";
// Icons on an input-icon child of a text field, shown while the field has or lacks focus.
constexpr const char* kActiveInputIcon = "_voadm_activeinputicon";
constexpr const char* kInactiveInputIcon = "_voadm_inactiveinputicon";

// Item data of combo popup rows.
constexpr const char* kSeparatorRow = "separator";
constexpr const char* kSectionTitleRow = "_voadm_comboboxrole_section_title";
// A row holding any valid value in this role is never shown as the current one.
constexpr int kNoCheckMarkRole = 266;

}  // namespace style_property
}  // namespace VOADMQtManager
