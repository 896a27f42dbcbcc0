// What the plug-in's windows tell the host's scripted user about their items. The toolkit sets
// an item's kind on its widget as a Qt dynamic property; the host reads it to name and act on
// the item, and falls back on the widget's Qt class where the property is absent.
#pragma once

namespace kerbix_sdk {

// A string property on an item's widget: one of the kind names below.
inline constexpr char kItemKindProperty[] = "_voadm_kind";

// The kinds of item a person's view of a window knows.
inline constexpr char kButtonKind[] = "button";
inline constexpr char kPictureButtonKind[] = "picture-button";
inline constexpr char kToggleKind[] = "toggle";
inline constexpr char kPictureToggleKind[] = "picture-toggle";
inline constexpr char kRadioKind[] = "radio";
inline constexpr char kPictureRadioKind[] = "picture-radio";
inline constexpr char kEditKind[] = "edit";
inline constexpr char kNumericKind[] = "numeric";
inline constexpr char kLabelKind[] = "label";
inline constexpr char kPictureLabelKind[] = "picture-label";
inline constexpr char kListKind[] = "list";
inline constexpr char kDropDownKind[] = "dropdown";
inline constexpr char kSliderKind[] = "slider";
inline constexpr char kGroupKind[] = "group";
inline constexpr char kCustomKind[] = "custom";

}  // namespace kerbix_sdk
