// The Qt dynamic properties through which the toolkit's dialogs, items and styles tell each other
// about a widget: every name is "_voadm_" followed by a word.
#pragma once

namespace qVOADM {
namespace property {

// The widget is drawn in the host's Spectrum style (cached, inherited by children).
constexpr const char* kSpectrumStyle = "_voadm_dvagui_style";
// The widget lies on a palette (cached, inherited by children).
constexpr const char* kOnNonModalDialog = "_voadm_onnonmodaldlg";
// On the Qt application: the host's interface is dark.
constexpr const char* kDarkMode = "_voadm_dvagui_darkmode";
// A modal dialog's default button and its buttons, drawn apart by the style.
constexpr const char* kIsDefault = "_voadm_isdefault";
constexpr const char* kIsModalButton = "_voadm_ismodalbutton";
// The widget takes undo and redo key presses although it is no text field.
constexpr const char* kBypassUndoRedoWidget = "_voadm_bypassundoredowidget";
// The widget's text may be copied although it is read-only.
constexpr const char* kCopyableWidget = "_voadm_copyablewidget";
// The widget's frame is drawn as a separator.
constexpr const char* kHasFrameAsSeparator = "_voadm_hasframeasseparator";

// The kind of item the widget shows, by the names the host's window automation knows
// ("button", "toggle", "radio", "picture-button", ...).
constexpr const char* kItemKind = "_voadm_kind";
// A picture button's look: 0, 1 or 2.
constexpr const char* kButtonStyleHint = "_voadm_buttonstylehint";
// A button of a button group: 1 joined on the left, 2 on the right, 4 above, 8 below.
constexpr const char* kMultiButtonStyleHint = "_voadm_multibuttonstylehint";
// The icons of a picture button inside a line edit, with and without the field's focus.
constexpr const char* kActiveInputIcon = "_voadm_activeinputicon";
constexpr const char* kInactiveInputIcon = "_voadm_inactiveinputicon";

}  // namespace property
}  // namespace qVOADM
