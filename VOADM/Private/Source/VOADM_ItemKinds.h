// The kind names a person's view of a window knows the label, edit and custom items by (the item base's
// SetItemKind; the button kinds are in VOADM_ButtonKinds.h).
#pragma once

namespace qVOADM {
namespace internal {

constexpr const char* kLabelKind = "label";
constexpr const char* kPictureLabelKind = "picture-label";
constexpr const char* kEditKind = "edit";
constexpr const char* kCustomKind = "custom";

}  // namespace internal
}  // namespace qVOADM
