// The kind names a person's view of a window knows items by, set on each item's widget as the
// dynamic property "_voadm_kind".
#pragma once

namespace qVOADM {
namespace internal {

constexpr const char* kKindProperty = "_voadm_kind";
constexpr const char* kLabelKind = "label";
constexpr const char* kPictureLabelKind = "picture-label";
constexpr const char* kButtonKind = "button";
constexpr const char* kToggleKind = "toggle";
constexpr const char* kEditKind = "edit";

}  // namespace internal
}  // namespace qVOADM
