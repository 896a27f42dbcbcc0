// The kind names a person's view of a window knows the label and edit items by (the item base's
// SetItemKind; the button kinds are in VOADM_ButtonKinds.h).
#pragma once

namespace qVOADM {
namespace internal {

constexpr const char* kLabelKind = "label";
constexpr const char* kPictureLabelKind = "picture-label";
constexpr const char* kEditKind = "edit";

}  // namespace internal
}  // namespace qVOADM
