// The kind names a person's view of a window knows the items by (the item base's SetItemKind),
// all in one place: the host's window automation reads them from the "_voadm_kind" property.
#pragma once

namespace qVOADM {
namespace internal {

constexpr const char* kButtonKind = "button";
constexpr const char* kPictureButtonKind = "picture-button";
constexpr const char* kToggleKind = "toggle";
constexpr const char* kPictureToggleKind = "picture-toggle";
constexpr const char* kRadioKind = "radio";
constexpr const char* kPictureRadioKind = "picture-radio";
constexpr const char* kEditKind = "edit";
constexpr const char* kLabelKind = "label";
constexpr const char* kPictureLabelKind = "picture-label";
constexpr const char* kListKind = "list";
constexpr const char* kDropDownKind = "dropdown";
constexpr const char* kSliderKind = "slider";
constexpr const char* kGroupKind = "group";
constexpr const char* kCustomKind = "custom";

}  // namespace internal
}  // namespace qVOADM
