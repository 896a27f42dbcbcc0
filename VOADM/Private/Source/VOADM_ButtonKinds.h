// What the button kinds share when they are made: their kind names for the host's window
// automation and the focus rule on palettes.
#pragma once

class QWidget;

namespace qVOADM {
namespace internal {

constexpr const char* kButtonKind = "button";
constexpr const char* kPictureButtonKind = "picture-button";
constexpr const char* kToggleKind = "toggle";
constexpr const char* kPictureToggleKind = "picture-toggle";
constexpr const char* kRadioKind = "radio";
constexpr const char* kPictureRadioKind = "picture-radio";
constexpr const char* kGroupKind = "group";

// On a palette the widget takes no keyboard focus, so that keys stay with the host.
void NoFocusOnPalettes(QWidget* widget);

}  // namespace internal
}  // namespace qVOADM
