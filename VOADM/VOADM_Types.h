// Value types shared by the toolkit's dialogs and items: geometry in points, notifications, item
// kinds and the toolkit's own Qt event types.
#pragma once
#include <cstdint>

namespace qVOADM {

struct IADMPoint {
  int32_t h = 0;
  int32_t v = 0;
};

// Right and bottom are one past the last point: a rectangle of width w starting at 0 has right w.
struct IADMRect {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;
  int32_t Width() const { return right - left; }
  int32_t Height() const { return bottom - top; }
  IADMRect Shifted(int32_t dx, int32_t dy) const { return IADMRect{left + dx, top + dy, right + dx, bottom + dy}; }
  bool operator==(const IADMRect& o) const {
    return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
  }
  bool operator!=(const IADMRect& o) const { return !(*this == o); }
};

// What a notification handed to Notify is about.
enum eNotifierType : int32_t {
  kADMBoundsChangedNotifier = 1,
  kADMUserChangedNotifier = 2,
  kADMIntermediateChangedNotifier = 3,
  kADMPanelStateChangedNotifier = 4,
  kADMPanelShownNotifier = 5,
  kADMPanelHiddenNotifier = 6,
  kADMTextSelectionChangedNotifier = 9,
};

class IADMNotifier {
 public:
  explicit IADMNotifier(eNotifierType type) : fType(type) {}
  eNotifierType GetNotifierType() const { return fType; }
  bool IsNotifierType(eNotifierType type) const { return fType == type; }

 private:
  eNotifierType fType;
};

// The input record of Track hooks; its kinds come with the trackers.
class IADMTracker;

// The kind code every item keeps; the layout metrics choose gaps and default sizes by it.
enum ADMItemType : int32_t {
  kADMFrameItem = 1,
  kADMButtonGroupItem = 2,
  kADMListBoxItem = 4,
  kADMPicturePushButtonItem = 7,
  kADMPictureLabelItem = 9,
  kADMScrollBarItem = 16,
  kADMDropDownListItem = 17,
  kADMSliderItem = 18,
  kADMCheckBoxItem = 22,
  kADMTextEditItem = 23,
  kADMReadOnlyTextEditItem = 24,
  kADMMultiLineTextEditItem = 25,
  kADMReadOnlyMultiLineTextEditItem = 26,
  kADMTextPushButtonItem = 29,
  kADMRadioButtonItem = 30,
  kADMLabelItem = 31,
  kADMMultiLineLabelItem = 32,
  kADMProgressBarItem = 33,
  kADMCustomItem = 35,
};

// Fonts an item can be given; the default font is the dialog font in modal dialogs and the palette
// font on palettes.
enum ADMFont : int32_t {
  kADMDefaultFont = 0,
  kADMDialogFont = 1,
  kADMPaletteFont = 2,
  kADMItalicDialogFont = 3,
  kADMItalicPaletteFont = 4,
  kADMBoldDialogFont = 5,
  kADMBoldPaletteFont = 6,
  kADMBoldItalicDialogFont = 7,
  kADMBoldItalicPaletteFont = 8,
  kADMFixedWidthFont = 9,
  kADMItalicFixedWidthFont = 10,
  kADMBoldFixedWidthFont = 11,
  kADMBoldItalicFixedWidthFont = 12,
  kADMSmallFont = 13,
};

// Alignment flags. Every value passed to an alignment holds the marker bit; the marker alone
// aligns nothing where an operation allows that. Each flag below is the marker and one bit, so
// that flags combine with |.
constexpr int32_t kADMAlignMarker = 0x400;
// Moves the rectangle so that its left (right) is the reference's; its width is kept.
constexpr int32_t kADMMoveLeft = 0x401;
constexpr int32_t kADMMoveRight = 0x402;
// Sets the rectangle's left (right) edge to the reference's; its width changes.
constexpr int32_t kADMSameLeft = 0x404;
constexpr int32_t kADMSameRight = 0x408;
// Centres the rectangle horizontally on the reference.
constexpr int32_t kADMCenterHorizontally = 0x410;
// Moves the rectangle so that its top (bottom) is the reference's; its height is kept.
constexpr int32_t kADMMoveTop = 0x420;
constexpr int32_t kADMMoveBottom = 0x440;
// Sets the rectangle's top (bottom) edge to the reference's; its height changes.
constexpr int32_t kADMSameTop = 0x480;
constexpr int32_t kADMSameBottom = 0x500;
// Centres the rectangle vertically on the reference.
constexpr int32_t kADMCenterVertically = 0x600;
// A gap of this value stands for the standard gap of the dialog's metrics.
constexpr int32_t kADMStandardSpacing = -9999;

// Sent to every widget when the host switches between its light and dark interface.
constexpr int kVOADMUIColorSchemeChangedEvent = 1456;

}  // namespace qVOADM
