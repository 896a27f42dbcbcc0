// The sizes of the Spectrum look in one place: the compact proportions of the host's controls.
#pragma once

namespace VOADMQtManager {
namespace spectrum_metric {

constexpr int kMenuButtonIndicator = 12;
constexpr int kFrameWidth = 2;  // default, spin box and combo box frames
constexpr int kScrollBarExtent = 13;
constexpr int kScrollBarExtentInScrollArea = 11;
constexpr int kScrollBarSliderMin = 13;
constexpr int kSliderThickness = 16;
constexpr int kSliderHandle = 12;  // the largest handle length and thickness
constexpr int kSliderTickmarkOffset = 5;
constexpr int kIndicatorSize = 14;  // check boxes, radios, header marks
constexpr int kHeaderGripMargin = 4;
constexpr int kHeaderMargin = 1;
constexpr int kRadioButtonLabelSpacing = 4;
constexpr int kCheckBoxLabelSpacing = 5;
constexpr int kSizeGripSize = 15;
constexpr int kWindowLayoutMargin = 15;
constexpr int kLayoutMargin = 9;

// Arrows and the drop-down column of combo boxes and spin boxes.
constexpr int kArrowColumn = 16;
// The check-mark column of menus and combo popups.
constexpr int kCheckColumn = 16;
constexpr int kSortIndicatorWidth = 17;

// Push buttons: the smallest sizes by where the button is.
constexpr int kButtonMinHeight = 26;
constexpr int kModalButtonMinWidth = 92;
constexpr int kPaletteButtonMinWidth = 75;
constexpr int kPaletteButtonMinHeight = 23;
constexpr int kMessageButtonMinWidth = 82;
constexpr int kMessageButtonMinHeight = 22;

// Input fields with and without a frame.
constexpr int kFieldHeight = 22;
constexpr int kFlatFieldHeight = 18;

// Layout spacing added next to button boxes and next to frames, group boxes and tab widgets.
constexpr int kButtonBoxSpacing = 10;
constexpr int kFrameSpacing = 5;

// The barber pole of busy progress bars: stripe period in pixels and its travel time.
constexpr int kBarberPolePeriod = 32;
constexpr int kBarberPoleMilliseconds = 333;
constexpr int kAnimationInterval = 40;

}  // namespace spectrum_metric
}  // namespace VOADMQtManager
